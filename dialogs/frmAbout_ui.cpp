// The About box's controls as designed.
#include "dialogs/frmAbout_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmAbout.h"
#include "platform/clickablelabel.h"
#include "platform/twips.h"

#include <QCursor>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

using namespace dialogcontrols;

// Builds the window's contents on one client widget, each place given in twips as left, top, width
// and height. At 15 twips to the pixel the window's 6165 by 4650 comes to 411 by 310 pixels. Call
// it once: a second call would build a second set and point the members at that.
void frmAboutUi::setupUi(frmAbout& form)
{
    auto* client = new QWidget(&form);
    form.setCentralWidget(client);
    client->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    const QFont arial = DesignFont(QStringLiteral("Arial"), 8.25);

    imgAbout = AddPicture(client, QStringLiteral(":/dialogs/about.svg"), 105, 90, 1185, 3210,
                          QStringLiteral("Pennivox credits"), true);
    imgAbout->setToolTip(QStringLiteral("Credits"));
    lblCompanyProduct = AddLabel(client, QString(), 1485, 540, 0, 0);
    lblCompanyProduct->setFont(DesignFont(QStringLiteral("Arial"), 8.25, true));
    // In this font the line needs more than its width: it wraps into the room above the notice.
    lblDescription = AddLabel(
        client, QStringLiteral("Keeps track of your mail-in rebates, from purchase to payment."),
        1470, 795, 4575, 390);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCopyright = AddLabel(client, QStringLiteral("Copyright (C) VORN. All rights reserved."),
                            1485, 1185, 0, 0);
    lblCopyright->setFont(arial);
    // The label is made with width and height 0, and adjustSize measures the text in the font set
    // at that moment, so it must follow setFont.
    lblCopyright->adjustSize();
    lblCompany = AddLabel(client, QStringLiteral("VORN"), 1485, 1395, 0, 0);
    lblCompany->setFont(arial);
    lblCompany->adjustSize();
    lblBrought = AddLabel(client, QStringLiteral("Brought to you by"), 1440, 2340, 1845, 225);
    FitWidth(lblBrought);

    lblSVT = new platform::ClickableLabel(client);
    lblSVT->setText(QStringLiteral("Savorant"));
    platform::PlaceInTwips(lblSVT, 1440, 2565, 2985, 255);
    // A copy of the label's own font, so that family and size stay and only the underline is
    // added.
    QFont link = lblSVT->font();
    link.setUnderline(true);
    lblSVT->setFont(link);
    SetColours(lblSVT, Qt::blue, Qt::transparent);
    // Pixel (10, 2) of the pointer picture is the point that clicks; a picture with its tip
    // elsewhere needs other numbers here.
    lblSVT->setCursor(
        QCursor(QIcon(QStringLiteral(":/dialogs/pointer-link.svg")).pixmap(32, 32), 10, 2));

    // The top of -15 puts the logo's first pixel row above the client's edge, where it is cut off;
    // its bottom, at 780, stays clear of the description at 795.
    imgASP = AddPicture(client, QStringLiteral(":/dialogs/vorn-logo.svg"), 4215, -15, 1905, 795,
                        QStringLiteral("VORN"));

    // The ampersand makes the next letter the Alt shortcut. S, L, E, V and O are all different; a
    // new button needs a letter of its own.
    cmdSysInfo = AddButton(client, QStringLiteral("&System Info..."), 4530, 1155, 1500, 435);
    cmdLicense = AddButton(client, QStringLiteral("&License..."), 4530, 1725, 1500, 435);
    cmdEmailVORN = AddButton(client, QStringLiteral("&Email VORN..."), 4530, 2280, 1500, 435);
    cmdVORNWebPage = AddButton(client, QStringLiteral("&VORN Web Page..."), 4530, 2850, 1500, 435);

    // The etched line of two: a dark one at 3435 and a light one under it.
    linSeparator = new QFrame(client);
    linSeparator->setFrameShape(QFrame::HLine);
    linSeparator->setFrameShadow(QFrame::Sunken);
    platform::PlaceInTwips(linSeparator, 105, 3435, 5895, 30);

    // Ends at 4440 on the right, short of the OK button at 4530, and at 4590 below, inside the
    // window's 4650.
    lblWarning = AddLabel(client,
                          QStringLiteral("Warning: Pennivox is protected by copyright law. You may "
                                         "copy or pass on this program, or any part of it, only as "
                                         "its licence agreement allows."),
                          105, 3570, 4335, 1020);
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOK = AddButton(client, QStringLiteral("&OK"), 4530, 3600, 1500, 435);
    lblVersion = AddLabel(client, QString(), 4545, 4395, 1470, 225);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    form.resize(platform::TwipsToPixels(6165), platform::TwipsToPixels(4650));
}
