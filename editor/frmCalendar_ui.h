#pragma once

#include <QLabel>
#include <array>

class QFrame;
class QPushButton;
class frmCalendar;

// A day cell of the calendar: a label that can be clicked.
class CalendarCell : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The calendar's controls, by the names the program gives them. setupUi makes them as designed;
// what they do is the form's (frmCalendar.h).
struct frmCalendarUi {
    static constexpr int Cells = 37;

    void setupUi(frmCalendar& form);

    QFrame* Frame1 = nullptr;
    QLabel* lblMonth = nullptr;
    // The weekday headings, Sunday first.
    std::array<QLabel*, 7> Label1{};
    // The day cells: cell i in row i / 7 and column i % 7.
    std::array<CalendarCell*, Cells> Label3{};
    QPushButton* cmdYearBack = nullptr;
    QPushButton* cmdMonthBack = nullptr;
    QPushButton* cmdToday = nullptr;
    QPushButton* cmdMonthForward = nullptr;
    QPushButton* cmdYearAhead = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdReset = nullptr;
};
