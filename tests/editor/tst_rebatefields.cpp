// The record form's boxes: changes and their fills, the links, focus arrival, the key rules of
// each kind of box and the checks as a box is left.
#include "core/modMain.h"
#include "editor/frmCalculator.h"
#include "editor/frmCalendar.h"
#include "editor/rebatefieldtable.h"
#include "editorfixtures.h"
#include "platform/inputbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/tabstrip.h"
#include "platform/toolbar.h"
#include "recordformfixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using platform::MsgBoxScript::Shown;

namespace {

// Zero-padded like the text the date keys write, so it can be compared with a box directly. The "y
// is yesterday" row and the calendar cases spell their dates out and have to move with it.
const QString Today = QStringLiteral("12/18/2026"); // the fixture's clock
const QColor Blue(0, 0, 255), Red(255, 0, 0), Magenta(255, 0, 255);

// Which tab shows a box.
int tabOf(int index)
{
    // The table counts panels from 0 and the tab strip counts its items from 1, so panel 0 is tab
    // 1. The result is dereferenced unchecked: the index must be one the table knows.
    return rebatefields::FieldOf(index)->panel + 1;
}

// The box shown and focused, its text set from code.
platform::TextBox* prepare(RecordFormFixture& f, int index, const QString& text = {})
{
    // The tab comes first, because a box on a page that is not shown does not get the focus at
    // once.
    f.form->ui.tbsTabs->Item(tabOf(index))->SetSelected(true);
    platform::TextBox* box = f.box(index);
    // Set before the focus arrives, so whatever the arrival looks at sees this text. Setting it
    // runs the change handling too, so a test that watches mbDirty clears the flag after this
    // call.
    box->SetText(text);
    box->SetFocus();
    return box;
}

// Types the text as keys, one key event a character (also those QTest has no key for).
void typeKeys(QWidget* editor, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(editor, QString(c));
        } else {
            // Key code 0 with the character as the event's text, for instance the é of the phone
            // row. sendEvent delivers at once, so the box has dealt with the character when the
            // loop goes on.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &key);
        }
    }
}

// The mouse moved over the spot of the widget, as the window system reports it.
void moveOver(QWidget* widget, QPoint spot = {})
{
    // QPoint(0, 0) counts as null, so asking for the top left corner gives the centre as well.
    if (spot.isNull())
        spot = widget->rect().center();
    // A move to where the mouse already is reports nothing: it comes from a pixel beside.
    QWindow* window = widget->window()->windowHandle();
    // The move goes to the native window, which takes window coordinates, not the widget's own.
    const QPoint there = widget->mapTo(widget->window(), spot);
    // The first move stops one pixel to the left, or to the right when x is 0, so that it stays
    // inside the widget: for x = 10 the mouse goes to 9 and then to 10.
    QTest::mouseMove(window, there + QPoint(spot.x() > 0 ? -1 : 1, 0));
    QTest::mouseMove(window, there);
}

// Leaves the box by Tab, as a user would; true when the focus moved on.
bool leave(platform::TextBox* box)
{
    // Tab makes the box run its checks. A refused text keeps the focus where it is, and that is
    // what a result of false means.
    QTest::keyClick(box->editor(), Qt::Key_Tab);
    return focused() != box->editor();
}

// The pointer a link box shows, by the image of the form's list.
bool pointerIs(frmRebate* form, int index, const char* key)
{
    // Pixmaps have no comparison by content, so both are turned into images. The hot spot has to
    // match too, as the same picture with another hot spot would point elsewhere.
    const QCursor cursor = form->ui.txtFields[index]->editor()->cursor();
    return cursor.shape() == Qt::BitmapCursor &&
           cursor.pixmap().toImage() ==
               form->ui.imlToolbarIcons.image(QString::fromLatin1(key)).toImage() &&
           cursor.hotSpot() == QPoint(10, 2);
}

} // namespace

// Each test builds its own fixture and opens its own form, and one with a _data slot runs once for
// each row. The modMain globals are not part of the fixture, so a test that leaves values in them
// clears them itself.
class tst_RebateFields : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UsePrivateRuntimeDir(); }
    // Qt Test runs this after each test and each data row, failed ones included, so an input
    // script started in one does not answer for the next.
    void cleanup() { platform::InputBoxScript::stop(); }

    void everyChangeMarksTheRecord();
    void postageFillOnDateSent_data();
    void postageFillOnDateSent();
    void followupPostageFill();
    void defaultPostageSetting_data();
    void defaultPostageSetting();
    void captionFollowsTheName();

    void linkTargets_data();
    void linkTargets();
    void linkColoursAndPointers();

    void focusSelectsByKeyboardOnly();
    void fullAmountQuestion_data();
    void fullAmountQuestion();
    void noToARealQuestionAsksNoMore();
    void f2AndLabelsSelectTheField();
    void cutAndCopyFollowTheSelection();

    void keyRules_data();
    void keyRules();
    void altCombinationsTypeNothing();
    void escUndoesInEveryKind();
    void weekConverter_data();
    void weekConverter();
    void weekConverterOnlyInDateDue();
    void calendarKey();
    void calculatorKey();
    void aidsNotThereDoNothing();

    void checksOnLeave_data();
    void checksOnLeave();
    void dueDateProposal_data();
    void dueDateProposal();
    void cancelChecksNothing();
};

