#pragma once

#include "core/forminterfaces.h"
#include "dialogs/frmFind_ui.h"
#include "platform/form.h"

// The find dialog: finds a rebate by a piece of its list text in the switchboard's lists, each
// Find going on behind the last hit. It stays open after a search. Its controls are `ui`'s
// (frmFind_ui.h); it reaches the switchboard through SwitchboardLists.
class frmFind : public platform::Form, public FindWindowText {
    Q_OBJECT
public:
    frmFind();

    frmFindUi ui;

    // Searches the lists for the last search text, behind the selected item of the list on show.
    void FindIt();
    // Puts a text into Text1, wholly selected.
    void SetFindText(const QString& text) override;

    void cmdFind_Click();
    void cmdcancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void Text1_Change();

    // A search lets window events run while it switches the tab: a Find meanwhile does nothing.
    bool mFinding = false;
};
