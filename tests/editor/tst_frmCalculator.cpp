// The calculator over the record form: its keys, its start amount, and what OK, Close and the
// close box leave in the money box and in the global.
#include "core/formnames.h"
#include "core/modMain.h"
#include "editor/frmCalculator.h"
#include "editorfixtures.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/textbox.h"
#include "tests/support/fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::Currency;
using platform::Forms::Find;

namespace {

// An empty text stands for a zero amount, which is how the tests say "no start amount". Other text
// has to parse, since value() is taken without a check.
Currency amount(const QString& text)
{
    return text.isEmpty() ? Currency() : Currency::parse(text).value();
}

// The button that a typed character stands for.
QPushButton* buttonFor(const frmCalculator& calc, QChar c)
{
    // The keys that can be found by a character. CE is not among them, because its caption is two
    // characters long.
    QList<QPushButton*> keys(calc.ui.Number.begin(), calc.ui.Number.end());
    keys << QList<QPushButton*>(calc.ui.Operator.begin(), calc.ui.Operator.end());
    keys << calc.ui.Decimal << calc.ui.Percent << calc.ui.Cancel;
    // Two typed characters differ from their captions: '*' is the X key, and 'c' becomes "C"
    // through toUpper(). Digits and the other signs match as they are.
    const QString caption = c == '*' ? QStringLiteral("X") : QString(c).toUpper();
    for (QPushButton* key : keys)
        if (key->text() == caption)
            return key;
    // No key has this caption. keys() passes the result straight to mouseClick, so its rows may
    // hold only characters that have a button.
    return nullptr;
}

} // namespace

class tst_frmCalculator : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScriptedBoxes> boxes;
    // Made by each init and not deleted by this class; it goes with the other forms when cleanup
    // unloads them. Don't keep it from one test to the next.
    StandInRebate* rebate = nullptr;

    // The calculator as the record form's "c" key opens it from a box: loaded while the box has
    // the focus, then shown.
    frmCalculator* openFrom(platform::TextBox* box, const QString& start = {})
    {
        // The focus and the global have to be in place before GetAs loads the form, or it would
        // open without its box or its amount.
        box->SetFocus();
        modMain::gcurCalcValue = amount(start);
        auto* calc = platform::Forms::GetAs<frmCalculator>(formnames::frmCalculator);
        calc->Show();
        calc->activateWindow();
        return calc;
    }

    // The same, shown modally: the steps run once it shows.
    void runFrom(platform::TextBox* box, const QString& start,
                 std::function<void(frmCalculator*)> steps)
    {
        box->SetFocus();
        modMain::gcurCalcValue = amount(start);
        // Has to be set before the modal Show, which doesn't return until the calculator closes.
        // For the same reason the steps must end by closing it, or the test would hang here.
        whenShown<frmCalculator>(formnames::frmCalculator, steps);
        platform::Forms::Get(formnames::frmCalculator)->Show(platform::vbModal);
        // A failure here returns only from runFrom. The calling test goes on, though it is already
        // marked as failed.
        QVERIFY(!Find(formnames::frmCalculator));
    }