// Takes three ways a record can change, a typed key, text set from code and the answer to a
// question, and saves between them so that each starts from a clean flag.
void tst_RebateFields::everyChangeMarksTheRecord()
{
    RecordFormFixture f;
    f.insert(QStringLiteral("20260101120000"),
             {{"RebateName", "Acme"}, {"RebateAmount", 20.0}, {"DateReceived", "2026-12-01"}});
    frmRebate* form = f.record(QStringLiteral("20260101120000"));
    // Loading fills the boxes as well, but a record just opened must not count as changed.
    QVERIFY(!form->mbDirty);
    // Typed.
    prepare(f, 14, QString());
    // Clears what preparing the box may have set, so the flag below can come from the typed key
    // alone.
    form->mbDirty = false;
    QTest::keyClicks(f.box(14)->editor(), QStringLiteral("W"));
    // The flag, the form's OK button and the frame's Save button have to agree; a change that
    // reached just one of them would fail here.
    QVERIFY(form->mbDirty && form->ui.cmdOK->isEnabled() && frameButton("Save"));
    // A fill: the date sent's postage.
    form->mnuSaveRecord_Click();
    QVERIFY(!form->mbDirty && !frameButton("Save"));
    f.box(5)->SetText(QStringLiteral("12/1/2026"));
    QVERIFY(form->mbDirty && frameButton("Save"));
    // The full amount question's Yes.
    f.box(9)->SetText(QStringLiteral("1/26/2027"));
    form->mnuSaveRecord_Click();
    QVERIFY(!form->mbDirty);
    // The answer has to be ready beforehand, because the question comes up while SetFocus is still
    // running.
    platform::MsgBoxScript::start({platform::vbYes});
    prepare(f, 10, QStringLiteral("12/1/2026"));
    // Entering the date received is a change itself. Saving it here leaves the question's fill as
    // the one thing that can mark the record again.
    form->mnuSaveRecord_Click();
    QVERIFY(!form->mbDirty);
    f.box(8)->SetFocus();
    QCOMPARE(f.box(8)->Text(), QStringLiteral("$20.00"));
    QVERIFY(form->mbDirty && form->ui.mnuSaveRecord->isEnabled());
}

void tst_RebateFields::postageFillOnDateSent_data()
{
    QTest::addColumn<QString>("postage");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("filled");
    // 0.32 is the default used while no postage setting is stored.
    QTest::newRow("empty") << ""
                           << "3/4/2005"
                           << "0.32";
    QTest::newRow("zero") << "$0.00"
                          << "3/4/2005"
                          << "0.32";
    // Text that cannot be read as an amount counts as not set, just like an empty box or zero.
    QTest::newRow("no amount") << "abc"
                               << "3/4/2005"
                               << "0.32";
    QTest::newRow("an amount stays") << "$1.00"
                                     << "3/4/2005"
                                     << "$1.00";
    // Emptying the date is a change like any other, so the default still goes in. The follow-up
    // pair behaves differently: there an emptied date gives 0.00.
    QTest::newRow("the date cleared") << ""
                                      << ""
                                      << "0.32";
}

// The default postage goes in, formatted "0.00", on every change of the date sent, when the
// postage is not set.
void tst_RebateFields::postageFillOnDateSent()
{
    QFETCH(QString, postage);
    QFETCH(QString, date);
    QFETCH(QString, filled);
    RecordFormFixture f;
    f.record();
    // Gives the last row something to clear: empty text set over an empty box would be no change
    // and would fill nothing.
    f.box(5)->SetText(QStringLiteral("1/1/2005"));
    // Has to follow the first date, whose own change already put the default in; this replaces it
    // with the row's postage.
    f.box(6)->SetText(postage);
    f.box(5)->SetText(date);
    QCOMPARE(f.box(6)->Text(), filled);
}

// Unlike the date sent, the follow-up date overwrites a postage that is already there. The
// exception is a rewrite that leaves the day the same, which the second half checks.
void tst_RebateFields::followupPostageFill()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    // A date typed puts the default in; a postage typed after it goes with the next change.
    platform::TextBox* date = prepare(f, 11);
    // Each of the eight keys is a change, so the default is written while the date is still
    // incomplete.
    QTest::keyClicks(date->editor(), QStringLiteral("3/4/2005"));
    QCOMPARE(f.box(12)->Text(), QStringLiteral("0.32"));
    f.box(12)->SetText(QStringLiteral("$0.55"));
    // One character less is a change again, and $0.55 gives way to 0.32. In the date sent's
    // postage an amount such as $1.00 would have stayed.
    QTest::keyClick(date->editor(), Qt::Key_Backspace);
    QCOMPARE(f.box(12)->Text(), QStringLiteral("0.32"));
    date->SetText(QString());
    QCOMPARE(f.box(12)->Text(), QStringLiteral("0.00"));

    // A stored date rewritten as the same day when left keeps the stored postage.
    f.insert(QStringLiteral("20260101120000"),
             {{"RebateName", "Acme"}, {"FollowupDate", "2005-03-04"}, {"FollowupPostage", 0.55}});
    form->ui.mnuCloseWOSave->trigger();
    form = f.record(QStringLiteral("20260101120000"));
    QCOMPARE(f.box(12)->Text(), QStringLiteral("$0.55"));
    // Puts back the text the box already has, so the stored postage is still untouched when the
    // box is left.
    prepare(f, 11, f.box(11)->Text());
    QCOMPARE(f.box(11)->Text(), QStringLiteral("3/4/2005"));
    // Leaving turns 3/4/2005 into 03/04/2005. The text differs but the day does not; filling on
    // the text alone would lose the stored $0.55.
    QVERIFY(leave(f.box(11)));
    QCOMPARE(f.box(11)->Text(), QStringLiteral("03/04/2005"));
    QCOMPARE(f.box(12)->Text(), QStringLiteral("$0.55"));
}

void tst_RebateFields::defaultPostageSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("filled");
    // A marker for the test body, which then stores nothing. An empty stored setting is a case of
    // its own and gives 0.00, not the built-in 0.32.
    QTest::newRow("none stored") << "<none>"
                                 << "0.32";
    // The setting is read as an amount and formatted anew, so the dollar sign is gone from the
    // filled text.
    QTest::newRow("with a dollar sign") << "$0.37"
                                        << "0.37";
    QTest::newRow("empty") << ""
                           << "0.00";
    QTest::newRow("no amount") << "lots"
                               << "0.00";
}

