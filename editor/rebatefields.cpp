// The record form's field events: changes and their fills, focus arrival, F2 and the labels,
// the frame's Cut and Copy buttons, the Rejected box and the status texts.
#include "core/formnames.h"
#include "core/modUtilities.h"
#include "editor/frmRebate.h"
#include "platform/currency.h"
#include "platform/dates.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "platform/textbox.h"
#include "platform/validation.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QVariant>

using platform::TextBox;

namespace {

// Passes the events of one object on, and lets them go on.
class EventHook : public QObject {
public:
    EventHook(QObject* target, std::function<void(QEvent*)> handler)
        : QObject(target), mHandler(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        mHandler(event);
        return false;
    }

private:
    std::function<void(QEvent*)> mHandler;
};

// Two texts that name the same date, however written.
bool sameDate(const QString& a, const QString& b)
{
    const auto first = platform::ParseDate(a);
    const auto second = platform::ParseDate(b);
    return first && second && *first == *second;
}

// Empty, zero, or no amount at all.
bool noAmount(const QString& text)
{
    const auto amount = platform::Currency::parse(text);
    return !amount || amount->units() == 0;
}

} // namespace

void frmRebate::watchEvents(QObject* control, std::function<void(QEvent*)> handler)
{
    new EventHook(control, std::move(handler));
}

void frmRebate::connectFields()
{
    for (TextBox* box : ui.txtFields) {
        if (!box)
            continue;
        const int index = box->Index();
        mLastText[index] = box->Text();
        connect(box, &TextBox::Change, this, [this, index] { txtFields_Change(index); });
        connect(box, &TextBox::GotFocus, this, [this, index] { txtFields_GotFocus(index); });
        connect(box, &TextBox::KeyDown, this,
                [this](int& keyCode, int) { txtFields_KeyDown(keyCode); });
        connect(box, &TextBox::KeyPress, this,
                [this, index](int& keyAscii) { txtFields_KeyPress(index, keyAscii); });
        connect(box, &TextBox::Validate, this,
                [this, index](bool& cancel) { txtFields_Validate(index, cancel); });
        watchEvents(box->editor(), [this](QEvent* event) {
            const QEvent::Type type = event->type();
            if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease ||
                type == QEvent::MouseButtonDblClick)
                SetCutCopyButtons();
        });
    }
    for (QLabel* label : ui.lblLabels) {
        if (!label)
            continue;
        const int index = label->property("Index").toInt();
        watchEvents(label, [this, index](QEvent* event) {
            if (event->type() == QEvent::MouseButtonRelease)
                lblLabels_Click(index);
        });
    }
    for (int index : {0, 21})
        connect(ui.chkFields[index], &QCheckBox::toggled, this,
                [this, index] { chkFields_Click(index); });
    connectLinks();
}

void frmRebate::txtFields_Change(int index)
{
    const QString text = ui.txtFields[index]->Text();
    const QString previous = std::exchange(mLastText[index], text);
    platform::IgnoreFailure([this] { mbDirty = true; });
    platform::IgnoreFailure([this] { EnableSave(); });
    platform::IgnoreFailure([&] {
        switch (index) {
        case 5:
            // The default postage, on every change of the date sent, for a postage not set.
            if (noAmount(ui.txtFields[6]->Text()))
                ui.txtFields[6]->SetText(modUtilities::DefaultPostage().toFixed2());
            break;
        case 11:
            // A date rewritten as the same day keeps the postage typed for it.
            if (!sameDate(previous, text))
                ui.txtFields[12]->SetText(text.isEmpty()
                                              ? QStringLiteral("0.00")
                                              : modUtilities::DefaultPostage().toFixed2());
            break;
        case 20:
            SetCaption(QStringLiteral("Rebate Form - [") + text + QStringLiteral("]"));
            break;
        case 7:
        case 22:
            if (!text.isEmpty())
                setLinkPointer(index, QStringLiteral("Hyperlink"));
            break;
        default:
            break;
        }
    });
}

void frmRebate::txtFields_GotFocus(int index)
{
    if (mFocusReturning)
        return;
    TextBox* box = ui.txtFields[index];
    platform::IgnoreFailure([box] { modUtilities::SelectOnFocus(box); });
    SetCutCopyButtons();
    if (index == 8)
        platform::IgnoreFailure([this] { askFullAmount(); });
    platform::IgnoreFailure([this, box] { showTag(box); });
}

void frmRebate::askFullAmount()
{
    if (!noAmount(ui.txtFields[8]->Text()) || !platform::IsDate(ui.txtFields[10]->Text()) ||
        ui.txtFields[4]->Text().isEmpty())
        return;
    if (platform::MsgBox(QStringLiteral("Did you receive the full amount?"),
                         platform::vbYesNo + platform::vbQuestion,
                         QStringLiteral("Amount Received")) == platform::vbYes)
        ui.txtFields[8]->SetText(ui.txtFields[4]->Text());
}

void frmRebate::txtFields_KeyDown(int& keyCode)
{
    if (keyCode == platform::vbKeyF2)
        platform::IgnoreFailure(
            [] { modUtilities::SelectAllText(TextBox::fromWidget(QApplication::focusWidget())); });
}

void frmRebate::lblLabels_Click(int index)
{
    SelectFieldForLabel(ui.lblLabels[index]->property("TabIndex").toInt());
}

void frmRebate::SelectFieldForLabel(int tabIndex)
{
    platform::IgnoreFailure([&] {
        for (TextBox* box : ui.txtFields)
            if (box && box->property("TabIndex").toInt() == tabIndex + 1) {
                modUtilities::SelectAllText(box);
                return;
            }
    });
}

void frmRebate::SetCutCopyButtons()
{
    platform::IgnoreFailure([this] {
        auto* frame = platform::Forms::FindAs<FrameRecordButtons>(formnames::frmMDI);
        if (!frame)
            return;
        const TextBox* box = TextBox::fromWidget(QApplication::focusWidget());
        const bool selected = box && isAncestorOf(box) && box->SelLength() > 0;
        // The toolbar is not redrawn at every key: a button changes only when it must.
        for (const QString& key : {QStringLiteral("Cut"), QStringLiteral("Copy")})
            if (frame->RecordButtonEnabled(key) != selected)
                frame->SetRecordButtonEnabled(key, selected);
    });
}

void frmRebate::chkFields_Click(int index)
{
    // The Deleted box is ticked only by the delete command, which saves at once.
    if (index != 21)
        return;
    mbDirty = true;
    EnableSave();
}

void frmRebate::hideForSave()
{
    mFocusBeforeSave = QApplication::focusWidget();
    if (mFocusBeforeSave && isAncestorOf(mFocusBeforeSave)) {
        // Qt would hand the focus on to the next box of the hidden form, checking the one
        // left, which has had its check.
        const platform::Validation::Unchecked unchecked;
        mFocusBeforeSave->clearFocus();
    } else {
        mFocusBeforeSave = nullptr;
    }
    Hide();
}

void frmRebate::showAgain()
{
    mFocusReturning = true;
    const auto returned = qScopeGuard([this] { mFocusReturning = false; });
    Show();
    if (mFocusBeforeSave)
        mFocusBeforeSave->setFocus();
}

void frmRebate::showTag(const QWidget* control)
{
    const QString tag = control->property("Tag").toString();
    showStatus(tag.isEmpty() ? QStringLiteral("Ready...") : tag);
}
