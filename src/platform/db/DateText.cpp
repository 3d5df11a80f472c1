/*
 * Converts dates and times between text and Qt's types: one strict stored form, and the looser
 * forms that people and statements write. UTF-8 input is tried as the stored form first and
 * becomes a QString for the general reader only when that fails. The general reader passes one
 * cursor from the date step to the time step, and a text fits only when nothing is left over.
 * Writing goes the other way through a single routine that fills a caller's buffer and reports
 * length 0 for an invalid value.
 */
#include "DateText.h"

#include "Connection.h"

namespace db::datetext {

namespace {

// A cursor that stops at the first character it did not accept, so the next step can look at it
// with peek(). It keeps a reference, so the string must outlive it; readText holds the trimmed
// copy in a local for that.
class Reader {
public:
    explicit Reader(const QString &s) : m_s(s) {}

    bool atEnd() const { return m_pos >= m_s.size(); }
    // Past the end this is a null QChar, which matches no separator, digit or letter, so callers
    // can compare without asking atEnd() first.
    QChar peek(qsizetype ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s.at(m_pos + ahead) : QChar(); }
    void skip(qsizetype n = 1) { m_pos += n; }
    void skipSpaces() { while (!atEnd() && peek().isSpace()) ++m_pos; }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype p) { m_pos = p; }

    // Reads up to `max` digits; returns their count (0 when none).
    int digits(int &value, int max = 9)
    {
        // The default limit of nine digits keeps the sum within an int.
        int count = 0;
        value = 0;
        while (count < max && !atEnd() && peek().isDigit()) {
            value = value * 10 + peek().digitValue();
            ++count;
            ++m_pos;
        }
        return count;
    }

    QString letters()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && peek().isLetter())
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

private:
    const QString &m_s;
    qsizetype m_pos = 0;
};

int monthFromName(const QString &name)
{
    static const char *const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (name.size() < 3)
        return 0;
    // Three letters decide, so "Jan" and "January" both give 1; 0 means no month.
    const QString key = name.left(3).toLower();
    for (int m = 0; m < 12; ++m)
        if (key == QLatin1String(names[m]))
            return m + 1;
    return 0;
}

int fullYear(int year, int digitCount)
{
    if (digitCount > 2)
        return year;
    // 49 becomes 2049 and 50 becomes 1950.
    return year < 50 ? 2000 + year : 1900 + year;
}

bool readDate(Reader &r, Order order, QDate &date)
{
    int a = 0, b = 0, c = 0;
    if (r.peek().isLetter()) {   // "Jan 5 2023", "January 5, 2023"
        const int month = monthFromName(r.letters());
        r.skipSpaces();
        if (month == 0 || r.digits(b, 2) == 0)
            return false;
        r.skipSpaces();
        if (r.peek() == u',')
            r.skip();
        r.skipSpaces();
        const int n = r.digits(c, 4);
        if (n != 2 && n != 4)
            return false;
        date = QDate(fullYear(c, n), month, b);
        return date.isValid();
    }
    const qsizetype start = r.pos();
    const int n1 = r.digits(a);
    if (n1 == 0)
        return false;
    const QChar sep = r.peek();
    if (sep == u':') {   // a time alone
        // These digits are the hour, so the cursor goes back and readTime reads them again.
        r.setPos(start);
        date = QDate(1900, 1, 1);
        return true;
    }
    if (sep == u'-' || sep == u'/' || sep == u'.') {
        r.skip();
        // Both separators must be the same character: "1/5-2023" is refused.
        if (r.digits(b, 2) == 0 || r.peek() != sep)
            return false;
        r.skip();
        const int n3 = r.digits(c, 4);
        if (n3 == 0)
            return false;
        // Four leading digits mean the year comes first, whatever `order` says. Otherwise 1/5/2023
        // is January 5 for MonthFirst and May 1 for DayFirst.
        if (n1 == 4)
            date = QDate(a, b, c);
        else if (n1 <= 2 && (n3 == 2 || n3 == 4))
            date = order == Order::MonthFirst ? QDate(fullYear(c, n3), a, b) : QDate(fullYear(c, n3), b, a);
        else
            return false;
        return date.isValid();
    }
    if (n1 == 8) {   // yyyyMMdd
        // 20230105 splits into 2023, 1 and 5.
        date = QDate(a / 10000, a / 100 % 100, a % 100);
        return date.isValid();
    }
    return false;
}

bool readTime(Reader &r, QTime &time)
{
    int h = 0, m = 0, s = 0, ms = 0;
    if (r.digits(h, 2) == 0 || r.peek() != u':')
        return false;
    r.skip();
    if (r.digits(m, 2) != 2)
        return false;
    if (r.peek() == u':') {
        r.skip();
        if (r.digits(s, 2) != 2)
            return false;
        if ((r.peek() == u'.' || r.peek() == u':') && r.peek(1).isDigit()) {
            r.skip();
            int frac = 0;
            const int n = r.digits(frac, 3);
            // The digit count gives the scale: ".5" is 500 ms and ".05" is 50 ms.
            ms = n == 1 ? frac * 100 : n == 2 ? frac * 10 : frac;
            int ignored = 0;
            r.digits(ignored);   // finer than milliseconds
        }
    }
    r.skipSpaces();
    const QChar ap = r.peek().toUpper();
    if (ap == u'A' || ap == u'P') {
        r.skip();
        if (r.peek().toUpper() == u'M')
            r.skip();
        // The hour is checked on the 12-hour clock before it is moved: 12 AM becomes 0, 12 PM
        // stays 12, 1 PM becomes 13, and "13 PM" is refused.
        if (h < 1 || h > 12)
            return false;
        if (ap == u'P' && h < 12)
            h += 12;
        else if (ap == u'A' && h == 12)
            h = 0;
    }
    time = QTime(h, m, s, ms);
    return time.isValid();
}

