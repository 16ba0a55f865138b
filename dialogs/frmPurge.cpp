#include "dialogs/frmPurge.h"

#include "core/cLogErr.h"
#include "core/deletedrebates.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "core/rebatestatus.h"
#include "dialogs/dialogsresources.h"
#include "platform/clock.h"
#include "platform/dao/recordset.h"
#include "platform/dates.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/statusbar.h"
#include "platform/toolbar.h"
#include "platform/twips.h"

#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

using platform::IgnoreFailure;
using platform::ListItem;
using platform::Variant;

namespace {

const QString DeletedRows = QStringLiteral("SELECT * FROM Rebates WHERE Deleted = 1");

QString text(const Variant& value)
{
    return modUtilities::Nz(value).toString();
}

} // namespace

frmPurge::frmPurge() : Form(formnames::frmPurge)
{
    InitDialogsResources();
    SetCaption(QStringLiteral("Deleted Record Manager"));
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/purge.svg")));
    setFont(platform::FormFont());
    SetMinButton(false);
    SetBorderStyle(platform::vbSizable);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(7601);
    ui.setupUi(*this);
    resize(platform::TwipsToPixels(frmPurgeUi::DesignWidth),
           platform::TwipsToPixels(frmPurgeUi::DesignHeight));
    SetMinimumOuterSize(8000, 5000);

    connect(ui.cmdPurge, &QPushButton::clicked, this, &frmPurge::cmdPurge_Click);
    connect(ui.cmdRecover, &QPushButton::clicked, this, &frmPurge::cmdRecover_Click);
    connect(ui.cmdClose, &QPushButton::clicked, this, &frmPurge::cmdClose_Click);
    connect(ui.mnuSelectAll, &QAction::triggered, this, &frmPurge::mnuSelectAll_Click);
    connect(ui.mnuInvertSelection, &QAction::triggered, this, &frmPurge::mnuInvertSelection_Click);
    connect(ui.lvwRecords, &platform::ListView::ColumnClick, this,
            &frmPurge::lvwRecords_ColumnClick);
    connect(ui.lvwRecords, &platform::ListView::MouseUp, this,
            [this](int button, int, int, int) { lvwRecords_MouseUp(button); });
}

void frmPurge::Form_Load()
{
    IgnoreFailure([this] { AddDeletedRecords(); });
}

void frmPurge::setStatus(const QString& text)
{
    ui.sbStatus->Panels(1).SetText(text);
}

void frmPurge::AddDeletedRecords()
{
    platform::SetMousePointer(platform::MousePointer::Hourglass);
    setStatus(QStringLiteral("Loading records..."));
    const auto cleanUp = qScopeGuard([this] {
        IgnoreFailure([this] { UpdatePurgeButtons(); });
        IgnoreFailure([this] { setStatus(QStringLiteral("Ready...")); });
        platform::SetMousePointer(platform::MousePointer::Default);
    });
    try {
        platform::ListView& list = *ui.lvwRecords;
        list.ListItems().Clear();
        // One batch: the list sorts and shows once, also after a failure half way, keeping the
        // items added before it.
        list.BeginUpdate();
        const auto endBatch = qScopeGuard([&list] { list.EndUpdate(); });
        const auto rs = platform::dao::OpenRecordset(*modMain::gdbMain, DeletedRows, {},
                                                     platform::dao::dbOpenSnapshot);
        const rebatestatus::Columns status(*rs);
        const int name = rs->FieldIndex(QStringLiteral("RebateName"));
        const int product = rs->FieldIndex(QStringLiteral("ProductName"));
        const int sent = rs->FieldIndex(QStringLiteral("DateSent"));
        const int key = rs->FieldIndex(QStringLiteral("RebateID"));
        const QDate today = platform::Clock::today();
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString icon = GetDeletedRebateStatus(*rs, status, today);
            ListItem* item = list.ListItems().Add({}, text(rs->Fields(name)), {}, icon);
            item->SetSubItems(1, text(rs->Fields(product)));
            item->SetSubItems(2, platform::ShortDateText(text(rs->Fields(sent))));
            item->SetSubItems(3, text(rs->Fields(key)));
        }
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("AddDeletedRecords()"));
    }
}

QString frmPurge::GetDeletedRebateStatus(const platform::dao::Recordset& rs,
                                         const rebatestatus::Columns& columns,
                                         const QDate& today) const
{
    return rebatestatus::UndeletedStatus(rs, columns, today);
}

void frmPurge::UpdatePurgeButtons()
{
    const platform::ListView& list = *ui.lvwRecords;
    if (list.ListItems().Count() == 0) {
        ui.cmdPurge->setEnabled(false);
        ui.cmdRecover->setEnabled(false);
    } else if (list.SelectedCount() > 0) {
        ui.cmdPurge->setEnabled(true);
        ui.cmdRecover->setEnabled(true);
    }
}

void frmPurge::cmdPurge_Click()
{
    changeSelectedRows(Change::Purge);
}

void frmPurge::cmdRecover_Click()
{
    changeSelectedRows(Change::Recover);
}

