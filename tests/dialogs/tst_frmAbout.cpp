// The About box: its texts, what its commands hand to the desktop, the system information
// program, the licence viewer that opens once the box has gone, and the credits over it.
#include "core/addresses.h"
#include "core/formnames.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmCredits.h"
#include "dialogsfixture.h"
#include "platform/clickablelabel.h"
#include "platform/runtime.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace Forms = platform::Forms;

namespace {

// What the stand-ins saw, in order.
QStringList gEvents;

// The licence viewer as the About box sees it: a form that opens when loaded and is closed.
class StandInLicense : public platform::Form {
public:
    StandInLicense() : Form(formnames::frmLicense) {}

protected:
    // Notes whether the About box can still be found at the moment of loading, which is what the
    // order test needs to know. It then unloads itself, so that no viewer is left open when that
    // test ends.
    void Form_Load() override
    {
        gEvents << QStringLiteral("licence loaded, About %1")
                       .arg(Forms::Find(formnames::frmAbout) ? "there" : "gone");
        Unload();
    }
};

class StandInSwitchboard : public platform::Form {
public:
    StandInSwitchboard() : Form(formnames::frmSwitchboard) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Noted before the base class paints, so the entry marks the start of the repaint.
        gEvents << QStringLiteral("switchboard painted");
        Form::paintEvent(event);
    }
};

// Loads the box without showing it. Tests that need just its controls or what happens on loading
// stop here; showAbout goes on to a modal showing.
frmAbout* loadAbout()
{
    return Forms::GetAs<frmAbout>(formnames::frmAbout);
}

// Shows the About box modally; the step runs inside its showing.
void showAbout(const std::function<void(frmAbout&)>& step)
{
    frmAbout* about = loadAbout();
    QTimer inside;
    // Show does not return while the box is open, so the step has to be queued first. The zero
    // timer fires once the modal showing runs its event loop. The step must close the box, or Show
    // never comes back; until then the locals captured by reference stay alive.
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&] { step(*about); });
    inside.start(0);
    about->Show(platform::vbModal);
}

// Writes a shell script that creates the marker file when it runs, so a test can see that the
// program was really started. The quotes keep a marker path with spaces in one piece. A failed
// QVERIFY here returns from this helper, not from the calling test.
void writeProgram(const QString& path, const QString& marker)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    // Closed before it is made executable and run: this flushes the text, and Linux refuses to
    // execute a file that is still open for writing.
    f.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

class tst_frmAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { gEvents.clear(); }
    void cleanup();
    void texts();
    void shellTargets();
    void systemInfoWithoutAProgram();
    void systemInfoFoundOnThePath();
    void licenceAfterTheBoxHasGone();
    void licenceNotThere();
    void okAndEscClose_data();
    void okAndEscClose();
    void creditsOverTheBox();
    void themeSong_data();
    void themeSong();
    void theWindow();
    void everyControlHasAnAccessibleName();
};

// Forms are made by name, so the factories have to be known before the first loadAbout. These two
// stay registered for the whole run.
void tst_frmAbout::initTestCase()
{
    Forms::Register(formnames::frmAbout, [] { return new frmAbout; });
    Forms::Register(formnames::frmCredits, [] { return new frmCredits; });
}

void tst_frmAbout::cleanup()
{
    Forms::Unregister(formnames::frmLicense);
    Forms::Unregister(formnames::frmSwitchboard);
    platform::App::SetVersionForTests(-1, -1, -1);
}

