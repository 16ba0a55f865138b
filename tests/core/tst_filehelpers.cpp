// Files, temporary names, the shell and the system information program.
#include "core/formnames.h"
#include "core/modUtilities.h"
#include "platform/errors.h"
#include "platform/shell.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace modUtilities;
using testsupport::ScopedEnv;

namespace {
// Creates an empty file, or empties one that is already there. QVERIFY returns only from this
// helper, so when the open fails the test is marked as failed but the caller still runs on.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

// Tests that need files make them in a QTemporaryDir, which is removed when the test returns, and
// tests that depend on TMPDIR or PATH point it at such a folder through ScopedEnv.
class TestFileHelpers : public QObject {
    Q_OBJECT
private slots:
    void fileExists()
    {
        QTemporaryDir dir;
        touch(dir.filePath("Pennivox.res"));
        // The folder's name fits *.res as well, so the pattern check below has to be satisfied by
        // the file, and the later check shows that a folder alone does not count.
        QDir(dir.path()).mkdir("folder.res");
        QVERIFY(FileExists(dir.filePath("Pennivox.res")));
        // Names are compared with their case, so this test needs a file system that tells the two
        // spellings apart.
        QVERIFY(!FileExists(dir.filePath("pennivox.res")));
        QVERIFY(!FileExists(dir.filePath("missing.txt")));
        QVERIFY(!FileExists(QStringLiteral("/no/such/place/file.txt")));
        QVERIFY(FileExists(dir.filePath("*.res")));
        QVERIFY(!FileExists(dir.filePath("folder.res")));
        QVERIFY(!FileExists(QString()));
        // Through a link that leads to a file, not one that leads nowhere or to a folder.
        QVERIFY(QFile::link(dir.filePath("Pennivox.res"), dir.filePath("linked.mdb")));
        // QFile::link makes the link even though nothing is at gone.mdb, which is how the dangling
        // case comes about.
        QVERIFY(QFile::link(dir.filePath("gone.mdb"), dir.filePath("dangling.mdb")));
        QVERIFY(QFile::link(dir.filePath("folder.res"), dir.filePath("folder.mdb")));
        QVERIFY(FileExists(dir.filePath("linked.mdb")));
        QVERIFY(!FileExists(dir.filePath("dangling.mdb")));
        QVERIFY(!FileExists(dir.filePath("folder.mdb")));
    }

    void deleteFileByPattern()
    {
        QTemporaryDir dir;
        for (const char* name :
             {"~pvA001.rtf", "~pvB002.rtf", "~pvC003.rtf", "~pvD004.TMP", "keep.rtf"})
            touch(dir.filePath(name));
        // A pattern that fits no file gives false and must leave all five files in place.
        QVERIFY(!DeleteFile(dir.filePath("~pv*.doc")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 5);
        // Three of the five names fit. The .TMP file has the prefix but not the extension and
        // keep.rtf the extension but not the prefix, so both stay.
        QVERIFY(DeleteFile(dir.filePath("~pv*.rtf")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.rtf", "~pvD004.TMP"}));
        // A name without wildcards goes through the same call and removes just that file.
        QVERIFY(DeleteFile(dir.filePath("keep.rtf")));
        QVERIFY(!QFileInfo::exists(dir.filePath("keep.rtf")));
    }

    void deleteFileLeavesLinkedFilesAlone()
    {
        QTemporaryDir dir;
        touch(dir.filePath("target.txt"));
        QVERIFY(QFile::link(dir.filePath("target.txt"), dir.filePath("~pvlink.rtf")));
        // The link is the only name that fits the pattern, so false means that a link is not
        // counted as a file to delete.
        QVERIFY(!DeleteFile(dir.filePath("~pv*.rtf")));
        QVERIFY(QFileInfo::exists(dir.filePath("target.txt")));
    }

    void tempFileNames()
    {
        QTemporaryDir tmp;
        // TempPath has to follow TMPDIR. The value is passed as encoded bytes, as the environment
        // holds it.
        ScopedEnv env("TMPDIR", QFile::encodeName(tmp.path()));
        QCOMPARE(TempPath(), tmp.path() + QLatin1Char('/'));
        const QString prefix = QStringLiteral("~pvx");
        QStringList made;
        for (int i = 0; i < 20; ++i) {
            // The names made so far are kept in the list, so a repeat within the twenty calls is
            // caught below.
            const QString path = TempFileName(prefix);
            QVERIFY(!path.isEmpty());
            const QFileInfo info(path);
            QCOMPARE(info.path() + QLatin1Char('/'), TempPath());
            // The prefix handed in is ~pvx, but only its first three characters reach the name,
            // followed by four hexadecimal digits in capitals, as in ~pv00AF.TMP.
            QVERIFY(QRegularExpression(QStringLiteral("^~pv[0-9A-F]{4}\\.TMP$"))
                        .match(info.fileName())
                        .hasMatch());
            QCOMPARE(info.size(), 0);
            // Masking with the group and other bits must leave nothing, so only the owner can read
            // or write the file.
            QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                           QFile::WriteOther),
                     QFile::Permissions());
            QVERIFY(!made.contains(path));
            made << path;
        }
        QCOMPARE(prefix, QStringLiteral("~pvx"));
        // An existing name is never taken over, not even a link planted under it.
        QDir dir(tmp.path());
        // The names made above must go first, because QFile::link fails on a name that is already
        // taken. The list is read once before the loop, so removing files does not disturb it.
        for (const QString& name : dir.entryList(QDir::Files))
            QVERIFY(dir.remove(name));
        // Takes every name from ~pv0001.TMP to ~pvFFFE.TMP, odd numbers as files and even ones as
        // links to nowhere. For example, 9 becomes the file ~pv0009.TMP and 10 the link
        // ~pv000A.TMP.
        for (int n = 1; n <= 0xFFFF; ++n) {
            const QString name =
                QStringLiteral("~pv%1.TMP")
                    .arg(QString::number(n, 16).toUpper().rightJustified(4, QLatin1Char('0')));
            if (n % 2)
                touch(dir.filePath(name));
            else
                QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath(name)));
            // Stopping here leaves ~pvFFFF.TMP as the one free name in the range. Number 0 is free
            // too, so the result below also shows that ~pv0000.TMP is not handed out.
            if (n == 0xFFFE)
                break;
        }
        const QString last = TempFileName(prefix);
        QCOMPARE(QFileInfo(last).fileName(), QStringLiteral("~pvFFFF.TMP"));
        // Creating a file through one of the dangling links would have made this target.
        QVERIFY(!QFileInfo::exists(dir.filePath("elsewhere")));
        // The call before took the last free name, so the search now runs out and answers with an
        // empty string.
        QCOMPARE(TempFileName(prefix), QString());
    }

    void shellOpenHandsOnTheTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/rebates" << true;
        QTest::newRow("http") << "http://www.example.com" << true;
        QTest::newRow("mail") << "mailto:someone@example.com" << true;
        QTest::newRow("a file") << "<file>" << true;
        QTest::newRow("a missing file") << "/no/such/report.rtf" << false;
        QTest::newRow("a folder") << "<folder>" << false;
        QTest::newRow("no host") << "http://" << false;
        QTest::newRow("no address") << "mailto:" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
        // An existing file is opened by its plain path but refused as a file: address, so the
        // scheme decides before the target is looked at.
        QTest::newRow("file scheme") << "file:///etc/passwd" << false;
        QTest::newRow("malformed") << "http://exa mple.com" << false;
        QTest::newRow("plain text") << "call me" << false;
    }
    void shellOpenHandsOnTheTarget()
    {
        QFETCH(QString, target);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        if (target == QLatin1String("<file>")) {
            target = dir.filePath("~pv1234.rtf");
            touch(target);
        } else if (target == QLatin1String("<folder>")) {
            target = dir.path();
        }
        platform::Shell::StartRecording();
        ShellOpen(target);
        // The list is read before recording stops, and recording stops before the comparison,
        // because a failed QCOMPARE returns at once and would leave recording on for the next row.
        const QStringList got = platform::Shell::Recorded();
        platform::Shell::StopRecording();
        // A refused target must leave no entry at all, not an empty one.
        QCOMPARE(got, opened ? QStringList{target} : QStringList{});
    }

    // Nothing in this program has created a form, so the name must be reported as not loaded.
    void isFormLoaded() { QVERIFY(!IsFormLoaded(formnames::frmRebate)); }

    void startSysInfoWithoutAProgram()
    {
        QTemporaryDir empty;
        // With an empty folder as the whole PATH no program can be found, whatever the machine has
        // installed.
        ScopedEnv env("PATH", QFile::encodeName(empty.path()));
        testsupport::ScriptedBoxes boxes({1});
        StartSysInfo();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).text,
                 QStringLiteral("System Information is not installed on this computer."));
        QCOMPARE(boxes.shown().at(0).style, 48);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Unable to Start System Information"));
    }

    void startSysInfoStartsTheFirstFound()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath("started");
        const QString program = bin.filePath("hardinfo");
        {
            // The inner block closes the file before it is run. While it is open for writing, the
            // script may not be fully on disk and Linux refuses to execute it.
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The script writes its arguments to the marker file, so the marker's existence proves
            // that the program ran.
            f.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marker).toUtf8());
        }
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The test's folder comes first, so its hardinfo is found ahead of an installed program of
        // that name.
        ScopedEnv env("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
        testsupport::ScriptedBoxes boxes;
        StartSysInfo();
        // The program runs as a separate process, so the marker may appear some time after the
        // call returns. QTRY_VERIFY keeps checking until it does or the wait runs out.
        QTRY_VERIFY(QFileInfo::exists(marker));
        QCOMPARE(boxes.shown().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
