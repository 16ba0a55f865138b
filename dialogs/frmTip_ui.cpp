// The tip window's controls as designed.
#include "dialogs/frmTip_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmTip.h"
#include "platform/clickablelabel.h"
#include "platform/timer.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace dialogcontrols;

// The controls are all children of one client widget, so their positions share its corner and the
// order in which they are made decides which lies on top.
void frmTipUi::setupUi(frmTip& form)
{
    auto* client = new QWidget(&form);
    form.setCentralWidget(client);
    const QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
    client->setFont(font);

    // The pictures are added in frame order under the keys "1" to "4", so that the frame number
    // from the form's timer step finds its picture.
    for (int i = 1; i <= 4; ++i)
        ActiveXImageList.add(QString::number(i), QStringLiteral(":/dialogs/figure-%1.svg").arg(i));

    // The white panel behind the picture and the texts.
    Label2 = AddLabel(client, QString(), 120, 120, 3810, 2775);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAccessibleName(QStringLiteral("Tip"));
    SetColours(Label2, Qt::black, Qt::white);
    imgMan = AddPicture(client, ActiveXImageList.image(1), 285, 225, 1365, 930,
                        QStringLiteral("A figure lifting a rebate envelope"));
    Label1 = AddLabel(client, QStringLiteral("Did you know..."), 1815, 405, 1590, 255);
    Label1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Fitted only after the bold font is set, since that decides the width.
    FitWidth(Label1);
    SetColours(Label1, Qt::black, Qt::white);
    lblTipText = AddLabel(client, QString(), 300, 1245, 3480, 1500);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The clear background lets the panel's white show through behind the tip.
    SetColours(lblTipText, Qt::black, Qt::transparent);

    cmdOK = AddButton(client, QStringLiteral("&OK"), 4080, 120, 1215, 375);
    cmdNextTip = AddButton(client, QStringLiteral("&Next Tip"), 4080, 600, 1215, 375);
    cmdPrevTip = AddButton(client, QStringLiteral("&Previous Tip"), 4080, 1110, 1215, 375);
    cmdHelp = AddButton(client, QStringLiteral("&Help"), 4080, 1635, 1215, 375);
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), client);
    platform::PlaceInTwips(chkLoadTipsAtStartup, 120, 2940, 2055, 315);

    Timer1 = new platform::Timer(&form);
    // At 0 the figure stands still on frame 1 until a tip is shown.
    Timer1->setInterval(0);

    form.resize(platform::TwipsToPixels(5415), platform::TwipsToPixels(3285));
}
