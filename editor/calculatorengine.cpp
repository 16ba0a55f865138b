/*
 * Works as a pocket calculator that takes one button caption at a time and keeps its state between
 * presses. press sends digits and the point to the readout's text, and operators to operate, which
 * computes the operator that was waiting and then stores the new one. mInput tells what the last
 * key was, and so whether a digit continues a number or begins one. mOperandCount tells whether a
 * left operand alone or a pair is at hand. Results return to the readout through resultText, so
 * the next step can read them as if typed.
 */
#include "calculatorengine.h"

#include <cmath>
#include <cstdio>

namespace {

const QChar Dot = QLatin1Char('.');
const QChar Minus = QLatin1Char('-');

// A readout that is no finite number (a lone "-") counts as 0.
std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double valueOf(const QString& text)
{
    return numberOf(text).value_or(0.0);
}

// The shortest text of a result: 15 significant digits, trailing zeros dropped, and the
// exponent form ("1E+15", "1.5E-05") from 1E15 up and below 0.0001.
QString resultText(double value)
{
    // Catches negative zero too, which would otherwise print with a minus sign.
    if (value == 0)
        return QStringLiteral("0");
    // Rounding to 15 digits first decides the form: 999999999999999.9 is "1E+15".
    char buffer[32];
    // One digit before the point and 14 after it make the 15 significant digits.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    auto trimmed = [](QString digits) {
        // Zeros are dropped only behind a point; without this test "100000000000000" would shrink
        // to "1".
        if (digits.contains(Dot)) {
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            if (digits.endsWith(Dot))
                digits.chop(1);
        }
        return digits;
    };
    if (exponent >= 15 || exponent < -4) {
        const QString sign = exponent < 0 ? QStringLiteral("-") : QStringLiteral("+");
        return trimmed(scientific.left(e)) + QLatin1Char('E') + sign +
               QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    // The decimals fill up to 15 significant digits. For 12.5 the exponent is 1, so 13 decimals
    // are printed and trimmed to "12.5"; for 1/3 it is -1, so 15 decimals give
    // "0.333333333333333".
    std::snprintf(buffer, sizeof buffer, "%.*f", 14 - exponent, value);
    return trimmed(QString::fromLatin1(buffer));
}

} // namespace

CalculatorEngine::CalculatorEngine(platform::Currency start) : mStart(start)
{
    // The parameter hides the method of the same name, hence this->.
    this->start();
}

// Replays a non-zero start amount key by key, passing over characters that are not digits, point
// or minus. For -12.5 the readout goes "-0.", "-1.", "-12.", "-12." and "-12.5". The state is
// reset first, because press acts on it.
void CalculatorEngine::start()
{
    mDecimalEntered = false;
    mOperandCount = 0;
    mInput = Input::None;
    mPending = QLatin1Char(' ');
    if (mStart == platform::Currency())
        mReadout = QStringLiteral("0.");
    else
        for (QChar c : mStart.toPlainText())
            if (c == Minus || c == Dot || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                press(QString(c));
}

CalculatorEngine::Alert CalculatorEngine::press(const QString& caption)
{
    if (caption.size() == 1) {
        const QChar c = caption.front();
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit(c);
            return Alert::None;
        }
        switch (c.unicode()) {
        case '.':
            decimal();
            return Alert::None;
        case '/':
        case '+':
        case 'X':
        case '-':
        case '=':
            return operate(c);
        case '%':
            percent();
            return Alert::None;
        case 'C':
            // Set before start(), which leaves the readout alone when there is a start amount, and
            // a leading minus is put in front of whatever stands there.
            mReadout = QStringLiteral("0.");
            mFirst = 0.0;
            mSecond = QStringLiteral("0");
            start();
            return Alert::None;
        default:
            return Alert::None;
        }
    }
    // Drops only the entry; the running result, the waiting operator and the count stay. So 5 + 3
    // CE 4 = gives 9.
    if (caption == QLatin1String("CE")) {
        mReadout = QStringLiteral("0.");
        mDecimalEntered = false;
        mInput = Input::ClearEntry;
    }
    return Alert::None;
}

QString CalculatorEngine::captionOf(QChar typed)
{
    if (typed >= QLatin1Char('0') && typed <= QLatin1Char('9'))
        return QString(typed);
    switch (typed.unicode()) {
    case '/':
    case '+':
    case '-':
    case '=':
    case '%':
    case '.':
        return QString(typed);
    case '*':
        return QStringLiteral("X");
    case 'C':
    case 'c':
        return QStringLiteral("C");
    default:
        return {};
    }
}

