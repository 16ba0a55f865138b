/*
 * Checks the text box wrapper: selection, focus reasons, typed keys, undo, length limit, and the
 * validation that runs when the focus leaves. Most slots build a Window, act on the box's inner
 * editor with simulated keys and clicks, and then read the result through the wrapper. Typed
 * characters pass through KeyPress, which may change or drop them. A move of the focus to a
 * control that causes validation first raises Validate on the box being left, and a refusal keeps
 * the focus there and drops the click or key.
 */
#include "platform/errors.h"
#include "platform/sendkeys.h"
#include "platform/textbox.h"
#include "platform/validation.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using platform::TextBox;

// A window with two boxes and two buttons, shown and active.
struct Window {
    // Declared first, so that it exists when the boxes and buttons below are created as its
    // children. It also deletes them, which is why they are plain pointers.
    QWidget widget;
    TextBox* first = new TextBox(&widget);
    TextBox* second = new TextBox(&widget);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &widget);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &widget);

    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        // Cancel is the one control here that can be reached while the first box refuses.
        platform::Validation::SetCausesValidation(cancel, false);
        widget.show();
        widget.activateWindow();
        // Focus checks mean nothing until the window is active, so the setup waits for that.
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }

    // The first box's check, counted; it refuses while `refuse` holds.
    void checkFirst(int& checks, const bool& refuse)
    {
        // Both variables are captured by reference: they have to outlive the use of the window,
        // and a caller may change refuse between two moves to change the answer.
        QObject::connect(first, &TextBox::Validate, first, [&](bool& cancel) {
            ++checks;
            cancel = refuse;
        });
    }
};

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    // The same steps run against both kinds of editor, so positions and lengths have to mean the
    // same in each.
    void selectionInCharacters_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("one line") << false;
        QTest::newRow("several lines") << true;
    }
    void selectionInCharacters()
    {
        QFETCH(bool, multiLine);
        TextBox box(nullptr, multiLine);
        box.SetText(QStringLiteral("Hello world"));
        QCOMPARE(box.MultiLine(), multiLine);
        // Setting the start also drops any selection, which is why the length reads 0 until it is
        // set.
        box.SetSelStart(6);
        QCOMPARE(box.SelStart(), 6);
        QCOMPARE(box.SelLength(), 0);
        box.SetSelLength(5);
        QCOMPARE(box.SelText(), QStringLiteral("world"));
        // Replaces the selected "world" and leaves the rest of the text alone.
        box.SetSelText(QStringLiteral("there"));
        QCOMPARE(box.Text(), QStringLiteral("Hello there"));
        // A start past the end is pulled back to it: "Hello there" has 11 characters.
        box.SetSelStart(99);
        QCOMPARE(box.SelStart(), 11);
        box.SetLocked(true);
        QVERIFY(box.Locked());
        box.SetBackColor(Qt::yellow);
        QCOMPARE(box.BackColor(), QColor(Qt::yellow));
    }

    void lineBreaksOfSeveralLines()
    {
        TextBox box(nullptr, true);
        // A carriage return with its line feed comes back as a single line feed, so the break
        // counts as one character and the whole text is 3 + 1 + 3 = 7 long.
        box.SetText(QStringLiteral("one\r\ntwo"));
        QCOMPARE(box.Text(), QStringLiteral("one\ntwo"));
        box.SetSelStart(0);
        box.SetSelLength(7);
        QCOMPARE(box.SelText(), QStringLiteral("one\ntwo"));
    }

    void controlArrayIndex()
    {
        TextBox box;
        box.setObjectName(QStringLiteral("txtFields"));
        box.SetIndex(18);
        QCOMPARE(box.property("Index").toInt(), 18);
        // Focus and events arrive at the inner editor, so the owning box has to be found from it.
        // Null is accepted and gives null.
        QCOMPARE(TextBox::fromWidget(box.editor()), &box);
        QCOMPARE(TextBox::fromWidget(nullptr), nullptr);
    }

    void focusReason()
    {
        Window w;
        // The focus goes to the second box first, so that the next call is a real move and sets a
        // fresh reason.
        w.second->SetFocus();
        w.first->SetFocus();
        QCOMPARE(w.first->FocusReason(), Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.second->editor()->hasFocus());
        QCOMPARE(w.second->FocusReason(), Qt::TabFocusReason);
        QTest::mouseClick(w.first->editor(), Qt::LeftButton);
        QCOMPARE(w.first->FocusReason(), Qt::MouseFocusReason);
    }

    // The window becoming active again gives the box its focus back: no new arrival.
    void activationIsNoArrival()
    {
        Window w;
        w.first->SetFocus();
        // Attached after the first SetFocus, so that arrival is not in the count.
        QSignalSpy arrivals(w.first, &TextBox::GotFocus);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(&w.widget);
        QVERIFY(w.first->editor()->hasFocus());
        QCOMPARE(arrivals.count(), 0);
        // The opposite case: leaving for another box in the same window and coming back does
        // count, once.
        w.second->SetFocus();
        w.first->SetFocus();
        QCOMPARE(arrivals.count(), 1);
    }

    void sendKeysTypesIntoTheFocus_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::newRow("characters") << ""
                                    << "ab C1"
                                    << "ab C1"
                                    << "";
        QTest::newRow("parentheses") << ""
                                     << "{(}555{)} 1"
                                     << "(555) 1"
                                     << "";
        // Braces quote a sign that would otherwise be a command, themselves included: {{} types an
        // opening brace and {}} a closing one.
        QTest::newRow("braces and signs") << ""
                                          << "{{}{}}{+}{^}{%}{~}"
                                          << "{}+^%~"
                                          << "";
        // A plus holds Shift for the next key. The caret starts at the end, so Shift with Home
        // selects the whole text.
        QTest::newRow("shift home") << "abc"
                                    << "+{Home}"
                                    << "abc"
                                    << "abc";
        // The caret goes from 4 to 2, and the backspace then takes the "b" in front of it.
        QTest::newRow("repeat") << "abcd"
                                << "{Left 2}{BS}"
                                << "acd"
                                << "";
        // Shift is held for the whole group, so the two steps to the left extend one selection
        // from the end over "cd".
        QTest::newRow("shift group") << "abcd"
                                     << "+({Left}{Left})"
                                     << "abcd"
                                     << "cd";
        QTest::newRow("shifted letter") << ""
                                        << "+a"
                                        << "A"
                                        << "";
    }
    void sendKeysTypesIntoTheFocus()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        Window w;
        w.first->SetText(start);
        w.first->SetFocus();
        // Puts the caret at the end of the start text, the position that the rows with Home and
        // Left count from.
        w.first->SetSelStart(int(start.size()));
        platform::SendKeys(keys);
        QCOMPARE(w.first->Text(), text);
        QCOMPARE(w.first->SelText(), selected);
    }
    void sendKeysRefusesWhatItCannotRead()
    {
        Window w;
        w.first->SetFocus();
        // An unknown key name, a brace and a parenthesis left open, and a closing parenthesis with
        // no partner. Each has to throw; none may be typed as it stands.
        for (const QString& keys : {QStringLiteral("{Nope}"), QStringLiteral("{Home"),
                                    QStringLiteral("(a"), QStringLiteral("a)")})
            QVERIFY_THROWS_EXCEPTION(platform::Error, platform::SendKeys(keys));
    }

    void keyPressCanDropOrReplaceAKey()
    {
        Window w;
        // The code is passed by reference: 0 drops the key and any other value is typed in its
        // place, so "bxa" arrives as "b2".
        connect(w.first, &TextBox::KeyPress, this, [](int& keyAscii) {
            if (keyAscii == 'x')
                keyAscii = 0;
            else if (keyAscii == 'a')
                keyAscii = '2';
        });
        w.first->SetFocus();
        QTest::keyClicks(w.first->editor(), QStringLiteral("bxa"));
        QCOMPARE(w.first->Text(), QStringLiteral("b2"));
    }

    // What reaches KeyPress is what the runtime would type: control codes for Ctrl and a letter,
    // nothing for an Alt combination or for Tab and Delete, each character of a longer text.
    void typedCharacters()
    {
        Window w;
        QList<int> seen;
        connect(w.first, &TextBox::KeyPress, this, [&](int& keyAscii) {
            seen << keyAscii;
            if (keyAscii == 'x')
                keyAscii = 0;
            else if (keyAscii == 'a')
                keyAscii = '2';
        });
        w.first->SetFocus();
        QTest::keyClick(w.first->editor(), Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(w.first->Text(), QString());
        QTest::keyClick(w.first->editor(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.first->editor(), Qt::Key_Escape);
        QTest::keyClick(w.first->editor(), Qt::Key_Backspace);
        QTest::keyClick(w.first->editor(), Qt::Key_Delete);
        // Ctrl+Z gives 26, Escape 27 and Backspace 8. The earlier Alt+Z and the closing Delete
        // left no entry.
        QCOMPARE(seen, QList<int>({26, 27, 8}));
        seen.clear();
        // One event that carries three characters and no key code. The handler has to see them one
        // by one, or it could not drop the "x" and change the "a".
        QKeyEvent several(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("bxa"));
        QCoreApplication::sendEvent(w.first->editor(), &several);
        QCOMPARE(seen, QList<int>({'b', 'x', 'a'}));
        QCOMPARE(w.first->Text(), QStringLiteral("b2"));
        seen.clear();
        QInputMethodEvent committed;
        // Text from an input method arrives without key events, yet it has to pass the same
        // handler. Here "x" is dropped, "a" becomes "2" and "y" stays, so "b2" grows to "b22y".
        committed.setCommitString(QStringLiteral("xay"));
        QCoreApplication::sendEvent(w.first->editor(), &committed);
        QCOMPARE(seen, QList<int>({'x', 'a', 'y'}));
        QCOMPARE(w.first->Text(), QStringLiteral("b22y"));
        QTest::keyClick(w.first->editor(), Qt::Key_Tab);
        // Still the three entries from the committed text: Tab moved the focus without reaching
        // KeyPress.
        QCOMPARE(seen.size(), 3);
        QVERIFY(w.second->editor()->hasFocus());
    }

    void undo()
    {
        Window w;
        w.first->SetText(QStringLiteral("kept"));
        // Text set by code is no step that the user could undo.
        QVERIFY(!w.first->CanUndo());
        w.first->SetFocus();
        w.first->SetSelStart(4);
        QTest::keyClicks(w.first->editor(), QStringLiteral("!!"));
        QVERIFY(w.first->CanUndo());
        // One call takes back both typed characters together and stops at the text that code had
        // set.
        w.first->Undo();
        QCOMPARE(w.first->Text(), QStringLiteral("kept"));
    }

    // What the user types is limited; what code sets is kept whole, and may shrink.
    void maxLengthLimitsTypingOnly()
    {
        Window w;
        w.first->SetMaxLength(5);
        w.first->SetFocus();
        QTest::keyClicks(w.first->editor(), QStringLiteral("1234567"));
        QCOMPARE(w.first->Text(), QStringLiteral("12345"));
        // Six characters against a limit of five: code may go over it, and the text is not cut.
        w.first->SetText(QStringLiteral("$10.50"));
        QCOMPARE(w.first->Text(), QStringLiteral("$10.50"));
        // The text is already over the limit, so a further character is dropped, while the
        // backspace below still works.
        QTest::keyClicks(w.first->editor(), QStringLiteral("9"));
        QCOMPARE(w.first->Text(), QStringLiteral("$10.50"));
        QTest::keyClick(w.first->editor(), Qt::Key_Backspace);
        QCOMPARE(w.first->Text(), QStringLiteral("$10.5"));
        // A limit of 0 means no limit, so the text can grow to seven characters.
        w.first->SetMaxLength(0);
        QTest::keyClicks(w.first->editor(), QStringLiteral("55"));
        QCOMPARE(w.first->Text(), QStringLiteral("$10.555"));
    }

    // Tab moves on even past a handler that drops every other key; Delete is no character.
    void tabAndDeleteAreNoTypedKeys()
    {
        Window w;
        QList<int> typed;
        connect(w.first, &TextBox::KeyPress, this, [&](int& keyAscii) {
            typed << keyAscii;
            keyAscii = 0;
        });
        w.first->SetText(QStringLiteral("ab"));
        w.first->SetFocus();
        w.first->SetSelStart(0);
        // This Delete key event carries the character 127 as its text, so a test for empty text
        // would not be enough to tell it from typing. If it reached the handler above, which sets
        // each code to 0, the "a" would not be deleted.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(w.first->editor(), &del);
        QCOMPARE(w.first->Text(), QStringLiteral("b"));
        QTest::keyClick(w.first->editor(), Qt::Key_Tab);
        QVERIFY(w.second->editor()->hasFocus());
        QVERIFY(typed.isEmpty());
    }

    void emptyUndoBuffer()
    {
        Window w;
        w.first->SetFocus();
        QTest::keyClicks(w.first->editor(), QStringLiteral("typed"));
        // Selects "yp" in "typed", to see that the selection survives along with the text.
        w.first->SetSelStart(1);
        w.first->SetSelLength(2);
        QSignalSpy changes(w.first, &TextBox::Change);
        w.first->EmptyUndoBuffer();
        QVERIFY(!w.first->CanUndo());
        QCOMPARE(w.first->Text(), QStringLiteral("typed"));
        QCOMPARE(w.first->SelText(), QStringLiteral("yp"));
        // However the history is emptied, handlers must not be told of a change, because the text
        // is the same.
        QCOMPARE(changes.count(), 0);

        // The editor for several lines has to behave the same way. Here replacing the selection
        // from code does make an undo step.
        TextBox lines(nullptr, true);
        lines.SetText(QStringLiteral("one"));
        lines.SetSelStart(3);
        lines.SetSelText(QStringLiteral(" two"));
        QVERIFY(lines.CanUndo());
        lines.EmptyUndoBuffer();
        QVERIFY(!lines.CanUndo());
        QCOMPARE(lines.Text(), QStringLiteral("one two"));
    }

    void buddyLabelNamesTheBox()
    {
        Window w;
        auto* label = new QLabel(QStringLiteral("&Default postage amount:"), &w.widget);
        w.second->SetBuddyLabel(label);
        // The name read out to the user comes from the label, without the & that marks the access
        // key and without the closing colon.
        QCOMPARE(QAccessible::queryAccessibleInterface(w.second->editor())->text(QAccessible::Name),
                 QStringLiteral("Default postage amount"));
        // The buddy is the inner editor, because that is the widget that takes the focus.
        QCOMPARE(label->buddy(), w.second->editor());
    }

    void validateOnLeave()
    {
        Window w;
        bool refuse = true;
        int checks = 0;
        w.checkFirst(checks, refuse);
        QSignalSpy okClicks(w.ok, &QPushButton::clicked);
        // A refused move must not look like a departure: LostFocus stays silent as long as the box
        // keeps the focus.
        QSignalSpy lost(w.first, &TextBox::LostFocus);
        QSignalSpy cancelClicks(w.cancel, &QPushButton::clicked);
        w.first->SetFocus();

        // Refused: the focus stays and the click is dropped.
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(checks, 1);
        QVERIFY(w.first->editor()->hasFocus());
        QCOMPARE(okClicks.count(), 0);
        QCOMPARE(lost.count(), 0);
        // Leaving by keyboard is checked just like leaving by mouse, and one attempt runs one
        // check.
        QTest::keyClick(w.first->editor(), Qt::Key_Tab);
        QCOMPARE(checks, 2);
        QVERIFY(w.first->editor()->hasFocus());

        // A control that causes no validation is reached without a check.
        QTest::mouseClick(w.cancel, Qt::LeftButton);
        QCOMPARE(checks, 2);
        QCOMPARE(cancelClicks.count(), 1);

        // Clicks inside the box itself run no check.
        w.first->SetFocus();
        QTest::mouseClick(w.first->editor(), Qt::LeftButton);
        QCOMPARE(checks, 2);

        // The handler reads this variable, so the next move passes without connecting anything
        // new.
        refuse = false;
        QTest::keyClick(w.first->editor(), Qt::Key_Tab);
        QCOMPARE(checks, 3);
        QVERIFY(w.second->editor()->hasFocus());
        // The second box has no Validate handler, so it lets the focus go.
        w.first->SetFocus();
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(okClicks.count(), 1);
    }

    // The refused box takes its focus back from the one the focus was going to, whose check does
    // not run: the focus never really reached it.
    void refusalChecksNoOtherBox()
    {
        Window w;
        bool refuse = true;
        int firstChecks = 0;
        w.checkFirst(firstChecks, refuse);
        int secondChecks = 0;
        // This handler refuses too, so if it ran at all, the count would show it and the focus
        // could end up in the wrong box.
        connect(w.second, &TextBox::Validate, this, [&](bool& cancel) {
            ++secondChecks;
            cancel = true;
        });
        w.first->SetFocus();
        QTest::keyClick(w.first->editor(), Qt::Key_Tab);
        QCOMPARE(firstChecks, 1);
        QCOMPARE(secondChecks, 0);
        QVERIFY(w.first->editor()->hasFocus());
    }

    // An access key moves the focus to its button before the button acts, as the runtime
    // does: a refusal drops the key, a pass shows the button focused and clicked.
    void accessKeyLeavesTheBoxFirst()
    {
        Window w;
        w.ok->setText(QStringLiteral("&OK"));
        bool refuse = true;
        int checks = 0;
        w.checkFirst(checks, refuse);
        QSignalSpy okClicks(w.ok, &QPushButton::clicked);
        w.first->SetFocus();
        // Alt+O is sent to the box and not to the button, since the access key has to work from
        // wherever the focus is.
        QTest::keyClick(w.first->editor(), Qt::Key_O, Qt::AltModifier);
        QTest::qWait(250); // a button pressed by its access key clicks after its animation
        QCOMPARE(checks, 1);
        QCOMPARE(okClicks.count(), 0);
        QVERIFY(w.first->editor()->hasFocus());

        refuse = false;
        QTest::keyClick(w.first->editor(), Qt::Key_O, Qt::AltModifier);
        // Polls instead of comparing at once, because the click comes with a delay.
        QTRY_COMPARE(okClicks.count(), 1);
        QCOMPARE(checks, 2);
        QVERIFY(w.ok->hasFocus());
    }

    // A command that moves no focus runs the focused box's check itself; a caller that has
    // run it moves the focus unchecked.
    void checkWithoutMovingTheFocus()
    {
        Window w;
        w.ok->setFocus();
        bool refuse = true;
        int checks = 0;
        w.checkFirst(checks, refuse);
        // With the focus on a button there is nothing to check, and the answer is true: the caller
        // may go on.
        QVERIFY(platform::Validation::CheckFocusIn(&w.widget)); // no box has the focus
        w.first->SetFocus();
        QVERIFY(!platform::Validation::CheckFocusIn(&w.widget));
        // The first box still has the focus and would refuse, but it lies outside the widget
        // passed in, so its check does not run and the count stays at 1.
        QVERIFY(platform::Validation::CheckFocusIn(w.second)); // not in that scope
        QCOMPARE(checks, 1);
        QVERIFY(w.first->editor()->hasFocus());
        {
            // While this object lives, moving the focus runs no check. The first box would still
            // refuse, so the move succeeds through this object alone. The braces end the exemption
            // right after the move.
            platform::Validation::Unchecked unchecked;
            w.second->SetFocus();
        }
        QCOMPARE(checks, 1);
        QVERIFY(w.second->editor()->hasFocus());
    }

    // Moving to another child window of a frame checks nothing: it is another window.
    void anotherChildWindowIsNoLeave()
    {
        QMdiArea area;
        auto* one = new QWidget;
        auto* box = new TextBox(one);
        auto* two = new QWidget;
        auto* button = new QPushButton(QStringLiteral("There"), two);
        area.addSubWindow(one)->show();
        area.addSubWindow(two)->show();
        area.show();
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        int checks = 0;
        // The handler always refuses, so a check run by mistake would raise the count and could
        // also keep the focus in the box.
        connect(box, &TextBox::Validate, this, [&](bool& cancel) {
            ++checks;
            cancel = true;
        });
        box->SetFocus();
        QVERIFY(box->editor()->hasFocus());
        // Given the mouse as its reason, so the move looks like a user's click into the other
        // child window.
        button->setFocus(Qt::MouseFocusReason);
        QCOMPARE(checks, 0);
        QVERIFY(button->hasFocus());
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