bool readText(const QString &text, Order order, QDate &date, QTime &time)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    Reader r(s);
    if (!readDate(r, order, date))
        return false;
    r.skipSpaces();
    if (r.peek() == u'T' || r.peek() == u't') {
        r.skip();
    }
    time = QTime(0, 0);
    if (!r.atEnd()) {
        if (!readTime(r, time))
            return false;
        r.skipSpaces();
        if (r.peek() == u'Z')
            r.skip();
    }
    return r.atEnd();
}

// The stored form: what nearly every value handed to a date function is.
// False for anything else (the general reader then decides).
bool readStored(const char *s, qsizetype size, QDate &date, QTime &time)
{
    StoredParts p;
    if (!readStoredParts(s, size, p))
        return false;
    // readStoredParts has already refused days and times that do not exist, so no validity check
    // follows.
    date = QDate(p.year, p.month, p.day);
    time = QTime(p.hour, p.minute, p.second, p.ms);
    return true;
}

} // namespace

int padded(qint64 value, int width, char fill, char *out)
{
    char digits[24];
    int n = 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        digits[n++] = '-';
    int written = 0;
    // The sign is already counted in `n`, so the fill lands before it: -5 at width 4 with '0'
    // gives "00-5".
    for (int i = n; i < width; ++i)
        out[written++] = fill;
    while (n)
        out[written++] = digits[--n];
    return written;
}

int storageInto(const QDate &d, const QTime &t, char *out)
{
    if (!d.isValid() || !t.isValid())
        return 0;
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    // The parts are divided out of one number: 3723004 gives 01:02:03.004.
    const int ms = t.msecsSinceStartOfDay();
    int n = padded(year, 4, '0', out);
    out[n++] = '-';
    n += padded(month, 2, '0', out + n);
    out[n++] = '-';
    n += padded(day, 2, '0', out + n);
    out[n++] = ' ';
    n += padded(ms / 3600000, 2, '0', out + n);
    out[n++] = ':';
    n += padded(ms / 60000 % 60, 2, '0', out + n);
    out[n++] = ':';
    n += padded(ms / 1000 % 60, 2, '0', out + n);
    if (ms % 1000 != 0) {
        out[n++] = '.';
        n += padded(ms % 1000, 3, '0', out + n);
    }
    return n;
}

QString storage(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    char out[32];
    return QString::fromLatin1(out, storageInto(value.date(), value.time(), out));
}

bool readStoredParts(const char *s, qsizetype size, StoredParts &parts)
{
    // The size is settled first because the fixed positions below are read without another bounds
    // check.
    if (size != 10 && size != 19 && size != 23)
        return false;
    // Every character checked, without a branch for each.
    unsigned wrong = unsigned(s[4] ^ '-') | unsigned(s[7] ^ '-');
    const auto digit = [s, &wrong](int at) {
        // A character below '0' wraps to a large unsigned number, so one comparison catches both
        // sides of the digit range.
        const unsigned d = unsigned(s[at] - '0');
        wrong |= unsigned(d > 9);
        return int(d);
    };
    StoredParts p;
    p.year = ((digit(0) * 10 + digit(1)) * 10 + digit(2)) * 10 + digit(3);
    p.month = digit(5) * 10 + digit(6);
    p.day = digit(8) * 10 + digit(9);
    if (size > 10) {
        wrong |= unsigned(s[10] ^ ' ') | unsigned(s[13] ^ ':') | unsigned(s[16] ^ ':');
        p.hour = digit(11) * 10 + digit(12);
        p.minute = digit(14) * 10 + digit(15);
        p.second = digit(17) * 10 + digit(18);
    }
    if (size == 23) {
        wrong |= unsigned(s[19] ^ '.');
        p.ms = (digit(20) * 10 + digit(21)) * 10 + digit(22);
    }
    if (wrong)
        return false;
    // The days QDate takes: years from 1, the Gregorian leap years.
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = p.year % 4 == 0 && (p.year % 100 != 0 || p.year % 400 == 0);
    // The month is tested before it indexes monthDays, so the order of these tests matters.
    // February 29 passes in 2024 and 2000 but not in 1900.
    if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1
        || p.day > monthDays[p.month - 1] + (p.month == 2 && leap ? 1 : 0) || p.hour > 23 || p.minute > 59
        || p.second > 59)
        return false;
    parts = p;
    return true;
}

bool parseParts(const char *utf8, qsizetype size, Order order, QDate &date, QTime &time)
{
    if (readStored(utf8, size, date, time))
        return true;
    return readText(QString::fromUtf8(utf8, size), order, date, time);
}

QDateTime parse(const QString &text, Order order)
{
    QDate date;
    QTime time;
    if (!readText(text, order, date, time))
        return {};
    return QDateTime(date, time);
}

} // namespace db::datetext

namespace db {

QString toStorageText(const QDateTime &value) { return datetext::storage(value); }

QString toStorageText(const QDate &value)
{
    return value.isValid() ? datetext::storage(QDateTime(value, QTime(0, 0))) : QString();
}

QDateTime parseDateTime(const QString &text) { return datetext::parse(text); }

} // namespace db