void tst_frmAbout::texts()
{
    DialogsFixture f;
    // Set before the box loads, because its labels are read straight after loading.
    platform::App::SetVersionForTests(2, 0, 15);
    frmAbout* about = loadAbout();
    const frmAboutUi& ui = about->ui;
    QCOMPARE(about->Caption(), QString("About Pennivox"));
    QCOMPARE(ui.lblVersion->text(), QString("Version 2.0.15"));
    QCOMPARE(ui.lblCompanyProduct->text(), QString("Pennivox 2.0.15"));
    QVERIFY(ui.lblCompanyProduct->font().bold());
    // The bold text needs more room than a regular one; a label narrower than its size hint would
    // cut it off.
    QVERIFY(ui.lblCompanyProduct->width() >= ui.lblCompanyProduct->sizeHint().width());
    QCOMPARE(ui.lblDescription->text(),
             QString("Keeps track of your mail-in rebates, from purchase to payment."));
    QCOMPARE(ui.lblCopyright->text(), QString("Copyright (C) VORN. All rights reserved."));
    QCOMPARE(ui.lblCompany->text(), QString("VORN"));
    QCOMPARE(ui.lblBrought->text(), QString("Brought to you by"));
    QCOMPARE(ui.lblSVT->text(), QString("Savorant"));
    QCOMPARE(ui.lblWarning->text(),
             QString("Warning: Pennivox is protected by copyright law. You may copy or pass on "
                     "this program, or any part of it, only as its licence agreement allows."));
    // The partner's link looks like one.
    QVERIFY(ui.lblSVT->font().underline());
    QCOMPARE(ui.lblSVT->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // A cursor made from a picture, not one of the stock shapes; the hot spot is the pixel of the
    // picture that does the pointing.
    QCOMPARE(ui.lblSVT->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(ui.lblSVT->cursor().hotSpot(), QPoint(10, 2));
}

void tst_frmAbout::shellTargets()
{
    DialogsFixture f;
    // The link's target comes from this global. The fixture does not reset it, so the test clears
    // it at its end.
    modMain::gstrPartnerURL = addresses::PartnerSubscriptionPage;
    frmAbout* about = loadAbout();
    about->ui.cmdEmailVORN->click();
    QCOMPARE(platform::CurrentMousePointer(), platform::MousePointer::Default);
    about->ui.cmdVORNWebPage->click();
    QTest::mouseClick(about->ui.lblSVT, Qt::LeftButton);
    // The recorded targets stand in the order of the clicks: mail, product page, partner link.
    QCOMPARE(platform::Shell::Recorded(),
             QStringList({"mailto:" + addresses::SupportEmail, addresses::ProductWebSite,
                          addresses::PartnerSubscriptionPage}));
    QVERIFY(f.boxes.shown().isEmpty());
    QVERIFY(Forms::Find(formnames::frmAbout));
    modMain::gstrPartnerURL.clear();
}

void tst_frmAbout::systemInfoWithoutAProgram()
{
    DialogsFixture f;
    QTemporaryDir empty;
    // An empty directory as the whole PATH makes the search fail even on a machine that has such a
    // program installed.
    testsupport::ScopedEnv path("PATH", QFile::encodeName(empty.path()));
    loadAbout()->ui.cmdSysInfo->click();
    const auto shown = f.boxes.shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, QString("System Information is not installed on this computer."));
    QCOMPARE(shown.at(0).style, 48);
    QCOMPARE(shown.at(0).title, QString("Unable to Start System Information"));
}

void tst_frmAbout::systemInfoFoundOnThePath()
{
    DialogsFixture f;
    QTemporaryDir bin;
    const QString marker = bin.filePath("started");
    writeProgram(bin.filePath("kinfocenter"), marker);
    // The scratch directory comes first, so the script wins over an installed program of the same
    // name. The system directories must follow, because the script itself needs to find touch.
    testsupport::ScopedEnv path("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin");
    loadAbout()->ui.cmdSysInfo->click();
    // The script runs as a process of its own, so its marker may appear some time after the click
    // has returned.
    QTRY_VERIFY(QFileInfo::exists(marker));
    QVERIFY(f.boxes.shown().isEmpty());
}

// The box goes and the switchboard repaints before the licence viewer loads, once the box's
// modal showing has returned; closing the viewer does not bring the box back.
void tst_frmAbout::licenceAfterTheBoxHasGone()
{
    DialogsFixture f;
    Forms::Register(formnames::frmLicense, [] { return new StandInLicense; });
    Forms::Register(formnames::frmSwitchboard, [] { return new StandInSwitchboard; });
    // The switchboard is shown and painted before the box opens, so that its first painting is
    // over by then.
    Forms::Get(formnames::frmSwitchboard)->Show();
    QCoreApplication::processEvents();
    showAbout([](frmAbout& about) {
        // Showing the box may cause repaints too. Clearing here leaves what happens from the click
        // onwards.
        gEvents.clear();
        about.ui.cmdLicense->click();
    });
    gEvents << QStringLiteral("About returned");
    // The viewer loads from a later event, after the modal showing has returned, so the test has
    // to keep events running until the third entry arrives. The exact comparison then also fails
    // on an extra repaint.
    QTRY_VERIFY(gEvents.size() >= 3);
    QCOMPARE(gEvents,
             QStringList({"switchboard painted", "About returned", "licence loaded, About gone"}));
    // One more round of events gives a box that wrongly came back the chance to show up.
    QCoreApplication::processEvents();
    QVERIFY(!Forms::Find(formnames::frmAbout));
    QVERIFY(!Forms::Find(formnames::frmLicense));
}

void tst_frmAbout::licenceNotThere()
{
    DialogsFixture f;
    // No form is registered under the viewer's name here. The box must still close, and without a
    // message.
    showAbout([](frmAbout& about) { about.ui.cmdLicense->click(); });
    QCoreApplication::processEvents();
    QVERIFY(!Forms::Find(formnames::frmAbout));
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_frmAbout::okAndEscClose_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void tst_frmAbout::okAndEscClose()
{
    QFETCH(bool, esc);
    DialogsFixture f;
    bool hidden = false;
    showAbout([&](frmAbout& about) {
        // Starts out false, so a true value shows both that the unloaded signal came and that the
        // box was already hidden by then.
        connect(&about, &platform::Form::unloaded, [&] { hidden = !about.isVisible(); });
        // The key goes to a button other than OK, since Esc must work wherever the focus stands.
        if (esc)
            QTest::keyClick(about.ui.cmdSysInfo, Qt::Key_Escape);
        else
            about.ui.cmdOK->click();
    });
    QVERIFY(hidden);
    QVERIFY(!Forms::Find(formnames::frmAbout));
    QVERIFY(f.boxes.shown().isEmpty());
}

// The picture opens the credits modally over the box; closing them leaves the box.
void tst_frmAbout::creditsOverTheBox()
{
    DialogsFixture f;
    QString seen;
    showAbout([&](frmAbout& about) {
        // The click on the picture blocks while the credits are open, so a second timer is started
        // before it. That timer runs inside the credits' own showing, nested in that of the box.
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            auto* credits = Forms::FindAs<frmCredits>(formnames::frmCredits);
            // Booleans come out as 1 or 0, so "1 1 1" means visible, modal and a child of the
            // About box.
            seen = QStringLiteral("%1 %2 %3")
                       .arg(credits->isVisible())
                       .arg(credits->isModal())
                       .arg(credits->parentWidget() == &about);
            credits->close();
        });
        inside.start(0);
        QTest::mouseClick(about.ui.imgAbout, Qt::LeftButton);
        // Reached once the credits have closed and the click has returned; it shows that the box
        // outlived them.
        seen += QStringLiteral(", About %1").arg(about.isVisible());
        about.ui.cmdOK->click();
    });
    QCOMPARE(seen, QString("1 1 1, About 1"));
    QVERIFY(!Forms::Find(formnames::frmCredits));
}

