// The dialer's controls as designed.
#include "editor/frmAutoDial_ui.h"

#include "editor/frmAutoDial.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

using platform::PlaceInTwips;
using platform::TwipsToPixels;

void frmAutoDialUi::setupUi(frmAutoDial& form)
{
    // Each control is a child of central, which belongs to the form, so Qt deletes them all with
    // the window and the pointers kept here own nothing.
    auto* central = new QWidget(&form);
    form.setCentralWidget(central);

    imgPhone = new QLabel(central);
    // The drawing is rendered at the label's own size, 480 twips or a third of an inch, so it
    // needs no scaling.
    imgPhone->setPixmap(QIcon(QStringLiteral(":/editor/telephone.svg"))
                            .pixmap(TwipsToPixels(480), TwipsToPixels(480)));
    imgPhone->setAccessibleName(QStringLiteral("Telephone"));
    PlaceInTwips(imgPhone, 360, 315, 480, 480);

    Label1 = new QLabel(QStringLiteral("Phone Number:"), central);
    PlaceInTwips(Label1, 1185, 270, 1935, 255);
    // Qt's default tab order follows creation: the number first, then Dial, then Cancel. Moving
    // these blocks changes it.
    txtNumber = new platform::TextBox(central);
    PlaceInTwips(txtNumber, 1155, 480, 1995, 285);
    txtNumber->SetBuddyLabel(Label1);

    lblName = new QLabel(QStringLiteral("Name:"), central);
    PlaceInTwips(lblName, 1185, 870, 810, 255);
    // The name and its label stay hidden until SetNumberAndName brings a name that is not empty.
    lblName->hide();
    txtName = new QLabel(central);
    PlaceInTwips(txtName, 1170, 1125, 2760, 300);
    txtName->hide();

    cmdDial = new QPushButton(QStringLiteral("&Dial..."), central);
    PlaceInTwips(cmdDial, 585, 1590, 1215, 375);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), central);
    PlaceInTwips(cmdCancel, 2160, 1590, 1215, 375);

    form.resize(TwipsToPixels(3990), TwipsToPixels(2175));
}
