#include "platform/textbox.h"

#include "platform/keys.h"
#include "platform/twips.h"
#include "platform/validation.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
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
        connect(mLine, &QLineEdit::textChanged, this, &TextBox::Change);
        inner = mLine;
    }
    layout->addWidget(inner);
    setFocusProxy(inner);
    setFocusPolicy(inner->focusPolicy());
    inner->installEventFilter(this);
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
        mLine->setText(text);
        return;
    }
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    mMulti->setPlainText(plain);
}

int TextBox::SelStart() const
{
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
    return mMulti->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                       QLatin1Char('\n'));
}

void TextBox::SetSelText(const QString& text)
{
    if (mLine) {
        mLine->insert(text);
        return;
    }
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

int TextBox::MaxLength() const
{
    return mLine ? mLine->maxLength() : 0;
}

void TextBox::SetMaxLength(int length)
{
    if (mLine)
        mLine->setMaxLength(length > 0 ? length : 32767);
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

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor() || mRetyping || mInFocusIn)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // A box that gets its focus back (from a refused check, or as its window becomes
        // active again) sees no new arrival.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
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
        int keyCode = KeyCodeFromQt(key->key());
        if (keyCode != 0) {
            emit KeyDown(keyCode, ShiftFromModifiers(key->modifiers()));
            if (keyCode == 0)
                return true;
        }
        const QString text = key->text();
        if (text.size() == 1) {
            int keyAscii = text.at(0).unicode();
            emit KeyPress(keyAscii);
            if (keyAscii == 0)
                return true;
            if (keyAscii != text.at(0).unicode()) {
                // A handler typed another character in place of the key.
                QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), QString(QChar(keyAscii)));
                mRetyping = true;
                QCoreApplication::sendEvent(editor(), &replaced);
                mRetyping = false;
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace platform
