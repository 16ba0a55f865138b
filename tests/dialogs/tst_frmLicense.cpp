// The licence and error-log viewer: the licence read at its load, the log mode the Options
// dialog sets up, purging and mailing the log.
#include "core/addresses.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/statusbar.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "upkeepfixture.h"

#include <QFile>
#include <QPushButton>

using platform::MsgBoxScript::Shown;

namespace {

const QString CrLf = QStringLiteral("\r\n");
// The fixed text in front of the log in a mail, 110 bytes in UTF-8. longLogIsCut counts it towards
// the 32768 bytes a body may take, so a change of its length shifts the record counts in that
// test's rows.
const QString MailHead =
    QStringLiteral("Please review my error log. The problem I am having is: [describe problem "
                   "here!]\r\n\r\nError Log for Pennivox\r\n\r\n");
// Stands between MailHead and the first kept record when records were dropped. longLogIsCut skips
// both by their lengths to get at the kept part.
const QString CutNote = QStringLiteral("(The error log was too long to send whole; its oldest "
                                       "records were left out.)\r\n\r\n");

// A log of records as the logger writes them, each ending in its line of stars.
QString logOf(int records, const QString& description = QStringLiteral("Something failed"))
{
    // Record i takes 113 bytes, plus the digits of its number, plus its description: with
    // "Something failed" that makes 130 for record 1 and 132 for record 100.
    QString log;
    for (int i = 1; i <= records; ++i)
        log += QStringLiteral("Date:\t\t\t04-Mar-05 15:07:09\r\nError Number:\t\t%1\r\n"
                              "Description:\t\t%2\r\n")
                   .arg(i)
                   .arg(description) +
               QString(50, QLatin1Char('*')) + CrLf;
    return log;
}

void writeLog(const QString& text)
{
    // Opening with WriteOnly empties the file first, so the log holds just this text. Without the
    // Text flag the CR LF pairs are written unchanged, and the file is closed on return, before
    // the viewer reads it.
    QFile f(modMain::gobjLogErr->LogFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

// The licence tests call Forms::Get, which shows the viewer and comes back once it is closed, so
// they act from a whenShown hook. The log tests build a LogViewer, which returns at once, and then
// press buttons directly.
class tst_frmLicense : public QObject {
    Q_OBJECT

    // The viewer in log mode, shown without blocking, as the Options dialog sets it up.
    struct LogViewer : UpkeepFixture {
        LogViewer()
        {
            // Has to come before the viewer is fetched. Without a loaded Options form the fetch
            // would show the licence modally, and this constructor would wait for somebody to
            // close it.
            options->Load();
            viewer = platform::Forms::GetAs<frmLicense>(formnames::frmLicense);
            viewer->ui.cmdEmailLog->setVisible(true);
            viewer->ui.cmdPurge->setVisible(true);
            // This text is in the box alone. Purging and mailing work on the log file, which the
            // tests write afterwards, so the mail tests find that file's records in the body and
            // not this "log".
            viewer->ui.txtLicense->SetText(QStringLiteral("Error Log for Pennivox\r\n\r\nlog"));
            viewer->Show();
        }
        // Stands in for the Options dialog, whose being loaded makes the viewer's load wait.
        platform::Form* options = new platform::Form(formnames::frmOptions);
        frmLicense* viewer = nullptr;
    };

private slots:
    // The record of message boxes is shared by the tests, so boxes left by the one before are
    // dropped here and cannot spoil the next count.
    void init() { platform::MsgBoxScript::take(); }

    void licenceShowsTheFileModally();
    void licenceMissing();
    void keepsItsSmallestSizeAndItsButtonsUnderTheText_data();
    void keepsItsSmallestSizeAndItsButtonsUnderTheText();
    void purgeLog_data();
    void purgeLog();
    void emailAfterPurgeComposesNothing();
    void emailSendsTheLog();
    void emailFailureIsLogged();
    void longLogIsCut_data();
    void longLogIsCut();
    void emailThroughXdgEmail();
};

void tst_frmLicense::licenceShowsTheFileModally()
{
    UpkeepFixture f;
    // The added line has a two-byte UTF-8 character, so the comparison in the hook also fails if
    // the file is read in another encoding.
    const QByteArray text =
        testsupport::FileContent(PVX_APP_DIR "/license.txt") + "\nAccents stay: caf\xc3\xa9\n";
    {
        QFile copy(f.app.file("license.txt"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(text);
    }
    QStringList seen;
    // The hook is set before the load, because the load does not return until the viewer closes.
    // The checks inside it therefore run while the modal window is up.
    whenShown<frmLicense>(formnames::frmLicense, [&](frmLicense* viewer) {
        seen << viewer->Caption() << QString::number(viewer->HelpContextID())
             << (viewer->isModal() ? "modal" : "modeless");
        QCOMPARE(viewer->ui.txtLicense->Text(), QString::fromUtf8(text));
        QVERIFY(viewer->ui.txtLicense->Locked());
        QVERIFY(viewer->ui.cmdPurge->isHidden() && viewer->ui.cmdEmailLog->isHidden());
        QVERIFY(viewer->ui.cmdOK->isVisible());
        QCOMPARE(viewer->DefaultButton(), viewer->ui.cmdOK);
        QCOMPARE(viewer->CancelButton(), viewer->ui.cmdOK);
        // F1 opens its topic; Enter closes it.
        platform::App::SetHelpFile(f.app.file("pennivox.hlp"));
        QTest::keyClick(viewer->ui.txtLicense->editor(), Qt::Key_F1);
        platform::App::SetHelpFile({});
        // The key goes to the text box, not to the button: the box is locked, so Enter has to
        // reach the default button, cmdOK, and end the modal load.
        QTest::keyClick(viewer->ui.txtLicense->editor(), Qt::Key_Return);
    });
    // Loading it is all its caller does: the load returns when the user has closed it.
    platform::Forms::Get(formnames::frmLicense);
    // Compared after the load has returned. An empty list here would mean that the viewer was not
    // shown and that the checks in the hook did not run.
    QCOMPARE(seen, QStringList({"Pennivox License Agreement", "2000", "modal"}));
    QVERIFY(!platform::Forms::Find(formnames::frmLicense));
    QCOMPARE(platform::Help::Recorded().size(), 1);
    QCOMPARE(platform::Help::Recorded()[0].context, 2000);
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

void tst_frmLicense::licenceMissing()
{
    UpkeepFixture f;
    bool shown = false;
    // No license.txt has been written for this fixture. If the form did come up, the hook would
    // note it and unload it, so the test would fail instead of hanging in a modal window.
    whenShown<platform::Form>(formnames::frmLicense, [&](platform::Form* form) {
        shown = true;
        form->Unload();
    });
    platform::Forms::Get(formnames::frmLicense);
    const QList<Shown> boxes = platform::MsgBoxScript::take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QString("The Pennivox license file (License.txt) was not found in "
                                    "the application directory."));
    QCOMPARE(boxes[0].style, 48);
    QCOMPARE(boxes[0].title, QString("License File Missing"));
    QVERIFY(!platform::Forms::Find(formnames::frmLicense));
    // Gives a show that was merely queued the time to run before the flag is read.
    QTest::qWait(50);
    QVERIFY(!shown);
}

void tst_frmLicense::keepsItsSmallestSizeAndItsButtonsUnderTheText_data()
{
    QTest::addColumn<bool>("logMode");
    QTest::newRow("licence") << false;
    QTest::newRow("log") << true;
}

void tst_frmLicense::keepsItsSmallestSizeAndItsButtonsUnderTheText()
{
    QFETCH(bool, logMode);
    LogViewer f;
    frmLicense* viewer = f.viewer;
    // LogViewer has made both buttons visible, so the licence row hides them again to get that
    // layout.
    viewer->ui.cmdEmailLog->setVisible(logMode);
    viewer->ui.cmdPurge->setVisible(logMode);
    // Far below the smallest size, so the width and height read next are the limits themselves.
    // The tolerance of 15 twips is one pixel at 96 dots per inch.
    viewer->resize(10, 10);
    QVERIFY2(qAbs(viewer->Width() - 7755) < 15, qPrintable(QString::number(viewer->Width())));
    QVERIFY2(qAbs(viewer->Height() - 4470) < 15, qPrintable(QString::number(viewer->Height())));
    // The smallest width and a wider one, so that the buttons are seen to follow the right edge of
    // the text as it moves.
    for (int width : {7755, 12000}) {
        viewer->resize(platform::TwipsToPixels(width), platform::TwipsToPixels(6000));
        const QRect text = viewer->ui.txtLicense->geometry();
        const QRect ok = viewer->ui.cmdOK->geometry();
        // The text box leaves 360 twips of the width free: at 7755 it is 7395 twips wide, or 493
        // pixels at 96 dots per inch. One pixel is allowed for rounding.
        QVERIFY(qAbs(text.width() - platform::TwipsToPixels(viewer->Width() - 360)) <= 1);
        QCOMPARE(ok.right(), text.right());
        QVERIFY(ok.top() > text.bottom());
        QVERIFY(ok.bottom() < viewer->ui.StatusBar1->y());
        if (logMode) {
            const QRect mail = viewer->ui.cmdEmailLog->geometry();
            const QRect purge = viewer->ui.cmdPurge->geometry();
            QCOMPARE(mail.top(), ok.top());
            QCOMPARE(purge.top(), ok.top());
            // QRect::right() is the last pixel inside the button, so this difference is one more
            // than the gap itself. The tolerance of one pixel takes that in.
            QVERIFY(qAbs(ok.left() - mail.right() - platform::TwipsToPixels(120)) <= 1);
            QVERIFY(qAbs(mail.left() - purge.right() - platform::TwipsToPixels(120)) <= 1);
        }
    }
}

void tst_frmLicense::purgeLog_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << int(platform::vbYes) << QString();
    // The viewer was given CR LF and hands the text back with bare line feeds, hence the different
    // line ends here.
    QTest::newRow("no") << int(platform::vbNo) << QString("Error Log for Pennivox\n\nlog");
}

void tst_frmLicense::purgeLog()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    LogViewer f;
    writeLog(logOf(1));
    // Queued before the click, since the question is answered while the click is still being
    // handled.
    platform::MsgBoxScript::answer(answer);
    testsupport::StatusTrail status;
    QTest::mouseClick(f.viewer->ui.cmdPurge, Qt::LeftButton);
    QCOMPARE(f.viewer->ui.txtLicense->Text(), text);
    // The expected text doubles as the sign for the file: an empty one means that the log was
    // purged, so its file must be gone too.
    QCOMPARE(QFile::exists(modMain::gobjLogErr->LogFile), text.size() > 0);
    // Yes brings a second box after the question, No ends with the question.
    QCOMPARE(shownTitles().size(), answer == platform::vbYes ? 2 : 1);
    QCOMPARE(status.texts, QStringList({"Purge log...", "Ready..."}));
    // The window stays open, its buttons as they were.
    QVERIFY(f.viewer->isVisible());
    QVERIFY(!f.viewer->ui.cmdPurge->isHidden() && !f.viewer->ui.cmdEmailLog->isHidden());
}

void tst_frmLicense::emailAfterPurgeComposesNothing()
{
    LogViewer f;
    writeLog(logOf(1));
    platform::MsgBoxScript::answer(platform::vbYes);
    QTest::mouseClick(f.viewer->ui.cmdPurge, Qt::LeftButton);
    // Drops the boxes of the purge, so that the single box counted below comes from the mail
    // button.
    platform::MsgBoxScript::take();
    testsupport::StatusTrail status;
    QTest::mouseClick(f.viewer->ui.cmdEmailLog, Qt::LeftButton);
    const QList<Shown> boxes = platform::MsgBoxScript::take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QString("No logged errors found."));
    QCOMPARE(boxes[0].style, 64);
    QCOMPARE(boxes[0].title, QString("Error Log Not Found"));
    QVERIFY(platform::Mail::Recorded().isEmpty());
    QCOMPARE(status.texts, QStringList({"Getting error log...", "Ready..."}));
}

void tst_frmLicense::emailSendsTheLog()
{
    LogViewer f;
    const QString log = logOf(2);
    writeLog(log);
    testsupport::StatusTrail status;
    QTest::mouseClick(f.viewer->ui.cmdEmailLog, Qt::LeftButton);
    const QList<platform::Mail::Message> sent = platform::Mail::Recorded();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].to, addresses::SupportEmail);
    // The literal is compared as well as the constant, so a changed constant fails here even
    // though the viewer uses the same one.
    QCOMPARE(sent[0].to, QString("support@pennivox.example"));
    QCOMPARE(sent[0].subject, QString("Bug Report - Error Log for Pennivox"));
    QCOMPARE(sent[0].body, MailHead + log);
    QCOMPARE(status.texts, QStringList({"Getting error log...", "Opening default e-mail client...",
                                        "Signing off...", "Ready..."}));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

void tst_frmLicense::emailFailureIsLogged()
{
    LogViewer f;
    writeLog(logOf(1));
    // Makes the attempt to open the mail client fail, which has to end in a logged error and a
    // box.
    platform::Mail::StartRecording({false});
    testsupport::StatusTrail status;
    f.viewer->SendLog();
    const QList<Shown> boxes = platform::MsgBoxScript::take();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QString("Pennivox Error"));
    QVERIFY(boxes[0].text.startsWith("The default e-mail client could not be opened."));
    // Read after the attempt: the file already held one record, so the new one is looked for with
    // contains and not by comparing the whole text.
    const QString log = QString::fromUtf8(testsupport::FileContent(modMain::gobjLogErr->LogFile));
    QVERIFY(log.contains("Error Number:\t\t32002\r\n"));
    QVERIFY(log.contains("Error Source:\t\tfrmLicense\r\nError Location:\t\tSendLog()\r\n"));
    QCOMPARE(status.texts.last(), QString("Ready..."));
    // The sign-off text belongs to a mail that went out. After a failure the status line goes
    // straight back to its resting text.
    QVERIFY(!status.texts.contains("Signing off..."));
}

