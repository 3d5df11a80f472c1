/*
 * Turns dates, times, amounts and names into fixed, locale-independent text and reads such text
 * back; only the long date follows a locale. Dates with four-digit years are written into a stack
 * buffer by putDate() and putClock12(), other years go through the slower appendDate(). Both
 * amount formats share amountText(), which works in whole cents. Reading goes through patterns
 * that split the text, then timeFrom() and QDate decide whether the numbers make a real time or
 * day. Invalid dates and times give empty text, and unreadable text gives invalid values.
 */
#include "platform/ui/Formats.h"

#include "platform/db/Recordset.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace formats {

namespace {

// Appends `value` with at least `width` digits, zeros in front. Written
// digit by digit: the lists format hundreds of dates at a time.
void appendPadded(QString &out, int value, int width)
{
    // The digit loop below needs a value of 0 or more, because % 10 of a negative number is
    // negative in C++.
    if (value < 0) {
        out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
        return;
    }
    char16_t digits[10];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse. The loop runs at least once, so
    // 0 still gives a digit; 7 at width 2 yields one digit, then one padding zero, "07". Ten
    // places hold the largest 32-bit int.
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        out += QLatin1Char('0');
    while (n > 0)
        out += QChar(digits[--n]);
}

void appendDate(QString &text, const QDate &date)
{
    appendPadded(text, date.month(), 2);
    text += QLatin1Char('/');
    appendPadded(text, date.day(), 2);
    text += QLatin1Char('/');
    appendPadded(text, date.year(), 4);
}

// The same texts written straight into a buffer, for the years of four
// digits (reports format a date for each of thousands of rows).
char16_t *putTwo(char16_t *out, int value)
{
    *out++ = char16_t(u'0' + value / 10);
    *out++ = char16_t(u'0' + value % 10);
    return out;
}

char16_t *putDate(char16_t *out, int year, int month, int day)
{
    out = putTwo(out, month);
    *out++ = u'/';
    out = putTwo(out, day);
    *out++ = u'/';
    // The year is written as two pairs, 2026 as 20 and 26. putTwo() makes digits only from 0 to
    // 99, so the year must lie between 0 and 9999.
    out = putTwo(out, year / 100);
    return putTwo(out, year % 100);
}

// Written by hand rather than with QTime::toString("AP"), which follows the
// locale's AM/PM texts.
char16_t *putClock12(char16_t *out, const QTime &time, bool withSeconds)
{
    // All parts come from the milliseconds since midnight. 14:05:09 is 50709000: 14 whole hours
    // give 2 PM, 845 minutes % 60 give 5, and 50709 seconds % 60 give 9.
    const int ms = time.msecsSinceStartOfDay();
    const int hour24 = ms / 3600000;
    int hour = hour24 % 12;
    // Midnight and noon both leave 0 here and are shown as 12; AM or PM is taken from hour24,
    // which still tells them apart.
    if (hour == 0)
        hour = 12;
    out = putTwo(out, hour);
    *out++ = u':';
    out = putTwo(out, ms / 60000 % 60);
    if (withSeconds) {
        *out++ = u':';
        out = putTwo(out, ms / 1000 % 60);
    }
    *out++ = u' ';
    *out++ = hour24 < 12 ? u'A' : u'P';
    *out++ = u'M';
    return out;
}

QString clock12(const QTime &time, bool withSeconds)
{
    if (!time.isValid())
        return {};
    // The longest text, "hh:mm:ss AM", takes 11 of these places.
    char16_t buffer[12];
    char16_t *end = putClock12(buffer, time, withSeconds);
    return QString(reinterpret_cast<const QChar *>(buffer), end - buffer);
}

bool fourDigits(int year)
{
    return year >= 0 && year <= 9999;
}

// Expects digits alone: a minus sign would be counted as a digit and could draw a comma after it,
// so amountText() adds the sign afterwards.
QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: in "1234567" at i = 1 (6 left) and i = 4 (3 left).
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
    // The sign is dropped here and put back by amountText(). For 1.005 the product is just under
    // 100.5; the nudge lifts it over the half, so it rounds to 101 cents.
    const double cents = std::fabs(amount) * 100.0;
    return std::round(cents + cents * 4 * DBL_EPSILON);
}

