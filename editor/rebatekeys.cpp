// The record form's key rules: what each kind of box takes, the one-key dates, the week
// converter, the calendar and calculator keys, the keypad letters of the phone box and Esc.
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "editor/fieldrules.h"
#include "editor/frmRebate.h"
#include "platform/currency.h"
#include "platform/dates.h"
#include "platform/inputbox.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/textbox.h"

#include <QVariant>

using fieldrules::KeyRule;
using platform::TextBox;

namespace {

const QString BoxDate = QStringLiteral("MM/dd/yyyy");

rebatefields::Kind kindOf(const TextBox* box)
{
    return rebatefields::KindOf(box->property("DataField").toString());
}

} // namespace

void frmRebate::txtFields_KeyPress(int index, int& keyAscii)
{
    TextBox* box = ui.txtFields[index];
    const int key = keyAscii;
    const KeyRule rule = fieldrules::RuleOf(kindOf(box), key);
    if (rule == KeyRule::Pass)
        return;
    if (rule == KeyRule::PhoneDigit) {
        keyAscii = '0' + modUtilities::PhoneKeyDigit(QString(QChar(key)));
        return;
    }
    // The box's own keys type nothing; what they open is modal, and the key ends with it.
    keyAscii = 0;
    platform::IgnoreFailure([&] {
        switch (rule) {
        case KeyRule::Undo:
            mnuUndo_Click();
            break;
        case KeyRule::DateKey:
            dateKey(box, key);
            break;
        case KeyRule::WeekConverter:
            if (index == 9 && platform::IsDate(ui.txtFields[5]->Text()))
                weekConverter();
            break;
        case KeyRule::Calendar:
            showCalendar(box);
            break;
        case KeyRule::Calculator:
            showCalculator(box);
            break;
        default:
            break;
        }
    });
}

void frmRebate::dateKey(TextBox* box, int keyAscii)
{
    const QString text = box->Text();
    const QDate date =
        modUtilities::DateFromKey(keyAscii, platform::IsDate(text) ? text : QString());
    // A step past the first or the last day a date can be leaves the box as it is.
    if (fieldrules::InDateRange(date))
        box->SetText(date.toString(BoxDate));
}

void frmRebate::weekConverter()
{
    const QString answer = platform::InputBox(
        QStringLiteral("Enter the number of weeks from the Date Sent until the ") +
            QStringLiteral("rebate is due:"),
        QStringLiteral("Week Converter"), QStringLiteral("8"));
    if (answer.isEmpty())
        return;
    const auto days = fieldrules::WeeksToDays(answer);
    const auto sent = platform::ParseDate(ui.txtFields[5]->Text());
    const QDate due = days && sent ? sent->addDays(*days) : QDate();
    if (!fieldrules::InDateRange(due)) {
        platform::MsgBox(QStringLiteral("Please enter a number ") +
                             QStringLiteral("such as 6 or 8."),
                         platform::vbExclamation, QStringLiteral("Invalid Entry"));
        return;
    }
    ui.txtFields[9]->SetText(platform::ShortDate(due));
}

void frmRebate::showCalendar(TextBox* box)
{
    // A text that is no date opens the calendar on today, as an empty box does.
    modMain::gstrCalendarDate = fieldrules::CheckedDateText(box->Text()).value_or(QString());
    modMain::gobjCalendarTarget = box;
    if (platform::Form* calendar = platform::Forms::Get(formnames::frmCalendar))
        calendar->Show(platform::vbModal);
}

void frmRebate::showCalculator(TextBox* box)
{
    // A text that is no amount starts the calculator from 0.
    if (!box->Text().isEmpty())
        modMain::gcurCalcValue =
            platform::Currency::parse(box->Text()).value_or(platform::Currency());
    if (platform::Form* calculator = platform::Forms::Get(formnames::frmCalculator))
        calculator->Show(platform::vbModal);
}
