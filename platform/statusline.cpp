/*
 * Keeps the program's status text, hands each new one to the registered sink, and brackets a long
 * step with pointer and text changes.
 */
#include "statusline.h"

#include "runtime.h"

namespace platform::StatusLine {

namespace {
QString gText;
std::function<void(const QString&)> gSink;
} // namespace

void Set(const QString& text)
{
    gText = text;
    if (gSink)
        gSink(text);
}

QString Text()
{
    return gText;
}

void SetSink(std::function<void(const QString&)> sink)
{
    // The new sink is not given the text kept so far; Text() has it.
    gSink = std::move(sink);
}

} // namespace platform::StatusLine

namespace platform {

BusyScope::BusyScope(const QString& text, Sink sink) : mSink(std::move(sink))
{
    if (!mSink)
        mSink = StatusLine::Set;
    SetMousePointer(MousePointer::Hourglass);
    mSink(text);
}

BusyScope::~BusyScope()
{
    if (!mKeep)
        mSink(QStringLiteral("Ready..."));
    SetMousePointer(MousePointer::Default);
}

} // namespace platform
