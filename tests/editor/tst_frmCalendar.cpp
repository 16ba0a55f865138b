// The calendar as the record form's date boxes show it: the month grid, its marks, the steps,
// and what OK and Cancel leave in the box and in the globals.
#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/frmCalendar.h"
#include "editorfixtures.h"
#include "platform/form.h"
#include "platform/textbox.h"
#include "tests/support/fixtures.h"

#include <QPushButton>
#include <QTest>

using platform::Forms::Find;

namespace {

// The three text colours that grid() tells apart. They are compared exactly, so another shade of
// the same colour would show as "?".
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// Cell by cell: "." hidden, "d" a shown day in black, "T" red (today), "C" blue and framed
// (chosen). Rows of seven apart by spaces.
QString grid(const frmCalendar& calendar)
{
    // A cell's place in the result is its index plus one blank for each full row before it. Frame,
    // colour and background must agree for a cell to get a letter. A half-changed cell, such as a
    // blue one without its frame, gives "?", which no expected grid contains.
    QString out;
    for (int i = 0; i < frmCalendarUi::Cells; ++i) {
        const QLabel* cell = calendar.ui.Label3[i];
        const QColor colour = cell->palette().color(QPalette::WindowText);
        const bool framed = cell->frameShape() == QFrame::Box;
        if (i > 0 && i % 7 == 0)
            out += ' ';
        // Hidden cells are settled first, so marks left on a cell that is not showing don't
        // matter.
        if (cell->isHidden())
            out += '.';
        else if (colour == Blue && framed && cell->autoFillBackground())
            out += 'C';
        else if (colour == Red && !framed)
            out += 'T';
        else if (colour == Black && !framed && !cell->autoFillBackground())
            out += 'd';
        else
            out += '?';
    }
    return out;
}

// The days written into the shown cells, from the first shown to the last.
QString days(const frmCalendar& calendar)
{
    // Joined in cell order, so a comparison with oneToN finds a missing, repeated or misplaced day
    // as well as a wrong one.
    QStringList out;
    for (const QLabel* cell : calendar.ui.Label3)
        if (!cell->isHidden())
            out << cell->text();
    return out.join(' ');
}

// The expected side for days(): oneToN(3) is "1 2 3".
QString oneToN(int n)
{
    QStringList out;
    for (int d = 1; d <= n; ++d)
        out << QString::number(d);
    return out.join(' ');
}

// Counts the cells' showing and hiding: a click re-marks and draws nothing.
class CellRedraws : public QObject {
public:
    // Listens to all the cells from the moment it is made. Make it after the calendar is open, or
    // the cells shown while opening would be counted too.
    explicit CellRedraws(const frmCalendar& calendar)
    {
        for (QLabel* cell : calendar.ui.Label3)
            cell->installEventFilter(this);
    }
    int count = 0;

protected:
    // Only a cell's own showing and hiding is counted. Returning false lets the event go on to the
    // label, so the counting changes nothing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            ++count;
        return false;
    }
};

} // namespace

// Opens the calendar on a start date from modMain::gstrCalendarDate, for the box in
// modMain::gobjCalendarTarget, with the clock fixed so that "today" is known. open() shows it
// without blocking, and the test then reads the grid through grid() and days(). Tests of what is
// left behind show it modally instead, with their clicks set beforehand by whenShown, and look at
// the box, its count of changes and the two globals afterwards.
class tst_frmCalendar : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;
    // Made by each init and unloaded with the other forms in cleanup. Its txtDate is the box that
    // the calendar writes to.
    StandInRebate* rebate = nullptr;

    // A calendar shown as the date key shows it: not modally, so the test can drive it.
    frmCalendar* open(const QString& start)
    {
        // Both globals are set before the form is loaded and shown, because the calendar starts
        // from them.
        modMain::gstrCalendarDate = start;
        modMain::gobjCalendarTarget = rebate->txtDate;
        auto* calendar = platform::Forms::GetAs<frmCalendar>(formnames::frmCalendar);
        calendar->Show();
        return calendar;
    }

