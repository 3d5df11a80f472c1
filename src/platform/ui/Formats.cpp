#include "platform/ui/Formats.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace formats {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Written by hand rather than with QTime::toString("AP"), which follows the
// locale's AM/PM texts.
QString clock12(const QTime &time, bool withSeconds)
{
    if (!time.isValid())
        return {};
    int hour = time.hour() % 12;
    if (hour == 0)
        hour = 12;
    QString text = twoDigits(hour) + QLatin1Char(':') + twoDigits(time.minute());
    if (withSeconds)
        text += QLatin1Char(':') + twoDigits(time.second());
    text += time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    return text;
}

QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Whole cents, half away from zero. A nudge of a few units in the last
// place makes values such as 2.675 (stored as 2.67499999...) round the way a
// person reads them, without moving any other value.
double roundedCents(double amount)
{
    const double cents = std::fabs(amount) * 100.0;
    return std::round(cents + cents * 4 * DBL_EPSILON);
}

QString amountText(double amount, bool grouped)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0.00");
    const double cents = roundedCents(amount);
    const QString all = QString::number(cents, 'f', 0).rightJustified(3, QLatin1Char('0'));
    const QString whole = all.left(all.size() - 2);
    const QString fraction = all.right(2);
    QString text = (grouped ? groupThousands(whole) : whole) + QLatin1Char('.') + fraction;
    if (amount < 0 && cents > 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

const QRegularExpression &dateTimePattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    return re;
}

const QRegularExpression &timePattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?\s*$)"));
    return re;
}

QTime timeFrom(const QString &h, const QString &m, const QString &s, const QString &ampm)
{
    int hour = h.toInt();
    const int minute = m.toInt();
    const int second = s.isEmpty() ? 0 : s.toInt();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        const bool pm = ampm.at(0).toUpper() == QLatin1Char('P');
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return QTime(hour, minute, second);   // invalid when out of range
}

} // namespace

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.month()) + QLatin1Char('/') + twoDigits(date.day()) + QLatin1Char('/')
           + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString formatDate(const QDateTime &dateTime)
{
    return formatDate(dateTime.date());
}

QString formatDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return formatDate(dateTime.date()) + QLatin1Char(' ') + clock12(dateTime.time(), true);
}

QString widestDateTime()
{
    // Digits are of one width in the usual fonts; "AM" is the wider suffix.
    return formatDateTime(QDateTime(QDate(2000, 12, 28), QTime(8, 8, 8)));
}

QString formatTime(const QTime &time)
{
    return clock12(time, false);
}

QString formatTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? clock12(dateTime.time(), false) : QString();
}

QString formatTimeSeconds(const QTime &time)
{
    return clock12(time, true);
}

QString formatLongDate(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return {};
    return locale.toString(date, QLocale::LongFormat);
}

QString formatAmount(double amount)
{
    return amountText(amount, true);
}

QString formatFixed2(double amount)
{
    return amountText(amount, false);
}

QDate parseDate(const QString &text)
{
    return parseDateTime(text).date();
}

QDateTime parseDateTime(const QString &text)
{
    const QRegularExpressionMatch m = dateTimePattern().match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid())
        return {};
    if (m.capturedLength(4) == 0)
        return QDateTime(date, QTime(0, 0));
    const QTime time = timeFrom(m.captured(4), m.captured(5), m.captured(6), m.captured(7));
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

QTime parseTime(const QString &text)
{
    const QRegularExpressionMatch m = timePattern().match(text);
    if (!m.hasMatch())
        return {};
    return timeFrom(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
}

double parseAmount(const QString &text, bool *ok)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool good = false;
    double value = plain.isEmpty() ? 0.0 : plain.toDouble(&good);
    if (!good || !std::isfinite(value))
        value = 0.0, good = false;
    if (ok)
        *ok = good;
    return value;
}

} // namespace formats
