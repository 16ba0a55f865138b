// The buttons beside the boxes: editing a link without opening it, and dialling the phone
// number.
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modUtilities.h"
#include "editor/frmRebate.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/textbox.h"

#include <QPushButton>

void frmRebate::connectButtons()
{
    connectQuietly(ui.cmdEditEmail, &QPushButton::clicked, &frmRebate::cmdEditEmail_Click);
    connectQuietly(ui.cmdEditWeb, &QPushButton::clicked, &frmRebate::cmdEditWeb_Click);
    connectQuietly(ui.cmdDial, &QPushButton::clicked, &frmRebate::cmdDial_Click);
}

// A click into a link box would open the link; the focus from code does not.
void frmRebate::cmdEditEmail_Click()
{
    ui.txtFields[7]->SetFocus();
    modUtilities::SelectOnFocus(ui.txtFields[7]);
}

void frmRebate::cmdEditWeb_Click()
{
    ui.txtFields[22]->SetFocus();
    modUtilities::SelectOnFocus(ui.txtFields[22]);
}

void frmRebate::cmdDial_Click()
{
    platform::TextBox* phone = ui.txtFields[13];
    if (modUtilities::DigitsOnly(phone->Text()).isEmpty()) {
        platform::MsgBox(QStringLiteral("Please enter a valid number before attempting to dial."),
                         platform::vbInformation, QStringLiteral("Invalid Telephone Number"));
        phone->SetFocus();
        return;
    }
    auto* dialer = platform::Forms::GetAs<DialerEntry>(formnames::frmAutoDial);
    if (!dialer)
        return;
    // The number as typed: the dialer reads brackets, dashes and the like itself.
    dialer->SetNumberAndName(phone->Text(), ui.txtFields[20]->Text());
    if (platform::Form* form = platform::Forms::Find(formnames::frmAutoDial))
        form->Show(platform::vbModal);
}
