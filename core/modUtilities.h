#pragma once

#include <QString>

// Shared helpers of every window.
namespace modUtilities {

// True when a search for the path (wildcards allowed in the file name) finds a regular file.
bool FileExists(const QString& path);
// Deletes every regular file that matches the path or pattern; false when none matches.
// A file that cannot be deleted raises; files deleted before it stay deleted.
bool DeleteFile(const QString& path);

// Hands a web address, a "mailto:" address or a file to the desktop; failures are ignored.
void ShellOpen(const QString& target);
// True when a form of exactly that name is loaded.
bool IsFormLoaded(const QString& name);

} // namespace modUtilities
