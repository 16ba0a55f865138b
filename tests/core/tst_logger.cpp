/*
 * Checks the error log: the records written to disk, the message boxes that go with them, and how
 * showing and purging treat the file. Before each test a fresh application folder, scratch
 * settings and a fixed clock are set up, and only then the logger, because its log path lies in
 * that folder. Message boxes are scripted until cleanup, so the tests can read what was shown
 * without anyone answering. The tests call the logger and then compare the file and the recorded
 * boxes with exact text.
 */
#include "core/cLogErr.h"
#include "core/modMain.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "support/fixtures.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace platform;

namespace {

// This line closes each record, so counting it counts the records.
const QString Stars = QString(50, QLatin1Char('*'));

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same. Tests that must tell them apart also check that the file exists. Without the text flag
// the \r\n line ends are kept as written.
QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Builds the whole text of an error box: the description, then the fixed advice on reporting it.
// The \r\n breaks and tabs are part of the comparison.
QString expectedMessage(const QString& description)
{
    return description +
           "\r\n\r\nPlease report this error to Pennivox Technical Support at "
           "support@pennivox.example.\r\n\r\nTo send a detailed bug report, follow these "
           "steps:\r\n\r\n\t1. Click on the 'Options' button on the toolbar\r\n\t2. Click on the "
           "'General' tab\r\n\t3. Click on the 'View Error Log' button\r\n\t4. Click on the 'Send "
           "Log to VORN' button";
}

} // namespace

class tst_Logger : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void initDefaults();
    void recordAndMessage();
    void twoRecordsAndActiveControl();
    void loggingOff();
    void unwritableLog_data();
    void unwritableLog();
    void displayRefusesLink();
    void noteShowsNothing();
    void displayMakesEmptyLog();
    void purge_data();
    void purge();

private:
    // These are held by pointer so that init can make them anew for each test and cleanup can end
    // them in a chosen order. The logger is a plain value and is reset by assignment.
    std::unique_ptr<testsupport::AppDir> mApp;
    std::unique_ptr<testsupport::ScratchSettings> mSettings;
    std::unique_ptr<testsupport::FixedClock> mClock;
    cLogErr mLog;
};

// Runs before each test function and before each row of a data table, so no row sees a log or a
// setting left by the one before.
void tst_Logger::init()
{
    mApp = std::make_unique<testsupport::AppDir>();
    mSettings = std::make_unique<testsupport::ScratchSettings>();
    mClock =
        std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2005, 3, 4), QTime(15, 7, 9)));
    // Assigning a new object drops the field values of the previous test before Init fills in the
    // defaults.
    mLog = cLogErr();
    mLog.Init();
    MsgBoxScript::start();
}

// Undoes init in reverse order. Qt Test calls it after a failed test too, so the message box
// script does not stay active.
void tst_Logger::cleanup()
{
    MsgBoxScript::stop();
    mClock.reset();
    mSettings.reset();
    mApp.reset();
}

void tst_Logger::initDefaults()
{
    QCOMPARE(mLog.Program, QString("Pennivox"));
    QCOMPARE(mLog.LogFile, mApp->file("Pennivox.log"));
    QCOMPARE(mLog.System, QString("Pennivox"));
    QCOMPARE(mLog.Version, QString("1.0.0"));
    QVERIFY(mLog.Append && mLog.CreateFile);
    // With Null as the second argument, the log is still named after the program, so Other gives
    // Other.log in the application folder.
    cLogErr other;
    other.Init(QString("Other"), Null, QString("Sys"));
    QCOMPARE(other.LogFile, mApp->file("Other.log"));
    QCOMPARE(other.System, QString("Sys"));
}

