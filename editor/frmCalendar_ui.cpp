// The calendar's controls as designed.
#include "editor/frmCalendar_ui.h"

#include "editor/frmCalendar.h"
#include "platform/twips.h"

#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

using platform::PlaceInTwips;

namespace {

// The grid: cells of 375 by 285 twips on a pitch of 405 across and 315 down.
constexpr int GridLeft = 135;
// Measured inside Frame1, not the form. The weekday headings end at 540 + 285 = 825, so the first
// row starts 30 twips below them, the same gap as between two rows (315 - 285).
constexpr int GridTop = 855;
constexpr int CellWidth = 375;
constexpr int CellHeight = 285;
constexpr int PitchAcross = 405;
constexpr int PitchDown = 315;
// Six pitches and one bare cell, since no gap follows the seventh column: 6 * 405 + 375 = 2805.
constexpr int GridWidth = 6 * PitchAcross + CellWidth;
// Leaves room for six rows, five pitches and one cell, and then 105 twips of space: 855 + 1575 +
// 285 + 105 = 2820.
constexpr int NavigationTop = GridTop + 5 * PitchDown + CellHeight + 105;
constexpr int ButtonHeight = 375;
constexpr int FrameWidth = GridLeft + GridWidth + GridLeft;
constexpr int FrameHeight = NavigationTop + ButtonHeight + 120;
constexpr int FrameLeft = 120;
constexpr int FrameTop = 60;
// Counted from the central widget, as the frame's own place is: 60 + 3315 + 120 = 3495.
constexpr int ButtonsTop = FrameTop + FrameHeight + 120;

// The picture is the bare name of an SVG among the editor's resources, so "calendar-year-back"
// becomes ":/editor/calendar-year-back.svg". The parent owns the button.
QPushButton* pictureButton(QWidget* parent, const QString& picture, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/editor/%1.svg").arg(picture)));
    button->setToolTip(toolTip);
    // A button without a caption is named by its tool tip.
    button->setAccessibleName(toolTip);
    return button;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so calls for
// different roles on the same widget add up, as for lblMonth.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette palette = w->palette();
    palette.setColor(role, c);
    w->setPalette(palette);
}

} // namespace

// Turns a left-button release into Click. Qt sends the release to the widget that was pressed,
// even when the pointer has left it, so the test against rect() lets a user drag off a day to call
// the click off.
void CalendarCell::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

// Builds everything by absolute place in twips, with no layouts. Children of Frame1 are placed
// relative to the frame, while OK, Cancel and Reset are children of the central widget and lie
// below it.
void frmCalendarUi::setupUi(frmCalendar& form)
{
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);

    Frame1 = new QFrame(central);
    Frame1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    PlaceInTwips(Frame1, FrameLeft, FrameTop, FrameWidth, FrameHeight);

    QFont bold = form.font();
    bold.setBold(true);

    lblMonth = new QLabel(Frame1);
    lblMonth->setAlignment(Qt::AlignCenter);
    lblMonth->setFont(bold);
    // A label does not paint its own background by default; without this the dark gray would not
    // show behind the white text.
    lblMonth->setAutoFillBackground(true);
    colour(lblMonth, QPalette::Window, Qt::darkGray);
    colour(lblMonth, QPalette::WindowText, Qt::white);
    PlaceInTwips(lblMonth, GridLeft, 135, GridWidth, 315);

    const char* const weekdays[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int i = 0; i < 7; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(weekdays[i]), Frame1);
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFont(bold);
        colour(Label1[i], QPalette::WindowText, QColor(0, 128, 0));
        PlaceInTwips(Label1[i], GridLeft + i * PitchAcross, 540, CellWidth, CellHeight);
    }

    // 37 cells are enough for 31 days that start in the last column (6 + 31). The last, i = 36,
    // falls in row 5, column 1, at 540 across and 2430 down.
    for (int i = 0; i < Cells; ++i) {
        Label3[i] = new CalendarCell(Frame1);
        Label3[i]->setAlignment(Qt::AlignCenter);
        Label3[i]->setFont(bold);
        PlaceInTwips(Label3[i], GridLeft + (i % 7) * PitchAcross, GridTop + (i / 7) * PitchDown,
                     CellWidth, CellHeight);
    }

    // Below the grid, in one row: year back, month back, Today, month forward, year ahead.
    constexpr int Arrow = 420;
    constexpr int Gap = 15;
    // Today takes what the four arrows and four gaps leave: 2805 - 1680 - 60 = 1065.
    constexpr int TodayWidth = GridWidth - 4 * Arrow - 4 * Gap;
    cmdYearBack = pictureButton(Frame1, QStringLiteral("calendar-year-back"),
                                QStringLiteral("Go back one year"));
    cmdMonthBack = pictureButton(Frame1, QStringLiteral("calendar-month-back"),
                                 QStringLiteral("Go back one month"));
    cmdToday = new QPushButton(QStringLiteral("&Today"), Frame1);
    cmdMonthForward = pictureButton(Frame1, QStringLiteral("calendar-month-forward"),
                                    QStringLiteral("Go forward one month"));
    cmdYearAhead = pictureButton(Frame1, QStringLiteral("calendar-year-ahead"),
                                 QStringLiteral("Go forward one year"));
    int left = GridLeft;
    // The lefts come to 135, 570, 1005, 2085 and 2520, so the row ends at 2940, flush with the
    // grid.
    for (QPushButton* b : {cmdYearBack, cmdMonthBack, cmdToday, cmdMonthForward, cmdYearAhead}) {
        const int width = b == cmdToday ? TodayWidth : Arrow;
        PlaceInTwips(b, left, NavigationTop, width, ButtonHeight);
        left += width + Gap;
    }

    // Under the frame: OK (the default button), Cancel (the cancel button) and Reset.
    constexpr int Button = 975;
    // Spreads the three buttons over the frame's width: (3075 - 2925) / 2 = 75. They stand at 120,
    // 1170 and 2220, and the last ends with the frame at 3195.
    constexpr int ButtonGap = (FrameWidth - 3 * Button) / 2;
    cmdOK = new QPushButton(QStringLiteral("&OK"), central);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), central);
    cmdReset = new QPushButton(QStringLiteral("&Reset"), central);
    left = FrameLeft;
    for (QPushButton* b : {cmdOK, cmdCancel, cmdReset}) {
        PlaceInTwips(b, left, ButtonsTop, Button, ButtonHeight);
        left += Button + ButtonGap;
    }

    form.resize(platform::TwipsToPixels(FrameLeft + FrameWidth + FrameLeft),
                platform::TwipsToPixels(ButtonsTop + ButtonHeight + 120));
}
