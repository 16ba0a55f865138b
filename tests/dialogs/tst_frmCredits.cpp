// The credits: the text scrolling through its box in twips, the picture's changes over the ticks
// of the run, the song and the window.
#include "core/formnames.h"
#include "dialogs/frmCredits.h"
#include "dialogsfixture.h"
#include "platform/clickablelabel.h"
#include "platform/timer.h"
#include "platform/twips.h"

#include <QLabel>

namespace Forms = platform::Forms;

namespace {

frmCredits* loadCredits()
{
    return Forms::GetAs<frmCredits>(formnames::frmCredits);
}

// The frame that a tick put on show; 0 when the tick left the picture alone.
int tickedFrame(frmCredits& credits)
{
    credits.ui.imgMan->clear();
    credits.ui.Timer1->tick();
    const qint64 shown = credits.ui.imgMan->pixmap().cacheKey();
    for (int i = 1; i <= 4; ++i)
        if (credits.ui.ActiveXImageList.image(i).cacheKey() == shown)
            return i;
    return 0;
}

} // namespace

class tst_frmCredits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First: the tick counter and the picture's state last the run, and this starts them.
    void pictureChangesOverTheRun();
    void textStartsBelowTheBox();
    void textComesBackFromTheTop();
    void themeSong_data();
    void themeSong();
    void theWindow();
    void everyControlHasAnAccessibleName();
};

void tst_frmCredits::initTestCase()
{
    Forms::Register(formnames::frmCredits, [] { return new frmCredits; });
}

// The picture changes on ticks 32 to 37 of every 38: 1, 2, 3, 4, 3, 2; a second opening goes
// on where the first stopped.
void tst_frmCredits::pictureChangesOverTheRun()
{
    DialogsFixture f;
    frmCredits* credits = loadCredits();
    QMap<int, int> changes;
    for (int tick = 1; tick <= 50; ++tick)
        if (const int frame = tickedFrame(*credits))
            changes.insert(tick, frame);
    credits->close();
    QVERIFY(!Forms::Find(formnames::frmCredits));
    credits = loadCredits();
    for (int tick = 51; tick <= 114; ++tick)
        if (const int frame = tickedFrame(*credits))
            changes.insert(tick, frame);
    const QMap<int, int> expected = {
        {32, 1}, {33, 2}, {34, 3}, {35, 4},  {36, 3},  {37, 2},  {70, 1},  {71, 2},  {72, 3},
        {73, 4}, {74, 3}, {75, 2}, {108, 1}, {109, 2}, {110, 3}, {111, 4}, {112, 3}, {113, 2},
    };
    QCOMPARE(changes, expected);
}

// The text starts at the box's lower edge and moves up 25 twips a tick.
void tst_frmCredits::textStartsBelowTheBox()
{
    DialogsFixture f;
    frmCredits* credits = loadCredits();
    const int box = platform::PixelsToTwips(credits->ui.picBack->height());
    QCOMPARE(box, 4500);
    QCOMPARE(credits->Frame1Top(), box);
    credits->ui.Timer1->tick();
    QCOMPARE(credits->Frame1Top(), box - 25);
    credits->ui.Timer1->tick();
    QCOMPARE(credits->Frame1Top(), box - 50);
    // Shown at the pixel of its place.
    QCOMPARE(credits->ui.Frame1->y(), platform::TwipsToPixels(box - 50));
    // The box shows only what lies inside it.
    QCOMPARE(credits->ui.Frame1->parentWidget(), credits->ui.picBack);
}

// Once the whole text has left the box at the top it comes back from below: a top of exactly
// minus its height still moves on once.
void tst_frmCredits::textComesBackFromTheTop()
{
    DialogsFixture f;
    frmCredits* credits = loadCredits();
    const int box = platform::PixelsToTwips(credits->ui.picBack->height());
    const int height = platform::PixelsToTwips(credits->ui.Frame1->height());
    QCOMPARE(height, 6315);
    credits->SetFrame1Top(-height);
    credits->ui.Timer1->tick();
    QCOMPARE(credits->Frame1Top(), -height - 25);
    credits->ui.Timer1->tick();
    QCOMPARE(credits->Frame1Top(), box - 1 - 25);
}

void tst_frmCredits::themeSong_data()
{
    addSongRows();
}

void tst_frmCredits::themeSong()
{
    DialogsFixture f;
    const int plays = applySongRow(f);
    loadCredits();
    QCOMPARE(f.sound.played.size(), plays);
    QVERIFY(f.boxes.shown().isEmpty());
}

// A fixed border with a close box only; the timer runs from the opening.
void tst_frmCredits::theWindow()
{
    DialogsFixture f;
    frmCredits* credits = loadCredits();
    credits->Show(platform::vbModeless);
    QCOMPARE(credits->Caption(), QString("Credits"));
    QCOMPARE(credits->size(), QSize(439, 317));
    QCOMPARE(credits->Left(), 2115);
    QCOMPARE(credits->Top(), 1905);
    const Qt::WindowFlags flags = credits->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(credits->HelpContextID(), 2000);
    QVERIFY(credits->ui.Timer1->running());
    QCOMPARE(credits->ui.Timer1->interval(), 25);
    // The texts of the credits, from the top.
    QStringList texts;
    QStringList roles;
    for (const QLabel* label :
         credits->ui.Frame1->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty())
            continue;
        texts << label->text().section(QLatin1Char('.'), 0, 0).trimmed();
        if (label->text().contains(QLatin1String("..")))
            roles << label->text().section(QLatin1String(". "), -1);
    }
    QCOMPARE(roles, QStringList({"Concept and inspiration", "Software designer", "Programmer",
                                 "Graphic artist", "Help file programmer"}));
    QCOMPARE(texts, QStringList({"Development Team", "VORN Product Team", "VORN Design",
                                 "VORN Engineering", "VORN Studio", "VORN Documentation",
                                 "VORN and the Pennivox development team thank you for using "
                                 "Pennivox",
                                 "To every shopper still waiting for a rebate check",
                                 "To our families, for their patience"}));
}

void tst_frmCredits::everyControlHasAnAccessibleName()
{
    DialogsFixture f;
    frmCredits* credits = loadCredits();
    QList<QWidget*> controls{credits->ui.imgMan};
    for (QLabel* label : credits->ui.Frame1->findChildren<QLabel*>())
        controls << label;
    verifyAccessibleNames(controls);
}

QTEST_MAIN(tst_frmCredits)
#include "tst_frmCredits.moc"
