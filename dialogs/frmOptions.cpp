#include "dialogs/frmOptions.h"

#include "core/cLogErr.h"
#include "core/compaction.h"
#include "core/forminterfaces.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "dialogs/dialogsresources.h"
#include "dialogs/frmLicense.h"
#include "platform/app.h"
#include "platform/currency.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/validation.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QPushButton>

using platform::IgnoreFailure;

namespace {

const QString Section = QStringLiteral("Options");
const QString CrLf = QStringLiteral("\r\n");

// A text the box can pass: empty, or an amount.
bool isPostage(QString text)
{
    return modUtilities::ValidateCurrency(text);
}

// The first control of a page that the Tab key would reach.
QWidget* firstControl(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

} // namespace

frmOptions::frmOptions() : Form(formnames::frmOptions)
{
    InitDialogsResources();
    SetCaption(QStringLiteral("Options"));
    setWindowIcon(QIcon(QStringLiteral(":/dialogs/options.svg")));
    setFont(platform::FormFont());
    SetBorderStyle(platform::vbFixedDialog);
    SetStartUpPosition(platform::vbStartUpScreen);
    SetHelpContextID(7500);
    SetKeyPreview(true);
    ui.setupUi(*this);
    resize(platform::TwipsToPixels(frmOptionsUi::DesignWidth),
           platform::TwipsToPixels(frmOptionsUi::DesignHeight));
    SetDefaultButton(ui.cmdOK);
    SetCancelButton(ui.cmdCancel);

    // These reach the box's text as it stands, unchecked.
    for (QWidget* w :
         {static_cast<QWidget*>(ui.cmdCancel), static_cast<QWidget*>(ui.cmdRepair),
          static_cast<QWidget*>(ui.cmdRecordMgr), static_cast<QWidget*>(ui.cmdViewLog)})
        platform::Validation::SetCausesValidation(w, false);

    connect(ui.cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(ui.cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(ui.cmdRepair, &QPushButton::clicked, this, &frmOptions::cmdRepair_Click);
    connect(ui.cmdRecordMgr, &QPushButton::clicked, this, &frmOptions::cmdRecordMgr_Click);
    connect(ui.cmdViewLog, &QPushButton::clicked, this, &frmOptions::cmdViewLog_Click);
    connect(ui.tbsTabs, &platform::TabStrip::Click, this, &frmOptions::tbsTabs_Click);
    // Any change can be applied.
    for (QCheckBox* box : ui.checkBoxes())
        connect(box, &QCheckBox::stateChanged, ui.cmdApply,
                [this] { ui.cmdApply->setEnabled(true); });
    connect(ui.Postage, &platform::TextBox::Change, ui.cmdApply,
            [this] { ui.cmdApply->setEnabled(true); });
    connect(ui.Postage, &platform::TextBox::GotFocus, this, &frmOptions::Postage_GotFocus);
    connect(ui.Postage, &platform::TextBox::KeyPress, this, &frmOptions::Postage_KeyPress);
    connect(ui.Postage, &platform::TextBox::Validate, this, &frmOptions::Postage_Validate);
    connect(ui.Postage, &platform::TextBox::LostFocus, this, &frmOptions::Postage_LostFocus);
}

void frmOptions::Form_Load()
{
    LoadData();
    IgnoreFailure([this] { ClearUndoBuffer(ui.Postage); });
}

void frmOptions::LoadData()
{
    const platform::BusyScope busy(QStringLiteral("Loading data..."));
    const QString app = platform::App::Title();
    IgnoreFailure([&] {
        ui.Postage->SetText(
            platform::GetSetting(app, Section, QStringLiteral("Postage"), QStringLiteral(".32")));
    });
    for (QCheckBox* box : ui.checkBoxes())
        IgnoreFailure([&] {
            // Only a state the box can take sets it; any other leaves it unchecked.
            const double state = platform::SettingNumber(
                platform::GetSetting(app, Section, box->objectName(), QStringLiteral("1")), -1);
            if (state == 0 || state == 1)
                box->setChecked(state == 1);
        });
    // The loading changed the controls, which enabled Apply.
    ui.cmdApply->setEnabled(false);
}

void frmOptions::SaveData()
{
    const platform::BusyScope busy(QStringLiteral("Saving..."));
    const QString app = platform::App::Title();
    const auto save = [&](const QString& key, const QString& value) {
        if (!platform::SaveSetting(app, Section, key, value))
            platform::Raise(platform::errors::PathFileAccess, name());
    };
    try {
        for (QCheckBox* box : ui.checkBoxes())
            save(box->objectName(), box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        save(QStringLiteral("Postage"), ui.Postage->Text());
        ClearUndoBuffer(ui.Postage);
    } catch (const std::exception& failure) {
        platform::SetMousePointer(platform::MousePointer::Default);
        LogError(failure, name(), QStringLiteral("SaveData()"),
                 QStringLiteral("Unable to Save Option Settings"));
    }
}

void frmOptions::ClearUndoBuffer(platform::TextBox* control)
{
    control->EmptyUndoBuffer();
}

void frmOptions::Form_KeyDown(int& keyCode, int shift)
{
    // Seen before the focused control, which gets the key too.
    if (keyCode != platform::vbKeyTab || !(shift & platform::vbCtrlMask))
        return;
    IgnoreFailure([&] {
        const int count = ui.tbsTabs->Count();
        const int index = ui.tbsTabs->SelectedItem()->Index();
        const int next = (shift & platform::vbShiftMask) ? (index == 1 ? count : index - 1)
                                                         : (index == count ? 1 : index + 1);
        ui.tbsTabs->Item(next)->SetSelected(true);
    });
}

void frmOptions::tbsTabs_Click()
{
    IgnoreFailure([this] {
        const int page = ui.tbsTabs->SelectedItem()->Index() - 1;
        if (page == mPage)
            return;
        QWidget* shown = ui.picOptions[size_t(page)];
        QWidget* hidden = ui.picOptions[size_t(mPage)];
        shown->show();
        // A switch leaves the focused control as Tab would, so a refused Postage box keeps
        // its page and the focus.
        if (QWidget* focus = QApplication::focusWidget(); focus && hidden->isAncestorOf(focus)) {
            if (QWidget* first = firstControl(shown))
                first->setFocus(Qt::TabFocusReason);
            if (hidden->isAncestorOf(QApplication::focusWidget())) {
                shown->hide();
                ui.tbsTabs->Item(mPage + 1)->SetSelected(true);
                return;
            }
        }
        hidden->hide();
        mPage = page;
    });
}

void frmOptions::Postage_GotFocus()
{
    modUtilities::SelectOnFocus(ui.Postage);
}

void frmOptions::Postage_KeyPress(int& keyAscii)
{
    // Digits, ".", "$", Esc and Backspace; every other key, control keys too (so no paste by
    // Ctrl+V), is dropped.
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != '.' && keyAscii != '$' && keyAscii != platform::vbKeyEscape &&
        keyAscii != platform::vbKeyBack)
        keyAscii = 0;
}

void frmOptions::Postage_Validate(bool& cancel)
{
    QString text = ui.Postage->Text();
    if (text.isEmpty())
        return;
    if (!modUtilities::ValidateCurrency(text)) {
        platform::MsgBox(QStringLiteral("Please enter a valid postage amount."), platform::vbOKOnly,
                         QStringLiteral("Invalid Amount"));
        cancel = true;
        return;
    }
    ui.Postage->SetText(platform::Currency::parse(text)->toDollarText());
}

void frmOptions::Postage_LostFocus()
{
    IgnoreFailure([this] {
        if (const auto amount = platform::Currency::parse(ui.Postage->Text()))
            ui.Postage->SetText(amount->toDollarText());
    });
}

bool frmOptions::postageAccepted()
{
    if (isPostage(ui.Postage->Text()))
        return true;
    refusePostage();
    return false;
}

void frmOptions::refusePostage()
{
    platform::MsgBox(QStringLiteral("Please enter a valid postage amount."), platform::vbOKOnly,
                     QStringLiteral("Invalid Amount"));
    IgnoreFailure([this] {
        ui.tbsTabs->Item(QStringLiteral("General"))->SetSelected(true);
        ui.Postage->SetFocus();
    });
}

void frmOptions::cmdApply_Click()
{
    if (!postageAccepted())
        return;
    SaveData();
    ui.cmdApply->setEnabled(false);
}

void frmOptions::cmdOK_Click()
{
    if (!postageAccepted())
        return;
    SaveData();
    IgnoreFailure([this] { Unload(); });
}

void frmOptions::cmdCancel_Click()
{
    IgnoreFailure([this] { Unload(); });
}

void frmOptions::cmdRepair_Click()
{
    IgnoreFailure([] {
        if (platform::MsgBox(
                QStringLiteral("Are you sure you want to compact/repair your "
                               "database? ") +
                    CrLf + CrLf + QStringLiteral("It's a good idea to do this occasionally if ") +
                    QStringLiteral("you delete a lot of records."),
                platform::vbOKCancel + platform::vbQuestion + platform::vbDefaultButton2,
                QStringLiteral("Ready to Compact/Repair Database")) != platform::vbOK)
            return;
        const bool compacted = modUtilities::CompactRebateDatabase();
        platform::Beep();
        if (compacted)
            platform::MsgBox(QStringLiteral("Your database has been compacted and repaired."),
                             platform::vbInformation, QStringLiteral("Finished!"));
        else
            platform::MsgBox(QStringLiteral("The repair and compaction of the database failed. ") +
                                 QStringLiteral("The database may be in an unusable state."),
                             platform::vbCritical, QStringLiteral("Repair Failed"));
    });
}

void frmOptions::cmdRecordMgr_Click()
{
    IgnoreFailure([this] {
        if (platform::Form* manager = platform::Forms::Get(formnames::frmPurge))
            manager->Show(platform::vbModal, this);
    });
}

void frmOptions::cmdViewLog_Click()
{
    using platform::MousePointer;
    using platform::SetMousePointer;
    using platform::StatusLine::Set;
    SetMousePointer(MousePointer::Hourglass);
    IgnoreFailure([] { Set(QStringLiteral("Getting error log...")); });
    QString log;
    // An unreadable log is reported, and reads as none.
    try {
        log = modMain::gobjLogErr->Display();
    } catch (const std::exception& failure) {
        LogError(failure, name(), QStringLiteral("cmdViewLog_Click"));
    }
    if (log.isEmpty()) {
        IgnoreFailure([] { Set(QStringLiteral("No error log found...")); });
        SetMousePointer(MousePointer::Default);
        IgnoreFailure([] {
            platform::MsgBox(QStringLiteral("No logged errors found."), platform::vbInformation,
                             QStringLiteral("No Results"));
        });
        return;
    }
    frmLicense* viewer = nullptr;
    IgnoreFailure([&] { viewer = platform::Forms::GetAs<frmLicense>(formnames::frmLicense); });
    if (viewer) {
        IgnoreFailure([&] { viewer->SetHelpContextID(8700); });
        IgnoreFailure([&] {
            if (auto* frame = platform::Forms::FindAs<FrameImages>(formnames::frmMDI))
                viewer->setWindowIcon(frame->LargeToolbarIcon(QStringLiteral("Log")));
        });
        IgnoreFailure([&] { viewer->SetCaption(QStringLiteral("Error Log")); });
        IgnoreFailure([&] {
            viewer->ui.txtLicense->SetText(QStringLiteral("Error Log for Pennivox") + CrLf + CrLf +
                                           log);
        });
        IgnoreFailure([&] {
            QFont courier(QStringLiteral("Courier"));
            courier.setStyleHint(QFont::TypeWriter);
            viewer->ui.txtLicense->editor()->setFont(courier);
        });
        IgnoreFailure([&] { viewer->ui.cmdEmailLog->setVisible(true); });
        IgnoreFailure([&] { viewer->ui.cmdPurge->setVisible(true); });
    }
    IgnoreFailure([] { Set(QStringLiteral("Ready...")); });
    SetMousePointer(MousePointer::Default);
    IgnoreFailure([&] {
        if (viewer)
            viewer->Show(platform::vbModal, this);
    });
}
