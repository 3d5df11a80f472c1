/*
 * Does exact decimal arithmetic on a 128-bit integer paired with a count of decimals, and converts
 * it from and to cell text. Text goes through scan, which collects digits, point and exponent, and
 * then fromDigits, which builds the value. Results built from units and a scale pass through
 * normalize, and the other functions rely on the range it leaves. Subtraction and comparison are
 * built on addition, so they share the rounding and the overflow error of align.
 */
#include "services/charging/Decimal.h"

#include <cstdlib>
#include <stdexcept>

namespace charging {

namespace {

using Units = __int128;

// Kept significant digits: 15 are written, the rest keep the 15th exact
// after a product or quotient; a product of two 18-digit values still fits
// the 38 digits of the integer.
constexpr int KeptDigits = 18;
constexpr int MaxScale = 30;

Units pow10(int n)
{
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Units absolute(Units v)
{
    return v < 0 ? -v : v;
}

int digitCount(Units v)
{
    v = absolute(v);
    int n = 0;
    while (v != 0) {
        v /= 10;
        ++n;
    }
    return n;
}

// v / 10^n rounded half away from zero.
Units dropDigits(Units v, int n)
{
    if (n <= 0)
        return v;
    const Units p = pow10(n);
    Units q = v / p;
    const Units r = absolute(v % p);
    // Integer division cuts toward zero, so a remainder of half or more moves q one step away from
    // zero: -125 less one digit gives q = -12, r = 5, then -13.
    if (r * 2 >= p)
        q += v < 0 ? -1 : 1;
    return q;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Reads a number from `text` starting at `pos` the way cells are read;
// `pos` ends after the last character that belonged to it (blanks included).
struct Scan {
    bool negative = false;
    QString digits;
    int pointAt = -1;   // digits before the point; -1: no point
    int exponent = 0;
    bool any = false;   // a digit was read
};

Scan scan(const QString &text, int &pos)
{
    Scan s;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (pos < n && isBlank(text.at(pos)))
            ++pos;
    };
    skipBlanks();
    if (pos < n && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+'))) {
        s.negative = text.at(pos) == QLatin1Char('-');
        ++pos;
    }
    for (;;) {
        // Blanks are passed over before each digit too, so "1 250" reads as 1250 and blanks behind
        // the number belong to it.
        skipBlanks();
        if (pos >= n)
            break;
        const QChar c = text.at(pos);
        if (c.isDigit() && c.unicode() < 128) {
            s.digits.append(c);
            s.any = true;
            ++pos;
        } else if (c == QLatin1Char('.') && s.pointAt < 0) {
            s.pointAt = int(s.digits.size());
            ++pos;
        } else {
            break;
        }
    }
    // An exponent counts only when digits follow it.
    if (s.any && pos < n && (text.at(pos) == QLatin1Char('e') || text.at(pos) == QLatin1Char('E'))) {
        int p = pos + 1;
        bool negativeExponent = false;
        if (p < n && (text.at(p) == QLatin1Char('-') || text.at(p) == QLatin1Char('+'))) {
            negativeExponent = text.at(p) == QLatin1Char('-');
            ++p;
        }
        int value = 0;
        bool digits = false;
        while (p < n && text.at(p).isDigit() && text.at(p).unicode() < 128) {
            // The cap keeps a long run of exponent digits from overflowing the int.
            value = std::min(value * 10 + text.at(p).digitValue(), 400);
            digits = true;
            ++p;
        }
        if (digits) {
            s.exponent = negativeExponent ? -value : value;
            // pos moves past the exponent only here: in "12E" it stays at the E, so leading gives
            // 12 while parse refuses the text.
            pos = p;
        }
    }
    return s;
}

} // namespace

void Decimal::normalize()
{
    // Too many digits for exact products: keep the leading ones.
    const int excess = digitCount(m_units) - KeptDigits;
    // The scale drops with the digits, so the magnitude stays: 20 digits at scale 0 become 18 at
    // scale -2, and the last loop below puts two zeros back.
    if (excess > 0) {
        m_units = dropDigits(m_units, excess);
        m_scale -= excess;
    }
    if (m_scale > MaxScale) {
        m_units = dropDigits(m_units, m_scale - MaxScale);
        m_scale = MaxScale;
    }
    while (m_scale > 0 && m_units % 10 == 0) {
        m_units /= 10;
        --m_scale;
    }
    // A negative scale is folded into the integer, leaving a scale of 0 to 30. toText depends on
    // this, as it writes no zeros for a negative scale.
    while (m_scale < 0) {
        m_units *= 10;
        ++m_scale;
    }
    if (m_units == 0)
        m_scale = 0;
}

Decimal Decimal::fromDigits(bool negative, const QString &digits, int pointAt, int exponent)
{
    // Leading zeros carry nothing; the kept digits are the first ones.
    QString d = digits;
    // This goes below zero when zeros follow the point: "0.05" has digits 005 and one before the
    // point, so stripping two zeros leaves -1 and a scale of 1 + 1 = 2.
    int before = pointAt < 0 ? int(d.size()) : pointAt;
    while (!d.isEmpty() && d.at(0) == QLatin1Char('0')) {
        d.remove(0, 1);
        --before;
    }
    if (d.isEmpty())
        return Decimal();
    int scale = int(d.size()) - before - exponent;
    // One digit more than is kept stays, so that normalize can round by it; each digit cut off
    // takes one from the scale.
    if (d.size() > KeptDigits + 1) {
        scale -= int(d.size()) - (KeptDigits + 1);
        d.truncate(KeptDigits + 1);
    }
    // The zeros a negative scale stands for must fit in 38 digits along with d: 1e37 passes with
    // scale -37, 1e38 throws. Both leading and parse can therefore throw on typed text.
    if (scale < -(38 - int(d.size())))
        throw std::overflow_error("The number is too large.");
    Units units = 0;
    for (QChar c : d)
        units = units * 10 + c.digitValue();
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::leading(const QString &text)
{
    int pos = 0;
    const Scan s = scan(text, pos);
    return s.any ? fromDigits(s.negative, s.digits, s.pointAt, s.exponent) : Decimal();
}

std::optional<Decimal> Decimal::parse(const QString &text)
{
    int pos = 0;
    const Scan s = scan(text, pos);
    // scan stops right behind an exponent, so blanks after one are still to be skipped here.
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    if (!s.any || pos != text.size())
        return std::nullopt;
    return fromDigits(s.negative, s.digits, s.pointAt, s.exponent);
}

Decimal Decimal::fromDouble(double value)
{
    // Going through 15 digits drops binary noise, so 1430.0000000000002 becomes 1430; scan also
    // reads the exponent form that 'g' may give.
    return leading(QString::number(value, 'g', 15));
}

Decimal Decimal::roundedSignificant(int digits) const
{
    const int excess = digitCount(m_units) - digits;
    if (excess <= 0)
        return *this;
    // The scale may turn negative here and normalize restores the zeros: 123456 to three digits is
    // 123 at scale -3, then 123000.
    return Decimal(dropDigits(m_units, excess), m_scale - excess);
}

Decimal Decimal::rounded(int decimals) const
{
    if (m_scale <= decimals)
        return *this;
    return Decimal(dropDigits(m_units, m_scale - decimals), decimals);
}

QString Decimal::toText() const
{
    const Decimal r = roundedSignificant(15);
    // Zero needs its own answer because the digit loop below would leave an empty text.
    if (r.m_units == 0)
        return QStringLiteral("0");
    QString digits;
    for (Units v = absolute(r.m_units); v != 0; v /= 10)
        digits.prepend(QChar(u'0' + int(v % 10)));
    if (r.m_scale > 0) {
        // Pads so that a digit stands before the point: 5 at scale 2 becomes "005", then "0.05".
        if (digits.size() <= r.m_scale)
            digits.prepend(QString(r.m_scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - r.m_scale, QLatin1Char('.'));
    }
    return r.m_units < 0 ? QLatin1Char('-') + digits : digits;
}

double Decimal::toDouble() const
{
    // Parsing the written text gives the double nearest to what the user sees, without a binary
    // division by a power of ten.
    return toText().toDouble();
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    // Only the sign of the difference matters, but align may round a far finer operand first or
    // throw for huge ones.
    const Decimal d = a - b;
    return d.m_units < 0 ? -1 : d.m_units > 0 ? 1 : 0;
}

namespace {

// Both operands brought to one scale; the finer one is rounded first when
// the coarser one would not fit beside it.
void align(Units &a, int aScale, Units &b, int bScale, int &scale)
{
    scale = std::max(aScale, bScale);
    auto widen = [&](Units &v, int from) {
        const int up = scale - from;
        // With both values held to 37 digits, their sum still fits the 128-bit integer.
        if (digitCount(v) + up > 37)
            throw std::overflow_error("The number is too large.");
        v *= pow10(up);
    };
    // For 1e25 and a value with 18 decimals, 26 + 18 = 44 digits are too many, so the finer one is
    // rounded to 0 + 8 decimals and 26 + 8 = 34 fit.
    if (std::max(digitCount(a) + scale - aScale, digitCount(b) + scale - bScale) > 37) {
        const int target = std::min(aScale, bScale) + 8;
        if (aScale > target) {
            a = dropDigits(a, aScale - target);
            aScale = target;
        }
        if (bScale > target) {
            b = dropDigits(b, bScale - target);
            bScale = target;
        }
        scale = std::max(aScale, bScale);
    }
    widen(a, aScale);
    widen(b, bScale);
}

} // namespace

Decimal operator+(const Decimal &a, const Decimal &b)
{
    Units x = a.m_units, y = b.m_units;
    int scale = 0;
    align(x, a.m_scale, y, b.m_scale, scale);
    return Decimal(x + y, scale);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_units = -d.m_units;
    return d;
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // Scales add up: 1300 × 1.1 is 1300 × 11 = 14300 at scale 1, which normalize reduces to 1430.
    return Decimal(a.m_units * b.m_units, a.m_scale + b.m_scale);
}

Decimal operator/(const Decimal &a, const Decimal &b)
{
    if (b.m_units == 0)
        throw std::domain_error("Division by zero.");
    if (a.m_units == 0)
        return Decimal();
    // The dividend is widened to 37 digits, so the quotient of a divisor of
    // at most 18 digits carries 19 or more.
    const int widen = 37 - digitCount(a.m_units);
    const Units dividend = a.m_units * pow10(widen);
    Units q = dividend / b.m_units;
    const Units r = absolute(dividend % b.m_units);
    if (r * 2 >= absolute(b.m_units))
        q += (dividend < 0) != (b.m_units < 0) ? -1 : 1;
    // The widening counts as extra decimals: 10 / 4 widens by 35, giving 25 followed by 34 zeros
    // at scale 35, which normalizes to 2.5.
    return Decimal(q, a.m_scale - b.m_scale + widen);
}

} // namespace charging
