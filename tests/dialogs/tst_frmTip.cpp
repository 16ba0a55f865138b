// The tip of the day: when it opens, what it writes, its tips, its picture and its keys.
#include "core/formnames.h"
#include "dialogs/frmTip.h"
#include "dialogsfixture.h"
#include "platform/clickablelabel.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QStringList shippedTips()
{
    QFile file(QStringLiteral(":/tips/tips.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString tipsSetting()
{
    return platform::GetSetting(platform::App::Title(), "Options", "chkTips", "none");
}

void setTipsSetting(const QString& value)
{
    platform::SaveSetting(platform::App::Title(), "Options", "chkTips", value);
}

// The random numbers come from the test.
class FixedRnd {
public:
    explicit FixedRnd(double r)
    {
        platform::SetRndSource([this] { return value; });
        value = r;
    }
    ~FixedRnd() { platform::SetRndSource({}); }
    double value;
};

// The tip loaded, as a request would load it; null when it closed itself.
frmTip* loadTip()
{
    platform::Forms::Get(formnames::frmTip);
    return platform::Forms::FindAs<frmTip>(formnames::frmTip);
}

// The frame of the figure on show.
int shownFrame(const frmTip& tip)
{
    const qint64 shown = tip.ui.imgMan->pixmap().cacheKey();
    for (int i = 1; i <= 4; ++i)
        if (tip.ui.ActiveXImageList.image(i).cacheKey() == shown)
            return i;
    return 0;
}

// Ticks the running picture timer until it stops; the frames it showed.
QList<int> runAnimation(frmTip& tip)
{
    QList<int> frames;
    while (tip.ui.Timer1->running() && frames.size() < 20) {
        tip.ui.Timer1->tick();
        frames << shownFrame(tip);
    }
    return frames;
}

} // namespace

class tst_frmTip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First: the picture's state lasts the run, and this starts it.
    void animationFromTheFirstStart();
    void gating_data();
    void gating();
    void showRequestEndsWithoutAWindow();
    void boxWritesAtOnce();
    void fixedGenerator_data();
    void fixedGenerator();
    void wrapsRound();
    void everyTipInOrder();
    void everyTipFits();
    void helpWithoutAHelpFile();
    void helpOpensTheTopic();
    void enterAndEscClose_data();
    void enterAndEscClose();
    void windowWithoutCloseBox();
    void everyControlHasAnAccessibleName();
};

void tst_frmTip::initTestCase()
{
    platform::Forms::Register(formnames::frmTip, [] { return new frmTip; });
}

void tst_frmTip::animationFromTheFirstStart()
{
    DialogsFixture f;
    frmTip* tip = loadTip();
    QVERIFY(tip);
    QCOMPARE(shownFrame(*tip), 1);
    QCOMPARE(tip->ui.Timer1->interval(), 60);
    // The first tip of the run moves the picture once, to frame 1.
    QCOMPARE(runAnimation(*tip), QList<int>({1}));
    QCOMPARE(tip->ui.Timer1->interval(), 0);
    // Every later tip runs it round.
    tip->ui.cmdNextTip->click();
    QCOMPARE(runAnimation(*tip), QList<int>({2, 3, 4, 3, 2, 1}));
    // A tip shown while it runs lets it go on from where it is.
    tip->ui.cmdPrevTip->click();
    tip->ui.Timer1->tick();
    tip->ui.Timer1->tick();
    tip->ui.cmdNextTip->click();
    QCOMPARE(tip->ui.Timer1->interval(), 60);
    QCOMPARE(runAnimation(*tip), QList<int>({4, 3, 2, 1}));

    // Closing the window keeps the state: the next opening runs round once more.
    tip->ui.cmdPrevTip->click();
    tip->ui.Timer1->tick();
    tip->ui.cmdOK->click();
    QVERIFY(!platform::Forms::Find(formnames::frmTip));
    tip = loadTip();
    QCOMPARE(runAnimation(*tip), QList<int>({3, 4, 3, 2, 1}));
}

void tst_frmTip::gating_data()
{
    QTest::addColumn<QString>("setting"); // "-" for none stored
    QTest::addColumn<bool>("startupDone");
    QTest::addColumn<bool>("opens");
    QTest::newRow("off") << "0" << false << false;
    QTest::newRow("missing") << "-" << false << true;
    QTest::newRow("no number counts as 0") << "abc" << false << false;
    QTest::newRow("on") << "1" << false << true;
    QTest::newRow("another whole number") << "2" << false << true;
    QTest::newRow("off, after start-up") << "0" << true << true;
    QTest::newRow("no number, after start-up") << "abc" << true << true;
}

// At start-up the tip opens only while switched on; afterwards on every request, and its
// opening switches it on.
void tst_frmTip::gating()
{
    QFETCH(QString, setting);
    QFETCH(bool, startupDone);
    QFETCH(bool, opens);
    DialogsFixture f;
    if (setting != "-")
        setTipsSetting(setting);
    modMain::gbStartupDone = startupDone;
    frmTip* tip = loadTip();
    QCOMPARE(tip != nullptr, opens);
    QVERIFY(f.boxes.shown().isEmpty());
    if (!opens) {
        QCOMPARE(tipsSetting(), setting);
        return;
    }
    QVERIFY(tip->ui.chkLoadTipsAtStartup->isChecked());
    QCOMPARE(tipsSetting(), QString("1"));
    QVERIFY(!tip->ui.lblTipText->text().isEmpty());
}

// Switched off at start-up, the modal request fails and shows no window, as start-up expects.
void tst_frmTip::showRequestEndsWithoutAWindow()
{
    DialogsFixture f;
    setTipsSetting("0");
    platform::Form* tip = platform::Forms::Get(formnames::frmTip);
    QVERIFY(tip && !tip->isLoaded());
    QVERIFY_THROWS_EXCEPTION(platform::Error, tip->Show(platform::vbModal));
    QVERIFY(!tip->isVisible());
    QVERIFY(!platform::Forms::Find(formnames::frmTip));
}

void tst_frmTip::boxWritesAtOnce()
{
    DialogsFixture f;
    modMain::gbStartupDone = true;
    setTipsSetting("0");
    frmTip* tip = loadTip();
    QCOMPARE(tipsSetting(), QString("1"));
    tip->ui.chkLoadTipsAtStartup->click();
    QCOMPARE(tipsSetting(), QString("0"));
    tip->ui.chkLoadTipsAtStartup->click();
    QCOMPARE(tipsSetting(), QString("1"));
    tip->ui.chkLoadTipsAtStartup->click();
    tip->ui.cmdOK->click();
    QCOMPARE(tipsSetting(), QString("0"));
}

void tst_frmTip::fixedGenerator_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<int>("first");
    QTest::newRow("0 gives the first") << 0.0 << 1;
    QTest::newRow("just below 1 gives the last") << 0.99999 << 35;
    QTest::newRow("a half") << 0.5 << 18;
    QTest::newRow("the start of the second") << 1.0 / 35 << 2;
}

