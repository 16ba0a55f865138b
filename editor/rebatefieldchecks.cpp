// The check of a box as it is left: dates and amounts rewritten in one form or refused, and the
// due date proposed from the date sent.
#include "editor/fieldrules.h"
#include "editor/frmRebate.h"
#include "platform/msgbox.h"
#include "platform/textbox.h"

#include <QVariant>

namespace {

// A rewrite to the same text is no change of the box.
void rewrite(platform::TextBox* box, const QString& text)
{
    if (box->Text() != text)
        box->SetText(text);
}

} // namespace

void frmRebate::txtFields_Validate(int index, bool& cancel)
{
    platform::TextBox* box = ui.txtFields[index];
    const QString text = box->Text();
    switch (rebatefields::KindOf(box->property("DataField").toString())) {
    case rebatefields::Kind::Date:
        if (!text.isEmpty()) {
            if (const auto checked = fieldrules::CheckedDateText(text)) {
                rewrite(box, *checked);
            } else {
                platform::MsgBox(QStringLiteral("Please enter a valid date."), platform::vbOKOnly,
                                 QStringLiteral("Invalid Date"));
                cancel = true;
            }
        }
        // Whatever became of the text: a valid date sent proposes an empty due date.
        if (index == 5 && ui.txtFields[9]->Text().isEmpty())
            if (const auto due = fieldrules::ProposedDateDue(ui.txtFields[5]->Text()))
                ui.txtFields[9]->SetText(*due);
        break;
    case rebatefields::Kind::Money:
        if (text.isEmpty())
            break;
        if (const auto checked = fieldrules::CheckedMoneyText(text)) {
            rewrite(box, *checked);
        } else {
            platform::MsgBox(QStringLiteral("Please enter a valid currency amount."),
                             platform::vbOKOnly, QStringLiteral("Invalid Amount"));
            cancel = true;
        }
        break;
    case rebatefields::Kind::Phone:
        // Nothing depends on the phone number's form: it is saved as typed.
    case rebatefields::Kind::Other:
        break;
    }
}
