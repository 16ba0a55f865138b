#pragma once

#include "core/forminterfaces.h"
#include "editor/frmAutoDial_ui.h"
#include "platform/form.h"

// Hands a telephone number to the desktop's dialer (platform::Telephony) and reports the
// outcome in the status line and, on failure, in a message box; it stays open to dial again.
// The record form fills it through DialerEntry before showing it modally. Its controls are
// `ui`'s (frmAutoDial_ui.h).
class frmAutoDial : public platform::Form, public DialerEntry {
    Q_OBJECT
public:
    frmAutoDial();

    frmAutoDialUi ui;

    void SetNumberAndName(const QString& number, const QString& name) override;

    void cmdDial_Click();
    void cmdCancel_Click();
    // Dial is enabled exactly while the number holds more than spaces.
    void UpdateDialButton();
};
