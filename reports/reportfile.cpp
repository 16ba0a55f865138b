#include "reportfile.h"

#include "core/formnames.h"
#include "core/modUtilities.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reports {

namespace {

[[noreturn]] void writeFailed(int error)
{
    platform::Raise(platform::errors::PathFileAccess, formnames::frmSwitchboard,
                    platform::files::SystemReason(error));
}

int createExclusive(const QByteArray& path)
{
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  S_IRUSR | S_IWUSR);
}

// The temporary directory is shared: the report is made afresh, never written through a link
// or into another user's file. A leftover regular file of the user's own is replaced. False
// when the name is taken otherwise.
bool writeReport(const QString& path, const QByteArray& content)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = createExclusive(name);
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || ::unlink(name.constData()) != 0)
            return false;
        fd = createExclusive(name);
    }
    if (fd < 0) {
        if (errno == EEXIST || errno == ELOOP)
            return false;
        writeFailed(errno);
    }
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(name.constData());
            writeFailed(error);
        }
        done += n;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        writeFailed(error);
    }
    return true;
}

} // namespace

void OpenReportFile(const platform::RichTextBox& RTF1)
{
    const QString temporary = modUtilities::TempFileName(QStringLiteral("~pvx"));
    if (temporary.isEmpty()) {
        platform::MsgBox(QStringLiteral("Unable to create temporary file."),
                         platform::vbExclamation, QStringLiteral("Error Creating Temp File"));
        return;
    }
    const QString report = temporary.chopped(3) + QStringLiteral("rtf");
    // Only the file written here is opened: one that someone else put at the name is not.
    if (writeReport(report, RTF1.TextRTF().toLatin1() + "\r\n") &&
        modUtilities::FileExists(report)) {
        modUtilities::ShellOpen(report);
        return;
    }
    platform::MsgBox(QStringLiteral("Unable to display report in default RTF editor."),
                     platform::vbExclamation, QStringLiteral("Unable to Display"));
}

} // namespace reports
