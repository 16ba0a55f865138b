/*
 * Turns a string of key codes into press and release events for the widget that has the focus. One
 * pass from left to right reads it: modifier signs only build up state, while a key becomes a
 * stroke that is sent before the next character is read. Sending is synchronous, so one key has
 * been handled when the next arrives. Text that cannot be read raises where it is noticed, after
 * earlier keys have gone out.
 */
#include "platform/sendkeys.h"

#include "platform/errors.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// The key is 0 for a character without a code here; the text is empty for keys that type nothing,
// such as the arrows.
struct Stroke {
    int key;
    QString text;
};

const QHash<QString, int>& namedKeys()
{
    static const QHash<QString, int> keys = {
        {"BACKSPACE", Qt::Key_Backspace},
        {"BS", Qt::Key_Backspace},
        {"BKSP", Qt::Key_Backspace},
        {"DELETE", Qt::Key_Delete},
        {"DEL", Qt::Key_Delete},
        {"INSERT", Qt::Key_Insert},
        {"INS", Qt::Key_Insert},
        {"HOME", Qt::Key_Home},
        {"END", Qt::Key_End},
        {"LEFT", Qt::Key_Left},
        {"RIGHT", Qt::Key_Right},
        {"UP", Qt::Key_Up},
        {"DOWN", Qt::Key_Down},
        {"PGUP", Qt::Key_PageUp},
        {"PGDN", Qt::Key_PageDown},
        {"TAB", Qt::Key_Tab},
        {"ENTER", Qt::Key_Return},
        {"ESC", Qt::Key_Escape},
        {"ESCAPE", Qt::Key_Escape},
        {"F1", Qt::Key_F1},
        {"F2", Qt::Key_F2},
        {"F3", Qt::Key_F3},
        {"F4", Qt::Key_F4},
        {"F5", Qt::Key_F5},
        {"F6", Qt::Key_F6},
        {"F7", Qt::Key_F7},
        {"F8", Qt::Key_F8},
        {"F9", Qt::Key_F9},
        {"F10", Qt::Key_F10},
        {"F11", Qt::Key_F11},
        {"F12", Qt::Key_F12},
    };
    return keys;
}

// Both cases of a letter share one code: 'c' is raised to 'C', 2 past 'A', giving Key_A + 2, while
// the text stays 'c'. A character such as 'é' keeps key 0 and is carried by its text alone.
Stroke characterStroke(QChar c)
{
    const QChar upper = c.toUpper();
    int key = 0;
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        key = Qt::Key_A + (upper.unicode() - 'A');
    else if (c.unicode() < 128)
        key = c.unicode(); // Qt's key codes for ASCII punctuation and digits are the characters
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
        return {Qt::Key_Return, QStringLiteral("\r")};
    return {key, QString(c)};
}

[[noreturn]] void badSyntax()
{
    Raise(errors::InvalidProcedureCall, QStringLiteral("SendKeys"));
}

void deliver(const Stroke& stroke, Qt::KeyboardModifiers modifiers)
{
    // Looked up for each stroke, since an earlier one such as Tab may have moved the focus. With
    // no focused widget the stroke is dropped.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    // Text is what a key types; with Ctrl or Alt down it types nothing.
    QString text = modifiers & (Qt::ControlModifier | Qt::AltModifier) ? QString() : stroke.text;
    if (modifiers & Qt::ShiftModifier)
        text = text.toUpper();
    QKeyEvent press(QEvent::KeyPress, stroke.key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, modifiers, text);
    // Handling the press may move the focus or destroy the target, so the release goes to the
    // widget focused now, if there is one.
    if (QWidget* now = QApplication::focusWidget())
        QCoreApplication::sendEvent(now, &release);
}

} // namespace

void SendKeys(const QString& keys)
{
    Qt::KeyboardModifiers pending; // for the next key
    Qt::KeyboardModifiers group;   // for the keys of an open "(...)"
    bool inGroup = false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('+') || c == QLatin1Char('^') || c == QLatin1Char('%')) {
            pending |= c == QLatin1Char('+')   ? Qt::ShiftModifier
                       : c == QLatin1Char('^') ? Qt::ControlModifier
                                               : Qt::AltModifier;
            continue;
        }
        if (c == QLatin1Char('(')) {
            if (inGroup)
                badSyntax();
            inGroup = true;
            // The signs before the bracket pass to the group, which frees pending for signs on
            // single keys inside it.
            group = pending;
            pending = {};
            continue;
        }
        if (c == QLatin1Char(')')) {
            if (!inGroup)
                badSyntax();
            inGroup = false;
            group = {};
            continue;
        }
        Stroke stroke;
        int repeat = 1;
        if (c == QLatin1Char('~')) {
            stroke = {Qt::Key_Return, QStringLiteral("\r")};
        } else if (c == QLatin1Char('{')) {
            // "{}}" and "{{}" name the braces themselves.
            qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (i + 2 < keys.size() && keys.at(i + 1) == QLatin1Char('}') &&
                keys.at(i + 2) == QLatin1Char('}'))
                close = i + 2;
            if (close < 0)
                badSyntax();
            QString name = keys.mid(i + 1, close - i - 1);
            i = close;
            // A space at index 0 is the key itself, so "{ }" types a space; "{Left 3}" splits at
            // index 4 into "Left" and 3.
            const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
            if (space > 0) {
                bool ok = false;
                repeat = name.mid(space + 1).toInt(&ok);
                if (!ok || repeat < 0)
                    badSyntax();
                name = name.left(space);
            }
            if (name.size() == 1) {
                stroke = characterStroke(name.at(0));
            } else {
                // An unknown name gives 0, a code no key in the table has.
                const int key = namedKeys().value(name.toUpper());
                if (key == 0)
                    badSyntax();
                stroke = {key, key == Qt::Key_Tab         ? QStringLiteral("\t")
                               : key == Qt::Key_Return    ? QStringLiteral("\r")
                               : key == Qt::Key_Backspace ? QStringLiteral("\b")
                                                          : QString()};
            }
        } else {
            stroke = characterStroke(c);
        }
        // In "^(a+b)" a gets Ctrl and b gets Ctrl with Shift; clearing pending ends the Shift
        // after b.
        const Qt::KeyboardModifiers modifiers = pending | group;
        pending = {};
        for (int n = 0; n < repeat; ++n)
            deliver(stroke, modifiers);
    }
    if (inGroup)
        badSyntax();
    QCoreApplication::processEvents();
}

} // namespace platform
