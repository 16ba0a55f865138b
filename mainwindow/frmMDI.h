#pragma once

#include "core/forminterfaces.h"
#include "mainwindow/frmMDI_ui.h"
#include "platform/mdiframe.h"

namespace platform {
class ToolbarButton;
}

// The program's frame window: the child windows, the shared toolbar and status line, the
// common dialog and the program's orderly end. Its controls are `ui`'s (frmMDI_ui.h).
//
// The frame reaches the record form through RecordFormSave, RecordFormCommands and RebateKeyBox,
// and the switchboard through SwitchboardTabs and SwitchboardPrintCommands; the record form
// reaches its buttons through FrameRecordButtons, and the error-log viewer its icon through
// FrameImages (core/forminterfaces.h).
class frmMDI : public platform::MdiFrame, public FrameRecordButtons, public FrameImages {
    Q_OBJECT
public:
    frmMDI();

    // The program's frame, or null while there is none.
    static frmMDI* Instance();

    frmMDIUi ui;

    QIcon LargeToolbarIcon(const QString& key) const override;

    // The record form's buttons of the toolbar, shown while it is the active child.
    void HideRebateButtons() override;
    void ShowRebateButtons() override;
    bool RecordButtonEnabled(const QString& key) const override;
    void SetRecordButtonEnabled(const QString& key, bool enabled) override;
    void SetToolbarVisible(bool visible) override;

public slots:
    void tbToolBar_ButtonClick(platform::ToolbarButton* button);
    void tbToolBar_MouseUp(int button, int shift, int x, int y);
    void mnuTbPopupLarge_Click();
    void mnuTbPopupSmall_Click();
    void mnuTbPopupText_Click();
    void MDITimer_Timer();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void connectCommands();
    void useButtonSize(bool large);
    void printChoice();
};
