#pragma once

#include <QString>
#include <array>
#include <initializer_list>

namespace reports {

// What the statistics reports read of the switchboard's Statistics page. Its labels are the
// only store of the figures, so every caption and figure is read when its line is written.
class StatisticsLabels {
public:
    virtual ~StatisticsLabels() = default;
    // Works the figures out afresh and shows them; raises what that raises.
    virtual void ShowStatistics() = 0;
    // The texts of lblStatHeaders, lblStats and lblStatFigures.
    virtual QString StatHeader(int index) const = 0;
    virtual QString StatCaption(int index) const = 0;
    virtual QString StatFigure(int index) const = 0;
};

// One figure line of the reports: its caption (a sum's caption is a header label), the tab
// characters after it, and its figure.
struct FigureLine {
    bool sumCaption;
    int caption;
    int tabs;
    int figure;
};

// A group of the reports: the header label of its heading and its figure lines, in order.
struct StatisticsGroup {
    int header;
    std::initializer_list<FigureLine> lines;
};

extern const std::array<StatisticsGroup, 3> StatisticsGroups;

// The caption, one space, the tabs and the figure, as the labels read now.
QString FigureLineText(const StatisticsLabels& page, const FigureLine& line);

// Closing line 1 to 4. The third says how much was spent, the total expenditures less the
// total savings from all; it raises TypeMismatch when either figure does not read as money.
QString ClosingLine(const StatisticsLabels& page, int line);

} // namespace reports
