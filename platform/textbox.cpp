/*
 * Wraps either a QLineEdit or a QPlainTextEdit, chosen once in the constructor, behind one set of
 * text, selection and colour calls; exactly one of mLine and mMulti is set, and the methods branch
 * on that. The wrapper hands its focus to the inner editor and filters that editor's events. Typed
 * characters and committed input method text are offered to KeyPress handlers before the editor
 * gets them. What a handler alters is sent to the editor as a new event, with a flag that lets it
 * through the filter.
 */
#include "platform/textbox.h"

#include "platform/keys.h"
#include "platform/twips.h"
#include "platform/validation.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextOption>
#include <QVBoxLayout>

namespace platform {

TextBox::TextBox(QWidget* parent, bool multiLine) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* inner;
    if (multiLine) {
        mMulti = new QPlainTextEdit(this);
        mMulti->setTabChangesFocus(true);
        connect(mMulti, &QPlainTextEdit::textChanged, this, &TextBox::Change);
        inner = mMulti;
    } else {
        mLine = new QLineEdit(this);
        connect(mLine, &QLineEdit::textChanged, this, [this](const QString& text) {
            fitLimit(int(text.size()));
            emit Change();
        });
        inner = mLine;
    }
    layout->addWidget(inner);
    setFocusProxy(inner);
    setFocusPolicy(inner->focusPolicy());
    inner->installEventFilter(this);
    // The focus may leave unless a handler of Validate sets cancel; with no handler connected it
    // stays false.
    Validation::Watch(this, [this] {
        bool cancel = false;
        emit Validate(cancel);
        return !cancel;
    });
}

TextBox* TextBox::fromWidget(QWidget* widget)
{
    if (auto* box = qobject_cast<TextBox*>(widget))
        return box;
    // The editor is a direct child of its box, so one step up is enough.
    return widget ? qobject_cast<TextBox*>(widget->parentWidget()) : nullptr;
}

QWidget* TextBox::editor() const
{
    return mLine ? static_cast<QWidget*>(mLine) : static_cast<QWidget*>(mMulti);
}

QString TextBox::Text() const
{
    return mLine ? mLine->text() : mMulti->toPlainText();
}

void TextBox::SetText(const QString& text)
{
    if (mLine) {
        // Must come before setText, which would cut the text at the old limit.
        fitLimit(int(text.size()));
        mLine->setText(text);
        return;
    }
    QString plain = text;
    // Makes a line end one character, as the document counts it, so positions match Text().
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    mMulti->setPlainText(plain);
}

int TextBox::SelStart() const
{
    // QLineEdit gives -1 as selection start when nothing is selected, so the caret stands in.
    if (mLine)
        return mLine->hasSelectedText() ? mLine->selectionStart() : mLine->cursorPosition();
    return mMulti->textCursor().selectionStart();
}

void TextBox::SetSelStart(int start)
{
    start = std::clamp(start, 0, int(Text().size()));
    if (mLine) {
        mLine->deselect();
        mLine->setCursorPosition(start);
        return;
    }
    QTextCursor cursor = mMulti->textCursor();
    cursor.setPosition(start);
    mMulti->setTextCursor(cursor);
}

int TextBox::SelLength() const
{
    if (mLine)
        return int(mLine->selectedText().size());
    const QTextCursor cursor = mMulti->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextBox::SetSelLength(int length)
{
    const int start = SelStart();
    // In a text of 10 characters with the start at 7, a length of 5 is cut to 3.
    length = std::clamp(length, 0, int(Text().size()) - start);
    if (mLine) {
        mLine->setSelection(start, length);
        return;
    }
    QTextCursor cursor = mMulti->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    mMulti->setTextCursor(cursor);
}

QString TextBox::SelText() const
{
    if (mLine)
        return mLine->selectedText();
    // A QTextCursor marks line ends in its selection with the paragraph separator, where Text()
    // has a newline.
    return mMulti->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                       QLatin1Char('\n'));
}

void TextBox::SetSelText(const QString& text)
{
    if (mLine) {
        mLine->insert(text);
        return;
    }
    // textCursor() returns a copy, but inserting through it edits the document itself.
    mMulti->textCursor().insertText(text);
}

bool TextBox::Locked() const
{
    return mLine ? mLine->isReadOnly() : mMulti->isReadOnly();
}

void TextBox::SetLocked(bool locked)
{
    if (mLine)
        mLine->setReadOnly(locked);
    else
        mMulti->setReadOnly(locked);
}

void TextBox::SetMaxLength(int length)
{
    mMaxLength = std::max(length, 0);
    fitLimit(int(Text().size()));
}

void TextBox::fitLimit(int textLength)
{
    // The line edit's own limit cuts whatever is longer, a text set from code too: it never
    // stands below the text that the box holds, so only typing and pasting meet it.
    // Setting it sets the text again, which forgets the undo history: only on a change.
    const int limit = mMaxLength > 0 ? std::max(mMaxLength, textLength) : 32767;
    // With a maximum of 5, a text of 8 characters set from code makes the limit 8; once it is
    // deleted down to 3 characters, the limit is 5 again. A multi-line box has no limit.
    if (mLine && mLine->maxLength() != limit)
        mLine->setMaxLength(limit);
}

QColor TextBox::BackColor() const
{
    return editor()->palette().color(QPalette::Base);
}

void TextBox::SetBackColor(const QColor& color)
{
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Base, color);
    editor()->setPalette(palette);
}

QColor TextBox::ForeColor() const
{
    return editor()->palette().color(QPalette::Text);
}

