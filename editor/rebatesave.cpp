// Saving and closing a record: the field transfer, save and close, save and stay, Cancel.
#include "core/cLogErr.h"
#include "core/clsRebate.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/frmRebate.h"
#include "platform/currency.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/statusline.h"
#include "platform/textbox.h"
#include "platform/validation.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// A money box's amount as the boxes show amounts ("$1234.50"); a text that is none makes the
// save fail.
double amountOf(const QString& text)
{
    const auto amount = platform::Currency::parse(text);
    if (!amount)
        platform::Raise(platform::errors::TypeMismatch, formnames::frmRebate);
    return amount->toDouble();
}

double amountOrZero(const QString& text)
{
    return text.isEmpty() ? 0 : amountOf(text);
}

// The boxes break lines with LF; the record's texts, as rows written elsewhere, with CR LF.
QString recordText(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// The engine's busy or locked error: the step that meets it runs once more, once in a save.
class OneRetry {
public:
    template <class F> void operator()(F&& step)
    {
        try {
            step();
        } catch (const platform::Error& e) {
            const int n = e.number();
            if (mUsed || (n != platform::errors::DatabaseBusy.number &&
                          n != platform::errors::DatabaseLocked.number))
                throw;
            mUsed = true;
            step();
        }
    }

private:
    bool mUsed = false;
};

} // namespace

void frmRebate::saveFields()
{
    if (!Rebate)
        platform::Raise(platform::errors::ObjectVariableNotSet, name());
    clsRebate& r = *Rebate;
    const auto text = [this](int index) { return ui.txtFields[index]->Text(); };
    r.SetAddress(recordText(text(0)));
    r.SetDatePurchased(text(1));
    r.SetPurchasePrice(amountOf(text(2)));
    r.SetCouponAmount(amountOrZero(text(3)));
    r.SetRebateAmount(amountOf(text(4)));
    r.SetDateSent(text(5));
    // An empty box saves 0, as the other optional amounts do: the row keeps no amount the form
    // no longer shows.
    r.SetPostagePrice(amountOrZero(text(6)));
    r.SetEmail(text(7));
    r.SetAmountReceived(amountOrZero(text(8)));
    r.SetDateDue(text(9));
    r.SetDateReceived(text(10));
    r.SetFollowupDate(text(11));
    r.SetFollowupPostage(text(11).isEmpty() ? 0 : amountOrZero(text(12)));
    r.SetPhoneNumber(text(13));
    r.SetProductName(text(14));
    r.SetLocationPurchased(recordText(text(15)));
    r.SetReasonRejected(recordText(text(16)));
    r.SetRemarks(recordText(text(17)));
    r.SetRebateID(text(18));
    r.SetExpDate(text(19));
    r.SetRebateName(text(20));
    r.SetWebSite(text(22));
    r.SetDeleted(ui.chkFields[0]->isChecked());
    r.SetRejected(ui.chkFields[21]->isChecked());
    r.Update();
}

void frmRebate::cmdOK_Click()
{
    platform::BusyScope busy(QStringLiteral("Saving..."), statusSink());
    // The menu item moves no focus: the box being edited is checked as if it were left.
    if (!platform::Validation::CheckFocusIn(this))
        return;
    QString key;
    try {
        if (!ValidateRecord())
            return;
        hideForSave();
        if (platform::Form* switchboard = platform::Forms::Find(formnames::frmSwitchboard))
            switchboard->repaint();
        saveFields();
        // Read after the write, which moves a new key that is taken to the next free second.
        key = RebateKeyText();
        modMain::gbRebateSaved = true;
        modMain::gstrSavedRebateID = key;
        Rebate.reset();
    } catch (const std::exception& failure) {
        busy.KeepStatus();
        platform::SetMousePointer(platform::MousePointer::Default);
        LogError(failure, name(), QStringLiteral("cmdOK_Click"));
        if (isLoaded()) {
            showAgain();
            ui.cmdOK->setEnabled(true);
        }
        return;
    }
    // The form is gone from here on.
    busy.KeepStatus();
    try {
        Unload();
        platform::DoEvents();
        if (auto* lists =
                platform::Forms::FindAs<SwitchboardRebateLists>(formnames::frmSwitchboard))
            lists->UpdateIcons(key);
    } catch (const std::exception& failure) {
        LogError(failure, formnames::frmRebate, QStringLiteral("cmdOK_Click"));
    }
}

void frmRebate::mnuSaveRecord_Click()
{
    platform::BusyScope busy(QStringLiteral("Preparing to save..."), statusSink());
    OneRetry step;
    try {
        // Ctrl+S, the menu and the frame's Save move no focus: the box being edited is checked
        // as if it were left, and a refusal ends the save.
        if (!platform::Validation::CheckFocusIn(this) || !ValidateRecord())
            return;
        step([this] { saveFields(); });
        modMain::gbRebateSaved = true;
        modMain::gstrSavedRebateID = RebateKeyText();
        step([this] {
            if (IsNewRecord)
                Rebate->RefreshFromRebateForm();
            else
                Rebate->Requery();
        });
        mbDirty = false;
        IsNewRecord = false;
        DisableSave();
        EnablePrint();
        platform::IgnoreFailure([this] { ui.cmdDelete->setEnabled(true); });
        platform::IgnoreFailure([] {
            if (auto* frame = platform::Forms::FindAs<FrameRecordButtons>(formnames::frmMDI))
                frame->SetRecordButtonEnabled(QStringLiteral("Delete"), true);
        });
        platform::IgnoreFailure([this] { ui.cmdCancel->setEnabled(true); });
        platform::DoEvents();
    } catch (const std::exception& failure) {
        busy.KeepStatus();
        platform::SetMousePointer(platform::MousePointer::Default);
        LogError(failure, name(), QStringLiteral("mnuSaveRecord"));
    }
}

void frmRebate::cmdCancel_Click()
{
    platform::IgnoreFailure([this] {
        if (Rebate)
            Rebate->Cancel();
    });
    platform::IgnoreFailure([] {
        if (auto* lists =
                platform::Forms::FindAs<SwitchboardRebateLists>(formnames::frmSwitchboard))
            lists->tbsSwitch_Click();
    });
    platform::IgnoreFailure([this] { Unload(); });
}