void tst_RebateFields::defaultPostageSetting()
{
    QFETCH(QString, stored);
    QFETCH(QString, filled);
    RecordFormFixture f;
    // Stored before the form is opened, so the result does not depend on whether the form reads
    // the setting at opening or at the fill.
    if (stored != QLatin1String("<none>"))
        platform::SaveSetting(QStringLiteral("Pennivox"), QStringLiteral("Options"),
                              QStringLiteral("Postage"), stored);
    f.record();
    f.box(5)->SetText(QStringLiteral("3/4/2005"));
    QCOMPARE(f.box(6)->Text(), filled);
    // The follow-up postage takes its default from the same setting, so both boxes must show the
    // same text.
    f.box(11)->SetText(QStringLiteral("3/4/2005"));
    QCOMPARE(f.box(12)->Text(), filled);
}

// The caption changes with the text itself, without the box being left, and an emptied name leaves
// empty brackets.
void tst_RebateFields::captionFollowsTheName()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    platform::TextBox* name = prepare(f, 20);
    QTest::keyClicks(name->editor(), QStringLiteral("Ac"));
    QCOMPARE(form->Caption(), QStringLiteral("Rebate Form - [Ac]"));
    name->SetText(QString());
    QCOMPARE(form->Caption(), QStringLiteral("Rebate Form - []"));
}

void tst_RebateFields::linkTargets_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::newRow("bare address") << 7 << "x@y.com"
                                  << "mailto:x@y.com";
    QTest::newRow("mailto in capitals") << 7 << "MAILTO:x@y.com"
                                        << "MAILTO:x@y.com";
    QTest::newRow("bare site") << 22 << "www.x.com"
                               << "http://www.x.com";
    QTest::newRow("http in any case") << 22 << "HTTP://x.com/a"
                                      << "HTTP://x.com/a";
    QTest::newRow("a secure site as it is") << 22 << "https://x.com"
                                            << "https://x.com";
    // Text that does not look like a site opens nothing, yet the test body expects the box to turn
    // magenta after the click as for an opened link.
    QTest::newRow("no address") << 22 << "not a site"
                                << "";
    QTest::newRow("empty site") << 22 << ""
                                << "";
    QTest::newRow("empty address") << 7 << ""
                                   << "";
}

void tst_RebateFields::linkTargets()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, opened);
    RecordFormFixture f;
    frmRebate* form = f.record();
    prepare(f, box, text);
    // Started after the box is prepared, so the list holds just what the click opens.
    platform::Shell::StartRecording();
    QTest::mouseClick(f.box(box)->editor(), Qt::LeftButton);
    QCOMPARE(platform::Shell::Recorded(), opened.isEmpty() ? QStringList() : QStringList{opened});
    // The colour depends on whether there is text, not on whether something was opened: "not a
    // site" ends magenta, an empty box stays blue.
    QCOMPARE(f.box(box)->ForeColor(), text.isEmpty() ? Blue : Magenta);
    if (text.isEmpty()) {
        // An empty link box shows its other pointer once the mouse is over it, a sign that a click
        // leads nowhere.
        moveOver(f.box(box)->editor());
        QVERIFY(pointerIs(form, box, "NoHyperlink"));
    }
}

// Blue at first, red under the mouse, back to blue (or magenta once opened) when the mouse
// crosses a frame or the form, but not another control.
void tst_RebateFields::linkColoursAndPointers()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    QCOMPARE(f.box(7)->ForeColor(), Blue);
    QCOMPARE(f.box(22)->ForeColor(), Blue);
    prepare(f, 7, QStringLiteral("x@y.com"));
    // The link pointer is in place before the mouse has moved: text in the focused box is enough.
    QVERIFY(pointerIs(form, 7, "Hyperlink"));
    f.box(22)->SetText(QStringLiteral("www.x.com"));
    QWidget* email = f.box(7)->editor();
    QGroupBox* contact = form->ui.Frame1;
    // Four pixels in from the lower right corner, where the frame itself lies bare.
    const QPoint frameSpot(contact->width() - 4, contact->height() - 4);
    // If a child ever covered this spot, the move below would reach that child instead of the
    // frame and the colour would not go back.
    QVERIFY(!contact->childAt(frameSpot));

    moveOver(email);
    QCOMPARE(f.box(7)->ForeColor(), Red);
    moveOver(f.box(20)->editor()); // another box: no change
    QCOMPARE(f.box(7)->ForeColor(), Red);
    moveOver(form->ui.lblLabels[7]); // a label inside the frame: none either
    QCOMPARE(f.box(7)->ForeColor(), Red);
    // The bare frame takes the mouse, and this resets the link. The address has not been opened
    // yet, so it goes back to blue.
    moveOver(contact, frameSpot);
    QCOMPARE(f.box(7)->ForeColor(), Blue);

    platform::Shell::StartRecording();
    QTest::mouseClick(email, Qt::LeftButton);
    QCOMPARE(f.box(7)->ForeColor(), Magenta);
    // Red wins over magenta while the mouse is on the box; the opened state is remembered
    // underneath and returns at the next frame.
    moveOver(email);
    QCOMPARE(f.box(7)->ForeColor(), Red);
    // A different frame this time: any of the two tried here resets the link, not just the one
    // that holds it.
    moveOver(form->ui.Frame3, QPoint(form->ui.Frame3->width() - 4, 4));
    QCOMPARE(f.box(7)->ForeColor(), Magenta);
    // Each link box keeps its own opened state, so opening the address leaves the site blue.
    QCOMPARE(f.box(22)->ForeColor(), Blue);

    // A new form starts blue.
    form->ui.mnuCloseWOSave->trigger();
    // The opened state belongs to the form that was closed and is not carried over to the next
    // one.
    form = f.record();
    QCOMPARE(f.box(7)->ForeColor(), Blue);
}

