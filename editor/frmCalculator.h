#pragma once

#include "editor/calculatorengine.h"
#include "editor/frmCalculator_ui.h"
#include "platform/form.h"

#include <QPointer>

namespace platform {
class TextBox;
}

// The calculator shown modally over the record form (its "c" key in a money box) or by the
// frame's Calc button. It opens on modMain::gcurCalcValue; OK types the result into the record
// form's money box that had the focus when it opened (RecordFormMoneyBox), and into no other
// control. Its controls are `ui`'s (frmCalculator_ui.h); the arithmetic is a CalculatorEngine.
class frmCalculator : public platform::Form {
    Q_OBJECT
public:
    frmCalculator();

    frmCalculatorUi ui;

    // A key by its button's caption, as a click on that button.
    void Press(const QString& caption);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    // Digits, operators, Enter, "%", ".", "C" and the keypad's Clear, whichever control has the
    // focus.
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void typeResult();

    CalculatorEngine mEngine;
    QPointer<platform::TextBox> mTarget;
};
