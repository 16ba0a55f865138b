#pragma once

#include "core/forminterfaces.h"
#include "editor/frmRebate_ui.h"
#include "platform/form.h"
#include "platform/runtime.h"

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class clsRebate;

namespace platform {
class TextBox;
}

// The record form: one rebate, created or opened from the switchboard, edited on three tabs,
// checked against the record rules and saved. Its controls are `ui`'s (frmRebate_ui.h); each
// section below names the file that holds it.
//
// It offers the switchboard its unsaved-changes flag (RecordFormState), the record object and
// the frame its key box (RebateKeyBox), the frame's Save button its save (RecordFormSave), the
// frame's other record buttons its commands (RecordFormCommands) and the calculator the focused
// money box (RecordFormMoneyBox); it reaches the frame through FrameRecordButtons, the
// switchboard through SwitchboardRebateLists and SwitchboardPrintCommands and the dialer through
// DialerEntry.
class frmRebate : public platform::Form,
                  public RecordFormState,
                  public RebateKeyBox,
                  public RecordFormSave,
                  public RecordFormCommands,
                  public RecordFormMoneyBox {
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

    // Clipboard and undo (rebateclipboard.cpp).
    void mnuCut_Click() override;
    void mnuCopy_Click() override;
    void mnuPaste_Click() override;
    void mnuUndo_Click();

    // What other windows read and write (frmRebate.cpp).
    bool IsDirty() const override { return mbDirty; }
    QString RebateKeyText() override;
    void SetRebateKeyText(const QString& key) override;
    platform::TextBox* FocusedMoneyBox() override;

    // Deleting and printing (rebatedelete.cpp).
    void cmdDelete_Click() override;
    void mnuDeleteRecord_Click();
    void mnuPrint_Click() override;
    bool FocusDeleteButton() override;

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
    // A control's signal runs the handler, whose failures are ignored.
    template <class Control, class Signal>
    void connectQuietly(Control* control, Signal signal, void (frmRebate::*handler)())
    {
        connect(control, signal, this,
                [this, handler] { platform::IgnoreFailure([&] { (this->*handler)(); }); });
    }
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
    // cmdOK_Click; true when the row was written, after which the form may be gone.
    bool saveAndClose();

    // Record rules and the new key (rebatevalidation.cpp).
    bool ValidateRecord();

    // Deleting and printing (rebatedelete.cpp).
    void connectDeleteAndPrint();

    // Clipboard and undo (rebateclipboard.cpp).
    void connectClipboard();
    // The box of txtFields that is the form's focus widget, or null.
    platform::TextBox* focusedField() const;

    // The buttons beside the boxes (rebatebuttons.cpp).
    void connectButtons();
    void cmdEditEmail_Click();
    void cmdEditWeb_Click();
    void cmdDial_Click();

    // Field events (rebatefields.cpp).
    void connectFields();
    // Hands the events of one control to the form, after the application's filters have had
    // them (so a click that a refused check drops never gets here).
    void watchEvents(QObject* control, std::function<void(QEvent*)> handler);
    void txtFields_Change(int index);
    void txtFields_GotFocus(int index);
    void txtFields_KeyDown(int& keyCode);
    void chkFields_Click(int index);
    void lblLabels_Click(int index);
    void SelectFieldForLabel(int tabIndex);
    void SetCutCopyButtons();
    // Asks whether the rebate amount came in full, and copies it into Amount Rec'd on Yes.
    void askFullAmount();
    // The status text of a control that gets the focus.
    void showTag(const QWidget* control);
    // Hides the form for a save and close, without the focus moving on inside it; shows it
    // again after a failure with the focus back where it was, which is no arrival.
    void hideForSave();
    void showAgain();

    // The e-mail and web-site links (rebatelinks.cpp).
    void connectLinks();
    void txtFields_Click(int index);
    void txtFields_MouseMove(int index);
    // A move over the form's own surface or over Frame1 or Frame3, not over a control in them.
    void surface_MouseMove(QWidget* surface, const QPoint& where);
    void ChangeLinkColors();
    void setLinkPointer(int index, const QString& key);

    // Key rules (rebatekeys.cpp).
    void txtFields_KeyPress(int index, int& keyAscii);
    void dateKey(platform::TextBox* box, int keyAscii);
    void weekConverter();
    void showCalendar(platform::TextBox* box);
    void showCalculator(platform::TextBox* box);

    // Field checks as a box is left (rebatefieldchecks.cpp).
    void txtFields_Validate(int index, bool& cancel);

    std::unique_ptr<clsRebate> Rebate;
    bool IsNewRecord = false;
    // A tab switch from code: the Click neither checks nor moves the focus.
    bool mTabFromCode = false;
    bool mOpened = false;
    bool mFocusReturning = false;
    QPointer<QWidget> mFocusBeforeSave;
    bool WebLinkVisited = false;
    bool EmailLinkVisited = false;
    bool LinkHoverActive = false;
    // Each box's text before its latest change.
    std::array<QString, 23> mLastText;
};
