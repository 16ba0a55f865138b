#pragma once

#include <functional>

namespace platform {

// The mouse pointer is one state: setting the normal pointer ends every hourglass.
enum class MousePointer { Default = 0, Hourglass = 11 };

void SetMousePointer(MousePointer pointer);
MousePointer CurrentMousePointer();

// Lets pending window events run.
void DoEvents();

} // namespace platform

namespace platform {

// What a replaced process end throws, so tests can run start-up and exit paths in-process.
struct ProgramEnd {
    int code = 0;
};

// Runs one step whose failure is ignored, so that the next step runs. Ending the program is no
// failure and goes through.
template <class F> void IgnoreFailure(F&& step)
{
    try {
        step();
    } catch (const ProgramEnd&) {
        throw;
    } catch (...) {
    }
}

// The runtime's End: the process ends at once, no window's closing code runs.
[[noreturn]] void End(int code = 0);
// Tests install a hook that throws ProgramEnd; an empty hook restores the real end.
void SetEndHook(std::function<void(int)> hook);

} // namespace platform
