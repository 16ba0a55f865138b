// The splash window, alone and in a real start of the program: its version, the help file, the
// theme song, and the wait that only a click on its picture ends; the tip that follows it.
#include "core/cLogErr.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "dialogs/frmSplash.h"
#include "dialogs/frmTip.h"
#include "dialogsfixture.h"
#include "platform/clickablelabel.h"
#include "platform/runtime.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

using platform::Form;
namespace Forms = platform::Forms;

namespace {

class StandInFrame : public Form {
public:
    StandInFrame() : Form(formnames::frmMDI, Kind::MdiFrame) {}
};

class StandInSwitchboard : public Form {
public:
    StandInSwitchboard() : Form(formnames::frmSwitchboard) {}
};

// Runs start-up; the exit status when it ended the program.
std::optional<int> runMain()
{
    try {
        modMain::Main();
        return std::nullopt;
    } catch (const platform::ProgramEnd& end) {
        return end.code;
    }
}

// A step that runs while start-up's wait (or a modal window) lets events run, once that many
// milliseconds have passed, and again every so often until it says it is done; it goes with the
// test, never later.
class Later {
public:
    Later(int ms, std::function<bool()> step)
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this, step = std::move(step)] {
            if (step())
                mTimer.stop();
        });
        mTimer.start(ms);
    }

private:
    QTimer mTimer;
};

// A real start of the program in a scratch application directory with its database, on a clock
// that stands still: only a click can end the splash's wait.
class StartFixture : public DialogsFixture {
public:
    StartFixture() : clock(QDateTime(QDate(2026, 12, 18), QTime(12, 0)))
    {
        QVERIFY(QFile::copy(testsupport::AppDir::builtSpare(), app.database()));
        QFile::setPermissions(app.database(), QFile::ReadOwner | QFile::WriteOwner);
    }
    ~StartFixture()
    {
        testsupport::UnloadAllForms();
        if (modMain::gwsMain)
            modMain::gwsMain->Close();
        modMain::gwsMain.reset();
        modMain::gdbMain.reset();
        modMain::gobjLogErr.reset();
    }
    testsupport::FixedClock clock;
};

} // namespace

class tst_frmSplash : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void onlyTheClickOnThePictureEndsTheWait();
    void theWaitEndsAfterFourSeconds();
    void loadSetsHelpFileAndVersion();
    void versionOfTheProgram();
    void themeSong_data();
    void themeSong();
    void aFailingSongEndsNoStart();
    void theWindow();
    void tipAfterTheSplash_data();
    void tipAfterTheSplash();
    void everyControlHasAnAccessibleName();
};

void tst_frmSplash::initTestCase()
{
    testsupport::UsePrivateRuntimeDir();
    platform::SetEndHook([](int code) { throw platform::ProgramEnd{code}; });
    Forms::Register(formnames::frmMDI, [] { return new StandInFrame; });
    Forms::Register(formnames::frmSwitchboard, [] { return new StandInSwitchboard; });
    Forms::Register(formnames::frmSplash, [] { return new frmSplash; });
}

void tst_frmSplash::cleanup()
{
    Forms::Unregister(formnames::frmTip);
    platform::App::SetVersionForTests(-1, -1, -1);
}

