#pragma once

#include "platform/currency.h"

#include <QString>
#include <optional>
#include <variant>

// The calculator's arithmetic without its window: button captions go in, the readout's text
// comes out. The readout is the calculator's number store too: operands are read from its text
// as it stands ("12." while typing, "0.333333333333333" as a result).
class CalculatorEngine {
public:
    // What the window has to tell the user after a key.
    enum class Alert {
        None,
        DivideByZero, // "Can't divide by zero"; the running result stays
        Overflow,     // the result is too big for a number; the running result stays
    };

    // A non-zero start amount is entered whole, as if typed; otherwise the readout shows "0.".
    explicit CalculatorEngine(platform::Currency start = {});

    // A button by its caption: "0" to "9", ".", "+", "-", "X", "/", "=", "%", "C" or "CE".
    // Any other text does nothing.
    Alert press(const QString& caption);
    // The caption of the button that a typed character presses ("*" is "X", "c" is "C"), or
    // the empty text for a character that presses none.
    static QString captionOf(QChar typed);

    const QString& readout() const { return mReadout; }
    // The readout as an amount of money; none for a readout that is no number (a lone "-") or
    // one too big for an amount.
    std::optional<platform::Currency> readoutAmount() const;

private:
    enum class Input { None, Nums, Ops, Neg, ClearEntry };

    void start();
    void digit(QChar d);
    void decimal();
    Alert operate(QChar op);
    void percent();
    double firstNumber() const;
    QString firstText() const;

    platform::Currency mStart;
    // A minus typed first stands in front of the readout as the window first shows it.
    QString mReadout = QStringLiteral("0.");
    // The running result: a readout's text as it was taken, or a computed number, which keeps
    // its full precision for the next step.
    std::variant<QString, double> mFirst = 0.0;
    QString mSecond;
    bool mDecimalEntered = false;
    int mOperandCount = 0;
    Input mInput = Input::None;
    QChar mPending = QLatin1Char(' ');
};
