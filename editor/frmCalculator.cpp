#include "editor/frmCalculator.h"

#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/sendkeys.h"
#include "platform/textbox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

frmCalculator::frmCalculator() : Form(formnames::frmCalculator)
{
    SetBorderStyle(platform::vbFixedDialog);
    SetCaption(QStringLiteral("Calculator"));
    // The window sees every key first; Enter is "=" whichever button has the focus.
    SetKeyPreview(true);
    SetEnterIsFormKey(true);
    // F1 opens the calculator's topic, whichever control has the focus.
    SetHelpContextID(5100);
    ui.setupUi(*this);
    SetCancelButton(ui.cmdCancel);

    QList<QPushButton*> keys(ui.Number.begin(), ui.Number.end());
    keys << QList<QPushButton*>(ui.Operator.begin(), ui.Operator.end());
    keys << ui.Decimal << ui.Percent << ui.Cancel << ui.CancelEntry;
    for (QPushButton* key : keys)
        connect(key, &QPushButton::clicked, this, [this, key] { Press(key->text()); });
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmCalculator::cmdOK_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmCalculator::cmdCancel_Click);
}

void frmCalculator::Form_Load()
{
    // The box is the one focused now, before the calculator takes the focus.
    if (auto* rebate = platform::Forms::FindAs<RecordFormMoneyBox>(formnames::frmRebate))
        mTarget = rebate->FocusedMoneyBox();
    mEngine = CalculatorEngine(modMain::gcurCalcValue);
    ui.Readout->setText(mEngine.readout());
}

void frmCalculator::Press(const QString& caption)
{
    const CalculatorEngine::Alert alert = mEngine.press(caption);
    if (alert == CalculatorEngine::Alert::DivideByZero)
        platform::MsgBox(QStringLiteral("Can't divide by zero"), platform::vbExclamation,
                         QStringLiteral("Calculator"));
    else if (alert == CalculatorEngine::Alert::Overflow)
        platform::Beep();
    ui.Readout->setText(mEngine.readout());
}

void frmCalculator::cmdOK_Click()
{
    platform::IgnoreFailure([this] { Hide(); });
    platform::IgnoreFailure([this] { typeResult(); });
    modMain::gcurCalcValue = {};
    platform::IgnoreFailure([this] { Unload(); });
}

void frmCalculator::typeResult()
{
    if (!mTarget)
        return;
    // A money box takes no minus and no text that is no amount: the box keeps what it holds.
    const std::optional<platform::Currency> amount = mEngine.readoutAmount();
    if (!amount || *amount < platform::Currency()) {
        platform::Beep();
        return;
    }
    // Qt gives the window below the focus back only later: the keys must reach the box now.
    QWidget* window = mTarget->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    mTarget->SetFocus();
    mTarget->SetText(QString());
    // Typed, so the box's own key rules apply.
    platform::SendKeys(amount->toPlainText());
}

void frmCalculator::cmdCancel_Click()
{
    modMain::gcurCalcValue = {};
    platform::IgnoreFailure([this] { Unload(); });
}

void frmCalculator::Form_QueryUnload(int&, int unloadMode)
{
    // The close box is Close: a stale amount must not open the next calculator.
    if (unloadMode == platform::vbFormControlMenu)
        modMain::gcurCalcValue = {};
}

void frmCalculator::Form_KeyDown(int& keyCode, int)
{
    // The keypad's Clear types nothing, so it is taken as a key.
    if (keyCode == platform::vbKeyClear) {
        keyCode = 0;
        Press(QStringLiteral("C"));
    } else if (keyCode == platform::vbKeyReturn) {
        keyCode = 0;
        Press(QStringLiteral("="));
    }
}

void frmCalculator::Form_KeyPress(int& keyAscii)
{
    const QString caption = CalculatorEngine::captionOf(QChar(keyAscii));
    if (caption.isEmpty())
        return;
    keyAscii = 0;
    Press(caption);
}
