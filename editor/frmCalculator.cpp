#include "editor/frmCalculator.h"

#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/dialogbuttons.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/help.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/sendkeys.h"
#include "platform/textbox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {
// The help topic of the calculator and of each of its controls.
constexpr int CalculatorHelpContext = 5100;
} // namespace

frmCalculator::frmCalculator() : Form(formnames::frmCalculator)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(QStringLiteral("Calculator"));
    SetKeyPreview(true);
    SetHelpContextID(CalculatorHelpContext);
    ui.setupUi(*this);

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
    switch (keyCode) {
    case platform::vbKeyF1:
        keyCode = 0;
        showHelp();
        return;
    case platform::vbKeyClear:
        keyCode = 0;
        Press(QStringLiteral("C"));
        return;
    case platform::vbKeyReturn:
        // Enter is "=", whichever button has the focus.
        keyCode = 0;
        Press(QStringLiteral("="));
        return;
    default:
        dialogbuttons::PressForKey(keyCode, nullptr, ui.cmdCancel);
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

void frmCalculator::showHelp()
{
    auto* frame = platform::Forms::FindAs<FrameCommonDialog>(formnames::frmMDI);
    if (!frame)
        return;
    platform::CommonDialog& dialog = frame->dlgDialog();
    dialog.HelpFile = platform::App::HelpFile();
    // Every control of the calculator has the calculator's topic.
    dialog.HelpContext = HelpContextID();
    dialog.HelpCommand = platform::Help::HELP_CONTEXT;
    dialog.ShowHelp();
}