private slots:
    void initTestCase()
    {
        platform::Forms::Register(formnames::frmCalendar, [] { return new frmCalendar; });
    }
    void init()
    {
        // Today is 9 March 2005 for each test. The red marks and the "today" rows below depend on
        // this date, so changing it means working them out again.
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2005, 3, 9), QTime(10, 0)));
        rebate = new StandInRebate;
        rebate->Show();
        rebate->txtDate->SetText(QStringLiteral("03/04/2005"));
        // Filling the box is a change as well, so the count starts from zero only after it.
        rebate->changes = 0;
    }
    void cleanup()
    {
        testsupport::UnloadAllForms();
        QCoreApplication::processEvents();
        QVERIFY(!Find(formnames::frmCalendar));
        // open() leaves both globals set when a test doesn't close the calendar, so they are
        // emptied here for the next one.
        modMain::gstrCalendarDate.clear();
        modMain::gobjCalendarTarget.clear();
        clock.reset();
    }

    void asDesigned()
    {
        frmCalendar calendar;
        QCOMPARE(calendar.windowTitle(), QStringLiteral("Calendar"));
        // No control box: the window closes by its buttons.
        QVERIFY(!(calendar.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(calendar.windowFlags() & Qt::WindowSystemMenuHint));
        QStringList headings;
        for (const QLabel* l : calendar.ui.Label1)
            headings << l->text();
        // Weeks begin on Sunday, so column 0 of the grid is Sunday.
        QCOMPARE(headings, QStringList({"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"}));
        // Five rows of seven and two cells in the sixth, 375 by 285 twips on a 405 by 315 pitch.
        const QRect first = calendar.ui.Label3[0]->geometry();
        // At 15 twips to the pixel, 375 by 285 is 25 by 19, and the pitch of 405 by 315 is 27 by
        // 21.
        QCOMPARE(first.size(), QSize(25, 19));
        // Cell 8 is the second in the second row, one step across and one down. Cell 36 below is
        // the last: a month of 31 days that begins on Saturday needs 6 + 31 = 37 cells.
        QCOMPARE(calendar.ui.Label3[8]->geometry().topLeft(), first.topLeft() + QPoint(27, 21));
        QCOMPARE(calendar.ui.Label3[36]->geometry().topLeft(),
                 first.topLeft() + QPoint(27, 5 * 21));
        QVERIFY(calendar.ui.lblMonth->font().bold());
        QVERIFY(calendar.ui.Label3[0]->font().bold());

        // Listed from left to right, since the loop below checks that each stands further right
        // than the one before. The buttons have no text, so the tip and the accessible name are
        // all that says what they do.
        const QList<QPair<QPushButton*, QString>> arrows = {
            {calendar.ui.cmdYearBack, "Go back one year"},
            {calendar.ui.cmdMonthBack, "Go back one month"},
            {calendar.ui.cmdMonthForward, "Go forward one month"},
            {calendar.ui.cmdYearAhead, "Go forward one year"}};
        int left = -1;
        for (const auto& [button, tip] : arrows) {
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->toolTip(), tip);
            QCOMPARE(button->accessibleName(), tip);
            QVERIFY(button->x() > left);
            left = button->x();
        }
        QVERIFY(calendar.ui.cmdMonthBack->x() < calendar.ui.cmdToday->x());
        QVERIFY(calendar.ui.cmdToday->x() < calendar.ui.cmdMonthForward->x());
        QCOMPARE(calendar.ui.cmdToday->text(), QStringLiteral("&Today"));
        QCOMPARE(calendar.ui.cmdOK->text(), QStringLiteral("&OK"));
        QCOMPARE(calendar.DefaultButton(), calendar.ui.cmdOK);
        QCOMPARE(calendar.ui.cmdCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(calendar.CancelButton(), calendar.ui.cmdCancel);
        QCOMPARE(calendar.ui.cmdReset->text(), QStringLiteral("&Reset"));
        // Under the frame.
        QVERIFY(calendar.ui.cmdOK->y() > calendar.ui.Frame1->geometry().bottom());
    }

    void opensOnTheBoxsMonth_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("days");
        // 1 January 2005 is a Saturday, so six cells are hidden and day d is in cell d + 5: the
        // 15th in cell 20, the end of the third row, and the 31st in cell 36, the last.
        QTest::newRow("January 2005") << "01/15/2005"
                                      << "JANUARY"
                                      << "Calendar - January 15, 2005"
                                      << "......d ddddddd ddddddC ddddddd ddddddd dd" << oneToN(31);
        // 1 March 2005 is a Tuesday, so day d is in cell d + 1. The 4th is framed in cell 5, and
        // today, the 9th, is red in cell 10.
        QTest::newRow("today's month")
            << "03/04/2005"
            << "MARCH"
            << "Calendar - March 4, 2005"
            << "..dddCd dddTddd ddddddd ddddddd ddddd.. .." << oneToN(31);
        // When today is the chosen day its cell shows only the frame, so there is no "T" in the
        // grid.
        QTest::newRow("empty box: today")
            << ""
            << "MARCH"
            << "Calendar - March 9, 2005"
            << "..ddddd dddCddd ddddddd ddddddd ddddd.. .." << oneToN(31);
        QTest::newRow("unfinished date: today")
            << "3/"
            << "MARCH"
            << "Calendar - March 9, 2005"
            << "..ddddd dddCddd ddddddd ddddddd ddddd.. .." << oneToN(31);
        // 28 days from a Sunday fill exactly four rows, and the fifth is hidden completely.
        QTest::newRow("February 2009")
            << "02/14/2009"
            << "FEBRUARY"
            << "Calendar - February 14, 2009"
            << "ddddddd ddddddC ddddddd ddddddd ....... .." << oneToN(28);
    }
    void opensOnTheBoxsMonth()
    {
        QFETCH(QString, start);
        QFETCH(QString, month);
        QFETCH(QString, caption);
        QFETCH(QString, cells);
        QFETCH(QString, days);
        frmCalendar* calendar = open(start);
        QCOMPARE(calendar->ui.lblMonth->text(), month);
        QCOMPARE(calendar->windowTitle(), caption);
        QCOMPARE(grid(*calendar), cells);
        // The local days fetched above hides the function of that name, so the call needs the
        // "::".
        QCOMPARE(::days(*calendar), days);
        // Each shown cell is named by its day.
        QCOMPARE(calendar->ui.Label3[6]->accessibleName(), calendar->ui.Label3[6]->text());
    }

    void opensCentredOnTheRecordForm()
    {
        rebate->setGeometry(100, 80, 600, 400);
        rebate->activateWindow();
        // The record form has to be active before the calendar opens, as it would be when a date
        // key is pressed in it.
        QVERIFY(QTest::qWaitForWindowActive(rebate));
        frmCalendar* calendar = open(QStringLiteral("01/15/2005"));
        QCOMPARE(calendar->frameGeometry().center(), rebate->frameGeometry().center());
    }

    void aStartThatIsNoDateBecomesToday()
    {
        open(QStringLiteral("13/45/2005"));
        // The start date is replaced in the global too, and there it has no leading zeros.
        QCOMPARE(modMain::gstrCalendarDate, QStringLiteral("3/9/2005"));
    }

    void aClickMovesTheFrameWithoutRedrawing()
    {
        frmCalendar* calendar = open(QStringLiteral("01/15/2005"));
        // Made after open(), so the cells shown by the opening are not in the count.
        CellRedraws redraws(*calendar);
        // Cell 36 is the 31st. The old frame on the 15th has to go as well, so cell 20 returns to
        // a plain "d".
        QTest::mouseClick(calendar->ui.Label3[36], Qt::LeftButton);
        QCOMPARE(grid(*calendar), QStringLiteral("......d ddddddd ddddddd ddddddd ddddddd dC"));
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - January 31, 2005"));
        QCOMPARE(redraws.count, 0);
        // In today's month the red mark comes back when the frame leaves today.
        calendar->cmdToday_Click();
        QCOMPARE(grid(*calendar), QStringLiteral("..ddddd dddCddd ddddddd ddddddd ddddd.. .."));
        // Cell 2 is 1 March. The frame leaves the 9th, which has to turn red again and not black.
        QTest::mouseClick(calendar->ui.Label3[2], Qt::LeftButton);
        QCOMPARE(grid(*calendar), QStringLiteral("..Cdddd dddTddd ddddddd ddddddd ddddd.. .."));
    }

    void steps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("chosen"); // the start again when the step is refused
        QTest::addColumn<QString>("caption");
        // Where the new month is too short the day becomes its last one: 31 January goes to 28
        // February and doesn't run over into March.
        QTest::newRow("month on from January 31")
            << "01/31/2005"
            << "cmdMonthForward" << QDate(2005, 2, 28) << "Calendar - February 28, 2005";
        QTest::newRow("month back from March 31")
            << "03/31/2005"
            << "cmdMonthBack" << QDate(2005, 2, 28) << "Calendar - February 28, 2005";
        QTest::newRow("year back from a leap day")
            << "02/29/2004"
            << "cmdYearBack" << QDate(2003, 2, 28) << "Calendar - February 28, 2003";
        QTest::newRow("year ahead")
            << "07/04/2005"
            << "cmdYearAhead" << QDate(2006, 7, 4) << "Calendar - July 4, 2006";
        QTest::newRow("today") << "07/04/1999"
                               << "cmdToday" << QDate(2005, 3, 9) << "Calendar - March 9, 2005";
        // Steps out of the years 100 to 9999 are refused and the date stays as it was, day and
        // month included. The four rows from here cover both ends, by month and by year.
        QTest::newRow("past the last year")
            << "12/31/9999"
            << "cmdMonthForward" << QDate(9999, 12, 31) << "Calendar - December 31, 9999";
        QTest::newRow("year past the last")
            << "06/01/9999"
            << "cmdYearAhead" << QDate(9999, 6, 1) << "Calendar - June 1, 9999";
        QTest::newRow("before the first year")
            << "01/01/0100"
            << "cmdMonthBack" << QDate(100, 1, 1) << "Calendar - January 1, 100";
        QTest::newRow("year before the first")
            << "06/01/0100"
            << "cmdYearBack" << QDate(100, 6, 1) << "Calendar - June 1, 100";
    }
    void steps()
    {
        QFETCH(QString, start);
        QFETCH(QString, button);
        QFETCH(QDate, chosen);
        QFETCH(QString, caption);
        frmCalendar* calendar = open(start);
        // The rows name their button by a string because steps_data runs before any calendar
        // exists. A new row needs its button listed here, or the click goes to a null pointer.
        const QHash<QString, QPushButton*> buttons = {
            {"cmdMonthForward", calendar->ui.cmdMonthForward},
            {"cmdMonthBack", calendar->ui.cmdMonthBack},
            {"cmdYearBack", calendar->ui.cmdYearBack},
            {"cmdYearAhead", calendar->ui.cmdYearAhead},
            {"cmdToday", calendar->ui.cmdToday}};
        QTest::mouseClick(buttons.value(button), Qt::LeftButton);
        QCOMPARE(calendar->windowTitle(), caption);
        // The grid shows the chosen date's month with that day framed.
        QCOMPARE(calendar->ui.lblMonth->text(),
                 QLocale(QLocale::English).monthName(chosen.month()).toUpper());
        // Without the blanks, a position in the string is the index of the cell. For 28 February
        // 2005, a month that begins on Tuesday, "C" is at 29.
        const QString cells = grid(*calendar).remove(' ');
        QCOMPARE(cells.count('C'), 1);
        QCOMPARE(calendar->ui.Label3[cells.indexOf('C')]->text(), QString::number(chosen.day()));
        QCOMPARE(::days(*calendar), oneToN(chosen.daysInMonth()));
    }

    void resetReturnsToTheStart()
    {
        frmCalendar* calendar = open(QStringLiteral("01/15/2005"));
        calendar->ui.cmdYearAhead->click();
        calendar->ui.cmdMonthForward->click();
        // The two clicks led to 15 February 2006. That month begins on a Wednesday, in cell 3, so
        // cell 10 is the 8th.
        QTest::mouseClick(calendar->ui.Label3[10], Qt::LeftButton);
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - February 8, 2006"));
        calendar->ui.cmdReset->click();
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - January 15, 2005"));
        // Reset brings back the start date itself, not just its month, after a year step, a month
        // step and a click.
        QCOMPARE(grid(*calendar), QStringLiteral("......d ddddddd ddddddC ddddddd ddddddd dd"));
    }

    void okWritesTheBoxAndTheGlobal()
    {
        // The clicks are set up before the modal Show, which returns only after OK has closed the
        // window.
        whenShown<frmCalendar>(formnames::frmCalendar, [](frmCalendar* calendar) {
            calendar->ui.cmdMonthForward->click();
            calendar->ui.cmdOK->click();
        });
        modMain::gstrCalendarDate = QStringLiteral("01/31/2005");
        modMain::gobjCalendarTarget = rebate->txtDate;
        platform::Forms::Get(formnames::frmCalendar)->Show(platform::vbModal);
        // The box gets the date with leading zeros and the global gets it without them: 02/28/2005
        // and 2/28/2005.
        QCOMPARE(rebate->txtDate->Text(), QStringLiteral("02/28/2005"));
        QCOMPARE(modMain::gstrCalendarDate, QStringLiteral("2/28/2005"));
        QVERIFY(!modMain::gobjCalendarTarget);
        // Written once, so the box's change event ran once.
        QCOMPARE(rebate->changes, 1);
        QVERIFY(!Find(formnames::frmCalendar));
    }

    void okWithoutABoxStillCloses()
    {
        frmCalendar* calendar = open(QStringLiteral("01/15/2005"));
        // Emptied after opening, so OK finds no box at the moment it is clicked. It still sets the
        // global and closes, and txtDate keeps its old date.
        modMain::gobjCalendarTarget.clear();
        calendar->ui.cmdOK->click();
        QCOMPARE(modMain::gstrCalendarDate, QStringLiteral("1/15/2005"));
        QVERIFY(!Find(formnames::frmCalendar));
        QCOMPARE(rebate->txtDate->Text(), QStringLiteral("03/04/2005"));
    }

    void cancelLeavesTheBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("closed by the desktop") << "close";
    }
    void cancelLeavesTheBox()
    {
        QFETCH(QString, how);
        whenShown<frmCalendar>(formnames::frmCalendar, [how](frmCalendar* calendar) {
            // Moves away from the start first, so there is a new date for the closing to throw
            // away.
            calendar->ui.cmdYearBack->click();
            if (how == "Cancel")
                QTest::mouseClick(calendar->ui.cmdCancel, Qt::LeftButton);
            else if (how == "Esc")
                QTest::keyClick(calendar->ui.cmdYearBack, Qt::Key_Escape);
            else
                calendar->close();
        });
        modMain::gstrCalendarDate = rebate->txtDate->Text();
        modMain::gobjCalendarTarget = rebate->txtDate;
        platform::Forms::Get(formnames::frmCalendar)->Show(platform::vbModal);
        QVERIFY(!Find(formnames::frmCalendar));
        QCOMPARE(rebate->txtDate->Text(), QStringLiteral("03/04/2005"));
        // The box is not even given its own text again, which would have run its change event.
        QCOMPARE(rebate->changes, 0);
        // An empty global is what tells a cancelled calendar from one closed by OK, which leaves
        // the chosen date there.
        QCOMPARE(modMain::gstrCalendarDate, QString());
    }

    void enterPressesOKOrTheFocusedButton()
    {
        frmCalendar* calendar = open(QStringLiteral("01/15/2005"));
        calendar->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calendar));
        // The focused button takes Enter ahead of the default one: the month moves on and the
        // window stays open.
        calendar->ui.cmdMonthForward->setFocus();
        QTest::keyClick(calendar->ui.cmdMonthForward, Qt::Key_Return);
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - February 15, 2005"));
        // Other keys do nothing: no arrow keys walk the days.
        calendar->ui.cmdOK->setFocus();
        QTest::keyClick(calendar->ui.cmdOK, Qt::Key_Right);
        QTest::keyClick(calendar->ui.cmdOK, Qt::Key_PageDown);
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - February 15, 2005"));
        // Set again because Qt's buttons can pass the focus to a neighbour on an arrow key, and
        // Enter would then press that one.
        calendar->ui.cmdOK->setFocus();
        QTest::keyClick(calendar->ui.cmdOK, Qt::Key_Enter);
        QVERIFY(!Find(formnames::frmCalendar));
        QCOMPARE(rebate->txtDate->Text(), QStringLiteral("02/15/2005"));
    }

    void showingResetsButActivationDoesNot()
    {
        frmCalendar* calendar = open(QStringLiteral("01/15/2005"));
        calendar->ui.cmdMonthForward->click();
        // Another window active and back, as a switch to another program would do.
        rebate->activateWindow();
        // Waits until the focus has really moved; without it the calendar might never lose
        // activation and the test would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(rebate));
        calendar->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(calendar));
        // Still February: coming back to the window must not load the start date again and lose
        // the user's step.
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - February 15, 2005"));
        // Shown again, it starts from the start date.
        calendar->Hide();
        // The form is hidden, not unloaded, so the same object is shown again. It has to read the
        // global anew at each showing and not only when it is loaded.
        modMain::gstrCalendarDate = QStringLiteral("07/04/2006");
        calendar->Show();
        QCOMPARE(calendar->windowTitle(), QStringLiteral("Calendar - July 4, 2006"));
    }
};

QTEST_MAIN(tst_frmCalendar)
#include "tst_frmCalendar.moc"
