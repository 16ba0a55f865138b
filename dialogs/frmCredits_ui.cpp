// The credits window's controls and its credits text as designed.
#include "dialogs/frmCredits_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmCredits.h"
#include "platform/clickablelabel.h"
#include "platform/timer.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

using namespace dialogcontrols;

namespace {

const QColor DarkGreen(0, 128, 0);
const QColor DarkRed(192, 0, 0);

struct Credit {
    const char* name;
    const char* role;
};
// The rows stand in this order, 330 twips apart from 1650: the fifth begins at 2970 and ends at
// 3270. A sixth would end at 3600 and run into the thanks, fixed at 3450.
constexpr Credit Credits[] = {
    {"VORN Product Team", "Concept and inspiration"},
    {"VORN Design", "Software designer"},
    {"VORN Engineering", "Programmer"},
    {"VORN Studio", "Graphic artist"},
    {"VORN Documentation", "Help file programmer"},
};

// A text of the credits in its colour; wrapped unless it is one line.
QLabel* creditText(QWidget* frame, const QString& text, const QFont& font, const QColor& colour,
                   int left, int top, int width, int height)
{
    QLabel* label = AddLabel(frame, text, left, top, width, height);
    label->setFont(font);
    label->setWordWrap(true);
    SetColours(label, colour, Qt::transparent);
    return label;
}

// A name and its role with dots between them, across the width.
QString dottedRow(const QString& name, const QString& role, const QFont& font, int pixels)
{
    const QFontMetrics metrics(font);
    QString dots = QStringLiteral("..");
    // Each test measures the row with one dot more than it has, and the dot is added only if that
    // fits. Say the row with two dots is 100 pixels wide, a dot is 3 and the width is 311: 70 dots
    // are added, for 310 pixels. A name and role too long for the width still come back whole,
    // with two dots.
    while (metrics.horizontalAdvance(name + QLatin1Char(' ') + dots + QStringLiteral(". ") +
                                     role) <= pixels)
        dots += QLatin1Char('.');
    return name + QLatin1Char(' ') + dots + QLatin1Char(' ') + role;
}

} // namespace

void frmCreditsUi::setupUi(frmCredits& form)
{
    auto* client = new QWidget(&form);
    form.setCentralWidget(client);
    client->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));

    for (int i = 1; i <= 4; ++i)
        ActiveXImageList.add(QString::number(i), QStringLiteral(":/dialogs/figure-%1.svg").arg(i));

    picBack = new QWidget(client);
    platform::PlaceInTwips(picBack, 120, 120, 6330, 4500);
    SetColours(picBack, DarkGreen, Qt::white);
    Frame1 = new QWidget(picBack);
    platform::PlaceInTwips(Frame1, 1365, 4500, 4905, 6315);
    SetColours(Frame1, DarkGreen, Qt::white);
    setupCredits();
    // At 15 twips to the pixel, 1365 by 930 is the image list's 91 by 62. The figure reaches to
    // 1440 and Frame1 begins at 1365, so they share a strip of 75 twips, where the figure has to
    // lie on top.
    imgMan = AddPicture(picBack, ActiveXImageList.image(1), 75, 135, 1365, 930,
                        QStringLiteral("A figure lifting a rebate envelope"));
    // The picture stays in place beside the text.
    imgMan->raise();

    Timer1 = new platform::Timer(&form);
    // Timer1_Timer lifts the text 25 twips a tick, so the frame, 6315 high, takes 433 ticks from
    // 4500 until it is wholly above the box. The interval sets the pace of text and figure alike.
    Timer1->setInterval(25);

    form.resize(platform::TwipsToPixels(6585), platform::TwipsToPixels(4755));
}

// Fills Frame1, which must exist by now, at fixed places from the top down. The last text ends at
// 5760; the rest of the 6315 passes as a blank gap before the credits start again.
void frmCreditsUi::setupCredits()
{
    AddPicture(Frame1, QStringLiteral(":/dialogs/credits-title.svg"), 352, 0, 4200, 960,
               QStringLiteral("Pennivox"));

    QLabel* heading =
        creditText(Frame1, QStringLiteral("Development Team"),
                   DesignFont(QStringLiteral("Arial"), 12, true), DarkGreen, 0, 1080, 4905, 360);
    heading->setAlignment(Qt::AlignCenter);
    auto* line = new QFrame(Frame1);
    line->setFrameShape(QFrame::HLine);
    SetColours(line, DarkGreen, Qt::transparent);
    platform::PlaceInTwips(line, 600, 1455, 3705, 30);

    const QFont rowFont = DesignFont(QStringLiteral("Arial"), 9.75);
    int top = 1650;
    for (const Credit& credit : Credits) {
        // Made empty first, because dottedRow needs the placed label's width in pixels. Wrapping
        // goes off so that the row cannot break at a space.
        QLabel* row = creditText(Frame1, QString(), rowFont, DarkGreen, 120, top, 4665, 300);
        row->setWordWrap(false);
        row->setText(dottedRow(QLatin1String(credit.name), QLatin1String(credit.role), rowFont,
                               row->width()));
        top += 330;
    }

    QLabel* thanks = creditText(
        Frame1,
        QStringLiteral("VORN and the Pennivox development team thank you for using Pennivox."),
        DesignFont(QStringLiteral("Arial"), 9), DarkGreen, 120, 3450, 4665, 600);
    thanks->setAlignment(Qt::AlignCenter);

    AddPicture(Frame1, QStringLiteral(":/dialogs/mailbox.svg"), 120, 4320, 480, 480,
               QStringLiteral("A mailbox"));
    creditText(Frame1, QStringLiteral("To every shopper still waiting for a rebate check."),
               rowFont, DarkRed, 720, 4320, 4065, 600);
    creditText(Frame1, QStringLiteral("To our families, for their patience."), rowFont, DarkGreen,
               120, 5160, 4665, 600);
}
