#include "shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform::Shell {

namespace {
struct Recording {
    bool on = false;
    QStringList targets;
};
Recording& recording()
{
    static Recording r;
    return r;
}
} // namespace

bool Open(const QString& target)
{
    if (recording().on) {
        recording().targets << target;
        return true;
    }
    // A path on disk opens as a file; anything else is an address.
    const QUrl url =
        QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

void StartRecording()
{
    recording() = Recording{true, {}};
}

void StopRecording()
{
    recording() = Recording{};
}

QStringList Recorded()
{
    return recording().targets;
}

} // namespace platform::Shell
