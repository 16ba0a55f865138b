#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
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
    // The most characters the user can type or paste into a one-line box (0 for no limit); a
    // text set from code is kept whole.
    int MaxLength() const { return mMaxLength; }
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
    // Forgets every earlier text, so that Undo cannot bring one back.
    void EmptyUndoBuffer();
    // The label names the box for a screen reader (its caption without the access key's "&"
    // and a closing ":"), and its access key gives the box the focus.
    void SetBuddyLabel(QLabel* label);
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
    // Setting keyAscii to 0 drops the key; keyCode 0 drops it too. As in the runtime, Tab (which
    // moves the focus) raises neither, and Delete no KeyPress.
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    // Setting cancel keeps the focus in the box.
    void Validate(bool& cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs KeyPress for each code; what the box is to type instead, or a null text when no
    // handler changed a code (an empty one when they dropped them all).
    QString passKeyPress(const QList<int>& codes);

    void fitLimit(int textLength);

    QLineEdit* mLine = nullptr;
    QPlainTextEdit* mMulti = nullptr;
    int mIndex = -1;
    int mMaxLength = 0;
    bool mRetyping = false;
    bool mInFocusIn = false;
    Qt::FocusReason mFocusReason = Qt::OtherFocusReason;
};

} // namespace platform
