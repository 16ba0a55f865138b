#pragma once

#include "core/forminterfaces.h"
#include "dialogs/frmSplash_ui.h"
#include "platform/form.h"

// The splash window that stands while the program starts: it sets the program's help file,
// shows the version and starts the theme song. A click on its picture ends start-up's wait
// (SplashFlag). Its controls are `ui`'s (frmSplash_ui.h).
class frmSplash : public platform::Form, public SplashFlag {
    Q_OBJECT
public:
    frmSplash();

    frmSplashUi ui;

    QString FlagCaption() const override;

    void imgSplash_Click();

protected:
    // Raises nothing: no picture or sound may stop the start.
    void Form_Load() override;
};
