// The Statistics page: fifteen figures about every rebate that is not deleted.
#include "core/clsRebateStats.h"
#include "frmSwitchboard.h"
#include "platform/currency.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/twips.h"

#include <QLabel>

using platform::Currency;
using platform::TwipsToPixels;

namespace {

// Red marks money spent, green marks money saved or due back, and black marks the counts and the
// value of rejected rebates.
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor Black(0, 0, 0);

// Positions and sizes are given in twips and converted here. The page is the parent, so Qt deletes
// the label with it. Asking for bold also fixes the font to Arial 8.25; other labels keep the font
// they inherit from the page.
QLabel* label(QWidget* page, const QString& text, int left, int top, int width, int height,
              const QColor& colour, bool bold, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto* l = new QLabel(text, page);
    l->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
    l->setAlignment(align);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    if (bold) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Draws a sum line from 4755 to 5790 twips, 1035 wide. Its height is one real pixel and is not
// converted, so it cannot round away to nothing.
void rule(QWidget* page, int top, const QColor& colour)
{
    auto* line = new QWidget(page);
    line->setGeometry(TwipsToPixels(4755), TwipsToPixels(top), TwipsToPixels(5790 - 4755), 1);
    // A plain QWidget paints no background of its own, so without this the colour set below would
    // not show.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
}

// A figure as the page shows it. One that does not read back as an amount would make a sum
// of the page wrong without a word, so it overflows as a sum beyond the range does.
Currency shownAmount(const QLabel* figure)
{
    if (const auto amount = Currency::parse(figure->text()))
        return *amount;
    platform::Raise(platform::errors::Overflow);
}

} // namespace

// Builds the page once, with placeholder figures that ShowStatistics later replaces. A caption and
// a figure with the same index belong to the same row for 0 to 11. The sums differ: figure 12
// stands beside header 3, figure 13 beside header 4, and caption 12 is on the row of figure 14
// (top 2100).
void frmSwitchboardUi::setupStatisticsPage()
{
    QWidget* page = picLVBack[9];
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;

    struct Icon {
        int left;
        int top;
        const char* file;
    };
    const Icon icons[] = {{150, 30, ":/pictures/stats-expenditures.svg"},
                          {165, 1020, ":/pictures/stats-savings.svg"},
                          {180, 2280, ":/pictures/stats-other.svg"}};
    for (const Icon& icon : icons) {
        auto* img = new QLabel(page);
        img->setObjectName(QStringLiteral("imgExpenditures"));
        img->setGeometry(TwipsToPixels(icon.left), TwipsToPixels(icon.top), TwipsToPixels(480),
                         TwipsToPixels(480));
        // Going through QIcon renders the drawing at the label's own size. The geometry must be
        // set first, because img->size() is read here.
        img->setPixmap(QIcon(QLatin1String(icon.file)).pixmap(img->size()));
    }

    lblStatHeaders[0] = label(page, QStringLiteral("Expenditures"), 795, 135, 1215, 255, Red, true);
    lblStatHeaders[1] = label(page, QStringLiteral("Savings"), 795, 1125, 1215, 255, Green, true);
    lblStatHeaders[2] = label(page, QStringLiteral("Other"), 795, 2355, 1215, 255, Black, true);
    lblStatHeaders[3] =
        label(page, QStringLiteral("Total Expenditures"), 2145, 840, 2340, 255, Red, true);
    lblStatHeaders[4] =
        label(page, QStringLiteral("Total Rebates"), 2145, 1605, 1215, 255, Green, true);

    // The index is the slot in lblStats, not the row on the page; top decides the row. Index 11,
    // for example, stands at 1365, directly under index 4 at 1125.
    struct Line {
        int index;
        const char* caption;
        int top;
        int width;
    };
    const Line lines[] = {
        {0, "Total spent on products:", 135, 2625},
        {2, "Total cost of postage:", 375, 2625},
        {3, "Total cost of followup postage:", 615, 2625},
        {4, "Total value of rebates received:", 1125, 2625},
        {11, "Total rebates outstanding:", 1365, 2625},
        {1, "Total savings from coupons:", 1860, 2625},
        {12, "Total savings from all:", 2100, 2325},
        {5, "Number of products purchased:", 2370, 2625},
        {6, "Number of rebate payments received:", 2610, 2760},
        {7, "Number of rebates pending:", 2850, 2625},
        {8, "Number of followups sent:", 3090, 2625},
        {9, "Number of rejections:", 3330, 2625},
        {10, "Total value of rebates rejected:", 3555, 2625},
    };
    for (const Line& line : lines) {
        // Caption 12 names a sum, so it alone is green and bold among these captions.
        const bool sum = line.index == 12;
        QLabel* caption = label(page, QLatin1String(line.caption), 2145, line.top, line.width, 240,
                                sum ? Green : Black, sum);
        // A wider font than the design's must not cut a caption short.
        caption->resize(qMax(caption->width(), caption->sizeHint().width()), caption->height());
        lblStats[line.index] = caption;
    }

    struct Figure {
        int index;
        int top;
        QColor colour;
    };
    // Fourteen of the fifteen figures share one column; figure 12 needs a wider box and is made
    // separately below.
    const Figure figures[] = {
        {0, 135, Red},     {2, 375, Red},     {3, 615, Red},    {4, 1125, Green},
        {11, 1365, Green}, {13, 1620, Green}, {1, 1860, Green}, {14, 2100, Green},
        {5, 2370, Black},  {6, 2610, Black},  {7, 2850, Black}, {8, 3090, Black},
        {9, 3330, Black},  {10, 3555, Black},
    };
    for (const Figure& figure : figures)
        lblStatFigures[figure.index] = label(page, QStringLiteral("Label1"), 4725, figure.top, 975,
                                             240, figure.colour, true, right);
    // The box starts further left but ends at the same right edge as the others: 3285 + 2415 and
    // 4725 + 975 both give 5700, so the right-aligned amounts line up.
    lblStatFigures[12] =
        label(page, QStringLiteral("Label1"), 3285, 855, 2415, 240, Red, true, right);
    // Figure 12 begins at 3285 and overlaps the Total Expenditures header, which reaches 4485, so
    // its background must not cover that text. The loop uses every slot and so has to follow the
    // creation of all the figures.
    for (QLabel* figure : lblStatFigures)
        figure->setAttribute(Qt::WA_TranslucentBackground);

    // Each line lies just above the sum it introduces: 825 above figure 12, 1575 above figure 13
    // and 2070 above figure 14.
    rule(page, 825, Red);
    rule(page, 1575, Green);
    rule(page, 2070, Green);
}

// Fills figures 0 to 11 from the statistics object, then works out 12 to 14 from the label texts.
// Both the tab switch and the printing of statistics from another tab come through here.
void frmSwitchboard::ShowStatistics()
{
    auto stats = std::make_unique<clsRebateStats>();
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    platform::StatusLine::Set(QStringLiteral("Gathering stats..."));
    stats->Init();

    // One formatter serves every amount, and shownAmount has to be able to parse its text. A
    // change of format must keep the two in step.
    const auto money = [](Currency c) { return c.toMoneyText(); };
    ui.lblStatFigures[0]->setText(money(stats->TotalSpent()));
    ui.lblStatFigures[1]->setText(money(stats->TotalCoupons()));
    ui.lblStatFigures[2]->setText(money(stats->TotalPostage()));
    ui.lblStatFigures[3]->setText(money(stats->TotalFollowupPostage()));
    ui.lblStatFigures[4]->setText(money(stats->TotalReceived()));
    ui.lblStatFigures[5]->setText(QString::number(stats->CountPurchases()));
    ui.lblStatFigures[6]->setText(QString::number(stats->CountReceived()));
    ui.lblStatFigures[7]->setText(QString::number(stats->CountPending()));
    ui.lblStatFigures[8]->setText(QString::number(stats->CountFollowups()));
    ui.lblStatFigures[9]->setText(QString::number(stats->CountRejections()));
    ui.lblStatFigures[10]->setText(money(stats->TotalRejected()));
    ui.lblStatFigures[11]->setText(money(stats->TotalOutstanding()));
    // The sums below need only the labels, so the statistics object can go before them.
    stats.reset();

    // The sums add the figures as shown, so they match what the page says.
    ui.lblStatFigures[12]->setText(money(shownAmount(ui.lblStatFigures[0]) +
                                         shownAmount(ui.lblStatFigures[2]) +
                                         shownAmount(ui.lblStatFigures[3])));
    // Rebates received plus rebates outstanding. This must be written before figure 14, which
    // reads it back from the label.
    ui.lblStatFigures[13]->setText(
        money(shownAmount(ui.lblStatFigures[4]) + shownAmount(ui.lblStatFigures[11])));
    // Coupons plus the rebate sum just shown. With 10.00 received, 5.00 outstanding and 2.00 in
    // coupons, figure 13 is 15.00 and figure 14 is 17.00.
    ui.lblStatFigures[14]->setText(
        money(shownAmount(ui.lblStatFigures[1]) + shownAmount(ui.lblStatFigures[13])));

    platform::SetMousePointer(platform::MousePointer::Default);
    platform::StatusLine::Set(QStringLiteral("Ready..."));
}

// Headers run from 0 to 4; 3 and 4 are the captions of the sums in figures 12 and 13.
QString frmSwitchboard::StatHeader(int index) const
{
    return ui.lblStatHeaders.at(index)->text();
}

// The page setup fills captions 0 to 12 only. Figures 13 and 14 have no caption under their own
// index.
QString frmSwitchboard::StatCaption(int index) const
{
    return ui.lblStats.at(index)->text();
}

// Gives the text as displayed, which is still the placeholder until ShowStatistics has run.
QString frmSwitchboard::StatFigure(int index) const
{
    return ui.lblStatFigures.at(index)->text();
}