void tst_frmAbout::themeSong_data()
{
    addSongRows();
}

void tst_frmAbout::themeSong()
{
    DialogsFixture f;
    // Has to come before loadAbout: the song starts on loading, and the device, marker and option
    // are looked at then.
    const int plays = applySongRow(f);
    loadAbout();
    QCOMPARE(f.sound.played.size(), plays);
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_frmAbout::theWindow()
{
    DialogsFixture f;
    frmAbout* about = loadAbout();
    about->Show(platform::vbModeless);
    QCOMPARE(about->size(), QSize(411, 310));
    // The frame with its title bar is centred, within the part of the screen that panels leave
    // free.
    QCOMPARE(about->frameGeometry().center(), about->screen()->availableGeometry().center());
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(about->HelpContextID(), 2502);
    // This is why Esc closes the box: the cancel button is the one that OK uses.
    QCOMPARE(about->CancelButton(), about->ui.cmdOK);
    QVERIFY(!about->ui.imgAbout->pixmap().isNull());
    QVERIFY(!about->ui.imgASP->pixmap().isNull());
}

void tst_frmAbout::everyControlHasAnAccessibleName()
{
    DialogsFixture f;
    const frmAboutUi& ui = loadAbout()->ui;
    verifyAccessibleNames({ui.imgAbout, ui.lblCompanyProduct, ui.lblDescription, ui.lblCopyright,
                           ui.lblCompany, ui.lblBrought, ui.lblSVT, ui.imgASP, ui.cmdSysInfo,
                           ui.cmdLicense, ui.cmdEmailVORN, ui.cmdVORNWebPage, ui.lblWarning,
                           ui.cmdOK, ui.lblVersion});
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