QString amountText(double amount, bool grouped)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0.00");
    const double cents = roundedCents(amount);
    // Below this limit the cents are a whole number a double holds exactly, and the text needs at
    // most 21 places: 13 whole digits, 4 commas, the point, 2 decimals and a sign.
    if (cents < 1e15) {
        // Exact in a double: the digits written from the right.
        quint64 rest = quint64(cents);
        char16_t buffer[32];
        char16_t *end = buffer + 32;
        char16_t *p = end;
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
        *--p = u'.';
        // Counts whole digits only, so the commas fall from the point leftwards. 1234.5 is 123450
        // cents: 0, 5, the point, then 4, 3, 2, a comma and 1, read forwards as "1,234.50".
        int digits = 0;
        do {
            if (grouped && digits > 0 && digits % 3 == 0)
                *--p = u',';
            *--p = char16_t(u'0' + rest % 10);
            rest /= 10;
            ++digits;
        } while (rest > 0);
        // Testing the rounded cents too keeps -0.001 from showing as "-0.00".
        if (amount < 0 && cents > 0)
            *--p = u'-';
        return QString(reinterpret_cast<const QChar *>(p), qsizetype(end - p));
    }
    // Larger amounts are printed as a whole number of cents, and the last two digits are then
    // split off as the decimals.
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
    // Groups 1 to 3 are month, day and year, 4 to 7 hour, minute, second and AM/PM. The time is
    // optional as a whole, so a date followed by an incomplete time does not match.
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
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM is hour 0, 12 PM
        // hour 12 and 2 PM hour 14.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return QTime(hour, minute, second);   // invalid when out of range
}

} // namespace

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (fourDigits(year))
        return formatDate(year, month, day);
    QString text;
    text.reserve(10);
    appendDate(text, date);
    return text;
}

QString formatDate(const QDateTime &dateTime)
{
    return formatDate(dateTime.date());
}

QString formatDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return formatDateTime(dateTime.date(), dateTime.time());
}

QString formatDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (fourDigits(year))
        return formatDateTime(year, month, day, time);
    return formatDate(date) + QLatin1Char(' ') + clock12(time, true);
}

QString formatDate(int year, int month, int day)
{
    // Exactly the ten characters of a date, with no terminator, as the length is passed along. The
    // buffer is filled while the arguments are evaluated, before the QString constructor copies
    // from it.
    char16_t buffer[10];
    return QString(reinterpret_cast<const QChar *>(buffer), putDate(buffer, year, month, day) - buffer);
}