void tst_frmSplash::onlyTheClickOnThePictureEndsTheWait()
{
    StartFixture f;
    bool labelsClicked = false;
    bool upAfterLabels = false;
    bool timedOut = false;
    Later labels(0, [&] {
        auto* splash = Forms::FindAs<frmSplash>(formnames::frmSplash);
        if (!splash || !splash->isVisible())
            return true;
        const QList<QWidget*> labels = {splash->ui.lblVersion, splash->ui.lblCopyright,
                                        splash->ui.lblWarning, splash->ui.fraMainFrame};
        for (QWidget* label : labels)
            QTest::mouseClick(label, Qt::LeftButton);
        labelsClicked = true;
        return true;
    });
    Later picture(100, [&] {
        auto* splash = Forms::FindAs<frmSplash>(formnames::frmSplash);
        upAfterLabels = labelsClicked && splash && splash->FlagCaption() == "0";
        if (splash)
            QTest::mouseClick(splash->ui.imgSplash, Qt::LeftButton);
        return true;
    });
    // Should the click not end it, the clock moves on and the test fails rather than hangs.
    Later guard(5000, [&] {
        timedOut = true;
        f.clock.advance(10);
        return true;
    });
    QVERIFY(!runMain());
    QVERIFY(upAfterLabels);
    QVERIFY(!timedOut);
    QVERIFY(!Forms::Find(formnames::frmSplash));
    QVERIFY(modMain::gfrmMDI && modMain::gfrmMDI->isVisible());
    QVERIFY(Forms::Find(formnames::frmSwitchboard));
    QVERIFY(modMain::gbStartupDone);
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_frmSplash::theWaitEndsAfterFourSeconds()
{
    StartFixture f;
    bool up = false;
    Later moveOn(50, [&] {
        up = Forms::Find(formnames::frmSplash) != nullptr;
        f.clock.advance(4);
        return true;
    });
    QVERIFY(!runMain());
    QVERIFY(up);
    QVERIFY(!Forms::Find(formnames::frmSplash));
}

void tst_frmSplash::loadSetsHelpFileAndVersion()
{
    DialogsFixture f;
    auto* splash = Forms::GetAs<frmSplash>(formnames::frmSplash);
    QCOMPARE(platform::App::HelpFile(), modMain::AppPath() + "pennivox.hlp");
    QVERIFY(platform::App::HelpFile().startsWith(f.app.path()));
    QCOMPARE(splash->ui.lblVersion->text(), QString("Version %1.%2.%3")
                                                .arg(platform::App::Major())
                                                .arg(platform::App::Minor())
                                                .arg(platform::App::Revision()));
    QCOMPARE(splash->FlagCaption(), QString("0"));
    QVERIFY(splash->ui.lblFlag->isHidden());
}

void tst_frmSplash::versionOfTheProgram()
{
    DialogsFixture f;
    platform::App::SetVersionForTests(2, 0, 15);
    auto* splash = Forms::GetAs<frmSplash>(formnames::frmSplash);
    QCOMPARE(splash->ui.lblVersion->text(), QString("Version 2.0.15"));
    // Right-aligned where it was designed, and wide enough for its text.
    const QLabel* label = splash->ui.lblVersion;
    QCOMPARE(label->geometry().right() + 1, platform::TwipsToPixels(6060 + 1500));
    QVERIFY(label->width() >= label->sizeHint().width());
}

void tst_frmSplash::themeSong_data()
{
    addSongRows();
}

void tst_frmSplash::themeSong()
{
    DialogsFixture f;
    const int plays = applySongRow(f);
    Forms::Get(formnames::frmSplash);
    QCOMPARE(f.sound.played.size(), plays);
    QVERIFY(f.boxes.shown().isEmpty());
}

// Nothing of the splash's load may end start-up as a damaged database would.
void tst_frmSplash::aFailingSongEndsNoStart()
{
    StartFixture f;
    f.placeSoundMarker();
    f.sound.failQuery = true;
    Later click(0, [] {
        if (auto* splash = Forms::FindAs<frmSplash>(formnames::frmSplash))
            splash->imgSplash_Click();
        return true;
    });
    QVERIFY(!runMain());
    QVERIFY(f.boxes.shown().isEmpty());
    QVERIFY(modMain::gbStartupDone);
}

// No title bar, nothing but the picture and the labels, centred, the arrow pointer.
void tst_frmSplash::theWindow()
{
    DialogsFixture f;
    auto* splash = Forms::GetAs<frmSplash>(formnames::frmSplash);
    splash->Show();
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash->size(), QSize(511, 386));
    QCOMPARE(splash->frameGeometry().center(), splash->screen()->availableGeometry().center());
    QCOMPARE(splash->ui.imgSplash->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(splash->ui.lblWarning->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(splash->HelpContextID(), 2000);
    QVERIFY(!splash->ui.imgSplash->pixmap().isNull());
}

void tst_frmSplash::tipAfterTheSplash_data()
{
    QTest::addColumn<QString>("tips"); // "-" for none stored
    QTest::addColumn<bool>("shown");
    QTest::newRow("tips on") << "1" << true;
    QTest::newRow("tips never set") << "-" << true;
    QTest::newRow("tips off") << "0" << false;
    QTest::newRow("tips damaged") << "abc" << false;
}

// The tip opens modally over the frame once the splash has gone, and the switchboard after it;
// switched off, no window appears and start-up carries on.
void tst_frmSplash::tipAfterTheSplash()
{
    QFETCH(QString, tips);
    QFETCH(bool, shown);
    StartFixture f;
    Forms::Register(formnames::frmTip, [] { return new frmTip; });
    if (tips != "-")
        platform::SaveSetting(platform::App::Title(), "Options", "chkTips", tips);
    bool tipShown = false;
    QString order;
    Later click(0, [] {
        if (auto* splash = Forms::FindAs<frmSplash>(formnames::frmSplash))
            QTest::mouseClick(splash->ui.imgSplash, Qt::LeftButton);
        return true;
    });
    // Until the tip is up, or start-up is done without it.
    Later close(20, [&] {
        auto* tip = Forms::FindAs<frmTip>(formnames::frmTip);
        if (!tip || !tip->isVisible())
            return false;
        tipShown = tip->isVisible() && tip->isModal();
        order = QStringLiteral("%1 %2 %3")
                    .arg(tip->parentWidget() == modMain::gfrmMDI.data())
                    .arg(Forms::Find(formnames::frmSplash) != nullptr)
                    .arg(Forms::Find(formnames::frmSwitchboard) != nullptr);
        tip->ui.cmdOK->click();
        return true;
    });
    QVERIFY(!runMain());
    QCOMPARE(tipShown, shown);
    if (shown)
        QCOMPARE(order, QString("1 0 0")); // owned by the frame, after the splash, before the board
    QVERIFY(!Forms::Find(formnames::frmTip));
    QVERIFY(Forms::Find(formnames::frmSwitchboard));
    QVERIFY(modMain::gbStartupDone);
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_frmSplash::everyControlHasAnAccessibleName()
{
    DialogsFixture f;
    auto* splash = Forms::GetAs<frmSplash>(formnames::frmSplash);
    const frmSplashUi& ui = splash->ui;
    verifyAccessibleNames(
        {ui.imgSplash, ui.imgASP, ui.lblVersion, ui.lblCopyright, ui.lblWarning, ui.lblFlag});
}

QTEST_MAIN(tst_frmSplash)
#include "tst_frmSplash.moc"
