// The record form's life cycle: opening, activation, the keys of the whole form, tab switching,
// the Save and Print switches and unloading.
#include "editor/frmRebate.h"

#include "core/appsettings.h"
#include "core/cLogErr.h"
#include "core/clsRebate.h"
#include "core/formnames.h"
#include "core/modMain.h"
#include "core/modUtilities.h"
#include "editor/editorresources.h"
#include "editor/rebatefieldtable.h"
#include "platform/currency.h"
#include "platform/keys.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/statusline.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/validation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <climits>

namespace {

// Where the window stands inside the frame at design.
constexpr int DesignLeft = 1095;
constexpr int DesignTop = 330;

const QString NewRecordCaption = QStringLiteral("Rebate Form - [New Record]");

FrameRecordButtons* frameButtons()
{
    return platform::Forms::FindAs<FrameRecordButtons>(formnames::frmMDI);
}

void setFrameButton(const QString& key, bool enabled)
{
    platform::IgnoreFailure([&] {
        if (FrameRecordButtons* frame = frameButtons())
            frame->SetRecordButtonEnabled(key, enabled);
    });
}

// A place stored as text; one that is no number reads as the design place.
int storedPlace(const QString& key, int design)
{
    return platform::SettingWhole(appsettings::Setting(key, QString::number(design)), design,
                                  -platform::MaxWindowTwips, platform::MaxWindowTwips);
}

// The record's texts break lines with CR LF; the boxes with LF.
QString boxText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString dollars(double amount)
{
    return QStringLiteral("$") + platform::Currency::fromDouble(amount).toFixed2();
}

bool isCtrlClipboardKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return mods == Qt::ControlModifier &&
           (key->key() == Qt::Key_X || key->key() == Qt::Key_C || key->key() == Qt::Key_V);
}

} // namespace

frmRebate::frmRebate() : Form(formnames::frmRebate, Kind::MdiChild)
{
    InitEditorResources();
    SetCaption(NewRecordCaption);
    setWindowIcon(QIcon(QStringLiteral(":/editor/rebate-form.svg")));
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(8.25);
    setFont(font);
    SetKeyPreview(true);
    SetMinButton(false);
    SetMaxButton(false);
    SetHelpContextID(5000);
    ui.setupUi(*this);
    connectControls();
}

frmRebate::~frmRebate() = default;

void frmRebate::connectControls()
{
    connect(ui.tbsTabs, &platform::TabStrip::Click, this, &frmRebate::tbsTabs_Click);
    // A user's pick of another tab leaves the focused box, which may refuse.
    ui.tbsTabs->SetUserChoiceCheck([this] { return platform::Validation::CheckFocusIn(this); });
    connect(ui.cmdOK, &QPushButton::clicked, this, &frmRebate::cmdOK_Click);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmRebate::cmdCancel_Click);
    connectFields();
    connectMenus();
    connectDeleteAndPrint();
    connectClipboard();
    connectButtons();
}

void frmRebate::Form_Load()
{
    const platform::BusyScope busy(QStringLiteral("Loading..."), statusSink());
    // The window has its fixed size; the frame's menu bar carries its menus.
    menuWidget()->hide();
    if (QMdiSubWindow* outer = subWindow()) {
        // A click on a label, a frame or the form itself moves no focus, as in the runtime: the
        // window would take it from the box, which would run the box's check.
        outer->setFocusPolicy(Qt::NoFocus);
        const QMargins frame = outer->contentsMargins();
        outer->setFixedSize(centralWidget()->width() + frame.left() + frame.right(),
                            centralWidget()->height() + frame.top() + frame.bottom());
    }
    Move(DesignLeft, DesignTop);
    Move(storedPlace(QStringLiteral("RebateLeft"), Left()),
         storedPlace(QStringLiteral("RebateTop"), Top()));
    try {
        Rebate = std::make_unique<clsRebate>();
        if (modMain::gbNewRebate) {
            Rebate->AddNew();
            IsNewRecord = true;
        } else {
            fillFields();
        }
        if (IsNewRecord) {
            modMain::gbNewRebate = false;
            platform::IgnoreFailure([this] { ui.cmdDelete->setEnabled(false); });
            setFrameButton(QStringLiteral("Delete"), false);
            platform::IgnoreFailure([this] { ui.chkFields[21]->setChecked(false); });
            DisablePrint();
            SetCaption(NewRecordCaption);
        } else {
            IsNewRecord = false;
            mbDirty = false;
            platform::IgnoreFailure([this] { ui.cmdDelete->setEnabled(true); });
            setFrameButton(QStringLiteral("Delete"), true);
            EnablePrint();
            SetCaption(QStringLiteral("Rebate Form - [") + ui.txtFields[20]->Text() +
                       QStringLiteral("]"));
        }
        ui.cmdCancel->setEnabled(true);
        DisableSave();
        const platform::Tab* selected = ui.tbsTabs->SelectedItem();
        for (int i = 1; i <= ui.tbsTabs->Count(); ++i)
            ui.picTabs[i - 1]->setVisible(ui.tbsTabs->Item(i) == selected);
    } catch (const std::exception& failure) {
        platform::SetMousePointer(platform::MousePointer::Default);
        showStatus(QStringLiteral("Error Loading..."));
        LogError(failure, name(), QStringLiteral("Form_Load"));
    }
}