void tst_RebateFields::focusSelectsByKeyboardOnly()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    f.box(1)->SetText(QStringLiteral("3/4/2005"));
    f.box(14)->SetText(QStringLiteral("Widget"));
    f.box(14)->SetFocus();
    QCOMPARE(f.box(14)->SelLength(), 0); // from code: nothing selected
    // Arriving by Tab selects the whole text, so that typing replaces it; box 1 follows box 14 in
    // tab order.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), f.box(1)->editor());
    QCOMPARE(f.box(1)->SelText(), QStringLiteral("3/4/2005"));
    QCOMPARE(f.status(), QStringLiteral("Date product was purchased..."));
    // A click places the caret where the user pointed; selecting everything would undo that.
    QTest::mouseClick(f.box(14)->editor(), Qt::LeftButton);
    QCOMPARE(f.box(14)->SelLength(), 0);
    // Leaving the date box rewrote it.
    QTest::keyClick(focused(), Qt::Key_U, Qt::AltModifier);
    // Reaching the box by Alt+U counts as a keyboard arrival, so the text is selected whole, as
    // with Tab.
    QCOMPARE(f.box(1)->SelText(), QStringLiteral("03/04/2005"));
    Q_UNUSED(form);
}

void tst_RebateFields::fullAmountQuestion_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("dateReceived");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("asked");
    // The question needs three things at once: no amount received yet, a date received that is a
    // date, and a rebate amount to copy. The rows without a question each take one of these away.
    QTest::newRow("empty") << ""
                           << "12/1/2026"
                           << "$20.00" << true;
    QTest::newRow("zero") << "$0.00"
                          << "12/1/2026"
                          << "$20.00" << true;
    QTest::newRow("no amount") << "abc"
                               << "12/1/2026"
                               << "$20.00" << true;
    QTest::newRow("an amount") << "$5.00"
                               << "12/1/2026"
                               << "$20.00" << false;
    QTest::newRow("no date received") << ""
                                      << ""
                                      << "$20.00" << false;
    // There is no month 13. The text is not empty, but without a real date the question is not
    // asked.
    QTest::newRow("date received no date") << ""
                                           << "13/45/2026"
                                           << "$20.00" << false;
    QTest::newRow("no rebate amount") << ""
                                      << "12/1/2026"
                                      << "" << false;
}

void tst_RebateFields::fullAmountQuestion()
{
    QFETCH(QString, received);
    QFETCH(QString, dateReceived);
    QFETCH(QString, amount);
    QFETCH(bool, asked);
    RecordFormFixture f;
    f.record();
    // Parks the focus in another box, so that the later SetFocus on box 8 is a true arrival.
    prepare(f, 20);
    f.box(8)->SetText(received);
    f.box(10)->SetText(dateReceived);
    f.box(4)->SetText(amount);
    // Started after the texts are set, so the one message taken below belongs to the arrival.
    platform::MsgBoxScript::start({platform::vbYes});
    f.box(8)->SetFocus();
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(shown[0].text, QStringLiteral("Did you receive the full amount?"));
        QCOMPARE(shown[0].style, 36);
        QCOMPARE(shown[0].title, QStringLiteral("Amount Received"));
        QCOMPARE(f.box(8)->Text(), QStringLiteral("$20.00"));
    }
    // The status text appears whether the question came up or not.
    QCOMPARE(f.status(), QStringLiteral("Rebate amount received..."));
}

// A real box: its No gives the focus back to the box, which is no new arrival to ask at.
void tst_RebateFields::noToARealQuestionAsksNoMore()
{
    RecordFormFixture f;
    f.record();
    prepare(f, 20);
    f.box(10)->SetText(QStringLiteral("12/1/2026"));
    f.box(4)->SetText(QStringLiteral("$20.00"));
    // With the script stopped a real message box opens, and its closing moves the focus as it
    // would for a user. The script cannot reproduce that.
    platform::MsgBoxScript::stop();
    // A failed QCOMPARE returns from the test at once; the guard turns the script back on even
    // then, so later tests do not hang on a real box.
    const auto restart = qScopeGuard([] { platform::MsgBoxScript::start(); });
    int asked = 0;
    QTimer answer;
    answer.setInterval(5);
    // The timer ticks inside the message box's own event loop, where the test itself cannot go on.
    // Ticks with no message box open do nothing, so the count is the number of boxes answered.
    connect(&answer, &QTimer::timeout, this, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++asked;
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start();
    f.box(8)->SetFocus();
    // Leaves room for about twenty ticks, so a second question raised by the returning focus would
    // be answered and counted.
    QTest::qWait(100);
    QCOMPARE(asked, 1);
    // No leaves the received amount empty, so the conditions for asking still hold. What holds the
    // question back is that the focus only returned.
    QCOMPARE(f.box(8)->Text(), QString());
    QCOMPARE(focused(), f.box(8)->editor());
    // A later arrival asks again.
    f.box(9)->SetFocus();
    f.box(8)->SetFocus();
    QTest::qWait(100);
    // The count runs on from above: one question for each of the two true arrivals.
    QCOMPARE(asked, 2);
}

// F2 and a click on a label select the whole text only when nothing is selected; a selection
// already made stays as it is.
void tst_RebateFields::f2AndLabelsSelectTheField()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    platform::TextBox* box = prepare(f, 14, QStringLiteral("Cordless drill"));
    box->SetSelStart(0);
    // The first eight characters are "Cordless".
    box->SetSelLength(8);
    QTest::keyClick(box->editor(), Qt::Key_F2);
    QCOMPARE(box->SelText(), QStringLiteral("Cordless"));
    // Setting the start again drops the selection, which leaves a bare caret and lets F2 select
    // everything.
    box->SetSelStart(3);
    QTest::keyClick(box->editor(), Qt::Key_F2);
    QCOMPARE(box->SelText(), QStringLiteral("Cordless drill"));

    f.box(1)->SetText(QStringLiteral("3/4/2005"));
    QTest::mouseClick(form->ui.lblLabels[1], Qt::LeftButton);
    QCOMPARE(focused(), f.box(1)->editor());
    QCOMPARE(f.box(1)->SelText(), QStringLiteral("3/4/2005"));
    f.box(1)->SetSelStart(0);
    f.box(1)->SetSelLength(1);
    // The box already has the focus and one character selected, so this click changes nothing.
    QTest::mouseClick(form->ui.lblLabels[1], Qt::LeftButton);
    QCOMPARE(f.box(1)->SelText(), QStringLiteral("3"));
    // No box follows "RebateID:" in tab order.
    QTest::mouseClick(form->ui.lblLabels[18], Qt::LeftButton);
    // With no box to go to, the click must not take the focus away from where it was.
    QCOMPARE(focused(), f.box(1)->editor());
    QCOMPARE(f.box(18)->SelLength(), 0);
}

