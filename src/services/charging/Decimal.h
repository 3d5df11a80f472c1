#pragma once

// Exact decimal numbers for the prices, quantities and amounts of charge
// entry. The grid cells hold text; a cell is read as the number its text
// begins with and a computed number is written back as plain decimal text
// with at most 15 significant digits. Computing in binary floating point
// would let 0.1-steps drift into the written amounts (1300 × 1.1 would be
// 1430.0000000000002 before rounding); a Decimal keeps the digits exactly
// and rounds only where a value is written or a format asks for it.

#include <QString>

#include <optional>

namespace charging {

class Decimal {
public:
    Decimal() = default;
    Decimal(int value) : m_units(value) {}   // NOLINT: numbers read naturally in the rules

    // The number `text` begins with, as the cells are read: blanks, tabs and
    // line breaks anywhere are skipped, then an optional sign, digits, one
    // decimal point and an optional exponent; reading stops at the first
    // other character. 0 when the text begins with no number ("12AB" is 12,
    // "1,500" is 1, "ABC" and "" are 0).
    static Decimal leading(const QString &text);
    // The whole text as a number (blanks around it allowed); nothing when
    // any of it is not part of the number, or it is empty.
    static std::optional<Decimal> parse(const QString &text);
    // A double as the program writes it (15 significant digits).
    static Decimal fromDouble(double value);

    // Plain decimal text: at most 15 significant digits (the last one
    // rounded half away from zero), no thousands separator, no exponent, no
    // trailing zeros ("1250", "12.5", "0.25", "-3").
    QString toText() const;
    double toDouble() const;

    // Rounded to `decimals` places, half away from zero (what the "#####.##"
    // format does to an amount).
    Decimal rounded(int decimals) const;
    // Rounded to `digits` significant digits, half away from zero.
    Decimal roundedSignificant(int digits) const;

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    bool isPositive() const { return m_units > 0; }

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    // Division keeps 18 significant digits, more than any written value
    // shows. Throws std::domain_error for a zero divisor: callers refuse a
    // zero quantity before they divide by it.
    friend Decimal operator/(const Decimal &a, const Decimal &b);
    Decimal operator-() const;

    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return compare(a, b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return compare(a, b) <= 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compare(a, b) > 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return compare(a, b) >= 0; }

private:
    using Units = __int128;
    Decimal(Units units, int scale) : m_units(units), m_scale(scale) { normalize(); }
    static int compare(const Decimal &a, const Decimal &b);
    static Decimal fromDigits(bool negative, const QString &digits, int pointAt, int exponent);
    void normalize();

    Units m_units = 0;   // the value is m_units / 10^m_scale
    int m_scale = 0;
};

} // namespace charging
