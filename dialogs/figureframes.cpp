/*
 * Runs through 1, 2, 3, 4, 3, 2 and round again.
 */
#include "dialogs/figureframes.h"

int FigureFrames::Step()
{
    if (mUp) {
        if (++mFrame == 4)
            mUp = false;
    } else if (--mFrame == 1) {
        mUp = true;
    }
    return mFrame;
}