// The frame's Cut and Copy buttons follow the selection of the focused box, by keys, by mouse and
// on arrival in another box.
void tst_RebateFields::cutAndCopyFollowTheSelection()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    platform::TextBox* box = prepare(f, 14, QStringLiteral("Widget"));
    QTest::keyClick(box->editor(), Qt::Key_End);
    QVERIFY(!frameButton("Cut") && !frameButton("Copy"));
    // Selects just the last letter, which is enough to turn both buttons on.
    QTest::keyClick(box->editor(), Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(frameButton("Cut") && frameButton("Copy"));
    QTest::keyClick(box->editor(), Qt::Key_Right);
    QVERIFY(!frameButton("Cut") && !frameButton("Copy"));
    // As the window system reports a double click: press, release, press, release.
    QWidget* frame = box->editor()->window();
    // Sent to the window rather than the editor, so that it passes through Qt's own mouse
    // handling. The point is 8 pixels into the box at half height, on the word, and is given in
    // window coordinates.
    QTest::mouseDClick(frame->windowHandle(), Qt::LeftButton, {},
                       box->editor()->mapTo(frame, QPoint(8, box->editor()->height() / 2)));
    QCOMPARE(box->SelText(), QStringLiteral("Widget"));
    QVERIFY(frameButton("Cut") && frameButton("Copy"));
    // A button getting the focus leaves them as they are.
    form->ui.cmdCancel->setFocus(Qt::TabFocusReason);
    QVERIFY(frameButton("Cut") && frameButton("Copy"));
    // A box arriving with nothing selected turns them off; each is written only on a change.
    QSignalSpy changes(frmMDI::Instance()->ui.tbToolBar->Buttons(QStringLiteral("Cut")).action(),
                       &QAction::changed);
    // Box 1 is empty, so arriving there selects nothing and both buttons go off.
    f.box(1)->SetFocus();
    QVERIFY(!frameButton("Cut") && !frameButton("Copy"));
    // Counted after the arrival, so its own writes are not held against the key that follows.
    const int written = int(changes.count());
    // The caret cannot move in an empty box and the selection stays empty. The button's state must
    // not be written again.
    QTest::keyClick(f.box(1)->editor(), Qt::Key_Right);
    QCOMPARE(int(changes.count()), written);
}

void tst_RebateFields::keyRules_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // Start texts are plain Latin-1, while the keys are read as UTF-8 because of the é in two of
    // the rows.
    const auto row = [](const char* name, int box, const char* start, const char* keys,
                        const QString& text) {
        QTest::newRow(name) << box << QString::fromLatin1(start) << QString::fromUtf8(keys) << text;
    };
    row("date: a letter dropped", 1, "", "3a/4", QStringLiteral("3/4"));
    row("date: space and comma dropped", 1, "", "1 2,3", QStringLiteral("123"));
    row("date: t is today", 1, "", "t", Today);
    row("date: T over a date", 1, "3/4/2005", "T", Today);
    row("date: y is yesterday", 1, "", "y", QStringLiteral("12/17/2026"));
    // Steps by a calendar day across month and year: 12/31/2005 becomes 01/01/2006. A date that is
    // stepped is written with leading zeros.
    row("date: + on the last day of a year", 1, "12/31/2005", "+", QStringLiteral("01/01/2006"));
    row("date: = the next day", 1, "3/4/2005", "=", QStringLiteral("03/05/2005"));
    // With no date to step from, + and - both give today, not tomorrow or yesterday.
    row("date: - on no date is today", 1, "13/45/2005", "-", Today);
    row("date: _ the day before", 1, "3/4/2005", "_", QStringLiteral("03/03/2005"));
    row("date: + on an empty box is today", 1, "", "+", Today);
    // 12/31/9999 is the last day a date can hold, so + leaves the box alone.
    row("date: past the last day", 1, "12/31/9999", "+", QStringLiteral("12/31/9999"));
    // Year 100 is the lower end. The text is not even rewritten with zeros, which shows that the
    // key did nothing.
    row("date: before the first day", 19, "1/1/100", "-", QStringLiteral("1/1/100"));
    row("date: w outside Date Due", 1, "3/4/2005", "w", QStringLiteral("3/4/2005"));
    row("money: digits, point and dollar", 2, "", "$12.50", QStringLiteral("$12.50"));
    row("money: the rest dropped", 2, "", "1a-2 ,3/+", QStringLiteral("123"));
    // Letters become the digits of a telephone keypad: ABC gives 222 and DEF gives 333, while
    // digits and the dash pass as they are.
    row("phone: keypad letters", 13, "", "1-ABC-DEF", QStringLiteral("1-222-333"));
    // These two letters become 0 in either case.
    row("phone: q and z", 13, "", "qQzZ", QStringLiteral("0000"));
    row("phone: signs pass, accents go", 13, "", "(555) 1é", QStringLiteral("(555) 1"));
    row("other: everything", 14, "", "Abc-1 é$", QStringLiteral("Abc-1 é$"));
}

