/*
 * Builds a fixed dialog with one visible text box, two hidden ones and two buttons. The hidden
 * boxes carry data between the form and its caller, who reaches all three through the ZoomBoxTexts
 * accessors. Neither button alters the edited text or its copy, so even after Cancel the edits are
 * still in txtText and the caller must go by txtExitState.
 */
#include "editor/frmZoomBox.h"

#include "core/formnames.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/validation.h"

#include <QPlainTextEdit>
#include <QPushButton>

using platform::TwipsToPixels;

namespace {
QRect twipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
} // namespace

frmZoomBox::frmZoomBox() : Form(formnames::frmZoomBox)
{
    SetBorderStyle(platform::vbFixedDialog);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(5001);
    SetCaption(QStringLiteral("Zoom"));
    auto* central = new QWidget(this);
    setCentralWidget(central);

    txtText = new platform::TextBox(central, true);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setGeometry(twipsRect(120, 120, 5040, 2910));
    // The cast is unchecked: it relies on the true passed above, which makes the editor a
    // QPlainTextEdit.
    static_cast<QPlainTextEdit*>(txtText->editor())
        ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTextDup = new platform::TextBox(central, true);
    txtTextDup->setObjectName(QStringLiteral("txtTextDup"));
    txtTextDup->hide();
    // Nothing in this class clears it, so a second showing starts with the last code.
    txtExitState = new platform::TextBox(central);
    txtExitState->setObjectName(QStringLiteral("txtExitState"));
    txtExitState->hide();

    btnOK = new QPushButton(QStringLiteral("&OK"), central);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(twipsRect(5280, 120, 1215, 375));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), central);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(twipsRect(5280, 600, 1215, 375));
    platform::Validation::SetCausesValidation(btnCancel, false);
    connect(btnOK, &QPushButton::clicked, this, &frmZoomBox::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmZoomBox::btnCancel_Click);
    // No default button: Enter starts a new line.
    SetCancelButton(btnCancel);

    // The right and bottom margins are both 165 twips: 5280 + 1215 + 165 = 6660 and 120 + 2910 +
    // 165 = 3195.
    resize(TwipsToPixels(6660), TwipsToPixels(3195));
}

void frmZoomBox::btnOK_Click()
{
    // Set before hiding, since hiding ends the modal showing and the caller may read it at once.
    txtExitState->SetText(QStringLiteral("1"));
    Hide();
}

void frmZoomBox::btnCancel_Click()
{
    txtExitState->SetText(QStringLiteral("2"));
    Hide();
}
