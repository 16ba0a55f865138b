#pragma once

#include "dialogs/frmAbout_ui.h"
#include "platform/form.h"

// The About box: the product, its version and the maker, with the system information program,
// the licence, mail to the maker, the web pages and, from its picture, the credits. Its controls
// are `ui`'s (frmAbout_ui.h).
class frmAbout : public platform::Form {
    Q_OBJECT
public:
    frmAbout();

    frmAboutUi ui;

    void cmdSysInfo_Click();
    void cmdLicense_Click();
    void cmdEmailVORN_Click();
    void cmdVORNWebPage_Click();
    void cmdOK_Click();
    void imgAbout_Click();
    void lblSVT_Click();

protected:
    void Form_Load() override;
};