void tst_RebateFields::keyRules()
{
    QFETCH(int, box);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    RecordFormFixture f;
    f.record();
    platform::TextBox* target = prepare(f, box, start);
    // The caret goes to the end, so that the keys add to the start text instead of landing in
    // front of it.
    target->SetSelStart(int(start.size()));
    typeKeys(target->editor(), keys);
    QCOMPARE(target->Text(), text);
    // A key event that carries the whole text (an input method's) passes each character.
    target->SetText(start);
    target->SetSelStart(int(start.size()));
    // One event with all the characters must give the same text as one event each. A filter that
    // looked at the first character alone would pass the single keys and fail here.
    QKeyEvent whole(QEvent::KeyPress, 0, Qt::NoModifier, keys);
    QCoreApplication::sendEvent(target->editor(), &whole);
    QCOMPARE(target->Text(), text);
    // Enter and Ctrl+Z type nothing into a date or money box either.
    if (box == 1 || box == 2) {
        QTest::keyClick(target->editor(), Qt::Key_Return);
        // An undo would take back what was just typed. The unchanged text shows that the box
        // swallows the key, unlike box 14, where Ctrl+Z does undo.
        QTest::keyClick(target->editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(target->Text(), text);
    }
}

// The runtime makes no character of an Alt combination; Qt's line edit would type one.
void tst_RebateFields::altCombinationsTypeNothing()
{
    RecordFormFixture f;
    f.record();
    platform::TextBox* phone = prepare(f, 13, QStringLiteral("555"));
    // Without Alt this key would type 0, as q does in a phone box, and the text would be 5550.
    QTest::keyClick(phone->editor(), Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(phone->Text(), QStringLiteral("555"));
    platform::TextBox* name = prepare(f, 14, QStringLiteral("Widget"));
    // Alt+Z opens the zoom box, which is cancelled: nothing typed either.
    whenShown<frmZoomBox>(formnames::frmZoomBox,
                          [](frmZoomBox* zoom) { zoom->btnCancel->click(); });
    // The call that cancels the zoom box is armed before the key is sent, because the box opens
    // while the key is being handled.
    QTest::keyClick(name->editor(), Qt::Key_Z, Qt::AltModifier);
    QCOMPARE(name->Text(), QStringLiteral("Widget"));
}

void tst_RebateFields::escUndoesInEveryKind()
{
    RecordFormFixture f;
    f.record();
    // One box for each kind of key rule, 1 for dates, 2 for money, 13 for phones and 14 for free
    // text, and box 0 besides.
    for (int index : {1, 2, 13, 14, 0}) {
        platform::TextBox* box = prepare(f, index);
        QTest::keyClicks(box->editor(), QStringLiteral("1"));
        QCOMPARE(box->Text(), QStringLiteral("1"));
        QTest::keyClick(box->editor(), Qt::Key_Escape);
        // Puts the box's index into the failure message, as the loop would otherwise not tell
        // which one failed.
        QVERIFY2(box->Text().isEmpty(), qPrintable(QString::number(index)));
        // Nothing to undo: nothing happens.
        QTest::keyClick(box->editor(), Qt::Key_Escape);
        QCOMPARE(box->Text(), QString());
    }
    // Ctrl+Z is the box's own undo where the box takes every key.
    platform::TextBox* name = prepare(f, 14);
    QTest::keyClicks(name->editor(), QStringLiteral("ab"));
    QTest::keyClick(name->editor(), Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back both letters, since they were typed in one go.
    QCOMPARE(name->Text(), QString());
}

void tst_RebateFields::weekConverter_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("due");
    QTest::addColumn<bool>("invalid");
    // No scripted answer leaves the offered 8 standing. 8 weeks are 56 days, and 03/04/2005 plus
    // 56 days is 4/29/2005.
    QTest::newRow("the default, 8 weeks") << QStringList() << "4/29/2005" << false;
    // 1.5 weeks are 10.5 days, which count as 10: March 4 becomes March 14.
    QTest::newRow("1.5 weeks, 10 days") << QStringList{"1.5"} << "3/14/2005" << false;
    // A negative number counts back: 14 days before March 4, 2005 is February 18.
    QTest::newRow("-2 weeks") << QStringList{"-2"} << "2/18/2005" << false;
    QTest::newRow("no number") << QStringList{"abc"} << "" << true;
    // An empty answer stands for Cancel, so the box stays empty and no message follows, unlike an
    // entry that is no number.
    QTest::newRow("Cancel") << QStringList{""} << "" << false;
    // 35000 days are refused with the same message as text that is no number, and the box stays
    // empty.
    QTest::newRow("5000 weeks") << QStringList{"5000"} << "" << true;
}

void tst_RebateFields::weekConverter()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, due);
    QFETCH(bool, invalid);
    RecordFormFixture f;
    f.record();
    f.box(5)->SetText(QStringLiteral("03/04/2005"));
    platform::TextBox* box = prepare(f, 9);
    platform::InputBoxScript::start(answers);
    // Throws away messages recorded so far, so that the list taken below holds just the
    // converter's.
    platform::MsgBoxScript::take();
    QTest::keyClicks(box->editor(), QStringLiteral("w"));
    const auto asked = platform::InputBoxScript::asked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(
        asked[0].prompt,
        QStringLiteral("Enter the number of weeks from the Date Sent until the rebate is due:"));
    QCOMPARE(asked[0].title, QStringLiteral("Week Converter"));
    QCOMPARE(asked[0].defaultText, QStringLiteral("8"));
    // The date is written without leading zeros, unlike the one the + and - keys write.
    QCOMPARE(box->Text(), due);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), invalid ? 1 : 0);
    if (invalid) {
        QCOMPARE(shown[0].text, QStringLiteral("Please enter a number such as 6 or 8."));
        QCOMPARE(shown[0].style, 48);
        QCOMPARE(shown[0].title, QStringLiteral("Invalid Entry"));
    }
}

