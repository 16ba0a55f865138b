#pragma once

#include <QString>
#include <functional>

namespace platform {

// The program's status line (panel 3 of the frame's status bar). Whoever shows it registers
// a sink; the text is kept either way, so code can write it before the frame exists.
namespace StatusLine {

void Set(const QString& text);
QString Text();
// The sink must show the text at once (repaint), since long steps run no event loop.
void SetSink(std::function<void(const QString&)> sink);

} // namespace StatusLine

// A long step: the hourglass and the step's text while it lasts, then the normal pointer and
// "Ready..." whichever way it ends. A failure text that the step's handler writes inside the
// scope shows until then. The texts go to the status line, or to the sink a window gives for
// its own status label.
class BusyScope {
public:
    using Sink = std::function<void(const QString&)>;

    explicit BusyScope(const QString& text, Sink sink = {});
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // On the way out only the pointer returns to normal: the text shown then stays.
    void KeepStatus() { mKeep = true; }

private:
    Sink mSink;
    bool mKeep = false;
};

} // namespace platform
