// The switchboard's help, web and dialog commands: the frame's, with status texts.
#include "core/formnames.h"
#include "core/modMain.h"
#include "frmMDI.h"
#include "frmSwitchboard.h"
#include "helpcommands.h"
#include "platform/statusbar.h"
#include "platform/toolbar.h"

#include <QAction>

namespace {

frmMDI* frame()
{
    return qobject_cast<frmMDI*>(modMain::gfrmMDI.data());
}

// The switchboard's dialog items name no owner.
void showDialog(const QString& name)
{
    helpcommands::ShowDialog(name, nullptr);
}

} // namespace

void frmSwitchboard::connectHelpCommands()
{
    connect(mnuExit, &QAction::triggered, this, [] {
        try {
            if (modMain::gfrmMDI)
                modMain::gfrmMDI->Unload();
        } catch (const std::exception&) {
        }
    });
    connect(mnuSavorantWeb, &QAction::triggered, this, &frmSwitchboard::openPartnerPage);
    connect(mnuSavorantOnTheWeb, &QAction::triggered, this, &frmSwitchboard::openPartnerPage);
    connect(mnuStatusBar, &QAction::triggered, this, [this] {
        if (frmMDI* f = frame())
            f->sbStatusBar->setVisible(mnuStatusBar->isChecked());
    });
    connect(mnuToolbar, &QAction::triggered, this, [this] {
        if (frmMDI* f = frame())
            f->tbToolBar->setVisible(mnuToolbar->isChecked());
    });
    connect(mnuOptions, &QAction::triggered, this, [] { showDialog(formnames::frmOptions); });
    connect(mnuAbout, &QAction::triggered, this, [] { showDialog(formnames::frmAbout); });
    connect(mnuTipOfTheDay, &QAction::triggered, this, [] { showDialog(formnames::frmTip); });
    connect(mnuSubmitSuggestion, &QAction::triggered, this, &helpcommands::SubmitSuggestion);
    connect(mnuContents, &QAction::triggered, this,
            [this] { helpcommands::HelpContents(*this, true); });
    connect(mnuSearchForHelpOn, &QAction::triggered, this,
            [this] { helpcommands::SearchForHelpOn(*this, true); });
    connect(mnuIntroducing, &QAction::triggered, this,
            [this] { helpcommands::Introduction(*this); });
}

void frmSwitchboard::openPartnerPage()
{
    helpcommands::PartnerPage();
}