void frmPurge::changeSelectedRows(Change change)
{
    const bool purge = change == Change::Purge;
    int answer = platform::vbNo;
    IgnoreFailure([&] {
        answer = purge ? platform::MsgBox(
                             QStringLiteral("Are you sure you want to purge the selected "
                                            "record(s)? Once a record is purged, it cannot be "
                                            "recovered. Permanently delete the record(s)?"),
                             platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                             QStringLiteral("Preparing to Permanently Delete Records"))
                       : platform::MsgBox(
                             QStringLiteral("Are you sure you want to recover the selected "
                                            "record(s)?"),
                             platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                             QStringLiteral("Preparing to Recover Deleted Records"));
    });
    if (answer != platform::vbYes)
        return;

    platform::SetMousePointer(platform::MousePointer::Hourglass);
    IgnoreFailure([&] {
        setStatus(purge ? QStringLiteral("Purging records...")
                        : QStringLiteral("Recovering records..."));
    });
    bool none = false;
    IgnoreFailure([&] {
        none = platform::dao::OpenRecordset(*modMain::gdbMain, DeletedRows, {},
                                            platform::dao::dbOpenSnapshot)
                   ->Eof();
    });
    if (none)
        IgnoreFailure([] {
            platform::MsgBox(QStringLiteral("No deleted records were found in the database. "
                                            "Pennivox will now refresh the display."),
                             platform::vbInformation, QStringLiteral("No Deleted Records Found"));
        });
    else
        IgnoreFailure([&] { changeRows(change); });
    IgnoreFailure([this] { AddDeletedRecords(); });

    IgnoreFailure([] {
        if (auto* lists = platform::Forms::FindAs<SwitchboardLists>(formnames::frmSwitchboard))
            lists->AddAllListItems();
    });
    IgnoreFailure([this] { setStatus(QStringLiteral("Ready...")); });
    platform::SetMousePointer(platform::MousePointer::Default);
}

void frmPurge::changeRows(Change change)
{
    // Only the items whose Selected is set: the current item of a list need not be selected.
    QStringList keys;
    for (const ListItem* item : ui.lvwRecords->SelectedItems())
        keys << item->SubItems(3);
    if (change == Change::Purge)
        deletedrebates::Purge(*modMain::gdbMain, keys);
    else
        deletedrebates::Recover(*modMain::gdbMain, keys);
}

void frmPurge::cmdClose_Click()
{
    IgnoreFailure([this] { Unload(); });
}

void frmPurge::lvwRecords_ColumnClick(platform::ColumnHeader* column)
{
    IgnoreFailure([&] { modUtilities::SortListView(ui.lvwRecords, column); });
}

void frmPurge::lvwRecords_MouseUp(int button)
{
    if (button != platform::vbRightButton)
        return;
    IgnoreFailure([this] {
        const bool several = ui.lvwRecords->ListItems().Count() >= 2;
        ui.mnuSelectAll->setEnabled(several);
        ui.mnuInvertSelection->setEnabled(several);
        ui.mnuRecords->popup(QCursor::pos());
    });
}

void frmPurge::mnuSelectAll_Click()
{
    IgnoreFailure([this] { modUtilities::SelectAllItems(ui.lvwRecords); });
}

void frmPurge::mnuInvertSelection_Click()
{
    IgnoreFailure([this] { modUtilities::InvertSelection(ui.lvwRecords); });
}

void frmPurge::Form_Resize()
{
    using platform::PixelsToTwips;
    using platform::PlaceInTwips;
    // Each step works on the sizes the steps before it left; one that fails is passed over.
    // The smallest size (8000 by 5000 twips) is the window's own minimum. The container is not
    // drawn while its controls move; hiding it would take the focus from the list.
    ui.picBack->setUpdatesEnabled(false);
    const auto drawAgain = qScopeGuard([this] { ui.picBack->setUpdatesEnabled(true); });
    const auto twips = [](const QWidget* w) {
        return QRect(PixelsToTwips(w->x()), PixelsToTwips(w->y()), PixelsToTwips(w->width()),
                     PixelsToTwips(w->height()));
    };
    platform::ListView& list = *ui.lvwRecords;
    const int innerWidth = ScaleWidth();
    const int innerHeight = ScaleHeight();
    IgnoreFailure([&] {
        const QRect back = twips(ui.picBack);
        PlaceInTwips(ui.picBack, back.x(), back.y(), innerWidth, back.height());
    });
    IgnoreFailure([&] {
        list.Move(twips(&list).x(), twips(&list).y(), innerWidth - 2 * twips(&list).x(),
                  list.Height());
    });
    IgnoreFailure([&] {
        const QRect desc = twips(ui.lblDesc);
        PlaceInTwips(ui.lblDesc, desc.x(), desc.y(),
                     innerWidth - (desc.x() + twips(ui.imgRecordMgr).width()), desc.height());
    });
    const int buttonHeight = twips(ui.cmdRecover).height();
    IgnoreFailure([&] {
        const int statusHeight = PixelsToTwips(ui.sbStatus->height());
        list.Move(twips(&list).x(), twips(&list).y(), list.Width(),
                  innerHeight - (statusHeight + twips(&list).y() + buttonHeight * 3 / 2));
    });
    IgnoreFailure([&] { modUtilities::SizeListColumns(&list); });
    const int buttonTop = twips(&list).y() + list.Height() + buttonHeight * 3 / 10;
    IgnoreFailure([&] {
        const int width = twips(ui.cmdPurge).width();
        const int purgeLeft = innerWidth / 2 - width / 2;
        const int margin = twips(&list).x();
        PlaceInTwips(ui.cmdPurge, purgeLeft, buttonTop, width, buttonHeight);
        PlaceInTwips(ui.cmdRecover, purgeLeft - (margin + width), buttonTop, width, buttonHeight);
        PlaceInTwips(ui.cmdClose, purgeLeft + width + margin, buttonTop, width, buttonHeight);
    });
    IgnoreFailure([&] {
        const QRect back = twips(ui.picBack);
        PlaceInTwips(ui.picBack, back.x(), back.y(), back.width(),
                     twips(ui.cmdPurge).y() + buttonHeight + 20);
    });
}
