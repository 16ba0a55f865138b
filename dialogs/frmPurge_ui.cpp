// The deleted-record manager's controls as designed.
#include "dialogs/frmPurge_ui.h"

#include "dialogs/dialogcontrols.h"
#include "dialogs/frmPurge.h"
#include "platform/clickablelabel.h"
#include "platform/listview.h"
#include "platform/statusbar.h"
#include "platform/twips.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

using platform::PlaceInTwips;

// Everything except the status bar and the menu is a child of picBack, so its positions count from
// that panel's corner and not from the window's. No signal is connected here: the form has to wire
// the buttons, list and menu actions once this has run, since the pointers are null before.
void frmPurgeUi::setupUi(frmPurge& form)
{
    // The key keeps its capitals in the list, and only the file name is lower-cased: "Followup"
    // loads ":/dialogs/status-followup.svg". Code that looks a picture up needs the key as spelt
    // here.
    for (const char* key : {"Unsent", "Pending", "Paid", "Followup", "Rejected", "Overdue"})
        xImageList.add(
            QLatin1String(key),
            QStringLiteral(":/dialogs/status-%1.svg").arg(QString::fromLatin1(key).toLower()));

    auto* central = new QWidget(&form);
    form.setCentralWidget(central);
    picBack = new QWidget(central);
    picBack->setObjectName(QStringLiteral("picBack"));
    // The panel starts a little above and left of the central widget, which shifts its children
    // too: lblDesc, at 990 in the panel, stands at 975 in the window's client area.
    PlaceInTwips(picBack, -15, -30, 7095, 5025);

    imgRecordMgr =
        dialogcontrols::AddPicture(picBack, QStringLiteral(":/dialogs/purge.svg"), 405, 315, 480,
                                   480, QStringLiteral("Deleted Record Manager"));
    imgRecordMgr->setObjectName(QStringLiteral("imgRecordMgr"));

    lblDesc = new QLabel(picBack);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    PlaceInTwips(lblDesc, 990, 300, 5760, 780);
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesc->setText(QStringLiteral(
        "Listed below are all of the records that you have deleted. To recover or purge "
        "individual records, select each record by clicking on it, then click 'Recover' or "
        "'Purge'. Warning: Once a record is purged,  it cannot be recovered."));

    lvwRecords = new platform::ListView(picBack);
    lvwRecords->setObjectName(QStringLiteral("lvwRecords"));
    lvwRecords->Move(180, 1215, 6810, 3255);
    lvwRecords->SetView(platform::lvwReport);
    lvwRecords->SetMultiSelect(true);
    // The list is given the address of this struct's own xImageList, so the struct must stay where
    // it is for as long as the list draws its pictures.
    lvwRecords->SetSmallIcons(&xImageList);
    lvwRecords->ColumnHeaders().Add(QStringLiteral("Rebate Name"), 1440);
    lvwRecords->ColumnHeaders().Add(QStringLiteral("Product Name"), 2500);
    lvwRecords->ColumnHeaders().Add(QStringLiteral("Date Sent"), 700);
    // The zero width keeps the column out of sight while a row can still carry its RebateID there.
    lvwRecords->ColumnHeaders().Add(QStringLiteral("RebateID"), 0);
    lvwRecords->SetAccessibleName(QStringLiteral("Deleted records"));

    // The buttons share a top edge and a size, so only the left edge is passed. The steps leave
    // 120 twips between them: 1050 + 1620 + 120 = 2790, and 2790 + 1620 + 120 = 4530.
    const auto button = [this](const char* name, const QString& caption, int left) {
        QPushButton* b = dialogcontrols::AddButton(picBack, caption, left, 4590, 1620, 375);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdRecover = button("cmdRecover", QStringLiteral("&Recover"), 1050);
    cmdPurge = button("cmdPurge", QStringLiteral("&Purge"), 2790);
    cmdClose = button("cmdClose", QStringLiteral("&Close"), 4530);

    sbStatus = new platform::StatusBar(&form);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setFixedHeight(platform::TwipsToPixels(330));
    sbStatus->AddPanel(platform::sbrText, 1440, true);
    sbStatus->setAccessibleName(QStringLiteral("Status"));
    form.setStatusBar(sbStatus);

    // The form owns the menu, but it is put in no menu bar, so it shows only when code pops it up.
    mnuRecords = new QMenu(QStringLiteral("Records"), &form);
    mnuSelectAll = mnuRecords->addAction(QStringLiteral("&Select All"));
    mnuInvertSelection = mnuRecords->addAction(QStringLiteral("&Invert Selection"));
}
