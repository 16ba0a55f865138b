// The switchboard's help, web and dialog commands: the frame's, with status texts.
#include "core/formnames.h"
#include "core/helpcommands.h"
#include "core/modMain.h"
#include "frmMDI.h"
#include "frmSwitchboard.h"
#include "platform/statusbar.h"
#include "platform/toolbar.h"

#include <QAction>

namespace {

// The switchboard's dialog items name no owner.
void showDialog(const QString& name)
{
    helpcommands::ShowDialog(name, nullptr);
}

} // namespace

void frmSwitchboard::connectHelpCommands()
{
    // Exit unloads the frame, not just the switchboard. With no frame nothing happens, and a
    // standard exception is dropped here.
    connect(ui.mnuExit, &QAction::triggered, this, [] {
        try {
            if (modMain::gfrmMDI)
                modMain::gfrmMDI->Unload();
        } catch (const std::exception&) {
        }
    });
    // Two items, one in the View menu and one in the Help menu, lead to the same page.
    connect(ui.mnuSavorantWeb, &QAction::triggered, this, &frmSwitchboard::openPartnerPage);
    connect(ui.mnuSavorantOnTheWeb, &QAction::triggered, this, &frmSwitchboard::openPartnerPage);
    // A checkable action has already switched its mark when triggered arrives, so isChecked gives
    // the new state: a click on a marked item unmarks it and hides the bar. The toolbar item below
    // works the same way.
    connect(ui.mnuStatusBar, &QAction::triggered, this, [this] {
        if (frmMDI* f = frmMDI::Instance())
            f->ui.sbStatusBar->setVisible(ui.mnuStatusBar->isChecked());
    });
    connect(ui.mnuToolbar, &QAction::triggered, this, [this] {
        if (frmMDI* f = frmMDI::Instance())
            f->ui.tbToolBar->setVisible(ui.mnuToolbar->isChecked());
    });
    connect(ui.mnuOptions, &QAction::triggered, this, [] { showDialog(formnames::frmOptions); });
    connect(ui.mnuAbout, &QAction::triggered, this, [] { showDialog(formnames::frmAbout); });
    connect(ui.mnuTipOfTheDay, &QAction::triggered, this, [] { showDialog(formnames::frmTip); });
    connect(ui.mnuSubmitSuggestion, &QAction::triggered, this, &helpcommands::SubmitSuggestion);
    // StatusLineReporting is asked at each click, not once when the item is connected.
    connect(ui.mnuContents, &QAction::triggered, this,
            [this] { helpcommands::HelpContents(*this, helpcommands::StatusLineReporting()); });
    connect(ui.mnuSearchForHelpOn, &QAction::triggered, this,
            [this] { helpcommands::SearchForHelpOn(*this, helpcommands::StatusLineReporting()); });
    connect(ui.mnuIntroducing, &QAction::triggered, this,
            [this] { helpcommands::Introduction(*this); });
}

void frmSwitchboard::openPartnerPage()
{
    helpcommands::PartnerPage();
}
