// The calculator's controls as designed.
#include "editor/frmCalculator_ui.h"

#include "editor/frmCalculator.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPushButton>

using platform::PlaceInTwips;

namespace {

// Height of every key, and width of each but the zero, in twips.
constexpr int Key = 480;

// Makes one key of the pad. The caption is more than a label: the form passes the button's text to
// Press on a click, so changing it changes what the key does.
QPushButton* key(QWidget* parent, const QString& caption, const QFont& font, int left, int top,
                 int width = Key)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(font);
    PlaceInTwips(button, left, top, width, Key);
    return button;
}

} // namespace

void frmCalculatorUi::setupUi(frmCalculator& form)
{
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);

    // A starting text only; Form_Load replaces it with the engine's readout.
    Readout = new QLabel(QStringLiteral("0."), central);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label does not paint its background by default; without this the black set below would not
    // show and the green digits would stand on the window's colour.
    Readout->setAutoFillBackground(true);
    QPalette palette = Readout->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    Readout->setPalette(palette);
    QFont readoutFont(QStringLiteral("Arial"), 12);
    readoutFont.setBold(true);
    Readout->setFont(readoutFont);
    PlaceInTwips(Readout, 120, 105, 3000, 375);

    // The keys by rows, tops 600 to 2400 and lefts 120 to 2640.
    QFont keys = form.font();
    keys.setBold(true);
    // Columns lie 600 apart, a key and a gap of 120, except before the fourth, where a gap of 240
    // sets the operators apart from the digits.
    constexpr int Column[] = {120, 720, 1320, 2040, 2640};
    constexpr int Row[] = {600, 1200, 1800, 2400};
    // Digits run upward as on a keypad, three to a row: 7 gets column 0 and row 2 - 6 / 3 = 0, the
    // top one; 1 gets column 0 and row 2; 5 lands in the middle.
    for (int d = 1; d <= 9; ++d)
        Number[d] =
            key(central, QString::number(d), keys, Column[(d - 1) % 3], Row[2 - (d - 1) / 3]);
    // The zero spans two columns: two keys of 480 and the gap of 120 make 1080.
    Number[0] = key(central, QStringLiteral("0"), keys, Column[0], Row[3], 1080);
    Decimal = key(central, QStringLiteral("."), keys, Column[2], 2385);
    Cancel = key(central, QStringLiteral("C"), keys, Column[3], Row[0]);
    CancelEntry = key(central, QStringLiteral("CE"), keys, Column[4], Row[0]);
    // The index is only a place in the array. The form connects all five operators alike and tells
    // them apart by caption, so the order here need not follow the layout.
    Operator[1] = key(central, QStringLiteral("+"), keys, Column[3], Row[1]);
    Operator[3] = key(central, QStringLiteral("-"), keys, Column[4], Row[1]);
    Operator[2] = key(central, QStringLiteral("X"), keys, Column[3], Row[2]);
    Operator[0] = key(central, QStringLiteral("/"), keys, Column[4], Row[2]);
    Operator[4] = key(central, QStringLiteral("="), keys, Column[3], Row[3]);
    Percent = key(central, QStringLiteral("%"), keys, Column[4], Row[3]);

    // These two are not keys: the form gives each its own handler, and their captions never reach
    // the engine.
    cmdOK = new QPushButton(QStringLiteral("&OK"), central);
    PlaceInTwips(cmdOK, 330, 3000, 1200, 405);
    cmdCancel = new QPushButton(QStringLiteral("Close"), central);
    PlaceInTwips(cmdCancel, 1725, 3000, 1200, 405);

    // The width leaves the readout, 3000 wide from 120, the same margin of 120 on the right; the
    // last key column also ends at 3120.
    form.resize(platform::TwipsToPixels(3240), platform::TwipsToPixels(3480));
}