void tst_Logger::recordAndMessage()
{
    mLog.LogIt(-3021, "No current record.", "frmSwitchboard", "AddAllListItems()", "", 48,
               "Pennivox Error");
    // A record is fifteen pieces when split: six fixed lines, the memory load, six memory figures,
    // the stars, and an empty piece after the final line break.
    const QStringList lines = readAll(mLog.LogFile).split("\r\n");
    QCOMPARE(lines.mid(0, 6), QStringList({
                                  "Date:\t\t\t04-Mar-05 15:07:09",
                                  "Program:\t\tPennivox Ver: 1.0.0",
                                  "Error Number:\t\t-3021",
                                  "Description:\t\tNo current record.",
                                  "Error Source:\t\tfrmSwitchboard",
                                  "Error Location:\t\tAddAllListItems()",
                              }));
    // No control has the focus, so no "Active Control:" line.
    QVERIFY(QRegularExpression("^Memory Load:\t\t\\d{1,3}%$").match(lines.at(6)).hasMatch());
    const QStringList labels = {"Total Virtual: \t\t", "Available Virtual: \t",
                                "Total Page File: \t", "Available Page File: \t",
                                "Total Physical: \t",  "Available Physical: \t"};
    for (int i = 0; i < labels.size(); ++i) {
        const QString line = lines.at(7 + i);
        QVERIFY2(line.startsWith(labels.at(i)), qPrintable(line));
        // The figures differ from machine to machine, so only their form is checked: digits in
        // groups of three, such as 1,048,576.
        QVERIFY2(QRegularExpression("^\\d{1,3}(,\\d{3})*$")
                     .match(line.mid(labels.at(i).size()))
                     .hasMatch(),
                 qPrintable(line));
    }
    QCOMPARE(lines.at(13), Stars);
    QCOMPARE(lines.at(14), QString()); // the record ends with a line break
    QCOMPARE(lines.size(), 15);

    const auto shown = MsgBoxScript::shown();
    // The same call that writes the record shows one box, and it passes on the style and title it
    // was given.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, expectedMessage("No current record."));
    QCOMPARE(shown.at(0).style, 48);
    QCOMPARE(shown.at(0).title, QString("Pennivox Error"));
}

void tst_Logger::twoRecordsAndActiveControl()
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setObjectName("txtFields");
    window.show();
    // A widget gets the application's focus only in an active window, so the window is activated
    // before the field is given the focus.
    QApplication::setActiveWindow(&window);
    box->setFocus();
    // The window system may grant the focus later, so the test waits for it. Logging earlier could
    // miss the control.
    QTRY_COMPARE(QApplication::focusWidget(), box);

    mLog.LogIt(5, "First", "frmRebate", "cmdOK_Click");
    mLog.LogIt(6, "Second", "frmRebate", "cmdOK_Click");
    const QString text = readAll(mLog.LogFile);
    // Two closing lines mean that the second record was added to the file and did not replace the
    // first.
    QCOMPARE(text.count(Stars + "\r\n"), 2);
    // The control is named by its object name, and its line stands directly after the error
    // location.
    QVERIFY(text.contains("Error Location:\t\tcmdOK_Click\r\nActive Control:\t\ttxtFields\r\n"));
    QVERIFY(text.indexOf("Second") > text.indexOf(Stars));
    QVERIFY(text.endsWith(Stars + "\r\n"));
}

void tst_Logger::loggingOff()
{
    // Turning logging off stops only the file. The user must still see the box.
    SaveSetting("Pennivox", "Options", "chkErrorLogging", "0");
    mLog.LogIt(5, "Invalid procedure call", "frmMDI", "Form_Load");
    QVERIFY(!QFile::exists(mLog.LogFile));
    QCOMPARE(MsgBoxScript::shown().size(), 1);
    QCOMPARE(MsgBoxScript::shown().at(0).text, expectedMessage("Invalid procedure call"));

    // A damaged setting reads as its default, so logging is on again.
    SaveSetting("Pennivox", "Options", "chkErrorLogging", "garbled");
    mLog.LogIt(5, "Invalid procedure call", "frmMDI", "Form_Load");
    QVERIFY(QFile::exists(mLog.LogFile));
}

void tst_Logger::unwritableLog_data()
{
    // Each row puts something at the log's path that the logger must not write to or through.
    QTest::addColumn<QString>("atLogName");
    // CI runs as root, where permissions do not stop a write: a directory does.
    QTest::newRow("directory") << "directory";
    QTest::newRow("link to a file") << "link";
    QTest::newRow("dangling link") << "dangling";
}

void tst_Logger::unwritableLog()
{
    QFETCH(QString, atLogName);
    const QString target = mApp->file("elsewhere.txt");
    if (atLogName == "directory") {
        QVERIFY(QDir(mApp->path()).mkdir("Pennivox.log"));
    } else {
        // In the dangling case the target is never created, but the link to it is still made
        // below.
        if (atLogName == "link") {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("someone else's file\n");
        }
        QVERIFY(QFile::link(target, mLog.LogFile));
    }
    mLog.LogIt(5, "Invalid procedure call", "frmMDI", "Form_Load", "", 48, "Pennivox Error");
    const auto shown = MsgBoxScript::shown();
    // A failed write must neither hide the original error nor raise another exception, so it adds
    // a second box.
    QCOMPARE(shown.size(), 2);
    // The error itself first, then why it is not in the log.
    QCOMPARE(shown.at(0).text, expectedMessage("Invalid procedure call"));
    QCOMPARE(shown.at(0).title, QString("Pennivox Error"));
    QCOMPARE(shown.at(1).title, QString("Error Writing Log File"));
    QCOMPARE(shown.at(1).style, 48);
    QVERIFY(!shown.at(1).text.isEmpty());
    // The second box explains the failed write and must not repeat the first error.
    QVERIFY(!shown.at(1).text.contains("Invalid procedure call"));
    if (atLogName == "directory") {
        QVERIFY(QFileInfo(mLog.LogFile).isDir());
    } else {
        // The link itself must still be there, so the logger has not replaced it with a file of
        // its own.
        QVERIFY(QFileInfo(mLog.LogFile).isSymLink());
        QVERIFY(shown.at(1).text.contains("symbolic link"));
        // For the dangling link this compares two empty strings, which an empty file would also
        // pass. The next check rules out that the target was created through the link.
        QCOMPARE(readAll(target), atLogName == "link" ? QString("someone else's file\n") : "");
        QCOMPARE(QFile::exists(target), atLogName == "link");
    }
}

