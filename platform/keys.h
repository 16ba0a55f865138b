#pragma once

#include <QList>
#include <Qt>

class QKeyEvent;

namespace platform {

// The runtime's key codes (KeyDown) and shift states.
enum KeyCode {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyClear = 12, // the keypad's 5 with Num Lock off
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyZ = 90,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF5 = 116,
    vbKeyF7 = 118,
};

enum ShiftState { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The runtime's key code for a Qt key, 0 when it has none.
int KeyCodeFromQt(int qtKey);
// The Qt key for a runtime key code, 0 when it has none.
int QtKeyFromKeyCode(int keyCode);
int ShiftFromModifiers(Qt::KeyboardModifiers modifiers);

// The character codes a key press types, as the runtime's KeyPress sees them: Backspace 8,
// Enter 13, Esc 27, Ctrl with a letter its control code (Ctrl+Z 26), and the key's text, one
// code for each of its characters. An Alt combination types nothing; Tab, Delete and the
// other keys that move or edit type no character.
QList<int> TypedCharacters(const QKeyEvent& key);

} // namespace platform
