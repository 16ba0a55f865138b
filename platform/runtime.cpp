/*
 * Holds the application-wide pointer state, runs pending events and ends the process through a
 * replaceable hook.
 */
#include "runtime.h"

#include <QApplication>
#include <QCursor>

namespace platform {

namespace {
MousePointer gPointer = MousePointer::Default;
}

void SetMousePointer(MousePointer pointer)
{
    gPointer = pointer;
    // Qt stacks override cursors, so the stack is emptied before at most one is pushed.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (pointer == MousePointer::Hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

MousePointer CurrentMousePointer()
{
    return gPointer;
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::function<void(int)>& endHook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void End(int code)
{
    // A hook that throws leaves here; one that returns goes on to the real exit.
    if (endHook())
        endHook()(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

void SetEndHook(std::function<void(int)> hook)
{
    endHook() = std::move(hook);
}

} // namespace platform
