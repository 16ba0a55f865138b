#include "editor/frmCalendar.h"

#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/editorresources.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/runtime.h"
#include "platform/textbox.h"

#include <QApplication>
#include <QPushButton>
#include <QShowEvent>

namespace {

void paint(QLabel* cell, const QColor& text, bool framed)
{
    QPalette palette = cell->palette();
    palette.setColor(QPalette::WindowText, text);
    // The chosen day is opaque in the window's own colour; the others let the frame show.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    cell->setPalette(palette);
    cell->setAutoFillBackground(framed);
    cell->setFrameStyle(framed ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

} // namespace

frmCalendar::frmCalendar()
    : Form(formnames::frmCalendar), mMonth(QString(), platform::Clock::today())
{
    InitEditorResources();
    // No control box: the window closes by its buttons.
    SetBorderStyle(platform::vbFixedDialog, false);
    SetStartUpPosition(platform::vbStartUpOwner);
    SetCaption(QStringLiteral("Calendar"));
    ui.setupUi(*this);
    SetDefaultButton(ui.cmdOK);
    SetCancelButton(ui.cmdCancel);

    connect(ui.cmdReset, &QPushButton::clicked, this, &frmCalendar::cmdReset_Click);
    connect(ui.cmdToday, &QPushButton::clicked, this, &frmCalendar::cmdToday_Click);
    connect(ui.cmdMonthBack, &QPushButton::clicked, this, &frmCalendar::cmdMonthBack_Click);
    connect(ui.cmdMonthForward, &QPushButton::clicked, this, &frmCalendar::cmdMonthForward_Click);
    connect(ui.cmdYearBack, &QPushButton::clicked, this, &frmCalendar::cmdYearBack_Click);
    connect(ui.cmdYearAhead, &QPushButton::clicked, this, &frmCalendar::cmdYearAhead_Click);
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmCalendar::cmdOK_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmCalendar::cmdCancel_Click);
    for (int i = 0; i < frmCalendarUi::Cells; ++i)
        connect(ui.Label3[i], &CalendarCell::Click, this, [this, i] { Label3_Click(i); });
}

void frmCalendar::showEvent(QShowEvent* event)
{
    // A window restored by the desktop is no new showing.
    if (!event->spontaneous()) {
        Reset();
        ui.cmdOK->setFocus();
    }
    Form::showEvent(event);
}

void frmCalendar::Reset()
{
    // A start that is no date (a box can hold unfinished text) counts as none: today.
    if (!platform::IsDate(modMain::gstrCalendarDate))
        modMain::gstrCalendarDate = platform::ShortDate(platform::Clock::today());
    mMonth.reset(modMain::gstrCalendarDate, platform::Clock::today());
    DrawMonth();
    MarkDays();
}

void frmCalendar::DrawMonth()
{
    ui.lblMonth->setText(mMonth.monthName());
    SetCaption(mMonth.caption());
    for (int i = 0; i < frmCalendarUi::Cells; ++i) {
        CalendarCell* cell = ui.Label3[i];
        const int day = mMonth.dayInCell(i);
        const QString text = day ? QString::number(day) : QString();
        cell->setText(text);
        cell->setAccessibleName(text);
        cell->setVisible(day != 0);
    }
}

void frmCalendar::MarkDays()
{
    ui.lblMonth->setText(mMonth.monthName());
    SetCaption(mMonth.caption());
    const QDate today = platform::Clock::today();
    for (int i = 0; i < frmCalendarUi::Cells; ++i) {
        switch (mMonth.mark(i, today)) {
        case CalendarMonth::Mark::Ordinary:
            paint(ui.Label3[i], Qt::black, false);
            break;
        case CalendarMonth::Mark::Today:
            paint(ui.Label3[i], QColor(255, 0, 0), false);
            break;
        case CalendarMonth::Mark::Chosen:
            paint(ui.Label3[i], QColor(0, 0, 255), true);
            break;
        }
    }
}

void frmCalendar::stepped(bool moved)
{
    // A step out of the years 100 to 9999 leaves everything as it was.
    if (!moved)
        return;
    DrawMonth();
    MarkDays();
}

void frmCalendar::cmdReset_Click()
{
    Reset();
}

void frmCalendar::cmdToday_Click()
{
    stepped(mMonth.goToday(platform::Clock::today()));
}

void frmCalendar::cmdMonthBack_Click()
{
    stepped(mMonth.monthBack());
}

void frmCalendar::cmdMonthForward_Click()
{
    stepped(mMonth.monthForward());
}

void frmCalendar::cmdYearBack_Click()
{
    stepped(mMonth.yearBack());
}

void frmCalendar::cmdYearAhead_Click()
{
    stepped(mMonth.yearAhead());
}

void frmCalendar::Label3_Click(int index)
{
    // The month stays as drawn; only the marks move.
    if (mMonth.pick(index))
        MarkDays();
}

void frmCalendar::cmdOK_Click()
{
    platform::IgnoreFailure([this] { modMain::gstrCalendarDate = mMonth.shortDate(); });
    platform::IgnoreFailure([this] {
        // Writing the box runs its change event, as typing would.
        if (modMain::gobjCalendarTarget)
            modMain::gobjCalendarTarget->SetText(mMonth.boxText());
    });
    modMain::gobjCalendarTarget.clear();
    platform::IgnoreFailure([this] { Unload(); });
}

void frmCalendar::cmdCancel_Click()
{
    modMain::gstrCalendarDate.clear();
    platform::IgnoreFailure([this] { Unload(); });
}

void frmCalendar::Form_QueryUnload(int&, int unloadMode)
{
    // Closed by the desktop (it has no close box): that is Cancel.
    if (unloadMode == platform::vbFormControlMenu)
        modMain::gstrCalendarDate.clear();
}
