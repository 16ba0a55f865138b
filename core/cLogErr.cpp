/*
 * Records failures in a text log and tells the user about them. LogError() hands an exception to
 * the global logger's LogIt(), which has record() build the text and append() write it, and then
 * shows a box whether or not the write worked. LogNote() takes the same path without a box. Init()
 * has to run first, because it fills the log path, program name and version that the other methods
 * read. PurgeIt() and Display() work on that same log file.
 */
#include "cLogErr.h"

#include "addresses.h"
#include "modMain.h"
#include "modUtilities.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/memorystatus.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Puts commas between groups of three digits. Working from the right keeps the positions still to
// come valid: 1234567 becomes 1234,567 and then 1,234,567. Three digits or fewer stay unchanged.
QString grouped(std::uint64_t n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// Empty when no widget has the focus or the focused one has no object name; record() then leaves
// the line out.
QString activeControlName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// A Null or empty argument takes the default.
QString textOr(const platform::Variant& v, const QString& fallback)
{
    return platform::IsNull(v) ? fallback : v.toString();
}

// Only Null takes the fallback, so an explicit false is kept.
bool boolOr(const platform::Variant& v, bool fallback)
{
    return platform::IsNull(v) ? fallback : v.toBool();
}

} // namespace

void cLogErr::DbgBox(const QString& sMsg, int iIcon, const QString& sTitle)
{
    platform::MsgBox(sMsg, iIcon, sTitle);
}

void cLogErr::Init(const platform::Variant& sProg, const platform::Variant& sLogFile,
                   const platform::Variant& sSYS, const platform::Variant& sVer,
                   const platform::Variant& bAppend, const platform::Variant& bCreate,
                   const platform::Variant& bMsg)
{
    Q_UNUSED(bMsg);
    using namespace platform;
    // Program must be settled first, because the default log file and the default System are both
    // built from it. With the program name Demo and no log file given, the log is Demo.log under
    // AppPath().
    Program = textOr(sProg, App::EXEName());
    LogFile = textOr(sLogFile, modMain::AppPath() + Program + QStringLiteral(".log"));
    System = textOr(sSYS, Program);
    Version = textOr(
        sVer, QStringLiteral("%1.%2.%3").arg(App::Major()).arg(App::Minor()).arg(App::Revision()));
    Append = boolOr(bAppend, true);
    CreateFile = boolOr(bCreate, true);
}

// Builds one complete record without touching the file, so a failure while writing cannot come
// from here. The location and active control lines appear only when there is something to put in
// them.
QString cLogErr::record(int number, const QString& description, const QString& source,
                        const QString& location) const
{
    using namespace platform;
    // Taken as the record is built, so the figures describe the machine at the time of logging and
    // not when the error arose.
    const MemoryStatus memory = GlobalMemoryStatus();
    QStringList lines;
    lines << QStringLiteral("Date:\t\t\t") +
                 FormatDate(Clock::now(), QStringLiteral("dd-mmm-yy hh:mm:ss"));
    lines << QStringLiteral("Program:\t\t") + Program + QStringLiteral(" Ver: ") + Version;
    lines << QStringLiteral("Error Number:\t\t") + QString::number(number);
    lines << QStringLiteral("Description:\t\t") + description;
    lines << QStringLiteral("Error Source:\t\t") + source;
    if (!location.isEmpty())
        lines << QStringLiteral("Error Location:\t\t") + location;
    if (const QString control = activeControlName(); !control.isEmpty())
        lines << QStringLiteral("Active Control:\t\t") + control;
    lines << QStringLiteral("Memory Load:\t\t%1%").arg(memory.memoryLoad);
    lines << QStringLiteral("Total Virtual: \t\t") + grouped(memory.totalVirtual);
    lines << QStringLiteral("Available Virtual: \t") + grouped(memory.availVirtual);
    lines << QStringLiteral("Total Page File: \t") + grouped(memory.totalPageFile);
    lines << QStringLiteral("Available Page File: \t") + grouped(memory.availPageFile);
    lines << QStringLiteral("Total Physical: \t") + grouped(memory.totalPhysical);
    lines << QStringLiteral("Available Physical: \t") + grouped(memory.availPhysical);
    // The row of asterisks marks where one record ends.
    lines << QString(50, QLatin1Char('*'));
    // join() puts breaks only between lines; the extra one makes the next record start on a line
    // of its own.
    return lines.join(CrLf) + CrLf;
}

