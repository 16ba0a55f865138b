// The selection and undo helpers on real text boxes.
#include "core/modUndo.h"
#include "core/modUtilities.h"
#include "platform/textbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using platform::TextBox;

// A button to start from and a field that runs the focus rule, as the record form's fields do.
struct Window {
    // Declared first because the button and the field take it as their parent while they are
    // initialised. It also deletes them, so the raw pointers need no clean-up.
    QWidget widget;
    QPushButton* start = new QPushButton(QStringLiteral("Start"), &widget);
    TextBox* field = new TextBox(&widget);

    // Focus starts on the button, so that a Tab key brings the field its focus by keyboard. The
    // handler must be connected before that, as GotFocus is what triggers the selection rule.
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(start);
        layout->addWidget(field);
        QObject::connect(field, &TextBox::GotFocus, field,
                         [this] { modUtilities::SelectOnFocus(field); });
        widget.resize(300, 100);
        widget.show();
        widget.activateWindow();
        if (QTest::qWaitForWindowActive(&widget))
            start->setFocus();
    }
};

class TestFieldHelpers : public QObject {
    Q_OBJECT
private slots:
    void tabSelectsAll()
    {
        Window w;
        w.field->SetText(QStringLiteral("Short text"));
        QTest::keyClick(w.start, Qt::Key_Tab);
        QVERIFY(w.field->editor()->hasFocus());
        QCOMPARE(w.field->SelStart(), 0);
        QCOMPARE(w.field->SelText(), QStringLiteral("Short text"));
    }

    void tabIntoALongTextSelectsBackToTheStart()
    {
        Window w;
        const QString text =
            QStringLiteral("A text much too long to be seen whole in the box ").repeated(4);
        w.field->SetText(text);
        // Guards the premise: if the text fitted the box, the caret's place would not matter for
        // what is in view.
        QVERIFY(w.field->TextWidth(text) > w.field->Width());
        QTest::keyClick(w.start, Qt::Key_Tab);
        QCOMPARE(w.field->SelText(), text);
        // The caret stands at the start, so the start of the text is in view.
        QCOMPARE(static_cast<QLineEdit*>(w.field->editor())->cursorPosition(), 0);
    }

    void backtabSelectsAllToo()
    {
        Window w;
        w.field->SetText(QStringLiteral("abc"));
        w.field->SetFocus();
        // The window has just two stops, so Tab from the field wraps round to the button and
        // Backtab wraps back again.
        QTest::keyClick(w.field->editor(), Qt::Key_Tab); // away, to the button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(w.field->editor()->hasFocus());
        QCOMPARE(w.field->SelText(), QStringLiteral("abc"));
    }

    void clickSelectsNothing()
    {
        Window w;
        w.field->SetText(QStringLiteral("Clicked into"));
        // The click itself gives the focus, and the rule must tell this from arriving by key and
        // leave the caret alone.
        QTest::mouseClick(w.field->editor(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.field->editor()->hasFocus());
        QCOMPARE(w.field->SelLength(), 0);
    }

    void focusFromCodeSelectsNothing()
    {
        Window w;
        w.field->SetText(QStringLiteral("From code"));
        w.field->SetFocus();
        QCOMPARE(w.field->SelLength(), 0);
    }

    void selectAllTextKeepsASelection()
    {
        Window w;
        // F2 in the field that has the focus.
        w.field->SetText(QStringLiteral("Hello world"));
        w.field->SetFocus();
        // Three characters from position 6 of "Hello world" are "wor", which must still be
        // selected afterwards.
        w.field->SetSelStart(6);
        w.field->SetSelLength(3);
        modUtilities::SelectAllText(w.field);
        QVERIFY(w.field->editor()->hasFocus());
        QCOMPARE(w.field->SelText(), QStringLiteral("wor"));
    }

    void selectAllTextSelectsAllWhenNothingIs()
    {
        Window w;
        w.field->SetText(QStringLiteral("Hello world"));
        // Only a caret at 3 and no selection, so here the whole text is taken.
        w.field->SetSelStart(3);
        modUtilities::SelectAllText(w.field);
        QCOMPARE(w.field->SelText(), QStringLiteral("Hello world"));
        // A null box must be accepted without a failure.
        modUtilities::SelectAllText(nullptr);
    }

    void caretToEnd()
    {
        TextBox box;
        box.SetText(QStringLiteral("abc"));
        // The selection covers "ab", so the caret has to go to 3, the end of the text, and not to
        // 2, the end of the selection.
        box.SetSelStart(0);
        box.SetSelLength(2);
        modUtilities::CaretToEnd(&box);
        QCOMPARE(box.SelStart(), 3);
        QCOMPARE(box.SelLength(), 0);
    }

    void undo()
    {
        Window w;
        w.field->SetText(QStringLiteral("price"));
        // Text set from code is no user edit, so there is nothing to undo yet.
        QVERIFY(!modUndo::CanUndo(w.field));
        QVERIFY(!modUndo::CanUndo(nullptr));
        w.field->SetFocus();
        // Position 5 is the end of "price", so the typed letters are appended. A single Undo then
        // takes back all four of them.
        w.field->SetSelStart(5);
        QTest::keyClicks(w.field->editor(), QStringLiteral("less"));
        QCOMPARE(w.field->Text(), QStringLiteral("priceless"));
        QVERIFY(modUndo::CanUndo(w.field));
        modUndo::Undo(w.field);
        QCOMPARE(w.field->Text(), QStringLiteral("price"));
        // Unlike CanUndo, which answers false for null, Undo throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, modUndo::Undo(nullptr));
    }
};

QTEST_MAIN(TestFieldHelpers)
#include "tst_fieldhelpers.moc"
