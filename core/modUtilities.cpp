#include "modUtilities.h"

#include "platform/error.h"
#include "platform/form.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modUtilities {

namespace {

// The regular files that a path or pattern names: no directories, no hidden entries.
QStringList matchingFiles(const QString& path)
{
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (pattern.isEmpty())
        return {};
    QDir dir = info.dir();
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive);
    QStringList result;
    for (const QFileInfo& file : dir.entryInfoList())
        result << file.absoluteFilePath();
    return result;
}

} // namespace

bool FileExists(const QString& path)
{
    return !path.isEmpty() && !matchingFiles(path).isEmpty();
}

bool DeleteFile(const QString& path)
{
    const QStringList files = matchingFiles(path);
    if (files.isEmpty())
        return false;
    for (const QString& file : files) {
        QFile f(file);
        if (!f.remove())
            throw platform::Error(platform::errors::PermissionDenied, f.errorString(),
                                  QStringLiteral("ModUtilities"));
    }
    return true;
}

void ShellOpen(const QString& target)
{
    try {
        platform::Shell::Open(target);
    } catch (...) {
    }
}

bool IsFormLoaded(const QString& name)
{
    return platform::Forms::Find(name) != nullptr;
}

} // namespace modUtilities