void tst_frmTip::fixedGenerator()
{
    QFETCH(double, r);
    QFETCH(int, first);
    DialogsFixture f;
    FixedRnd rnd(r);
    frmTip* tip = loadTip();
    QCOMPARE(tip->currentTip(), first);
    QCOMPARE(tip->ui.lblTipText->text(), shippedTips().value(first - 1));
}

void tst_frmTip::wrapsRound()
{
    DialogsFixture f;
    FixedRnd rnd(0.99999);
    frmTip* tip = loadTip();
    QCOMPARE(tip->currentTip(), 35);
    tip->ui.cmdNextTip->click();
    QCOMPARE(tip->currentTip(), 1);
    QCOMPARE(tip->ui.lblTipText->text(), shippedTips().value(0));
    tip->ui.cmdPrevTip->click();
    QCOMPARE(tip->currentTip(), 35);
    QCOMPARE(tip->ui.lblTipText->text(), shippedTips().value(34));
}

// Next steps through all 35 in their order.
void tst_frmTip::everyTipInOrder()
{
    DialogsFixture f;
    FixedRnd rnd(0);
    frmTip* tip = loadTip();
    const QStringList tips = shippedTips();
    QCOMPARE(tips.size(), 35);
    QStringList shown{tip->ui.lblTipText->text()};
    for (int i = 1; i < tips.size(); ++i) {
        tip->ui.cmdNextTip->click();
        shown << tip->ui.lblTipText->text();
    }
    QCOMPARE(shown, tips);
}