void tst_RebateFields::weekConverterOnlyInDateDue()
{
    RecordFormFixture f;
    f.record();
    f.box(5)->SetText(QStringLiteral("03/04/2005"));
    // Started without answers, so that a prompt that did come up would be recorded and found by
    // the last check.
    platform::InputBoxScript::start();
    for (int index : {10, 11, 1}) {
        platform::TextBox* box = prepare(f, index);
        QTest::keyClicks(box->editor(), QStringLiteral("wW"));
        QCOMPARE(box->Text(), QString());
    }
    // Date Due with no date sent that is a date.
    f.box(5)->SetText(QStringLiteral("3/45"));
    platform::TextBox* due = prepare(f, 9);
    QTest::keyClicks(due->editor(), QStringLiteral("w"));
    QCOMPARE(due->Text(), QString());
    // The script runs through both halves, so this covers the other date boxes as well as Date Due
    // without a valid date sent.
    QVERIFY(platform::InputBoxScript::asked().isEmpty());
}

void tst_RebateFields::calendarKey()
{
    RecordFormFixture f;
    platform::Forms::Register(formnames::frmCalendar, [] { return new frmCalendar; });
    // Takes the calendar out again even when a check fails and the test returns early;
    // aidsNotThereDoNothing relies on there being none.
    const auto gone = qScopeGuard([] { platform::Forms::Unregister(formnames::frmCalendar); });
    f.record();
    // The box's date handed over: OK writes the date chosen, Cancel leaves the box.
    const struct {
        const char* start;
        bool ok;
        const char* after;
    } cases[] = {
        {"3/4/2005", true, "03/04/2005"},
        {"", true, "12/18/2026"},
        {"13/45/2005", true, "12/18/2026"},
        {"3/4/2005", false, "3/4/2005"},
    };
    // OK writes the date with leading zeros even when it was not changed. With an empty box or no
    // date the calendar opens on the fixture's today, so pressing OK at once gives 12/18/2026.
    for (const auto& c : cases) {
        platform::TextBox* box = prepare(f, 5, QString::fromLatin1(c.start));
        QPointer<platform::TextBox> target;
        whenShown<frmCalendar>(formnames::frmCalendar, [&](frmCalendar* calendar) {
            // Noted while the calendar is open, to show that it was told which box to write to.
            target = modMain::gobjCalendarTarget;
            (c.ok ? calendar->ui.cmdOK : calendar->ui.cmdCancel)->click();
        });
        // Comes back once the calendar has been closed by the call armed above, so target and text
        // can be checked right away.
        QTest::keyClicks(box->editor(), QStringLiteral("c"));
        QCOMPARE(target.data(), box);
        QCOMPARE(box->Text(), QString::fromLatin1(c.after));
    }
}

void tst_RebateFields::calculatorKey()
{
    RecordFormFixture f;
    platform::Forms::Register(formnames::frmCalculator, [] { return new frmCalculator; });
    const auto gone = qScopeGuard([] { platform::Forms::Unregister(formnames::frmCalculator); });
    f.record();
    platform::TextBox* box = prepare(f, 2, QStringLiteral("$12.50"));
    platform::Currency seen;
    whenShown<frmCalculator>(formnames::frmCalculator, [&](frmCalculator* calculator) {
        // Read before any key is pressed: the calculator has to start from the box's amount.
        seen = modMain::gcurCalcValue;
        calculator->Press(QStringLiteral("+"));
        calculator->Press(QStringLiteral("1"));
        calculator->Press(QStringLiteral("="));
        calculator->cmdOK_Click();
    });
    QTest::keyClicks(box->editor(), QStringLiteral("c"));
    QCOMPARE(seen.toPlainText(), QStringLiteral("12.5"));
    // 12.5 + 1 = 13.5, written plainly; the dollar form with two decimals comes when the box is
    // left.
    QCOMPARE(box->Text(), QStringLiteral("13.5"));
    // Closing sets the shared value back to zero, so that one sum does not turn up in the next.
    QCOMPARE(modMain::gcurCalcValue.units(), 0);

    // An empty box leaves the value as the last close left it; no amount starts from 0.
    for (const char* start : {"", "abc"}) {
        box = prepare(f, 4, QString::fromLatin1(start));
        // Plants a 7 to tell the two cases apart: an empty box passes nothing on and the
        // calculator sees 7, while "abc" is passed on as 0.
        modMain::gcurCalcValue = platform::Currency::fromDouble(7);
        whenShown<frmCalculator>(formnames::frmCalculator, [&](frmCalculator* calculator) {
            seen = modMain::gcurCalcValue;
            calculator->ui.cmdCancel->click();
        });
        QTest::keyClicks(box->editor(), QStringLiteral("C"));
        QCOMPARE(seen.toPlainText(),
                 QLatin1String(start).isEmpty() ? QStringLiteral("7") : QStringLiteral("0"));
        // Cancel writes nothing back, not even over text that is no amount.
        QCOMPARE(box->Text(), QString::fromLatin1(start));
    }
}

