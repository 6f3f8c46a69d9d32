#include "platform/text/Decimal.h"

#include <QLocale>
#include <QVariant>
#include <cmath>

namespace bp::platform {
namespace {

// Far beyond any price (a decimal(38) column has 38 digits, a double 17), and
// small enough that no text makes a string of absurd length.
constexpr std::size_t kMaxDigits = 100;
constexpr int kMaxExponent = 400;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// QVariant(Decimal) converts to text and to double like Qt's own numbers do.
[[maybe_unused]] const bool registered = [] {
    qRegisterMetaType<Decimal>("bp::platform::Decimal");
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    return true;
}();

} // namespace

Decimal::Decimal(bool negative, std::string digits, int exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return; // zero, whatever its sign or scale
    const std::size_t last = digits.find_last_not_of('0');
    // Trailing zeros move into the exponent: digits "12500" at exponent -3 become "125" at
    // exponent -1, which is 12.5.
    exponent += int(digits.size() - 1 - last);
    digits_ = digits.substr(first, last - first + 1);
    exponent_ = exponent;
    negative_ = negative;
}

std::optional<Decimal> Decimal::fromText(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::string digits;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits += char(text[i].unicode());
            if (point) ++fractionDigits;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Checked before the exponent, so ".", "-" and "e5" are rejected; "5." and ".5" are both
    // accepted.
    if (digits.empty()) return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negativeExponent = text[i++] == u'-';
        const qsizetype start = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // More than six exponent digits are refused before they could overflow an int; six
            // digits still fit, and the range check later rejects them.
            if (i - start >= 6) return std::nullopt;
            exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (i == start) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    // Fraction digits lower the exponent: "2.50e1" gives digits "250" at exponent 1 - 2 = -1,
    // normalized to 25 × 10^0.
    const Decimal value(negative, digits, exponent - fractionDigits);
    if (value.digits_.size() > kMaxDigits || std::abs(value.exponent_) > kMaxExponent) return std::nullopt;
    return value;
}

std::optional<Decimal> Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // FloatingPointShortest gives the shortest text that reads back as the same double, so 0.1
    // becomes "0.1" rather than its full binary expansion.
    return fromText(QString::number(value, 'g', QLocale::FloatingPointShortest));
}

Decimal Decimal::fromInteger(qlonglong value) {
    return *fromText(QString::number(value));
}

QString Decimal::toString() const {
    if (isZero()) return QStringLiteral("0");
    std::string text;
    if (exponent_ >= 0) {
        text = digits_ + std::string(std::size_t(exponent_), '0');
    } else {
        // A negative exponent puts the point inside the digits or after leading zeros: 125 × 10^-4
        // has wholeDigits -1 and prints "0.0125".
        const int wholeDigits = int(digits_.size()) + exponent_;
        if (wholeDigits > 0)
            text = digits_.substr(0, std::size_t(wholeDigits)) + '.' + digits_.substr(std::size_t(wholeDigits));
        else
            text = "0." + std::string(std::size_t(-wholeDigits), '0') + digits_;
    }
    if (negative_) text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

double Decimal::toDouble() const {
    // The C library's reading of the exact text is correctly rounded.
    return toString().toDouble();
}

std::string Decimal::roundedMagnitude(int decimals) const {
    decimals = std::max(decimals, 0);
    // The magnitude as whole units of 10^-decimals: the digits, shifted.
    std::string units = digits_;
    // For example, 2.675 is "2675" × 10^-3; at 2 decimals the shift is -1, so the "5" is dropped
    // and rounds "267" up to "268".
    const int shift = exponent_ + decimals; // > 0: zeros to append; < 0: digits to drop
    if (shift >= 0) {
        units.append(std::size_t(shift), '0');
    } else {
        const std::size_t drop = std::size_t(-shift);
        // When every digit would be dropped, zeros are padded in front so the rounding digit
        // exists: 0.004 at 2 decimals gives "04", then "0" with no rounding up.
        if (units.size() <= drop) units.insert(0, drop + 1 - units.size(), '0');
        const bool up = units[units.size() - drop] >= '5'; // the first digit dropped: a half or more goes up
        units.resize(units.size() - drop);
        if (up) {
            std::size_t at = units.size();
            while (at > 0 && units[at - 1] == '9')
                units[--at] = '0';
            if (at == 0)
                units.insert(units.begin(), '1');
            else
                ++units[at - 1];
        }
    }
    // Padding ensures at least one whole digit: units "0" at 2 decimals become "000".
    if (units.size() <= std::size_t(decimals)) units.insert(0, std::size_t(decimals) + 1 - units.size(), '0');
    const std::size_t first = units.find_first_not_of('0');
    const std::size_t wholeDigits = units.size() - std::size_t(decimals);
    // No leading zeros before the point, but one digit at least.
    const std::size_t start = std::min(first == std::string::npos ? wholeDigits - 1 : first, wholeDigits - 1);
    std::string text = units.substr(start, wholeDigits - start);
    if (decimals > 0) text += '.' + units.substr(wholeDigits);
    return text;
}

} // namespace bp::platform
