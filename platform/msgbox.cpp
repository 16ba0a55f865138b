/*
 * Shows message boxes built from a numeric style or, while a script is active, records the calls
 * and answers them without a window. MsgBox decodes the style with the small helpers, then either
 * consults the one shared Script or runs a modal QMessageBox and maps the clicked button back to
 * its code. Beep takes the same branch and counts instead of sounding. Starting a script replaces
 * the whole shared state, so extra answers have to be queued after start.
 */
#include "msgbox.h"

#include "app.h"
#include "modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

struct Script {
    bool active = false;
    QList<int> answers;
    QList<MsgBoxScript::Shown> shown;
    int beeps = 0;
};

Script& script()
{
    static Script s;
    return s;
}

// defaultIndex counts along this list, so its order decides which button a default-button style
// picks.
QList<int> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int defaultIndex(int style, int count)
{
    // Bits 8 and 9 hold a zero-based index: vbYesNoCancel + vbDefaultButton2 is 259, which gives
    // 1, vbNo. An index past the buttons, as in vbYesNo + vbDefaultButton3, falls back to the
    // first.
    const int index = (style & 0x300) >> 8;
    return index < count ? index : 0;
}

QMessageBox::StandardButton standardButton(int code)
{
    switch (code) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString caption = title.isEmpty() ? App::Title() : title;
    const QList<int> buttons = buttonsOf(style);
    Script& s = script();
    if (s.active) {
        s.shown.append({prompt, style, caption});
        if (!s.answers.isEmpty())
            return s.answers.takeFirst();
        return buttons.at(defaultIndex(style, int(buttons.size())));
    }

    const ModalScope modal;
    QMessageBox box(iconOf(style), caption, prompt, QMessageBox::NoButton, modal.owner());
    box.setTextFormat(Qt::PlainText);
    // Runs parallel to buttons, so an index into one names the same choice in the other.
    QList<QAbstractButton*> made;
    for (int code : buttons)
        made.append(box.addButton(standardButton(code)));
    box.setDefaultButton(static_cast<QPushButton*>(made.at(defaultIndex(style, int(made.size())))));
    // A box without Cancel has no escape, as in the runtime; OK alone closes with Esc.
    if (buttons.contains(vbCancel))
        box.setEscapeButton(made.at(buttons.indexOf(vbCancel)));
    else if (buttons.size() == 1)
        box.setEscapeButton(made.first());
    else
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.exec();
    // The index is -1 when no button counts as clicked; the default's code is returned then.
    const int index = int(made.indexOf(box.clickedButton()));
    return index >= 0 ? buttons.at(index) : buttons.at(defaultIndex(style, int(buttons.size())));
}

void Beep()
{
    if (script().active) {
        ++script().beeps;
        return;
    }
    QApplication::beep();
}

namespace MsgBoxScript {

void start(QList<int> answers)
{
    script() = Script{true, std::move(answers), {}, 0};
}

void answer(int code)
{
    script().answers.append(code);
}

void stop()
{
    // The recorded calls and the beep count go too, so read them first.
    script() = Script{};
}

bool active()
{
    return script().active;
}

QList<Shown> shown()
{
    return script().shown;
}

QList<Shown> take()
{
    // Answers still queued and the beep count stay.
    return std::exchange(script().shown, {});
}

int beeps()
{
    return script().beeps;
}

} // namespace MsgBoxScript

} // namespace platform