void cLogErr::append(const QString& text) const
{
    using namespace platform;
    // A damaged setting reads as its default: logging on.
    if (!SettingSwitch(GetSetting(App::Title(), QStringLiteral("Options"),
                                  QStringLiteral("chkErrorLogging"), QStringLiteral("1")),
                       true))
        return;
    // A link at the log's name is not written through: it could lead anywhere.
    const auto log = files::OpenNoFollow(LogFile, true);
    // Encoded before writing so that the count returned by write() can be compared with a length
    // in bytes. Characters outside ASCII take several bytes each, so the text's own length would
    // not match.
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure too. Flushing pushes buffered bytes out now, so a full
    // disk raises here, where LogIt() can report it, and does not pass unnoticed when the file is
    // closed.
    if (log->write(bytes) != bytes.size() || !log->flush())
        Raise(errors::PathFileAccess, {}, log->errorString());
}

void cLogErr::LogIt(int Err_Number, const QString& Err_Desc, const QString& Err_Source,
                    const QString& Err_Location, const QString& Err_Msg, int Err_Icon,
                    const QString& Err_Title)
{
    Q_UNUSED(Err_Msg);
    using namespace platform;
    // This text is for the box only. The log record is built separately from the plain arguments,
    // so the reporting steps do not end up in the log.
    const QString message =
        Err_Desc + CrLf + CrLf + QStringLiteral("Please report this error to Pennivox Technical") +
        QStringLiteral(" Support at ") + addresses::SupportEmail + QStringLiteral(".") + CrLf +
        CrLf + QStringLiteral("To send a detailed bug report, follow these steps:") + CrLf + CrLf +
        QStringLiteral("\t1. Click on the 'Options' button on the toolbar") + CrLf +
        QStringLiteral("\t2. Click on the 'General' tab") + CrLf +
        QStringLiteral("\t3. Click on the 'View Error Log' button") + CrLf +
        QStringLiteral("\t4. Click on the 'Send Log to VORN' button");
    QString failure;
    // Building and writing the record are both covered. The failure is kept as text and shown
    // after the original error; an empty text means that logging raised nothing.
    try {
        append(record(Err_Number, Err_Desc, Err_Source, Err_Location));
    } catch (const std::exception& e) {
        failure = Describe(e);
    }
    // The error itself comes first even when it could not be logged: the user must learn what
    // went wrong, not only that the log failed.
    IgnoreFailure([&] { DbgBox(message, Err_Icon, Err_Title); });
    if (!failure.isEmpty())
        IgnoreFailure(
            [&] { MsgBox(failure, vbExclamation, QStringLiteral("Error Writing Log File")); });
}

void cLogErr::LogNote(const QString& description, const QString& source, const QString& location)
{
    // Nothing the user has to act on: when the log cannot take it, the note is lost quietly.
    platform::IgnoreFailure([&] { append(record(0, description, source, location)); });
}

// Returns true only when the file was deleted. Declining, a missing log, a failed deletion and any
// exception all give false, so a caller cannot tell these apart from the result.
bool cLogErr::PurgeIt()
{
    using namespace platform;
    try {
        if (MsgBox(QStringLiteral("Are you sure you want to purge the error log?"),
                   vbYesNo + vbQuestion, QStringLiteral("Preparing to Delete Error Log")) == vbNo)
            return false;
        // Tested before deleting so that a missing log gets its own message and is not reported as
        // an error.
        if (!modUtilities::FileExists(LogFile)) {
            MsgBox(QStringLiteral("Unable to locate an error log to purge. Please purge the file "
                                  "manually using your file manager."),
                   vbExclamation, QStringLiteral("Unable to Complete Action"));
            return false;
        }
        if (modUtilities::DeleteFile(LogFile)) {
            MsgBox(QStringLiteral("The error log was successfully purged."), vbOKOnly,
                   QStringLiteral("Action Successful"));
            return true;
        }
        // The log vanished between the test and the deletion.
        LogError(Error(errors::FileNotFound), QStringLiteral("cLogErr"),
                 QStringLiteral("PurgeIt()"), QStringLiteral("Pennivox Error"),
                 QStringLiteral("An error occurred while attempting to purge the error log. Please "
                                "delete the error log manually using your file manager."));
        return false;
    } catch (...) {
        // Nothing escapes to the caller, whatever the exception's type.
        return false;
    }
}

QString cLogErr::Display()
{
    // Decoded as UTF-8 because append() writes the log in that encoding.
    return QString::fromUtf8(platform::files::OpenNoFollow(LogFile, false)->readAll());
}

void LogError(const std::exception& failure, const QString& source, const QString& location,
              const QString& title, const QString& message)
{
    // Before the logger exists or after its release there is nowhere to report to, so the failure
    // is dropped.
    if (!modMain::gobjLogErr)
        return;
    modMain::gobjLogErr->LogIt(platform::NumberOf(failure), platform::Describe(failure), source,
                               location, message, platform::vbExclamation, title);
}
