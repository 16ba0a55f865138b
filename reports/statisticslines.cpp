/*
 * Supplies the wording of the statistics reports: a fixed table pairs captions with figures, and
 * two functions turn the page's labels into a figure line or a closing line. Nothing is kept
 * between calls, so the labels must already be up to date when a line is asked for.
 */
#include "statisticslines.h"

#include "core/formnames.h"
#include "platform/currency.h"
#include "platform/errors.h"

namespace reports {

// Caption and figure indexes part at the sums: header 3 goes with figure 12, header 4 with figure
// 13, and caption 12 with figure 14.
const std::array<StatisticsGroup, 3> StatisticsGroups{{
    {0, {{false, 0, 2, 0}, {false, 2, 3, 2}, {false, 3, 2, 3}, {true, 3, 3, 12}}},
    {1,
     {{false, 4, 2, 4},
      {false, 11, 2, 11},
      {true, 4, 4, 13},
      {false, 1, 2, 1},
      {false, 12, 3, 14}}},
    {2,
     {{false, 5, 2, 5},
      {false, 6, 1, 6},
      {false, 7, 2, 7},
      {false, 8, 2, 8},
      {false, 9, 3, 9},
      {false, 10, 2, 10}}},
}};

QString FigureLineText(const StatisticsLabels& page, const FigureLine& line)
{
    const QString caption =
        line.sumCaption ? page.StatHeader(line.caption) : page.StatCaption(line.caption);
    return caption + QLatin1Char(' ') + QString(line.tabs, QLatin1Char('\t')) +
           page.StatFigure(line.figure);
}

namespace {

platform::Currency amountOf(const QString& figure)
{
    const auto amount = platform::Currency::parse(figure);
    if (!amount)
        platform::Raise(platform::errors::TypeMismatch, formnames::frmSwitchboard);
    return *amount;
}

} // namespace

QString ClosingLine(const StatisticsLabels& page, int line)
{
    switch (line) {
    case 1:
        return QStringLiteral("Congratulations!");
    case 2:
        return QStringLiteral("You've purchased ") + page.StatFigure(0) +
               QStringLiteral(" worth of");
    case 3:
        // With figure 12 reading 100 and figure 14 reading 30, the amount is 70.
        return QStringLiteral("products, and you only had to spend ") +
               (amountOf(page.StatFigure(12)) - amountOf(page.StatFigure(14))).toMoneyText();
    case 4:
        return QStringLiteral("of your hard earned money!");
    }
    platform::Raise(platform::errors::InvalidProcedureCall, formnames::frmSwitchboard,
                    QStringLiteral("Invalid procedure call"));
}

} // namespace reports