// Every tip fits in its label, the first (the longest on the screen) too.
void tst_frmTip::everyTipFits()
{
    DialogsFixture f;
    frmTip* tip = loadTip();
    const QLabel* label = tip->ui.lblTipText;
    const QFontMetrics metrics(label->font());
    for (const QString& text : shippedTips()) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= label->height(),
                 qPrintable(
                     QString("%1 of %2: %3").arg(needed.height()).arg(label->height()).arg(text)));
    }
}

void tst_frmTip::helpWithoutAHelpFile()
{
    DialogsFixture f;
    frmTip* tip = loadTip();
    tip->ui.cmdHelp->click();
    const auto shown = f.boxes.shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, QString("Unable to display Help Contents. There is no Help "
                                       "associated with this project."));
    QCOMPARE(shown.at(0).style, 64);
    QCOMPARE(shown.at(0).title, QString("Pennivox Tip of the Day"));
}

// With a help file, Help opens the window's topic as F1 does, through the frame's hook.
void tst_frmTip::helpOpensTheTopic()
{
    DialogsFixture f;
    platform::App::SetHelpFile(f.app.file("pennivox.hlp"));
    QList<int> opened;
    platform::Form::SetHelpHook([&](platform::Form&, int context) { opened << context; });
    frmTip* tip = loadTip();
    tip->ui.cmdHelp->click();
    tip->Show(platform::vbModeless);
    QTest::keyClick(tip->ui.cmdNextTip, Qt::Key_F1);
    platform::Form::SetHelpHook({});
    QCOMPARE(opened, QList<int>({2503, 2503}));
    QVERIFY(f.boxes.shown().isEmpty());
}

void tst_frmTip::enterAndEscClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void tst_frmTip::enterAndEscClose()
{
    QFETCH(int, key);
    DialogsFixture f;
    frmTip* tip = loadTip();
    tip->Show(platform::vbModeless);
    QTest::keyClick(tip->ui.chkLoadTipsAtStartup, Qt::Key(key));
    QVERIFY(!platform::Forms::Find(formnames::frmTip));
}

// No close box and no window menu; centred on the screen; closing it from the window manager
// is OK too.
void tst_frmTip::windowWithoutCloseBox()
{
    DialogsFixture f;
    frmTip* tip = loadTip();
    tip->Show(platform::vbModeless);
    const Qt::WindowFlags flags = tip->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QCOMPARE(tip->frameGeometry().center(), tip->screen()->availableGeometry().center());
    QCOMPARE(tip->Caption(), QString("Pennivox Tip of the Day"));
    tip->close();
    QVERIFY(!platform::Forms::Find(formnames::frmTip));
}

void tst_frmTip::everyControlHasAnAccessibleName()
{
    DialogsFixture f;
    frmTip* tip = loadTip();
    const frmTipUi& ui = tip->ui;
    verifyAccessibleNames({ui.Label2, ui.imgMan, ui.Label1, ui.lblTipText, ui.cmdOK, ui.cmdNextTip,
                           ui.cmdPrevTip, ui.cmdHelp, ui.chkLoadTipsAtStartup});
}

QTEST_MAIN(tst_frmTip)
#include "tst_frmTip.moc"
