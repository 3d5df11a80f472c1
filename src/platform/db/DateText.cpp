#include "DateText.h"

#include "Connection.h"

namespace db::datetext {

namespace {

class Reader {
public:
    explicit Reader(const QString &s) : m_s(s) {}

    bool atEnd() const { return m_pos >= m_s.size(); }
    QChar peek(qsizetype ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s.at(m_pos + ahead) : QChar(); }
    void skip(qsizetype n = 1) { m_pos += n; }
    void skipSpaces() { while (!atEnd() && peek().isSpace()) ++m_pos; }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype p) { m_pos = p; }

    // Reads up to `max` digits; returns their count (0 when none).
    int digits(int &value, int max = 9)
    {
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
        r.setPos(start);
        date = QDate(1900, 1, 1);
        return true;
    }
    if (sep == u'-' || sep == u'/' || sep == u'.') {
        r.skip();
        if (r.digits(b, 2) == 0 || r.peek() != sep)
            return false;
        r.skip();
        const int n3 = r.digits(c, 4);
        if (n3 == 0)
            return false;
        if (n1 == 4)
            date = QDate(a, b, c);
        else if (n1 <= 2 && (n3 == 2 || n3 == 4))
            date = order == Order::MonthFirst ? QDate(fullYear(c, n3), a, b) : QDate(fullYear(c, n3), b, a);
        else
            return false;
        return date.isValid();
    }
    if (n1 == 8) {   // yyyyMMdd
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

QString pad(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

} // namespace

QString storage(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString s = pad(d.year(), 4) + u'-' + pad(d.month(), 2) + u'-' + pad(d.day(), 2) + u' '
                + pad(t.hour(), 2) + u':' + pad(t.minute(), 2) + u':' + pad(t.second(), 2);
    if (t.msec() != 0)
        s += u'.' + pad(t.msec(), 3);
    return s;
}

QDateTime parse(const QString &text, Order order)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    Reader r(s);
    QDate date;
    if (!readDate(r, order, date))
        return {};
    r.skipSpaces();
    if (r.peek() == u'T' || r.peek() == u't') {
        r.skip();
    }
    QTime time(0, 0);
    if (!r.atEnd()) {
        if (!readTime(r, time))
            return {};
        r.skipSpaces();
        if (r.peek() == u'Z')
            r.skip();
    }
    if (!r.atEnd())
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