private slots:
    void initTestCase()
    {
        platform::Forms::Register(formnames::frmCalculator, [] { return new frmCalculator; });
    }
    void init()
    {
        boxes = std::make_unique<testsupport::ScriptedBoxes>();
        rebate = new StandInRebate;
        rebate->Show();
        rebate->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rebate));
        rebate->txtMoney->SetText(QStringLiteral("$12.50"));
        rebate->txtRemarks->SetText(QStringLiteral("Mailed with receipt"));
        // Cleared last, after both boxes are filled, so typed and changes hold only what the test
        // itself causes.
        rebate->typed.clear();
        rebate->changes = 0;
    }
    void cleanup()
    {
        testsupport::UnloadAllForms();
        QCoreApplication::processEvents();
        QVERIFY(!Find(formnames::frmCalculator));
        // Tests that use openFrom can end with the calculator still open and an amount set, so the
        // global is emptied for the next one.
        modMain::gcurCalcValue = {};
        boxes.reset();
    }

    void asDesigned()
    {
        frmCalculator calc;
        QCOMPARE(calc.windowTitle(), QStringLiteral("Calculator"));
        // With key preview the form sees a key before the focused button does. The tests below
        // rely on it when they type digits at cmdOK.
        QVERIFY(calc.KeyPreview());
        QCOMPARE(calc.HelpContextID(), 5100);
        QCOMPARE(calc.ui.Readout->text(), QStringLiteral("0."));
        QCOMPARE(calc.ui.Readout->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(calc.ui.Readout->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(calc.ui.Readout->palette().color(QPalette::Window), QColor(0, 0, 0));
        QVERIFY(calc.ui.Readout->font().bold());
        // The index in Number is the digit itself, so Number[7] elsewhere is the 7 key.
        for (int d = 0; d <= 9; ++d)
            QCOMPARE(calc.ui.Number[d]->text(), QString::number(d));
        QStringList operators;
        for (const QPushButton* b : calc.ui.Operator)
            operators << b->text();
        // This is the order of the array, which the code goes by, with "X" as the caption for
        // multiplication.
        QCOMPARE(operators, QStringList({"/", "+", "X", "-", "="}));
        QCOMPARE(calc.ui.Decimal->text(), QStringLiteral("."));
        QCOMPARE(calc.ui.Percent->text(), QStringLiteral("%"));
        QCOMPARE(calc.ui.Cancel->text(), QStringLiteral("C"));
        QCOMPARE(calc.ui.CancelEntry->text(), QStringLiteral("CE"));
        QCOMPARE(calc.ui.cmdOK->text(), QStringLiteral("&OK"));
        QCOMPARE(calc.ui.cmdCancel->text(), QStringLiteral("Close"));
        QCOMPARE(calc.CancelButton(), calc.ui.cmdCancel);
        // There is no default button, because Enter belongs to the form and means "=".
        // enterIsEqualsEvenOnAFocusedButton shows it at work.
        QVERIFY(!calc.DefaultButton());
        QVERIFY(calc.EnterIsFormKey());
        // 480-twip keys from 120, 600; the wide 0 and the "." a little higher.
        QCOMPARE(calc.ui.Number[7]->geometry(), QRect(8, 40, 32, 32));
        QCOMPARE(calc.ui.CancelEntry->geometry(), QRect(176, 40, 32, 32));
        // At 15 twips to the pixel, 480 is 32, 120 is 8 and 600 is 40. Keys stand 40 pixels apart,
        // so the wide 0 covers two keys and the gap between them: 32 + 8 + 32 = 72.
        QCOMPARE(calc.ui.Number[0]->geometry(), QRect(8, 160, 72, 32));
        QCOMPARE(calc.ui.Decimal->geometry(), QRect(88, 159, 32, 32));
        QCOMPARE(calc.ui.Percent->geometry(), QRect(176, 160, 32, 32));
        QCOMPARE(calc.ui.cmdCancel->geometry(), QRect(115, 200, 80, 27));
        QVERIFY(calc.ui.Number[5]->font().bold());
    }

    void opensOnTheGlobal_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("readout");
        // A zero global opens as "0.". A number being entered shows its decimal point even when
        // nothing follows it, unlike a result.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "0.";
        QTest::newRow("19.99") << "19.99"
                               << ""
                               << "19.99";
        // The start amount counts as an entry in progress, so a typed 5 is added to its end
        // instead of starting a new number.
        QTest::newRow("19.99 is being typed") << "19.99"
                                              << "5"
                                              << "19.995";
        QTest::newRow("-12.5") << "-12.5"
                               << ""
                               << "-12.5";
        QTest::newRow("a whole amount") << "10"
                                        << ""
                                        << "10.";
        QTest::newRow("entered whole") << "123456.78"
                                       << ""
                                       << "123456.78";
    }
    void opensOnTheGlobal()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, readout);
        frmCalculator* calc = openFrom(rebate->txtMoney, start);
        // Sent to cmdOK because the focused button should make no difference. With no keys in the
        // row nothing is sent, and the opening readout is what gets compared.
        QTest::keyClicks(calc->ui.cmdOK, keys);
        QCOMPARE(calc->ui.Readout->text(), readout);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("readout");
        // A result has no trailing point: "15" here, against "2." in the next row, where the digit
        // after "=" begins a new entry.
        QTest::newRow("sum") << "7+8="
                             << "15";
        QTest::newRow("a digit then starts anew") << "7+8=2"
                                                  << "2.";
        QTest::newRow("one third") << "1/3="
                                   << "0.333333333333333";
        QTest::newRow("star multiplies") << "5*3="
                                         << "15";
        // The percent key takes 10% of the pending 200, which is 20, and "=" then leaves it: the
        // result is 20, not 220.
        QTest::newRow("percent") << "200+10%="
                                 << "20";
        QTest::newRow("negative result") << "5-8="
                                         << "-3";
        // Plain binary arithmetic gives 0.30000000000000004, so the readout has to be rounded to
        // show 0.3.
        QTest::newRow("0.1 + 0.2") << ".1+.2="
                                   << "0.3";
        QTest::newRow("c clears") << "12+3c"
                                  << "0.";
        // C also drops the pending addition. If the 12+ had survived, the result would be 16;
        // instead 4 is still a plain entry, with its point.
        QTest::newRow("C clears") << "12+3C4="
                                  << "4.";
    }
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, readout);
        frmCalculator* calc = openFrom(rebate->txtMoney);
        // Typed, whichever button has the focus.
        QTest::keyClicks(calc->ui.Number[9], keys);
        QCOMPARE(calc->ui.Readout->text(), readout);
        // Clicked.
        calc->ui.Cancel->click();
        // The same keys again by mouse. The C just before puts the calculator back to its opening
        // state, so nothing from the typed round is left in the sum.
        for (QChar c : keys)
            QTest::mouseClick(buttonFor(*calc, c), Qt::LeftButton);
        QCOMPARE(calc->ui.Readout->text(), readout);
    }

    void otherKeysDoNothing()
    {
        frmCalculator* calc = openFrom(rebate->txtMoney);
        // Only the 1 and the 2 count. The letters, the comma and the dollar sign neither change
        // the entry nor close the window.
        QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("12x,a$"));
        QCOMPARE(calc->ui.Readout->text(), QStringLiteral("12."));
        QVERIFY(Find(formnames::frmCalculator));
    }

    void keypad()
    {
        frmCalculator* calc = openFrom(rebate->txtMoney, QStringLiteral("10"));
        QWidget* focus = calc->ui.cmdOK;
        // Worked strictly from left to right: 10 + 2.5 = 12.5, times 4 is 50, divided by 2 is 25,
        // less 1 is 24. With multiplication first it would be 14.
        for (Qt::Key k : {Qt::Key_Plus, Qt::Key_2, Qt::Key_Period, Qt::Key_5, Qt::Key_Asterisk,
                          Qt::Key_4, Qt::Key_Slash, Qt::Key_2, Qt::Key_Minus, Qt::Key_1})
            QTest::keyClick(focus, k, Qt::KeypadModifier);
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(calc->ui.Readout->text(), QStringLiteral("24"));
        // The keypad's Clear is C: the start amount is entered again.
        QTest::keyClick(focus, Qt::Key_Clear, Qt::KeypadModifier);
        QCOMPARE(calc->ui.Readout->text(), QStringLiteral("10."));
    }

    void enterIsEqualsEvenOnAFocusedButton()
    {
        frmCalculator* calc = openFrom(rebate->txtMoney);
        QVERIFY(QTest::qWaitForWindowActive(calc));
        calc->ui.Number[7]->setFocus();
        // Makes sure that the 7 really has the focus; without it the test would pass without
        // trying the case it is for.
        QCOMPARE(QApplication::focusWidget(), calc->ui.Number[7]);
        QTest::keyClicks(calc->ui.Number[7], QStringLiteral("2+3"));
        // If Enter pressed the focused 7 instead, the entry would grow to "37.". As "=" it gives
        // 5.
        QTest::keyClick(calc->ui.Number[7], Qt::Key_Return);
        QCOMPARE(calc->ui.Readout->text(), QStringLiteral("5"));
        calc->ui.cmdOK->setFocus();
        // Enter on a focused OK is still "=", so the window stays and nothing is written to the
        // box. Only a click on OK finishes.
        QTest::keyClick(calc->ui.cmdOK, Qt::Key_Return);
        QVERIFY(Find(formnames::frmCalculator));
        QCOMPARE(rebate->txtMoney->Text(), QStringLiteral("$12.50"));
    }

    void divideByZero()
    {
        frmCalculator* calc = openFrom(rebate->txtMoney);
        QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("9/0="));
        const auto shown = boxes->shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Can't divide by zero"));
        QCOMPARE(shown[0].style, 48);
        QCOMPARE(shown[0].title, QStringLiteral("Calculator"));
        // After the box the readout is back on the 9, shown as an entry with its point.
        QCOMPARE(calc->ui.Readout->text(), QStringLiteral("9."));
    }

    void overflowBeeps()
    {
        frmCalculator* calc = openFrom(rebate->txtMoney);
        // 1 followed by 200 zeros. The product is 10^400, past the largest double of about 1.8 ×
        // 10^308.
        const QString big = QStringLiteral("1") + QString(200, QLatin1Char('0'));
        QTest::keyClicks(calc->ui.cmdOK, big + QStringLiteral("*") + big + QStringLiteral("="));
        // An overflow is answered by a beep alone, where a division by zero brings up a box. The
        // readout keeps the operand.
        QCOMPARE(platform::MsgBoxScript::beeps(), 1);
        QVERIFY(boxes->shown().isEmpty());
        QCOMPARE(calc->ui.Readout->text(), big + QStringLiteral("."));
    }

    void okTypesIntoTheMoneyBox_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        // The readout shows fifteen decimals, but the box gets an amount, which has four: 0.3333.
        QTest::newRow("one third") << ""
                                   << "1/3="
                                   << "0.3333";
        // Trailing zeros are not filled in: 12.5 / 4 is typed as 3.125, not 3.1250.
        QTest::newRow("from the box's amount") << "12.5"
                                               << "/4="
                                               << "3.125";
        QTest::newRow("a number being typed") << ""
                                              << "12."
                                              << "12";
        QTest::newRow("zero") << ""
                              << ""
                              << "0";
        // A minus with no number before it counts as zero here. After "5+" a lone minus is refused
        // instead, as okKeepsTheBoxForWhatNoAmountHolds shows.
        QTest::newRow("a minus before any number") << ""
                                                   << "-"
                                                   << "0";
    }
    void okTypesIntoTheMoneyBox()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        runFrom(rebate->txtMoney, start, [keys](frmCalculator* calc) {
            QTest::keyClicks(calc->ui.cmdOK, keys);
            QTest::mouseClick(calc->ui.cmdOK, Qt::LeftButton);
        });
        // Typed key by key through the box's own key handling, into the emptied box.
        QCOMPARE(rebate->typed, typed);
        // The old "$12.50" is gone completely; the new text replaces it and is not added to it.
        QCOMPARE(rebate->txtMoney->Text(), typed);
        QVERIFY(rebate->txtMoney->editor()->hasFocus());
        // OK uses up the start amount, so the next opening doesn't begin with this one's.
        QCOMPARE(modMain::gcurCalcValue, Currency());
        QCOMPARE(rebate->txtRemarks->Text(), QStringLiteral("Mailed with receipt"));
    }

    void okWritesNoOtherControl_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("a remark") << "remark";
        QTest::newRow("a button") << "button";
        QTest::newRow("another window") << "none";
    }
    void okWritesNoOtherControl()
    {
        QFETCH(QString, focus);
        // Declared outside the branches so that, when shown, it stays the active window until the
        // calculator has opened.
        QWidget other;
        if (focus == "remark") {
            rebate->txtRemarks->SetFocus();
        } else if (focus == "button") {
            rebate->cmdOK->setFocus();
        } else {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // runFrom can't be used here, because it would put the focus on the money box and undo the
        // case being tested.
        modMain::gcurCalcValue = amount("5");
        whenShown<frmCalculator>(formnames::frmCalculator, [](frmCalculator* calc) {
            QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("+1="));
            calc->ui.cmdOK->click();
        });
        platform::Forms::Get(formnames::frmCalculator)->Show(platform::vbModal);
        QVERIFY(!Find(formnames::frmCalculator));
        QCOMPARE(rebate->typed, QString());
        QCOMPARE(rebate->txtRemarks->Text(), QStringLiteral("Mailed with receipt"));
        QCOMPARE(rebate->txtMoney->Text(), QStringLiteral("$12.50"));
        QCOMPARE(modMain::gcurCalcValue, Currency());
        // Having no money box to write to is no error: OK closes the window silently, unlike an
        // amount that can't be held.
        QCOMPARE(platform::MsgBoxScript::beeps(), 0);
    }

    void okKeepsTheBoxForWhatNoAmountHolds_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("a negative result") << "5-8=";
        // After "5+" the readout holds only the sign, which is no number to type.
        QTest::newRow("a lone minus") << "5+-";
        QTest::newRow("too big for an amount") << "10000000000000000";
    }
    void okKeepsTheBoxForWhatNoAmountHolds()
    {
        QFETCH(QString, keys);
        runFrom(rebate->txtMoney, {}, [keys](frmCalculator* calc) {
            QTest::keyClicks(calc->ui.cmdOK, keys);
            calc->ui.cmdOK->click();
        });
        QCOMPARE(rebate->txtMoney->Text(), QStringLiteral("$12.50"));
        QCOMPARE(rebate->typed, QString());
        // Stronger than comparing the text: the box was never emptied and refilled, because the
        // amount is checked before the box is touched.
        QCOMPARE(rebate->changes, 0);
        QCOMPARE(platform::MsgBoxScript::beeps(), 1);
        QCOMPARE(modMain::gcurCalcValue, Currency());
    }

    void closingTypesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close") << "Close";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close box";
    }
    void closingTypesNothing()
    {
        QFETCH(QString, how);
        // 12.5 + 1 leaves 13.5 in the readout, so there is a result that closing could wrongly
        // write.
        runFrom(rebate->txtMoney, QStringLiteral("12.5"), [how](frmCalculator* calc) {
            QTest::keyClicks(calc->ui.cmdOK, QStringLiteral("+1="));
            if (how == "Close")
                QTest::mouseClick(calc->ui.cmdCancel, Qt::LeftButton);
            else if (how == "Esc")
                QTest::keyClick(calc->ui.Number[1], Qt::Key_Escape);
            else
                calc->close();
        });
        QCOMPARE(rebate->txtMoney->Text(), QStringLiteral("$12.50"));
        QCOMPARE(rebate->typed, QString());
        // The next opening starts from nothing.
        QCOMPARE(modMain::gcurCalcValue, Currency());
    }

    void f1ShowsTheCalculatorsTopic()
    {
        QList<QPair<QString, int>> asked;
        platform::App::SetHelpFile(QStringLiteral("pennivox.hlp"));
        // The hook fills a local list by reference, so it must not outlive this test.
        platform::Form::SetHelpHook([&asked](platform::Form& form, int context) {
            asked.append({form.name(), context});
        });
        frmCalculator* calc = openFrom(rebate->txtMoney);
        QVERIFY(QTest::qWaitForWindowActive(calc));
        // A digit key and OK are both tried, since help has to come from the form whichever button
        // has the focus.
        for (QWidget* focus :
             {static_cast<QWidget*>(calc->ui.Number[4]), static_cast<QWidget*>(calc->ui.cmdOK)}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F1);
        }
        // The hook and the help file are shared by all tests. They are put back before the
        // comparison, because a failed QCOMPARE would return and skip this.
        platform::Form::SetHelpHook({});
        platform::App::SetHelpFile(QString());
        QCOMPARE(asked,
                 (QList<QPair<QString, int>>{{"frmCalculator", 5100}, {"frmCalculator", 5100}}));
        // F1 is not passed on to the calculator as a key, so the readout stays as it opened.
        QCOMPARE(calc->ui.Readout->text(), QStringLiteral("0."));
    }
};

QTEST_MAIN(tst_frmCalculator)
#include "tst_frmCalculator.moc"
