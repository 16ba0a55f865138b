/*
 * Checks how OpenReportFile saves a box as an RTF file in the temporary directory and passes its
 * path to the shell. Each test gets its own scratch directory and a new shell recording, while one
 * box filled at the start serves them all and is only read. Failures are set up by filling the
 * directory beforehand, naming a missing one or limiting file size. They are then judged by the
 * message boxes shown, the paths recorded and the files left.
 */
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/shell.h"
#include "reports/reportfile.h"
#include "support/fixtures.h"
#include "support/rtfreader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::RichTextBox;

namespace {

// Every name the stage can choose: "~pv", four hex digits, ".rtf".
QStringList allReportNames(const QString& dir)
{
    QStringList names;
    // For n = 26 the name is "~pv001A.rtf". Only the digits are put in upper case, and zero is not
    // among them, which leaves 65535 names.
    for (int n = 1; n <= 0xFFFF; ++n)
        names << QDir(dir).filePath(QStringLiteral("~pv") +
                                    QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper() +
                                    QStringLiteral(".rtf"));
    return names;
}

int modeOf(const QString& path)
{
    // The mask drops the file type and keeps the permission bits. A path that cannot be examined
    // gives -1, which no real mode equals.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestReportFile : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScratchTempDir> tmp;
    // Filled once in initTestCase, so a test that changed it would alter what the later ones
    // expect.
    RichTextBox box;

    QStringList files(const QString& pattern) const
    {
        // System and Hidden widen the listing beyond ordinary visible files, so that an unexpected
        // leftover is counted too.
        return QDir(tmp->path()).entryList({pattern}, QDir::Files | QDir::System | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        // Bold is set first so that the inserted text takes it on. The text has two paragraphs and
        // one character beyond ASCII, which the tests look for in the file.
        box.SetSelBold(true);
        box.SetSelText(QStringLiteral("Report caf\u00e9\r\nline two"));
    }
    void init()
    {
        tmp = std::make_unique<testsupport::ScratchTempDir>();
        // Recorded() then holds only the paths opened by the current test.
        platform::Shell::StartRecording();
    }
    void cleanup()
    {
        platform::Shell::StopRecording();
        tmp.reset();
    }

    void oneReportBesideItsEmptyName()
    {
        testsupport::ScriptedBoxes boxes;
        reports::OpenReportFile(box);
        QVERIFY(boxes.shown().isEmpty());
        const QStringList reports = files(QStringLiteral("*.rtf"));
        const QStringList names = files(QStringLiteral("*.TMP"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(names.size(), 1);
        QVERIFY(reports[0].startsWith(QLatin1String("~pv")));
        // Cutting four characters removes ".rtf" and ".TMP". The remaining names must agree: the
        // empty file reserves the name and the report stands beside it.
        QCOMPARE(reports[0].chopped(4), names[0].chopped(4));
        const QString report = QDir(tmp->path()).filePath(reports[0]);
        QCOMPARE(platform::Shell::Recorded(), QStringList{report});
        // Read and write for the owner, nothing for anyone else.
        QCOMPARE(modeOf(report), 0600);
        QCOMPARE(QFileInfo(QDir(tmp->path()).filePath(names[0])).size(), 0);

        const QByteArray content = testsupport::FileContent(report);
        QVERIFY(content.endsWith("}\r\n"));
        // The file is the box's RTF with one line end added. Reading it as Latin-1 is exact
        // because its bytes are all below 128, as the loop below checks.
        QCOMPARE(QString::fromLatin1(content), box.TextRTF() + QStringLiteral("\r\n"));
        for (const char c : content)
            QVERIFY(static_cast<unsigned char>(c) < 128);
        const auto doc = testsupport::ReadRtf(content);
        QCOMPARE(doc.paragraphs.size(), 2);
        QCOMPARE(doc.paragraphs[0].text, QStringLiteral("Report caf\u00e9"));
        QVERIFY(doc.paragraphs[1].runs[0].format.bold);
    }

    void twoRunsTwoFiles()
    {
        reports::OpenReportFile(box);
        reports::OpenReportFile(box);
        QCOMPARE(files(QStringLiteral("~pv*.rtf")).size(), 2);
        QCOMPARE(platform::Shell::Recorded().size(), 2);
        QVERIFY(platform::Shell::Recorded()[0] != platform::Shell::Recorded()[1]);
    }

    void noTemporaryDirectory()
    {
        // The directory named here is never created, so no name can be reserved and the attempt
        // ends before anything reaches the shell.
        qputenv("TMPDIR", QDir(tmp->path()).filePath(QStringLiteral("missing")).toUtf8());
        testsupport::ScriptedBoxes boxes;
        reports::OpenReportFile(box);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("Unable to create temporary file."));
        QCOMPARE(boxes.shown()[0].style, 48);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Error Creating Temp File"));
        QVERIFY(platform::Shell::Recorded().isEmpty());
    }

    void aLinkAtTheNameIsNotFollowed()
    {
        // Whatever name the stage takes, a link stands there, to a file of the user's.
        const QString target = QDir(tmp->path()).filePath(QStringLiteral("target"));
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("mine");
        t.close();
        // The name cannot be foreseen, so all of them are taken. The .TMP names stay free, which
        // lets the first stage succeed and the failure come only at the report itself, with a
        // different message from the one for a missing directory.
        for (const QString& name : allReportNames(tmp->path()))
            QVERIFY(::symlink(QFile::encodeName(target).constData(),
                              QFile::encodeName(name).constData()) == 0);
        testsupport::ScriptedBoxes boxes;
        reports::OpenReportFile(box);
        // Unchanged content shows that nothing was written through the link.
        QCOMPARE(testsupport::FileContent(target), QByteArray("mine"));
        QVERIFY(platform::Shell::Recorded().isEmpty());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("Unable to display report in default RTF editor."));
        QCOMPARE(boxes.shown()[0].style, 48);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Unable to Display"));
    }

    void aLeftoverReportOfTheUsersIsReplaced()
    {
        for (const QString& name : allReportNames(tmp->path())) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        testsupport::ScriptedBoxes boxes;
        reports::OpenReportFile(box);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(platform::Shell::Recorded().size(), 1);
        const QString report = platform::Shell::Recorded()[0];
        // The whole content is compared, so no remainder of "old" may survive.
        QCOMPARE(QString::fromLatin1(testsupport::FileContent(report)),
                 box.TextRTF() + QStringLiteral("\r\n"));
        // The mode must be right for a replaced file too, although the leftovers were created with
        // default permissions.
        QCOMPARE(modeOf(report), 0600);
    }

    void anotherUsersFileIsLeftAlone()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QStringList names = allReportNames(tmp->path());
        for (const QString& name : names) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("theirs");
            f.close();
            // The test runs as root here, so any other id makes the file somebody else's. Mode
            // bits do not stop root from writing, so they cannot bring about the refusal expected
            // below.
            QVERIFY(::chown(QFile::encodeName(name).constData(), 65534, 65534) == 0);
        }
        testsupport::ScriptedBoxes boxes;
        reports::OpenReportFile(box);
        QVERIFY(platform::Shell::Recorded().isEmpty());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Unable to Display"));
        // Every name is checked because the one that was tried is not known.
        for (const QString& name : names)
            QCOMPARE(testsupport::FileContent(name), QByteArray("theirs"));
    }

    // SIGXFSZ would end the process by default. With it ignored, a write beyond the limit returns
    // an error instead.
    void aFailedWriteLeavesNoReport()
    {
        // Files may grow to a few bytes only: the write fails part way.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards.
        small.rlim_cur = 16;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        bool raised = false;
        // The exception is caught and noted, not checked on the spot: QVERIFY leaves the function
        // when it fails, and the limit of 16 bytes would then stay in force for the rest of the
        // process.
        try {
            reports::OpenReportFile(box);
        } catch (const platform::Error&) {
            raised = true;
        }
        setrlimit(RLIMIT_FSIZE, &previous);
        QVERIFY(raised);
        // The partly written report must be gone, and its path must not have been handed to the
        // shell.
        QVERIFY(files(QStringLiteral("*.rtf")).isEmpty());
        QVERIFY(platform::Shell::Recorded().isEmpty());
    }
};

QTEST_MAIN(TestReportFile)
#include "tst_reportfile.moc"
