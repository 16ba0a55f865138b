#pragma once

#include "core/forminterfaces.h"
#include "editor/frmRebate_ui.h"
#include "platform/form.h"

#include <QPointer>
#include <QString>
#include <memory>

class clsRebate;

// The record form: one rebate, created or opened from the switchboard, edited on three tabs,
// checked against the record rules and saved. Its controls are `ui`'s (frmRebate_ui.h); each
// section below names the file that holds it.
//
// It offers the switchboard its unsaved-changes flag (RecordFormState), the record object and
// the frame its key box (RebateKeyBox) and the frame's Save button its save (RecordFormSave); it
// reaches the frame through FrameRecordButtons and the switchboard through
// SwitchboardRebateLists.
class frmRebate : public platform::Form,
                  public RecordFormState,
                  public RebateKeyBox,
                  public RecordFormSave {
    Q_OBJECT
public:
    frmRebate();
    ~frmRebate() override;

    frmRebateUi ui;
    // The record has changes not yet saved.
    bool mbDirty = false;

    // Saving and closing (rebatesave.cpp).
    void cmdCancel_Click();
    void cmdOK_Click();
    void mnuSaveRecord_Click() override;

    // What other windows read and write (frmRebate.cpp).
    bool IsDirty() const override { return mbDirty; }
    QString RebateKeyText() override;
    void SetRebateKeyText(const QString& key) override;

protected:
    // Life cycle (frmRebate.cpp).
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Life cycle, tabs and the command switches (frmRebate.cpp).
    void connectControls();
    void fillFields();
    void EnableSave();
    void DisableSave();
    void EnablePrint();
    void DisablePrint();
    void tbsTabs_Click();
    // Selected from code: no check, and the focus stays where it is.
    void selectTab(const QString& key);
    void showStatus(const QString& text);
    // Where the form's busy steps write: its own status label.
    std::function<void(const QString&)> statusSink();

    // Menu commands (rebatemenus.cpp).
    void connectMenus();
    void mnuCloseWOSave_Click();
    void mnuToolbar_Click();
    void mnuContents_Click();
    void mnuSearchForHelpOn_Click();

    // Saving and closing (rebatesave.cpp).
    // Copies the boxes into the record object and has it write its row.
    void saveFields();

    // Record rules and the new key (rebatevalidation.cpp).
    bool ValidateRecord();

    // Field events (rebatefields.cpp).
    void connectFields();
    void txtFields_Change(int index);
    void chkFields_Click(int index);
    // The status text of a control that gets the focus.
    void showTag(const QWidget* control);
    // Hides the form for a save and close, without the focus moving on inside it; shows it
    // again after a failure with the focus back where it was, which is no arrival.
    void hideForSave();
    void showAgain();

    std::unique_ptr<clsRebate> Rebate;
    bool IsNewRecord = false;
    // A tab switch from code: the Click neither checks nor moves the focus.
    bool mTabFromCode = false;
    bool mOpened = false;
    bool mFocusReturning = false;
    QPointer<QWidget> mFocusBeforeSave;
};
