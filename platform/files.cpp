/*
 * Does file work through Linux system calls and raises Error 75 with a reason when a step fails. A
 * copy is written under a temporary name, synced and then renamed, so its final name does not
 * appear before its content is on the disk. Steps that give a file a new name sync the folder
 * afterwards, since the name is data of the folder. KeepAs falls back on CopyNoReplace; that and
 * MoveAside both go through RenameNoReplace.
 */
#include "files.h"

#include "error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    throw Error(errors::PathFileAccess,
                QStringLiteral("%1 '%2': %3")
                    .arg(what, QDir::toNativeSeparators(path), SystemReason(error)));
}

// Closes a descriptor on every path.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// fsync works on the file and not on one descriptor, so a read-only one flushes what others wrote.
void syncPath(const QString& path, int flags, const QString& what)
{
    Descriptor d{::open(encoded(path).constData(), flags | O_CLOEXEC)};
    if (d.fd < 0)
        fail(what, path, errno);
    if (::fsync(d.fd) != 0)
        fail(what, path, errno);
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Errors that mean links cannot be made here, such as EXDEV for a target on another file system.
// EEXIST is not among them, so KeepAs fails on a taken name instead of copying.
bool noHardLinks(int error)
{
    return error == EPERM || error == EXDEV || error == EOPNOTSUPP || error == ENOTSUP ||
           error == EMLINK || error == ENOSYS;
}

} // namespace

Entry Examine(const QString& path)
{
    struct stat st {};
    const QByteArray name = encoded(path);
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Entry::None : Entry::Unreachable;
    // The second stat puts the target's data in place of the link's. A link to nothing or in a
    // circle still takes up the name, hence Other and not None.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? Entry::Other
                                                                     : Entry::Unreachable;
    return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}

QString RealFile(const QString& path)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    return target.isEmpty() ? path : target;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::unique_ptr<QFile> OpenNoFollow(const QString& path, bool append)
{
    const int flags = append ? O_WRONLY | O_APPEND | O_CREAT : O_RDWR | O_CREAT;
    const int fd = ::open(encoded(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A link is refused on purpose: say so rather than "too many levels of links".
        throw Error(errors::PathFileAccess,
                    errno == ELOOP ? QStringLiteral("'%1' is a symbolic link, which is not "
                                                    "followed.")
                                         .arg(QDir::toNativeSeparators(path))
                                   : SystemReason(errno));
    }
    auto file = std::make_unique<QFile>();
    const QIODevice::OpenMode mode =
        append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::ReadWrite;
    if (!file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(errors::PathFileAccess, file->errorString());
    }
    return file;
}

void SyncFile(const QString& path)
{
    syncPath(path, O_RDONLY, QStringLiteral("Cannot write to the disk"));
}

void SyncFolder(const QString& folder)
{
    syncPath(folder, O_RDONLY | O_DIRECTORY, QStringLiteral("Cannot write to the disk"));
}

void Replace(const QString& from, const QString& to)
{
    // The rename syncs no content: a caller that needs the new content on the disk calls SyncFile
    // on `from` first.
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        fail(QStringLiteral("Cannot rename"), from, errno);
    SyncFolder(folderOf(to));
}

void RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) !=
        0) {
        // EEXIST goes straight to fail; these two mean that the flag is not supported. In the
        // check below, an Unreachable target counts as taken too.
        if (errno != EINVAL && errno != ENOSYS)
            fail(QStringLiteral("Cannot rename"), from, errno);
        // A file system that cannot refuse by itself: look first.
        if (Examine(to) != Entry::None)
            fail(QStringLiteral("Cannot rename"), from, EEXIST);
        if (::rename(source.constData(), target.constData()) != 0)
            fail(QStringLiteral("Cannot rename"), from, errno);
    }
    SyncFolder(folderOf(to));
}

void CopyNoReplace(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw Error(errors::PathFileAccess, source.errorString());
    // In the target's own folder, because a rename cannot cross file systems. A throw while
    // copying deletes it through QTemporaryFile's automatic removal.
    QTemporaryFile copy(folderOf(to) + QStringLiteral("/.") + QFileInfo(to).fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        throw Error(errors::PathFileAccess, copy.errorString());
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0)
            throw Error(errors::PathFileAccess, source.errorString());
        if (n == 0)
            break;
        if (copy.write(block.constData(), n) != n)
            throw Error(errors::PathFileAccess, copy.errorString());
    }
    // Flush first, since fsync sees just what has left Qt's buffer; and both before the rename, or
    // a crash could leave the final name on incomplete content.
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        throw Error(errors::PathFileAccess, copy.errorString());
    RenameNoReplace(copy.fileName(), to);
    copy.setAutoRemove(false);
}

void KeepAs(const QString& from, const QString& to)
{
    // A link is the same file under two names: `to` keeps the old content when `from` is later
    // replaced or removed, but changes with it when `from` is written in place.
    if (::link(encoded(from).constData(), encoded(to).constData()) == 0) {
        SyncFolder(folderOf(to));
        return;
    }
    if (!noHardLinks(errno))
        fail(QStringLiteral("Cannot keep a copy of"), from, errno);
    CopyNoReplace(from, to);
}

QString MoveAside(const QString& path)
{
    if (Examine(path) == Entry::None)
        return {};
    const QString stem = path + QStringLiteral(".aside-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    // A second move of the same name within one second finds the stem taken and ends in "-2", a
    // third in "-3".
    for (int n = 2; Examine(target) != Entry::None; ++n)
        target = stem + QStringLiteral("-%1").arg(n);
    RenameNoReplace(path, target);
    return target;
}

} // namespace platform::files
