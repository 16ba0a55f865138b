#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace platform {

// The runtime's text box: one line or several, with the selection counted in characters
// (SelStart, SelLength, SelText), a Locked state, colours, undo, how the focus last came,
// and a Validate check that runs when the focus is about to leave it. As an element of a
// control array it carries its index (the "Index" property) beside its name.
class TextBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
public:
    explicit TextBox(QWidget* parent = nullptr, bool multiLine = false);

    // The text box whose editor (or which itself) is the widget, or null.
    static TextBox* fromWidget(QWidget* widget);

    bool MultiLine() const { return mMulti != nullptr; }
    QString Text() const;
    void SetText(const QString& text);
    int SelStart() const;
    // Puts the caret there; nothing stays selected.
    void SetSelStart(int start);
    int SelLength() const;
    // Selects that many characters from SelStart.
    void SetSelLength(int length);
    QString SelText() const;
    // Replaces the selection, as typing would.
    void SetSelText(const QString& text);
    bool Locked() const;
    void SetLocked(bool locked);
    int MaxLength() const;
    void SetMaxLength(int length);
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QColor ForeColor() const;
    void SetForeColor(const QColor& color);
    // Left, right or centred text.
    void SetAlignment(Qt::Alignment alignment);

    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

    bool CanUndo() const;
    void Undo();
    void SetFocus();
    // How the focus came the last time the box got it.
    Qt::FocusReason FocusReason() const { return mFocusReason; }
    // Width of the box in twips, and of a text in the box's font.
    int Width() const;
    int TextWidth(const QString& text) const;

    QWidget* editor() const;

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    // Setting keyAscii to 0 drops the key; keyCode 0 drops it too.
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    // Setting cancel keeps the focus in the box.
    void Validate(bool& cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* mLine = nullptr;
    QPlainTextEdit* mMulti = nullptr;
    int mIndex = -1;
    bool mRetyping = false;
    bool mInFocusIn = false;
    Qt::FocusReason mFocusReason = Qt::OtherFocusReason;
};

} // namespace platform
