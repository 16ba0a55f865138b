// The find dialog's controls as designed.
#include "dialogs/frmFind_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmFind.h"
#include "platform/clickablelabel.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPushButton>

using namespace dialogcontrols;

// Only makes and places the controls. The form's constructor connects them and names the default
// and cancel buttons afterwards, so this must run first. Qt's tab order follows the order of
// creation: text, Find, Cancel.
void frmFindUi::setupUi(frmFind& form)
{
    auto* client = new QWidget(&form);
    form.setCentralWidget(client);
    client->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));

    Image1 = AddPicture(client, QStringLiteral(":/dialogs/find.svg"), 225, 135, 480, 480,
                        QStringLiteral("Find"));
    Label1 = AddLabel(client, QStringLiteral("Fi&nd What:"), 855, 195, 840, 285);
    FitWidth(Label1);
    Text1 = new platform::TextBox(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->editor()->setObjectName(QStringLiteral("Text1"));
    platform::PlaceInTwips(Text1, 825, 450, 2550, 300);
    Text1->setToolTip(QStringLiteral("Text to Find"));
    // In Qt a label's ampersand letter works as a shortcut only through a buddy: with it Alt+N
    // goes to the text box. Find uses F, so the two do not clash.
    Text1->SetBuddyLabel(Label1);

    cmdFind = AddButton(client, QStringLiteral("&Find"), 3720, 120, 1092, 372);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setToolTip(QStringLiteral("Start Search"));
    cmdcancel = AddButton(client, QStringLiteral("Cancel"), 3720, 600, 1092, 372);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));

    form.resize(platform::TwipsToPixels(4950), platform::TwipsToPixels(1395));
}