void tst_Logger::displayRefusesLink()
{
    const QString target = mApp->file("elsewhere.txt");
    {
        // The block closes the file, so its text is on disk before the logger and readAll look at
        // it.
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("private\n");
    }
    QVERIFY(QFile::link(target, mLog.LogFile));
    // Showing the log through a link must end in an exception, so the text of the linked file is
    // never returned.
    QVERIFY_THROWS_EXCEPTION(Error, mLog.Display());
    QCOMPARE(readAll(target), QString("private\n"));
}

void tst_Logger::noteShowsNothing()
{
    // A note uses the same record layout as an error, with 0 as its number, but shows no box.
    mLog.LogNote("Put back from a copy.", "modMain", "Main()");
    const QString text = readAll(mLog.LogFile);
    QVERIFY(text.startsWith("Date:\t\t\t04-Mar-05 15:07:09\r\n"));
    QVERIFY(text.contains("Error Number:\t\t0\r\nDescription:\t\tPut back from a copy.\r\n"
                          "Error Source:\t\tmodMain\r\nError Location:\t\tMain()\r\n"));
    QVERIFY(text.endsWith(Stars + "\r\n"));
    QVERIFY(MsgBoxScript::shown().isEmpty());

    // Nowhere to write it: still nothing shown.
    QVERIFY(QFile::remove(mLog.LogFile));
    QVERIFY(QDir(mApp->path()).mkdir("Pennivox.log"));
    mLog.LogNote("Lost.", "modMain", "Main()");
    QVERIFY(MsgBoxScript::shown().isEmpty());
}

void tst_Logger::displayMakesEmptyLog()
{
    // Showing a log that does not exist yet creates it and returns an empty text instead of
    // failing.
    QCOMPARE(mLog.Display(), QString());
    QVERIFY(QFile::exists(mLog.LogFile));
    mLog.LogIt(5, "Shown later", "frmMDI", "Form_Load");
    QVERIFY(mLog.Display().startsWith("Date:\t\t\t04-Mar-05 15:07:09\r\n"));
}

// An empty second title means that the question is the only box. The first two rows both return
// false, so the second box is what tells a refusal from a missing log.
void tst_Logger::purge_data()
{
    QTest::addColumn<bool>("logExists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("secondTitle");
    QTest::addColumn<QString>("secondText");
    QTest::newRow("no") << true << int(vbNo) << false << QString() << QString();
    QTest::newRow("yes, no log")
        << false << int(vbYes) << false << "Unable to Complete Action"
        << "Unable to locate an error log to purge. Please purge the file manually using your "
           "file manager.";
    QTest::newRow("yes") << true << int(vbYes) << true << "Action Successful"
                         << "The error log was successfully purged.";
}

void tst_Logger::purge()
{
    QFETCH(bool, logExists);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, secondTitle);
    QFETCH(QString, secondText);
    // Display is called only for its side effect of creating an empty log.
    if (logExists)
        mLog.Display();
    // Starts the script again, this time with an answer for the question that PurgeIt asks.
    MsgBoxScript::start({answer});
    QCOMPARE(mLog.PurgeIt(), result);
    // The file may remain only if it was there and was not purged. After yes it is gone, after no
    // it stays, and with no log none may be created.
    QCOMPARE(QFile::exists(mLog.LogFile), logExists && !result);
    const auto shown = MsgBoxScript::shown();
    QCOMPARE(shown.at(0).text, QString("Are you sure you want to purge the error log?"));
    QCOMPARE(shown.at(0).style, 36);
    QCOMPARE(shown.at(0).title, QString("Preparing to Delete Error Log"));
    QCOMPARE(shown.size(), secondTitle.isEmpty() ? 1 : 2);
    if (!secondTitle.isEmpty()) {
        QCOMPARE(shown.at(1).title, secondTitle);
        QCOMPARE(shown.at(1).text, secondText);
    }
}

// The focus test needs widgets, so this program runs with the full application object.
QTEST_MAIN(tst_Logger)
#include "tst_logger.moc"
