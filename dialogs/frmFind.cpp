/*
 * Searches the switchboard's lists for a text and selects the item it finds. cmdFind_Click stores
 * the box's text in modMain::gstrLastFind, and FindIt takes it from there, goes through the lists
 * as a ring from the one on show, then switches to the hit's tab. The dialog keeps no search
 * position of its own: the selection left in the list is where the next search goes on. Loading
 * brings back the last text and the window's stored place.
 */
#include "dialogs/frmFind.h"

#include "core/appsettings.h"
#include "core/findpattern.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "dialogs/dialogsresources.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <iterator>

using platform::ListItem;
using platform::ListView;

namespace {

// The lists in the order of the search, each with the key of its tab; after All comes Unsent.
struct CycleEntry {
    // These must match the switchboard's own names: `list` is compared with ListView::Name and
    // passed to ListNamed, `tab` is the key for SwitchTabs.
    const char* list;
    const char* tab;
};
constexpr CycleEntry Cycle[] = {
    {"lvUnsent", "Unsent"}, {"lvPending", "Pending"},           {"lvOverdue", "Overdue"},
    {"lvPaid", "Paid"},     {"lvFollowup", "Active Followups"}, {"lvRejected", "Rejected"},
    {"lvAll", "All"},
};
constexpr int CycleLength = int(std::size(Cycle));

// The first match in the list from that 1-based place on, or null.
ListItem* firstMatch(const ListView& list, int from, const FindPattern& pattern)
{
    const platform::ListItemCollection& items = list.ListItems();
    const int count = items.Count();
    // Behind a selected last item `from` is count + 1, so the loop does not run and the search
    // moves on to the next list. Only textAt(0) is compared.
    for (int i = from; i <= count; ++i) {
        ListItem* item = items.Item(i);
        if (pattern.matches(item->textAt(0)))
            return item;
    }
    return nullptr;
}

} // namespace

frmFind::frmFind() : Form(formnames::frmFind)
{
    InitDialogsResources();
    SetCaption(QStringLiteral("Find"));
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/find.svg")));
    SetBorderStyle(platform::vbFixedDialog);
    SetHelpContextID(2504);
    ui.setupUi(*this);
    // The design place, kept when no place is stored.
    Move(2655, 3585);
    SetDefaultButton(ui.cmdFind);
    SetCancelButton(ui.cmdcancel);
    connect(ui.Text1, &platform::TextBox::Change, this, &frmFind::Text1_Change);
    connect(ui.cmdFind, &QPushButton::clicked, this, &frmFind::cmdFind_Click);
    connect(ui.cmdcancel, &QPushButton::clicked, this, &frmFind::cmdcancel_Click);
}

void frmFind::Form_Load()
{
    // A stored place that is no number keeps the design place.
    constexpr int far = platform::MaxWindowTwips;
    // The present place serves twice, as the default for a missing setting and as the fallback for
    // an unreadable one: with Left() at 2655 and nothing stored, "2655" is read back as 2655.
    const auto stored = [](const QString& key, int place) {
        return platform::SettingWhole(appsettings::Setting(key, QString::number(place)), place,
                                      -far, far);
    };
    Move(stored(QStringLiteral("FindLeft"), Left()), stored(QStringLiteral("FindTop"), Top()));
    ui.cmdFind->setEnabled(false);
    if (!modMain::gstrLastFind.isEmpty())
        SetFindText(modMain::gstrLastFind);
}

void frmFind::Form_Unload(int&)
{
    platform::IgnoreFailure([this] {
        // A minimized window's place is not worth restoring, so the one stored before stays.
        if (WindowState() == platform::vbMinimized)
            return;
        appsettings::SaveSetting(QStringLiteral("FindLeft"), QString::number(Left()));
        appsettings::SaveSetting(QStringLiteral("FindTop"), QString::number(Top()));
    });
}

void frmFind::SetFindText(const QString& text)
{
    ui.Text1->SetText(text);
    ui.Text1->SetSelStart(0);
    ui.Text1->SetSelLength(int(text.size()));
}

void frmFind::Text1_Change()
{
    ui.cmdFind->setEnabled(!ui.Text1->Text().isEmpty());
}

void frmFind::cmdFind_Click()
{
    // The busy check comes before the store, so a click during a search leaves the last text
    // alone.
    if (mFinding || ui.Text1->Text().isEmpty())
        return;
    modMain::gstrLastFind = ui.Text1->Text();
    platform::IgnoreFailure([this] { FindIt(); });
}

void frmFind::cmdcancel_Click()
{
    Unload();
}

void frmFind::FindIt()
{
    if (mFinding)
        return;
    // The tab switch lets window events run, in which this dialog may close.
    QPointer<frmFind> self(this);
    mFinding = true;
    // Runs on every way out, early returns and exceptions included. It holds a copy of the
    // QPointer, as the dialog may be gone by then, and swallows a status line failure, since an
    // exception leaving a destructor ends the program.
    const auto done = qScopeGuard([self] {
        if (self)
            self->mFinding = false;
        platform::IgnoreFailure([] { platform::StatusLine::Set(QStringLiteral("Ready...")); });
    });
    platform::StatusLine::Set(QStringLiteral("Finding..."));
    const QString search = modMain::gstrLastFind;

    auto* board = platform::Forms::FindAs<SwitchboardLists>(formnames::frmSwitchboard);
    ListView* hitList = nullptr;
    ListItem* hit = nullptr;
    const char* hitTab = nullptr;
    if (board) {
        // On the New and the Statistics tabs the search begins with Unsent.
        ListView* current = board->GetCurrentLV();
        if (!current)
            current = board->ListNamed(QStringLiteral("lvNew"));
        const ListItem* selected = current ? current->SelectedItem() : nullptr;
        int start = 0;
        // With lvPaid on show start is 3, and the lists are taken in the order 3, 4, 5, 6, 0, 1,
        // 2. A list not in Cycle leaves start at 0.
        for (int i = 0; i < CycleLength; ++i)
            if (current && current->Name() == QLatin1String(Cycle[i].list))
                start = i;
        const FindPattern pattern(search);
        for (int k = 0; k < CycleLength && !hit; ++k) {
            const CycleEntry& entry = Cycle[(start + k) % CycleLength];
            ListView* list = board->ListNamed(QLatin1String(entry.list));
            if (!list)
                continue;
            // In the list on show, behind its selected item.
            const int from = list == current && selected ? selected->Index() + 1 : 1;
            hit = firstMatch(*list, from, pattern);
            hitList = list;
            hitTab = entry.tab;
        }
    }

    if (!hit) {
        platform::MsgBox(QStringLiteral("Cannot find '") + search +
                             QStringLiteral("' in the database."),
                         platform::vbInformation, QStringLiteral("No Matching Rebate Found"));
        return;
    }
    // Copied before the tab switch, because the list may be refilled during it and the item
    // replaced. After the switch the code works on local variables, not on the dialog's members.
    const QString key = hit->Key();
    QPointer<ListView> list(hitList);
    if (platform::Tab* tab = board->SwitchTabs()->Item(QLatin1String(hitTab)))
        tab->SetSelected(true);
    // The switch ran window events: find the hit again by its key.
    if (!list)
        return;
    ListItem* item = key.isEmpty() ? hit : list->ListItems().Find(key);
    if (!item)
        return;
    item->EnsureVisible();
    // Clearing first leaves the hit as the only selected item, from which the next Find counts.
    list->ClearSelection();
    list->SetSelectedItem(item);
}
