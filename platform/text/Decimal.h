#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace bp::platform {

// An exact decimal number, as a database's decimal column holds it: prices
// travel from the store to the window and the label as these, never through
// binary floating point, so 2.675 stays 2.675 and shows as 2.68.
//
// Held as significant digits and a power of ten, always in its shortest form,
// so that equal numbers compare equal whatever their scale (2.5 == 2.5000).
// Registered with Qt's meta-type system: a QVariant holding one converts to
// QString (toString()) and to double.
class Decimal {
public:
    // Zero.
    Decimal() = default;

    // Reads a number written in the C locale: an optional sign, digits with an
    // optional "." (at least one digit on either side), and an optional
    // exponent ("1e3", "2.5E-2"); blanks around it are ignored. Nothing for any
    // other text, or for a number too large or too fine to be a price.
    static std::optional<Decimal> fromText(QStringView text);

    // The decimal a double prints as in its shortest round-trip form (2.675 ->
    // 2.675, though the double itself lies just below it). Nothing for an
    // infinity or NaN.
    static std::optional<Decimal> fromDouble(double value);

    static Decimal fromInteger(qlonglong value);

    // The plain text of the exact value, shortest form, no exponent, no
    // grouping, "." as the decimal point: "-12.5", "1100000", "0.001".
    QString toString() const;

    // The nearest double.
    double toDouble() const;

    bool isZero() const { return digits_.empty(); }
    bool isNegative() const { return negative_; }

    // The magnitude rounded to `decimals` places, halves away from zero, as
    // plain digits with exactly `decimals` of them after a "." (none when
    // `decimals` is 0) and at least one before it: 2.675 at 2 -> "2.68",
    // 12.125 -> "12.13", 0.004 -> "0.00". The sign is left to the caller.
    std::string roundedMagnitude(int decimals) const;

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    Decimal(bool negative, std::string digits, int exponent);

    bool negative_ = false;
    std::string digits_; // significant digits, no leading or trailing zeros; empty for zero
    int exponent_ = 0;   // the value is digits_ x 10^exponent_
};

} // namespace bp::platform

Q_DECLARE_METATYPE(bp::platform::Decimal)
