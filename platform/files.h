#pragma once

#include <QFile>
#include <QString>
#include <memory>

// File operations that the user's data needs and the standard classes do not offer: opens that
// refuse links, syncs to the disk, renames that never replace, copies that are whole or absent.
// Failures raise platform::Error with the system's reason.
namespace platform::files {

// What stands under a name, links followed.
enum class Entry {
    None,        // nothing, not even a dangling link
    File,        // a regular file, itself or through links
    Other,       // a folder, a dangling link, a device, a pipe...
    Unreachable, // cannot be told: a folder on the way may not be searched
};
Entry Examine(const QString& path);

// The file that a name leads to through links; the name itself when it is no link, or a link
// that leads nowhere.
QString RealFile(const QString& path);

// The system's text for an error number ("Permission denied").
QString SystemReason(int error);

// Opens the file for appending or for reading and writing, made when missing, without
// following a link at its name: a link fails to open.
std::unique_ptr<QFile> OpenNoFollow(const QString& path, bool append);

// Puts a file's content, or a folder's list of names, on the disk.
void SyncFile(const QString& path);
void SyncFolder(const QString& folder);

// Gives the file `from` the name `to` in one step, replacing the file there; synced.
void Replace(const QString& from, const QString& to);
// Gives the file `from` the name `to` in one step; fails when something stands at `to`.
void RenameNoReplace(const QString& from, const QString& to);
// Makes `to`, which must not exist, a whole copy of `from` on the disk: a copy that fails
// leaves nothing at `to`.
void CopyNoReplace(const QString& from, const QString& to);
// Keeps the content of `from` under the new name `to` too: a hard link where the file system
// has them, else a copy as above.
void KeepAs(const QString& from, const QString& to);
// Renames whatever stands at the name out of the way, never deleting it: the new name is the
// old one with ".aside-" and the moment. Returns the new name, empty when nothing was there.
QString MoveAside(const QString& path);

} // namespace platform::files