QString formatDateTime(int year, int month, int day, const QTime &time)
{
    // The date, a blank and the clock take 22 places. The time has to be valid already; unlike
    // clock12(), nothing here checks it.
    char16_t buffer[24];
    char16_t *end = putDate(buffer, year, month, day);
    *end++ = u' ';
    end = putClock12(end, time, true);
    return QString(reinterpret_cast<const QChar *>(buffer), end - buffer);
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

QString formatStoredDateTime(const QVariant &value)
{
    if (db::Recordset::isNullValue(value))
        return {};
    const QDateTime when = db::Recordset::toDateTime(value);
    // A value that is not Null but does not read as a date is shown as it is stored, so nothing in
    // the column disappears.
    return when.isValid() ? formatDateTime(when) : db::Recordset::toText(value);
}

QString personName(const QString &last, const QString &first, const QString &middle)
{
    const QString surname = last.simplified();
    // Trimming after the join removes the blank left when either the first or the middle name is
    // missing.
    const QString given = (first.simplified() + QLatin1Char(' ') + middle.simplified()).trimmed();
    if (surname.isEmpty())
        return given;
    return given.isEmpty() ? surname : surname + QStringLiteral(", ") + given;
}

QString personName(const QString &joined)
{
    // Only the first comma divides the name; later ones stay in the given part, so "REYES ,ANA,
    // JR" becomes "REYES, ANA, JR".
    const qsizetype comma = joined.indexOf(QLatin1Char(','));
    if (comma < 0)
        return joined.simplified();
    return personName(joined.left(comma), joined.mid(comma + 1), QString());
}

QDate parseDate(const QString &text)
{
    // The whole text has to be valid: "12/20/2026 25:00" gives no date, although its date part is
    // good.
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
    // An empty hour group means no time was written, which is different from a time that turns out
    // to be invalid below.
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

namespace {

int typedYear(const QString &digits)
{
    if (digits.size() == 4)
        return digits.toInt();
    if (digits.size() == 2)
        return 2000 + digits.toInt();
    return -1;
}

// "hhmm", "hmm", "hh", "h", "hhmmss": the digits of a time typed without colons.
bool splitClockDigits(const QString &digits, QString &h, QString &m, QString &s)
{
    // With an odd count the hour is the single digit: "230" is 2:30 and "23015" is 2:30:15. Where
    // no seconds are typed, s stays empty and timeFrom() takes it as 0.
    switch (digits.size()) {
    case 1:
    case 2: h = digits; m = QStringLiteral("0"); return true;
    case 3: h = digits.left(1); m = digits.mid(1); return true;
    case 4: h = digits.left(2); m = digits.mid(2); return true;
    case 5: h = digits.left(1); m = digits.mid(1, 2); s = digits.mid(3); return true;
    case 6: h = digits.left(2); m = digits.mid(2, 2); s = digits.mid(4); return true;
    default: return false;
    }
}

} // namespace

QDate parseTypedDate(const QString &text, int defaultYear)
{
    static const QRegularExpression separators(QStringLiteral(R"([/\-.\s]+)"));
    static const QRegularExpression digitsOnly(QStringLiteral(R"(^\d+$)"));
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // A run of separators counts as one, so "12 / 20 / 2026" gives the same three parts as
    // "12/20/2026".
    const QStringList parts = typed.split(separators, Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!digitsOnly.match(part).hasMatch())
            return {};
    }
    QString month, day, year;
    if (parts.size() == 3) {
        month = parts[0], day = parts[1], year = parts[2];
    } else if (parts.size() == 2 && defaultYear > 0) {
        month = parts[0], day = parts[1], year = QString::number(defaultYear);
    } else if (parts.size() == 1 && (parts[0].size() == 8 || parts[0].size() == 6)) {
        // Month and day are always two digits here, and the rest is the year: "122026" is 12, 20
        // and 26, which typedYear() makes 2026.
        month = parts[0].left(2), day = parts[0].mid(2, 2), year = parts[0].mid(4);
    } else {
        return {};
    }
    if (month.size() > 2 || day.size() > 2)
        return {};
    const int y = typedYear(year);
    // QDate itself turns down days the calendar lacks, such as 02/30, by becoming invalid.
    return y < 0 ? QDate() : QDate(y, month.toInt(), day.toInt());
}

QTime parseTypedTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,2})(?:[:.](\d{1,2}))?(?:[:.](\d{1,2}))?\s*(?:([AaPp])\.?\s*[Mm]?\.?)?\s*$)"));
    static const QRegularExpression digitsPattern(QStringLiteral(R"(^\s*(\d{1,6})\s*(?:([AaPp])\.?\s*[Mm]?\.?)?\s*$)"));
    QString h, m, s, ampm;
    QRegularExpressionMatch match = pattern.match(text);
    // Only a time with a separator and minutes is taken from this pattern. "2 PM" matches it too,
    // but without minutes, and goes on to the digits pattern like "1430".
    if (match.hasMatch() && match.capturedLength(2) > 0) {
        h = match.captured(1), m = match.captured(2), s = match.captured(3), ampm = match.captured(4);
        // Minutes and seconds need both digits: "2:5" is refused, as it could mean 2:05 or 2:50.
        if (m.size() != 2 || (!s.isEmpty() && s.size() != 2))
            return {};
    } else {
        match = digitsPattern.match(text);
        if (!match.hasMatch() || !splitClockDigits(match.captured(1), h, m, s))
            return {};
        ampm = match.captured(2);
        // "14" alone is an hour; "2" without AM/PM too.
    }
    // The patterns capture just the letter A or P, so the M is added to form the suffix timeFrom()
    // is given; an empty suffix keeps the 24-hour reading.
    return timeFrom(h, m, s, ampm.isEmpty() ? QString() : ampm + QLatin1Char('M'));
}

QDateTime parseTypedDateTime(const QString &text)
{
    const QString typed = text.trimmed();
    // The time is the last part after a blank that reads as a time, with
    // everything before it a date ("12 20 2026 14 30" is not taken apart).
    for (qsizetype at = typed.lastIndexOf(QLatin1Char(' ')); at > 0;
         at = typed.lastIndexOf(QLatin1Char(' '), at - 1)) {
        // The split moves from the last blank to the left. In "12/20/2026 2:30 PM" the first try,
        // "PM", is no time; the next, "2:30 PM", is one and leaves a valid date before it.
        const QTime time = parseTypedTime(typed.mid(at + 1));
        const QDate date = parseTypedDate(typed.left(at));
        if (time.isValid() && date.isValid())
            return QDateTime(date, time);
        if (at == 0)
            break;
    }
    return {};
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