void frmRebate::fillFields()
{
    const clsRebate& r = *Rebate;
    const auto set = [this](int index, const QString& text) { ui.txtFields[index]->SetText(text); };
    set(0, boxText(r.Address()));
    set(1, r.DatePurchased());
    set(2, dollars(r.PurchasePrice()));
    set(3, dollars(r.CouponAmount()));
    set(4, dollars(r.RebateAmount()));
    set(5, r.DateSent());
    set(6, dollars(r.PostagePrice()));
    set(7, r.Email());
    set(8, dollars(r.AmountReceived()));
    set(9, r.DateDue());
    set(10, r.DateReceived());
    set(11, r.FollowupDate());
    set(12, dollars(r.FollowupPostage()));
    set(13, r.PhoneNumber());
    set(14, r.ProductName());
    set(15, boxText(r.LocationPurchased()));
    set(16, boxText(r.ReasonRejected()));
    set(17, boxText(r.Remarks()));
    set(18, r.RebateID());
    set(19, r.ExpDate());
    set(20, r.RebateName());
    set(22, r.WebSite());
    ui.chkFields[0]->setChecked(r.Deleted());
    ui.chkFields[21]->setChecked(r.Rejected());
}

void frmRebate::Form_Activate()
{
    // Shown, the window puts the focus into the first box in tab order on the tab shown.
    if (!std::exchange(mOpened, true))
        ui.txtFields[14]->SetFocus();
    platform::IgnoreFailure([] {
        if (FrameRecordButtons* frame = frameButtons())
            frame->ShowRebateButtons();
    });
}

void frmRebate::Form_Deactivate()
{
    platform::IgnoreFailure([] {
        if (FrameRecordButtons* frame = frameButtons())
            frame->HideRebateButtons();
    });
}

void frmRebate::Form_KeyDown(int& keyCode, int shift)
{
    using namespace platform;
    const int ctrlShift = shift & (vbShiftMask | vbCtrlMask);
    if (keyCode == vbKeyTab && (ctrlShift & vbCtrlMask)) {
        // Handled here, so that neither the frame nor a tab bar switches once more.
        const bool back = ctrlShift & vbShiftMask;
        keyCode = 0;
        if (!Validation::CheckFocusIn(this))
            return;
        const int count = ui.tbsTabs->Count();
        const int index = ui.tbsTabs->SelectedItem()->Index();
        const int next = back ? (index == 1 ? count : index - 1) : (index == count ? 1 : index + 1);
        ui.tbsTabs->Item(next)->SetSelected(true);
    } else if (keyCode == vbKeyZ && (shift & vbAltMask)) {
        keyCode = 0;
        modUtilities::DisplayZoomBox();
    }
}

