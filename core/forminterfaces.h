#pragma once

#include <QString>

class QIcon;

namespace platform {
class ListView;
class TabStrip;
class TextBox;
} // namespace platform

// What one window asks of another. A window implements the interfaces of what it offers; the
// caller finds it in the forms registry by its name (core/formnames.h) as that interface
// (platform::Forms::FindAs), so the compiler checks both sides. A caller that finds no window
// implementing an interface does nothing.

// ---- frmMDI

// For the record form: the frame's toolbar buttons that act on it, while it is the active
// child, and the toolbar itself (View > Toolbar).
class FrameRecordButtons {
public:
    virtual ~FrameRecordButtons() = default;
    // Show turns Print off for a record that has no key yet.
    virtual void ShowRebateButtons() = 0;
    virtual void HideRebateButtons() = 0;
    // The buttons by key: "Save", "Print", "Delete", "Cut", "Copy", "Paste".
    virtual bool RecordButtonEnabled(const QString& key) const = 0;
    virtual void SetRecordButtonEnabled(const QString& key, bool enabled) = 0;
    virtual void SetToolbarVisible(bool visible) = 0;
};

// ---- frmSwitchboard

// For the record object: the key in the hidden fourth column of the item selected in the
// current list. Raises platform::Error when there is no current list (the Statistics tab), no
// selected item or no fourth column.
class SelectedRebateSource {
public:
    virtual ~SelectedRebateSource() = default;
    virtual QString SelectedRebateID() = 0;
};

// For the record form: the lists follow a saved rebate, lose a deleted one, and the current tab
// shows again after a cancelled edit.
class SwitchboardRebateLists {
public:
    virtual ~SwitchboardRebateLists() = default;
    virtual void UpdateIcons(const QString& pstrRebateID) = 0;
    // Removes the rebate's items from every list but New.
    virtual void DeleteIcons(const QString& pstrRebateID) = 0;
    virtual void tbsSwitch_Click() = 0;
};

// For the frame's Print button: the caption of the selected tab.
class SwitchboardTabs {
public:
    virtual ~SwitchboardTabs() = default;
    virtual QString SelectedTabCaption() const = 0;
};

// For the find dialog: the list of the selected tab (null on the Statistics tab), every list by
// its control name ("lvNew", "lvUnsent" ... "lvAll"; null for another name), and the tab strip,
// whose tabs run the switchboard's tab switch when code selects them. For the deleted-record
// manager: the status lists filled again from the table, so that recovered rebates show at once
// and purged ones are gone.
class SwitchboardLists {
public:
    virtual ~SwitchboardLists() = default;
    virtual platform::ListView* GetCurrentLV() const = 0;
    virtual platform::ListView* ListNamed(const QString& name) const = 0;
    virtual platform::TabStrip* SwitchTabs() const = 0;
    virtual void AddAllListItems() = 0;
};

// For the frame's Print button and the record form's Print command: printing the statistics,
// the rebates selected in the current list, and one rebate by its key (an empty key prints the
// selection). Each reports its own failures.
class SwitchboardPrintCommands {
public:
    virtual ~SwitchboardPrintCommands() = default;
    virtual void mnuPrintStats_Click() = 0;
    virtual void mnuPrintSelected_Click() = 0;
    virtual void PrintToPrinter(const QString& pstrRebateID) = 0;
};

// ---- frmMDI

// For the error-log viewer, whose icon is the frame's: a picture of its large toolbar images.
class FrameImages {
public:
    virtual ~FrameImages() = default;
    virtual QIcon LargeToolbarIcon(const QString& key) const = 0;
};

// ---- frmRebate

// For the record object and the frame: the key box txtFields(18), empty for a record not yet
// saved.
class RebateKeyBox {
public:
    virtual ~RebateKeyBox() = default;
    virtual QString RebateKeyText() = 0;
    // A first save whose key was taken moved on to the next free second; the box shows that.
    virtual void SetRebateKeyText(const QString& key) = 0;
};

// For the switchboard's commands: the unsaved-changes flag mbDirty.
class RecordFormState {
public:
    virtual ~RecordFormState() = default;
    virtual bool IsDirty() const = 0;
};

// For the frame's toolbar: the record command of its Save button.
class RecordFormSave {
public:
    virtual ~RecordFormSave() = default;
    virtual void mnuSaveRecord_Click() = 0;
};

// For the frame's toolbar: the record commands of its Print, Delete, Cut, Copy and Paste
// buttons.
class RecordFormCommands {
public:
    virtual ~RecordFormCommands() = default;
    virtual void mnuPrint_Click() = 0;
    // The Delete button takes the focus first, as a click on it would give it; false when the
    // box being left refused, which stops the delete as it would stop the click.
    virtual bool FocusDeleteButton() = 0;
    virtual void cmdDelete_Click() = 0;
    virtual void mnuCut_Click() = 0;
    virtual void mnuCopy_Click() = 0;
    virtual void mnuPaste_Click() = 0;
};

// For the calculator, which types its result into the money box that had the focus when it
// opened and into no other box: the box of txtFields for an amount (PurchasePrice,
// CouponAmount, RebateAmount, PostagePrice, AmountReceived, FollowupPostage) that has the
// keyboard focus now, or null while the focus is anywhere else (another box, a button, another
// window). The calculator asks once, as it loads, before it takes the focus itself.
class RecordFormMoneyBox {
public:
    virtual ~RecordFormMoneyBox() = default;
    virtual platform::TextBox* FocusedMoneyBox() = 0;
};

// ---- frmZoomBox

// For DisplayZoomBox: the zoomed text, the text as it was, and the exit state ("1" OK, "2"
// Cancel), which stay readable after the modal showing.
class ZoomBoxTexts {
public:
    virtual ~ZoomBoxTexts() = default;
    virtual platform::TextBox& ZoomText() = 0;     // txtText
    virtual platform::TextBox& OriginalText() = 0; // txtTextDup
    virtual platform::TextBox& ExitState() = 0;    // txtExitState
};

// ---- frmAutoDial

// For the record form's Dial button, which loads the dialer, fills it and shows it modally:
// the number to dial as typed in the phone box, and the called party's name (the rebate name),
// whose line with its caption "Name:" shows only when it is not empty. The frame's Dialer
// button fills nothing: the dialer then opens with an empty number and no name line.
class DialerEntry {
public:
    virtual ~DialerEntry() = default;
    virtual void SetNumberAndName(const QString& number, const QString& name) = 0;
};

// ---- frmSplash

// For start-up's wait: lblFlag, whose caption turns "1" when the splash picture is clicked.
class SplashFlag {
public:
    virtual ~SplashFlag() = default;
    virtual QString FlagCaption() const = 0;
};

// ---- frmFind

// For the switchboard's Find command: the search text box Text1.
class FindWindowText {
public:
    virtual ~FindWindowText() = default;
    virtual void SetFindText(const QString& text) = 0;
};