void CalculatorEngine::digit(QChar d)
{
    // The first digit of a number replaces the old readout. Starting from a bare point lets the
    // code below put the digit in front of it, so 7 gives "7.".
    if (mInput != Input::Nums) {
        mReadout = Dot;
        mDecimalEntered = false;
    }
    if (mDecimalEntered) {
        mReadout += d;
    } else {
        // While no decimals are typed the number ends in the separator: "1." then "12.".
        const qsizetype dot = mReadout.indexOf(Dot);
        mReadout = (dot < 0 ? mReadout : mReadout.left(dot)) + d + Dot;
    }
    // The lone "-" was replaced above, so the sign is put back: "-" then 5 gives "-5.". It happens
    // once per number, as mInput becomes Nums next.
    if (mInput == Input::Neg)
        mReadout.prepend(Minus);
    mInput = Input::Nums;
}

// In the middle of a number the readout already ends in a point, so only the flag changes: "12."
// stays, and a following 5 makes "12.5".
void CalculatorEngine::decimal()
{
    if (mInput == Input::Neg)
        mReadout = QStringLiteral("-0.");
    else if (mInput != Input::Nums)
        mReadout = QStringLiteral("0.");
    mDecimalEntered = true;
    mInput = Input::Nums;
}

// For 2 + 3 =, the "+" counts one operand, keeps "2." in mFirst and waits. The "=" counts the
// second, computes 5, shows it and leaves the count at 1 with "=" waiting.
CalculatorEngine::Alert CalculatorEngine::operate(QChar op)
{
    const QString readoutAtOperator = mReadout;
    // Only a number just typed counts as an operand. A second operator in a row therefore replaces
    // the first: 2 + X 3 = gives 6.
    if (mInput == Input::Nums)
        ++mOperandCount;
    Alert alert = Alert::None;
    if (mOperandCount == 0) {
        // A minus before any number starts a negative one.
        if (op == Minus && mInput != Input::Neg) {
            mReadout.prepend(Minus);
            mInput = Input::Neg;
        }
    } else if (mOperandCount == 1) {
        mFirst = mReadout;
        // A minus in place of a right operand starts a negative one, except after "=".
        if (op == Minus && mInput != Input::Nums && mPending != QLatin1Char('=')) {
            mReadout = Minus;
            mInput = Input::Neg;
        }
    } else {
        // Percent can push the count past 2; it computes as 2 does, so the calculator never
        // stalls until C.
        mSecond = readoutAtOperator;
        const double a = firstNumber();
        const double b = valueOf(mSecond);
        std::optional<double> result;
        switch (mPending.unicode()) {
        case '+':
            result = a + b;
            break;
        case '-':
            result = a - b;
            break;
        case 'X':
        case '%':
            result = a * b;
            break;
        case '/':
            if (b == 0)
                alert = Alert::DivideByZero;
            else
                result = a / b;
            break;
        case '=':
            // A number typed after "=" starts a new sum, so it takes the place of the old result.
            mFirst = mSecond;
            break;
        default:
            break;
        }
        // No result means a division by zero or a waiting "=", and mFirst is then shown as it
        // stands: 6 / 0 = raises the alert and shows "6." again.
        if (result) {
            if (std::isfinite(*result))
                mFirst = *result;
            else
                alert = Alert::Overflow;
        }
        mReadout = firstText();
        // The result is now the left operand of whatever comes next, which lets 2 + 3 + 4 run on.
        mOperandCount = 1;
    }
    // A minus that began a negative number must not replace the waiting operator: in 5 X - 3 = the
    // "X" stays, and the result is -15.
    if (mInput != Input::Neg) {
        mInput = Input::Ops;
        mPending = op;
    }
    return alert;
}

// Divides the readout by 100, counts it as an operand itself and leaves "%" waiting, which operate
// works out as a multiplication. For 200 X 10 % the readout is "0.1", and "=" then gives 20.
void CalculatorEngine::percent()
{
    mReadout = resultText(valueOf(mReadout) / 100);
    mInput = Input::Ops;
    mPending = QLatin1Char('%');
    ++mOperandCount;
    mDecimalEntered = true;
}

double CalculatorEngine::firstNumber() const
{
    if (const double* number = std::get_if<double>(&mFirst))
        return *number;
    return valueOf(std::get<QString>(mFirst));
}

QString CalculatorEngine::firstText() const
{
    // A computed number is formatted, but a text is returned as it was taken, so a typed "12."
    // keeps its point.
    if (const double* number = std::get_if<double>(&mFirst))
        return resultText(*number);
    return std::get<QString>(mFirst);
}

// Reads what is displayed and not the running result, so a number still being typed counts as
// well: "12." gives 12.
std::optional<platform::Currency> CalculatorEngine::readoutAmount() const
{
    const std::optional<double> value = numberOf(mReadout);
    // Past 2^63 units an amount cannot hold it.
    if (!value || std::abs(*value * platform::Currency::Scale) >= 0x1p63)
        return std::nullopt;
    return platform::Currency::fromDouble(*value);
}