void TextBox::SetForeColor(const QColor& color)
{
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, color);
    editor()->setPalette(palette);
}

void TextBox::SetAlignment(Qt::Alignment alignment)
{
    if (mLine)
        mLine->setAlignment(alignment);
    else {
        // Changes a copy of the current option, so its other settings, such as wrapping, stay.
        QTextOption option = mMulti->document()->defaultTextOption();
        option.setAlignment(alignment);
        mMulti->document()->setDefaultTextOption(option);
    }
}

bool TextBox::CanUndo() const
{
    return mLine ? mLine->isUndoAvailable() : mMulti->document()->isUndoAvailable();
}

void TextBox::Undo()
{
    if (mLine)
        mLine->undo();
    else
        mMulti->undo();
}

void TextBox::EmptyUndoBuffer()
{
    if (mMulti) {
        mMulti->document()->clearUndoRedoStacks();
        return;
    }
    // A line edit forgets its history when its text is set; the text, caret and selection stay.
    const QSignalBlocker quiet(mLine);
    const int start = mLine->selectionStart();
    const int length = int(mLine->selectedText().size());
    const int caret = mLine->cursorPosition();
    mLine->setText(mLine->text());
    // A caret at the selection's start means it was selected backwards. With start 2 and length 3,
    // selecting from 5 by -3 puts the caret back at 2.
    if (start >= 0 && caret == start)
        mLine->setSelection(start + length, -length);
    else if (start >= 0)
        mLine->setSelection(start, length);
    else
        mLine->setCursorPosition(caret);
}

void TextBox::SetBuddyLabel(QLabel* label)
{
    label->setBuddy(editor());
    QString name = label->text();
    // Removes each "&" that no other "&" follows: "&Name:" becomes "Name:", and "R&&D" becomes
    // "R&D".
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    editor()->setAccessibleName(name);
}

void TextBox::SetFocus()
{
    editor()->setFocus(Qt::OtherFocusReason);
}

int TextBox::Width() const
{
    return PixelsToTwips(width());
}

int TextBox::TextWidth(const QString& text) const
{
    return PixelsToTwips(QFontMetrics(editor()->font()).horizontalAdvance(text));
}

QString TextBox::passKeyPress(const QList<int>& codes)
{
    // Empty but not null, so that a text whose characters were all dropped differs from the null
    // that means no change.
    QString typed = QStringLiteral("");
    bool changed = false;
    for (const int code : codes) {
        // Handlers get a copy they may write to. If codes 97 and 98 come in and 97 is made 65, the
        // result is "Ab".
        int keyAscii = code;
        emit KeyPress(keyAscii);
        changed = changed || keyAscii != code;
        if (keyAscii != 0)
            typed += QChar(keyAscii);
    }
    return changed ? typed : QString();
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    // Events that this filter sends on itself come through it again; without the flags they would
    // raise the signals anew and recurse.
    if (watched != editor() || mRetyping || mInFocusIn)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // A box that gets its focus back (from a refused check, or as its window becomes
        // active again) sees no new arrival.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The editor still handles the event, but GotFocus is not raised and mFocusReason keeps
        // its value.
        if (Validation::Restoring() || reason == Qt::ActiveWindowFocusReason)
            break;
        mFocusReason = reason;
        // GotFocus comes after the editor's own focus handling (a line edit selects all
        // when tabbed into), so a handler has the last word on the selection.
        mInFocusIn = true;
        QCoreApplication::sendEvent(editor(), event);
        mInFocusIn = false;
        emit GotFocus();
        return true;
    }
    case QEvent::FocusOut:
        emit LostFocus();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & Qt::ControlModifier))
            break;
        int keyCode = KeyCodeFromQt(key->key());
        if (keyCode != 0) {
            emit KeyDown(keyCode, ShiftFromModifiers(key->modifiers()));
            // Only 0 has an effect; any other code a handler writes is ignored.
            if (keyCode == 0)
                return true;
        }
        const QList<int> codes = TypedCharacters(*key);
        if (codes.isEmpty()) {
            // The runtime makes no character of an Alt combination; a line edit would type it.
            const bool altOnly =
                (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
            // Swallowed only if it carries text; Alt with Ctrl and keys without text go on to the
            // editor.
            return altOnly && !key->text().isEmpty();
        }
        const QString typed = passKeyPress(codes);
        if (typed.isNull())
            break;
        // A handler dropped or changed a character: the box gets what is left.
        if (!typed.isEmpty()) {
            // Key 0 and no modifier but Shift leave just the text to insert, so it is not taken
            // for a shortcut.
            QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers() & Qt::ShiftModifier, typed);
            mRetyping = true;
            QCoreApplication::sendEvent(editor(), &replaced);
            mRetyping = false;
        }
        return true;
    }
    case QEvent::InputMethod: {
        // Text an input method commits is typed too: each character passes the key rules.
        auto* input = static_cast<QInputMethodEvent*>(event);
        QList<int> codes;
        for (const QChar c : input->commitString())
            codes << c.unicode();
        // An event with only preedit text commits nothing and goes to the editor as it is.
        const QString typed = codes.isEmpty() ? QString() : passKeyPress(codes);
        if (typed.isNull())
            break;
        // Sent even when typed is empty, since the preedit text and the range to replace must
        // still reach the editor.
        QInputMethodEvent replaced(input->preeditString(), input->attributes());
        replaced.setCommitString(typed, input->replacementStart(), input->replacementLength());
        mRetyping = true;
        QCoreApplication::sendEvent(editor(), &replaced);
        mRetyping = false;
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace platform