// Without a calendar or a calculator in the program their keys type nothing and open nothing.
void tst_RebateFields::aidsNotThereDoNothing()
{
    RecordFormFixture f;
    f.record();
    platform::TextBox* date = prepare(f, 1, QStringLiteral("3/4/2005"));
    QTest::keyClicks(date->editor(), QStringLiteral("c"));
    QCOMPARE(date->Text(), QStringLiteral("3/4/2005"));
    // The box and its date are handed over before the calendar is looked for, so they stay set
    // when none opens.
    QCOMPARE(modMain::gobjCalendarTarget.data(), date);
    QCOMPARE(modMain::gstrCalendarDate, QStringLiteral("03/04/2005"));
    platform::TextBox* money = prepare(f, 2, QStringLiteral("$1.50"));
    QTest::keyClicks(money->editor(), QStringLiteral("c"));
    QCOMPARE(money->Text(), QStringLiteral("$1.50"));
    QCOMPARE(modMain::gcurCalcValue.toPlainText(), QStringLiteral("1.5"));
    // These globals outlive the fixture. No form closed here to reset them, so the test does it to
    // keep them out of the next one.
    modMain::gcurCalcValue = {};
    modMain::gobjCalendarTarget.clear();
    modMain::gstrCalendarDate.clear();
    QVERIFY(platform::Forms::Loaded().size() == 3); // frame, switchboard, record form
}

void tst_RebateFields::checksOnLeave_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("refusal"); // the title of the message, empty for none
    QTest::newRow("date") << 1 << "3/4/2005"
                          << "03/04/2005"
                          << "";
    // The two-digit year 05 is read as 2005 and written out in full.
    QTest::newRow("two-digit year") << 1 << "3/4/05"
                                    << "03/04/2005"
                                    << "";
    // Refused text stays as typed, so that the user can correct it.
    QTest::newRow("no date") << 1 << "13/45/2005"
                             << "13/45/2005"
                             << "Invalid Date";
    QTest::newRow("empty date") << 1 << ""
                                << ""
                                << "";
    QTest::newRow("amount") << 2 << "12.5"
                            << "$12.50"
                            << "";
    // The key rules drop a typed comma, but text can arrive otherwise. The amount is read with its
    // grouping and written without it.
    QTest::newRow("pasted grouping") << 3 << "$1,234.5"
                                     << "$1234.50"
                                     << "";
    QTest::newRow("no amount") << 2 << "1.2.3"
                               << "1.2.3"
                               << "Invalid Amount";
    // A minus is read although the key rules drop it, and the sign goes in front of the dollar.
    QTest::newRow("negative") << 3 << "-5"
                              << "-$5.00"
                              << "";
    QTest::newRow("empty amount") << 2 << ""
                                  << ""
                                  << "";
    // Phone boxes have rules for their keys but no check on leaving, so the text stays exactly as
    // it is.
    QTest::newRow("phone as typed") << 13 << "(555) 123-4567"
                                    << "(555) 123-4567"
                                    << "";
}

void tst_RebateFields::checksOnLeave()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QString, refusal);
    RecordFormFixture f;
    frmRebate* form = f.record();
    platform::TextBox* target = prepare(f, box, text);
    // Preparing the box changed its text. Cleared here, the flag tells at the end whether leaving
    // rewrote it.
    form->mbDirty = false;
    platform::MsgBoxScript::take();
    // The focus moves on exactly when no refusal is expected.
    QCOMPARE(leave(target), refusal.isEmpty());
    QCOMPARE(target->Text(), after);
    const QList<Shown> shown = platform::MsgBoxScript::take();
    QCOMPARE(shown.size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty()) {
        QCOMPARE(shown[0].title, refusal);
        QCOMPARE(shown[0].style, 0);
        QCOMPARE(shown[0].text, box == 1 ? QStringLiteral("Please enter a valid date.")
                                         : QStringLiteral("Please enter a valid currency amount."));
        QCOMPARE(focused(), target->editor());
    }
    // A text left as it was is no change.
    QCOMPARE(form->mbDirty, after != text);
}

void tst_RebateFields::dueDateProposal_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("dueBefore");
    QTest::addColumn<QString>("due");
    // The proposal is 8 weeks, or 56 days, after the date sent, the same span the week converter
    // offers.
    QTest::newRow("Date Due empty") << "03/04/2005"
                                    << ""
                                    << "4/29/2005";
    QTest::newRow("written without zeros") << "3/4/2005"
                                           << ""
                                           << "4/29/2005";
    // A due date already there is kept, even one that lies before the date sent.
    QTest::newRow("Date Due filled, earlier") << "3/4/2005"
                                              << "3/1/2005"
                                              << "3/1/2005";
    QTest::newRow("no date sent") << "13/45/2005"
                                  << ""
                                  << "";
    QTest::newRow("empty date sent") << ""
                                     << ""
                                     << "";
    // 56 days after 11/6/9999 is the first day of the year 10000, one day past the last that can
    // be held, so nothing is proposed.
    QTest::newRow("past the last day") << "11/6/9999"
                                       << ""
                                       << "";
}

void tst_RebateFields::dueDateProposal()
{
    QFETCH(QString, sent);
    QFETCH(QString, dueBefore);
    QFETCH(QString, due);
    RecordFormFixture f;
    f.record();
    f.box(9)->SetText(dueBefore);
    // The result is not looked at, because the row with 13/45/2005 is refused and keeps the focus.
    // Only the proposal matters here.
    leave(prepare(f, 5, sent));
    QCOMPARE(f.box(9)->Text(), due);
}

void tst_RebateFields::cancelChecksNothing()
{
    RecordFormFixture f;
    frmRebate* form = f.record();
    // A date that leaving by Tab would refuse with a message, as checksOnLeave shows.
    prepare(f, 1, QStringLiteral("13/45/2005"));
    platform::MsgBoxScript::take();
    // The click takes the user out of the box too, but giving up the record must not be held back
    // by text that will be thrown away.
    QTest::mouseClick(form->ui.cmdCancel, Qt::LeftButton);
    QVERIFY(platform::MsgBoxScript::shown().isEmpty());
    // The form is gone and not merely hidden, so no refusal kept it open.
    QVERIFY(!platform::Forms::Find(formnames::frmRebate));
}

// Supplies main with a QApplication, which the widgets need. The class is declared in a source
// file, so its moc output has to be included below for the slots to be found.
QTEST_MAIN(tst_RebateFields)
#include "tst_rebatefields.moc"
