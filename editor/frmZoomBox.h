#pragma once

#include "core/forminterfaces.h"
#include "platform/form.h"

class QPushButton;

namespace platform {
class TextBox;
}

// The zoom box: a large editable copy of one field's text. Its buttons only hide it, so the
// caller can read the result after the modal showing; the close box unloads it.
class frmZoomBox : public platform::Form, public ZoomBoxTexts {
    Q_OBJECT
public:
    frmZoomBox();

    platform::TextBox& ZoomText() override { return *txtText; }
    platform::TextBox& OriginalText() override { return *txtTextDup; }
    platform::TextBox& ExitState() override { return *txtExitState; }

    platform::TextBox* txtText;
    platform::TextBox* txtTextDup;   // the text as it was, for comparison
    platform::TextBox* txtExitState; // "1" OK, "2" Cancel
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void btnOK_Click();
    void btnCancel_Click();
};