bool frmRebate::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::FocusIn ||
         type == QEvent::MouseButtonPress) &&
        isLoaded() && watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        if (type == QEvent::MouseButtonPress) {
            // The window takes no focus of its own, so a click anywhere on it brings it to the
            // front itself.
            if (QMdiArea* area = MdiArea();
                area && subWindow() && area->activeSubWindow() != subWindow())
                area->setActiveSubWindow(subWindow());
        } else if (type == QEvent::FocusIn) {
            // The buttons and the Rejected box say what they are for; a return of the focus as
            // the window becomes active again is no arrival.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason &&
                (watched == ui.cmdOK || watched == ui.cmdDelete || watched == ui.cmdCancel ||
                 watched == ui.cmdDial || watched == ui.chkFields[21]))
                showTag(static_cast<QWidget*>(watched));
        } else if (isCtrlClipboardKey(static_cast<QKeyEvent*>(event))) {
            // Ctrl+X, C and V are the Edit menu's, never a box's own: the box may not claim
            // them, and while an item is off its key does nothing.
            event->ignore();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmRebate::Form_Unload(int&)
{
    platform::IgnoreFailure([] { platform::SetMousePointer(platform::MousePointer::Default); });
    platform::IgnoreFailure([this] {
        if (WindowState() != platform::vbMinimized) {
            appsettings::SaveSetting(QStringLiteral("RebateLeft"), QString::number(Left()));
            appsettings::SaveSetting(QStringLiteral("RebateTop"), QString::number(Top()));
        }
    });
    Form_Deactivate();
    Rebate.reset();
}

QString frmRebate::RebateKeyText()
{
    return ui.txtFields[18]->Text();
}

void frmRebate::SetRebateKeyText(const QString& key)
{
    ui.txtFields[18]->SetText(key);
}

platform::TextBox* frmRebate::FocusedMoneyBox()
{
    platform::TextBox* box = platform::TextBox::fromWidget(QApplication::focusWidget());
    if (!box || !isAncestorOf(box) ||
        rebatefields::KindOf(box->property("DataField").toString()) != rebatefields::Kind::Money)
        return nullptr;
    return box;
}

void frmRebate::EnableSave()
{
    setFrameButton(QStringLiteral("Save"), true);
    platform::IgnoreFailure([this] { ui.mnuSaveRecord->setEnabled(true); });
    platform::IgnoreFailure([this] { ui.mnuSaveRecordAndCloseForm->setEnabled(true); });
    platform::IgnoreFailure([this] { ui.cmdOK->setEnabled(true); });
}

void frmRebate::DisableSave()
{
    setFrameButton(QStringLiteral("Save"), false);
    platform::IgnoreFailure([this] { ui.mnuSaveRecord->setEnabled(false); });
    platform::IgnoreFailure([this] { ui.mnuSaveRecordAndCloseForm->setEnabled(false); });
    platform::IgnoreFailure([this] { ui.cmdOK->setEnabled(false); });
}

void frmRebate::EnablePrint()
{
    setFrameButton(QStringLiteral("Print"), true);
    platform::IgnoreFailure([this] { ui.mnuPrint->setEnabled(true); });
}

void frmRebate::DisablePrint()
{
    setFrameButton(QStringLiteral("Print"), false);
    platform::IgnoreFailure([this] { ui.mnuPrint->setEnabled(false); });
}

void frmRebate::tbsTabs_Click()
{
    // A user's switch has had its check already, and a switch from code needs none.
    const platform::Validation::Unchecked unchecked;
    const int selected = ui.tbsTabs->SelectedItem()->Index() - 1;
    QWidget* focus = QApplication::focusWidget();
    bool focusHides = false;
    for (int i = 0; i < int(ui.picTabs.size()); ++i)
        if (i != selected && focus && ui.picTabs[i]->isAncestorOf(focus))
            focusHides = true;
    if (!ui.picTabs[selected]->isVisible())
        ui.picTabs[selected]->setVisible(true);
    if (focusHides) {
        if (mTabFromCode) {
            // Qt would move the focus on from a hidden box; the caller places it.
            focus->clearFocus();
        } else {
            // As Tab would: the first control of the panel shown.
            QWidget* first = nullptr;
            int lowest = INT_MAX;
            for (QWidget* w : ui.picTabs[selected]->findChildren<QWidget*>()) {
                const QVariant tabIndex = w->property("TabIndex");
                if (tabIndex.isValid() && tabIndex.toInt() >= 0 && tabIndex.toInt() < lowest &&
                    w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    first = w;
                    lowest = tabIndex.toInt();
                }
            }
            if (first)
                first->setFocus(Qt::TabFocusReason);
        }
    }
    for (int i = 0; i < int(ui.picTabs.size()); ++i)
        if (i != selected && ui.picTabs[i]->isVisible())
            ui.picTabs[i]->setVisible(false);
}

void frmRebate::selectTab(const QString& key)
{
    mTabFromCode = true;
    const auto done = qScopeGuard([this] { mTabFromCode = false; });
    ui.tbsTabs->Item(key)->SetSelected(true);
}

void frmRebate::showStatus(const QString& text)
{
    ui.lblStatus->setText(text);
    // Long steps run no event loop: the label shows its text at once.
    ui.lblStatus->repaint();
}

std::function<void(const QString&)> frmRebate::statusSink()
{
    return [label = QPointer<QLabel>(ui.lblStatus)](const QString& text) {
        if (label) {
            label->setText(text);
            label->repaint();
        }
    };
}
