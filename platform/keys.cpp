/*
 * Translates keys between Qt and the runtime in both directions, and turns a key press into the
 * character codes it types. Digits, letters and function keys are runs of consecutive numbers in
 * both systems and are moved by an offset; the other keys go through one table that both
 * directions search.
 */
#include "keys.h"

#include <QKeyEvent>

namespace platform {

namespace {
struct Pair {
    int qt;
    int code;
};
// Order matters where two Qt keys share a code: the reverse search takes the first match, so code
// 9 gives Key_Tab and 13 gives Key_Return.
constexpr Pair kPairs[] = {
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, vbKeyClear},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},
    {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
};
} // namespace

int KeyCodeFromQt(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vbKey0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vbKeyA + (qtKey - Qt::Key_A);
    // F5 lies 4 after F1, which gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const Pair& p : kPairs)
        if (p.qt == qtKey)
            return p.code;
    return 0;
}

int QtKeyFromKeyCode(int keyCode)
{
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9)
        return Qt::Key_0 + (keyCode - vbKey0);
    if (keyCode >= vbKeyA && keyCode <= vbKeyZ)
        return Qt::Key_A + (keyCode - vbKeyA);
    if (keyCode >= vbKeyF1 && keyCode <= vbKeyF1 + 23)
        return Qt::Key_F1 + (keyCode - vbKeyF1);
    for (const Pair& p : kPairs)
        if (p.code == keyCode)
            return p.qt;
    return 0;
}

int ShiftFromModifiers(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

QList<int> TypedCharacters(const QKeyEvent& key)
{
    const bool ctrl = key.modifiers() & Qt::ControlModifier;
    const bool alt = key.modifiers() & Qt::AltModifier;
    // Ctrl and Alt together pass, because AltGr can arrive as that pair and does type characters.
    if (alt && !ctrl)
        return {};
    // These keys are settled before the Ctrl test, so Ctrl+Backspace still gives 8.
    switch (key.key()) {
    case Qt::Key_Backspace:
        return {vbKeyBack};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {vbKeyReturn};
    case Qt::Key_Escape:
        return {vbKeyEscape};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (ctrl && !alt)
        return key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z
                   ? QList<int>{key.key() - Qt::Key_A + 1}
                   : QList<int>{};
    // Control characters and 127 are left out. A character outside the 16-bit range gives two
    // codes, one for each surrogate.
    QList<int> codes;
    for (const QChar c : key.text())
        if (c.unicode() >= 32 && c.unicode() != 127)
            codes << c.unicode();
    return codes;
}

} // namespace platform
