// The splash window's controls as designed.
#include "dialogs/frmSplash_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmSplash.h"
#include "platform/clickablelabel.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>

using namespace dialogcontrols;

// Builds the window from the top down: the framed pictures first, then the lines of text below the
// frame, which are children of the client area and so are placed from its corner.
void frmSplashUi::setupUi(frmSplash& form)
{
    auto* client = new QWidget(&form);
    form.setCentralWidget(client);
    // Set before the children are made; a label with no font of its own, such as lblWarning, takes
    // this one.
    client->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));

    fraMainFrame = new QFrame(client);
    platform::PlaceInTwips(fraMainFrame, 45, 30, 7590, 4800);
    imgSplash = AddPicture(fraMainFrame, QStringLiteral(":/dialogs/splash.svg"), 15, 15, 7575, 4785,
                           QStringLiteral("Pennivox"), true);
    imgASP = AddPicture(fraMainFrame, QStringLiteral(":/dialogs/vorn-logo-small.svg"), 6735, 165,
                        615, 270, QStringLiteral("VORN"));

    // Left empty here and filled in Form_Load. The rectangle still matters, because its right
    // edge, 6060 + 1500 = 7560 twips, is where the version text will end.
    lblVersion = AddLabel(client, QString(), 6060, 5475, 1500, 225);
    lblVersion->setFont(DesignFont(QStringLiteral("Arial"), 9, true));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCopyright = AddLabel(client, QStringLiteral("Copyright (C) VORN. All rights reserved."), 75,
                            4995, 0, 0);
    lblCopyright->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // The label was made with no size, so it is fitted to its text, and only after the bold font
    // is set, as that changes the width.
    lblCopyright->adjustSize();
    lblWarning = AddLabel(client,
                          QStringLiteral("Warning: this program is protected by copyright law, as "
                                         "described in the About box."),
                          75, 5205, 0, 0);
    lblWarning->adjustSize();
    // Holds state and is never meant to be seen: "0" until imgSplash_Click makes it "1".
    lblFlag = AddLabel(client, QStringLiteral("0"), 0, 0, 0, 0);
    lblFlag->hide();

    form.resize(platform::TwipsToPixels(7665), platform::TwipsToPixels(5790));
}