void tst_frmLicense::longLogIsCut_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short") << 3 << "Something failed" << true;
    // 248 records take 32628 bytes and MailHead 110, together 32738, which is within 32768. Record
    // 249 adds 132 and makes 32870, so the next row has to be cut.
    QTest::newRow("just under the limit") << 248 << "Something failed" << true;
    QTest::newRow("just over") << 249 << "Something failed" << false;
    QTest::newRow("long") << 5000 << "Something failed" << false;
    // Counted in UTF-8 bytes: fewer characters than the limit, more bytes.
    QTest::newRow("not ASCII") << 234 << "\u00e9chec \u00e9crit \u00e0 l'\u00e9cran" << false;
    // The one record is longer than the limit, so nothing is kept and the body ends with the note.
    QTest::newRow("one record too long to send") << 1 << QString(40000, QLatin1Char('x')) << false;
}

void tst_frmLicense::longLogIsCut()
{
    QFETCH(int, records);
    QFETCH(QString, description);
    QFETCH(bool, whole);
    const QString log = logOf(records, description);
    const QString body = frmLicense::MailBody(log);
    QVERIFY(body.toUtf8().size() <= 32768);
    if (whole) {
        QCOMPARE(body, MailHead + log);
        return;
    }
    QVERIFY(body.startsWith(MailHead + CutNote));
    const QString kept = body.mid(MailHead.size() + CutNote.size());
    // The newest whole records, as many as fit.
    QVERIFY(log.endsWith(kept));
    const qsizetype left = log.size() - kept.size();
    // What was left out must end in a line of stars, which puts the cut between two records and
    // not inside one.
    QVERIFY(left == 0 || log.mid(0, left).endsWith(QString(50, QLatin1Char('*')) + CrLf));
    QVERIFY(kept.isEmpty() || kept.startsWith("Date:"));
    // Record 1 has the shortest number, so its length is the least that another record could add.
    // If even that would pass the limit, no further record could have been kept.
    const QString oneMore = logOf(1, description);
    QVERIFY(body.toUtf8().size() + oneMore.toUtf8().size() > 32768);
}

void tst_frmLicense::emailThroughXdgEmail()
{
    LogViewer f;
    const QString log = logOf(1000);
    writeLog(log);
    // With recording off the message goes out through the xdg-email command, which the scratch
    // path replaces with a script that keeps its arguments.
    platform::Mail::StopRecording();
    testsupport::ScratchPath path;
    path.addXdgEmail(testsupport::XdgEmailStandIn);
    f.viewer->SendLog();
    QCOMPARE(path.arguments(),
             QStringList({"--utf8", "--subject", "Bug Report - Error Log for Pennivox", "--body",
                          frmLicense::MailBody(log), "support@pennivox.example"}));
    QVERIFY(platform::MsgBoxScript::take().isEmpty());
}

QTEST_MAIN(tst_frmLicense)
#include "tst_frmLicense.moc"
