#pragma once

// The frames of the small figure that the tip and the credits animate: up from 1 to 4, then down
// to 1 and up again. It starts before frame 1, going up, so that its first step shows frame 1.
class FigureFrames {
public:
    // Steps on and gives the frame now shown.
    int Step();
    int Frame() const { return mFrame; }

private:
    int mFrame = 0;
    bool mUp = true;
};
