#pragma once

#include "dialogs/frmLicense_ui.h"
#include "platform/form.h"

#include <QString>

// One long text, read-only, with an OK button. Loaded while the Options dialog is loaded, it
// waits to be set up as the error-log viewer (frmOptions::cmdViewLog_Click), with the buttons
// that purge the log and mail it to technical support. Loaded otherwise, its load shows the
// licence agreement modally and unloads it when the user closes it, so the caller only loads it
// (platform::Forms::Get). Its controls are `ui`'s (frmLicense_ui.h).
class frmLicense : public platform::Form {
    Q_OBJECT
public:
    frmLicense();

    frmLicenseUi ui;

    // Mails the error log to technical support through the user's mail client.
    void SendLog();

    void cmdOK_Click();
    void cmdPurge_Click();
    void cmdEmailLog_Click();

    // The mail's text: the note and the heading, then the log; a log too long for a command
    // line keeps its newest whole records, below a line that says so.
    static QString MailBody(const QString& log);

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
