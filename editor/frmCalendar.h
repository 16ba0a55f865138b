#pragma once

#include "editor/calendarmonth.h"
#include "editor/frmCalendar_ui.h"
#include "platform/form.h"

// The date picker of the record form's date boxes. The caller puts the box's date into
// modMain::gstrCalendarDate ("" for none) and the box into gobjCalendarTarget, then shows the
// calendar modally; OK writes the chosen date into the box, Cancel leaves it. Its controls are
// `ui`'s (frmCalendar_ui.h); the month itself is a CalendarMonth.
class frmCalendar : public platform::Form {
    Q_OBJECT
public:
    frmCalendar();

    frmCalendarUi ui;

    // The start date again, and the month that shows it.
    void Reset();

    void cmdReset_Click();
    void cmdToday_Click();
    void cmdMonthBack_Click();
    void cmdMonthForward_Click();
    void cmdYearBack_Click();
    void cmdYearAhead_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Label3_Click(int index);

protected:
    // Every showing starts again from the start date; activation does not.
    void showEvent(QShowEvent* event) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void DrawMonth();
    void MarkDays();
    void stepped(bool moved);

    CalendarMonth mMonth;
};
