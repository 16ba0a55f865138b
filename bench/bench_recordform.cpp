// Times the record form at scale against the same steps on a small table in the same run:
// opening a rebate from the switchboard, changing a box, and saving and closing it (with the
// switchboard's update of its lists); and at scale the delete of a rebate against the save and
// close of the same rebate just before.
#include "benchprogram.h"
#include "core/formnames.h"
#include "editor/frmRebate.h"
#include "mainwindow/frmSwitchboard.h"
#include "platform/form.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "rebategen.h"
#include "support/fixtures.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using benchtiming::middle;
using benchtiming::msSince;

namespace {

struct Steps {
    double open;
    double change;
    double saveAndClose;
    double deleteRecord; // 0 when not timed
};

// The record form on the rebate of the key, from the switchboard's current list.
frmRebate* openRebate(frmSwitchboard* board, const QString& key)
{
    platform::ListView* list = board->GetCurrentLV();
    platform::ListItem* item = list->ListItems().Find(key);
    list->ClearSelection();
    item->SetSelected(true);
    list->SetSelectedItem(item);
    QCoreApplication::processEvents();
    board->mnuEditRebate_Click();
    QCoreApplication::processEvents();
    return platform::Forms::FindAs<frmRebate>(formnames::frmRebate);
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The three steps on a database of that many rebates, as medians over rebates spread over the
// list of the switchboard's tab; with `deleting`, each rebate saved is then deleted (Yes to the
// question, the lists updated).
Steps timeSteps(const QString& dir, int rows, const QString& tab, bool deleting = false)
{
    const QString database = benchgen::MakeProgramDatabase(dir, rows);
    testsupport::OpenDatabase opened(database);
    auto* board = benchprogram::ShowSwitchboard();
    board->ui.tbsSwitch->Item(tab)->SetSelected(true);
    platform::ListView* list = board->GetCurrentLV();

    // A delete takes one rebate out of the list at each step: a short list gives fewer.
    const int samples = std::min(41, list->ListItems().Count());
    std::vector<double> open, change, save, removal;
    for (int i = 0; i < samples; ++i) {
        // The same rebates by their place in the list, whatever its size; a delete shortens it.
        const int listed = list->ListItems().Count();
        platform::ListItem* item =
            list->ListItems().Item(int(long(i) * (listed - 1) / samples) + 1);
        list->ClearSelection();
        item->SetSelected(true);
        list->SetSelectedItem(item);
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        board->mnuEditRebate_Click();
        open.push_back(msSince(timer));
        auto* form = platform::Forms::FindAs<frmRebate>(formnames::frmRebate);
        QCoreApplication::processEvents();

        platform::TextBox* remarks = form->ui.txtFields[17];
        const QString text = remarks->Text() + QStringLiteral(" seen");
        timer.restart();
        remarks->SetText(text);
        change.push_back(msSince(timer));

        const QString key = form->RebateKeyText();
        timer.restart();
        form->cmdOK_Click();
        save.push_back(msSince(timer));
        settle();

        if (deleting) {
            form = openRebate(board, key);
            platform::MsgBoxScript::answer(platform::vbYes);
            timer.restart();
            form->cmdDelete_Click();
            removal.push_back(msSince(timer));
            settle();
            // The question is the one box a delete shows.
            for (const auto& box : platform::MsgBoxScript::take())
                if (box.title != QLatin1String("Delete Record?"))
                    std::printf("!! a box shown on %d rows: %s\n", rows, qPrintable(box.text));
            if (list->ListItems().Find(key))
                std::printf("!! %s still listed after its delete\n", qPrintable(key));
        }
    }
    if (platform::MsgBoxScript::shown().size() > 0)
        std::printf("!! %lld boxes shown on %d rows: %s\n",
                    static_cast<long long>(platform::MsgBoxScript::shown().size()), rows,
                    qPrintable(platform::MsgBoxScript::shown().first().text));
    testsupport::UnloadAllForms();
    return {middle(open), middle(change), middle(save), deleting ? middle(removal) : 0};
}

void report(const char* step, double floor, double big)
{
    std::printf("%-34s %9.3f ms   %9.3f ms   %5.2fx   (goal 1.5x)\n", step, floor, big,
                big / floor);
}

} // namespace

int main(int argc, char** argv)
{
    benchprogram::Session session(argc, argv);
    const int rows = session.rows();
    platform::Forms::Register(formnames::frmRebate, [] { return new frmRebate; });

    QTemporaryDir small, big;
    timeSteps(small.path(), 100, QStringLiteral("All")); // warms the code paths
    std::printf("%-34s %12s   %9d rows\n", "record form", "100 rows", rows);
    // From the All list, and from a status list, whose update of the lists differs.
    for (const char* tab : {"All", "Pending"}) {
        const Steps floor = timeSteps(small.path(), 100, QString::fromLatin1(tab));
        const Steps large = timeSteps(big.path(), rows, QString::fromLatin1(tab));
        std::printf("from the %s list\n", tab);
        report("  open a rebate", floor.open, large.open);
        report("  change a box", floor.change, large.change);
        report("  save and close, lists updated", floor.saveAndClose, large.saveAndClose);
    }
    // The delete is a save and close that leaves the row deleted, and one more removal by key.
    for (const char* tab : {"All", "Pending"}) {
        const Steps large = timeSteps(big.path(), rows, QString::fromLatin1(tab), true);
        std::printf("delete at %d rows, from the %s list\n", rows, tab);
        std::printf("%-34s %9.3f ms   %9.3f ms   %5.2fx   (goal 1.2x)\n",
                    "  save and close / delete", large.saveAndClose, large.deleteRecord,
                    large.deleteRecord / large.saveAndClose);
    }
    return 0;
}
