// The record form's menu commands: closing without saving, the toolbar, the dialogs, the
// arrangement of the frame's windows and help.
#include "core/formnames.h"
#include "core/helpcommands.h"
#include "core/modMain.h"
#include "editor/frmRebate.h"
#include "platform/mdiframe.h"
#include "platform/runtime.h"

#include <QAction>

namespace {

void arrange(int arrangement)
{
    platform::IgnoreFailure([arrangement] {
        if (auto* frame = qobject_cast<platform::MdiFrame*>(modMain::gfrmMDI.data()))
            frame->Arrange(arrangement);
    });
}

void showDialog(const QString& name)
{
    helpcommands::ShowDialog(name, nullptr);
}

} // namespace

void frmRebate::connectMenus()
{
    // Every command but the two help commands ignores failures.
    const auto quietly = [this](QAction* action, void (frmRebate::*handler)()) {
        connectQuietly(action, &QAction::triggered, handler);
    };
    quietly(ui.mnuSaveRecord, &frmRebate::mnuSaveRecord_Click);
    quietly(ui.mnuSaveRecordAndCloseForm, &frmRebate::cmdOK_Click);
    quietly(ui.mnuCloseWOSave, &frmRebate::mnuCloseWOSave_Click);
    quietly(ui.mnuToolbar, &frmRebate::mnuToolbar_Click);
    connect(ui.mnuOptions, &QAction::triggered, this, [] { showDialog(formnames::frmOptions); });
    connect(ui.mnuTileHorizontally, &QAction::triggered, this,
            [] { arrange(platform::vbTileHorizontal); });
    connect(ui.mnuTileVertically, &QAction::triggered, this,
            [] { arrange(platform::vbTileVertical); });
    // The frame's own Cascade cascades; so does this one.
    connect(ui.mnuCascade, &QAction::triggered, this, [] { arrange(platform::vbCascade); });
    connect(ui.mnuContents, &QAction::triggered, this, &frmRebate::mnuContents_Click);
    connect(ui.mnuSearchForHelpOn, &QAction::triggered, this, &frmRebate::mnuSearchForHelpOn_Click);
    connect(ui.mnuAbout, &QAction::triggered, this, [] { showDialog(formnames::frmAbout); });
    connect(ui.mnuTipOfTheDay, &QAction::triggered, this, [] { showDialog(formnames::frmTip); });
    connect(ui.mnuSVT, &QAction::triggered, this,
            [] { platform::IgnoreFailure([] { helpcommands::PartnerPage(); }); });
}

void frmRebate::mnuCloseWOSave_Click()
{
    Unload();
}

void frmRebate::mnuToolbar_Click()
{
    // The item has turned its own check over; the frame's toolbar follows it.
    if (FrameRecordButtons* frame = platform::Forms::FindAs<FrameRecordButtons>(formnames::frmMDI))
        frame->SetToolbarVisible(ui.mnuToolbar->isChecked());
}

void frmRebate::mnuContents_Click()
{
    helpcommands::Reporting how{statusSink()};
    how.ownContents = true;
    helpcommands::HelpContents(*this, how);
}

void frmRebate::mnuSearchForHelpOn_Click()
{
    helpcommands::Reporting how{statusSink()};
    how.searchWithoutHelp = QStringLiteral("Error loading help file...");
    how.searchFailed = QStringLiteral("Error loading help file...");
    helpcommands::SearchForHelpOn(*this, how);
}
