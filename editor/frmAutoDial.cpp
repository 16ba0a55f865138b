/*
 * Runs the dialer window: the caller fills in a number and perhaps a name, and Dial hands them to
 * the telephony layer. The constructor builds the controls first and connects their signals
 * afterwards. Changes to the number drive the state of the Dial button, and a click on it takes
 * the status line from dialing, through an error if there is one, back to ready.
 */
#include "editor/frmAutoDial.h"

#include "core/formnames.h"
#include "editor/editorresources.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/telephony.h"
#include "platform/textbox.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Without leading and trailing spaces; other white space stays, as the dialer reads it.
QString trimSpaces(const QString& text)
{
    // The two ends close in on each other and stop when they meet, so a text of nothing but spaces
    // gives an empty one.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// Gives the user's wording for a refused request; a code without a case of its own falls to
// "Unknown error."
QString resultText(int result)
{
    switch (result) {
    case platform::Telephony::NoRequestRecipient:
        return QStringLiteral(
            "No telephone dialing application is running and none could be started.");
    case platform::Telephony::RequestQueueFull:
        return QStringLiteral("The queue of pending telephone dialing requests is full.");
    case platform::Telephony::InvalidDestAddress:
        return QStringLiteral("The phone number is invalid.");
    default:
        return QStringLiteral("Unknown error.");
    }
}

} // namespace

frmAutoDial::frmAutoDial() : Form(formnames::frmAutoDial)
{
    // Must come before setupUi, which loads the telephone picture from these resources.
    InitEditorResources();
    SetBorderStyle(platform::vbFixedDialog);
    SetCaption(QStringLiteral("AutoDial"));
    ui.setupUi(*this);
    SetDefaultButton(ui.cmdDial);
    SetCancelButton(ui.cmdCancel);

    // Dial starts enabled and follows the number from its first change on.
    connect(ui.txtNumber, &platform::TextBox::Change, this, &frmAutoDial::UpdateDialButton);
    connect(ui.cmdDial, &QPushButton::clicked, this, &frmAutoDial::cmdDial_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmAutoDial::cmdCancel_Click);
}

void frmAutoDial::SetNumberAndName(const QString& number, const QString& name)
{
    ui.txtNumber->SetText(number);
    ui.txtName->setText(name);
    // The label and the name show or hide together, so a second call without a name also hides
    // what an earlier one showed.
    ui.txtName->setVisible(!name.isEmpty());
    ui.lblName->setVisible(!name.isEmpty());
}

void frmAutoDial::UpdateDialButton()
{
    // Uses the same trimming as the dial request, so a number of spaces alone can't be sent by a
    // click.
    ui.cmdDial->setEnabled(!trimSpaces(ui.txtNumber->Text()).isEmpty());
}

void frmAutoDial::cmdDial_Click()
{
    platform::StatusLine::Set(QStringLiteral("Dialing number..."));
    const QString number = ui.txtNumber->Text();
    const QString name = ui.txtName->text();
    // Without a name the called party is the number as it stands in the box, spaces and all.
    const QString calledParty = name.isEmpty() ? number : name;
    // The number goes out trimmed, the window's caption names the calling application, and the
    // last argument, a comment, is left empty.
    const int result =
        platform::Telephony::RequestMakeCall(trimSpaces(number), Caption(), calledParty, QString());
    // A failure is only reported: once the message box is closed, control goes on to "Ready..." as
    // after a success, and the window stays open for another try.
    if (result != platform::Telephony::RequestAccepted) {
        platform::StatusLine::Set(QStringLiteral("Dialing error..."));
        platform::MsgBox(QStringLiteral("Error dialing number : ") + resultText(result),
                         platform::vbExclamation, QStringLiteral("Dialing Error"));
    }
    platform::StatusLine::Set(QStringLiteral("Ready..."));
    activateWindow();
}

void frmAutoDial::cmdCancel_Click()
{
    Unload();
}
