#include "TestDb.h"

#include "platform/db/SqliteFunctions.h"

#include <QFile>
#include <QSysInfo>

#include <ctime>

using namespace db;

namespace {

struct Case {
    const char *sql;       // a T-SQL expression
    const char *expected;  // its value as text; "<null>" for NULL
};

const Case cases[] = {
    // DATEPART: weekday counts from Sunday = 1 (2023-01-01 was a Sunday).
    {"DATEPART(dw, '2023-01-01')", "1"}, {"DATEPART(dw, '2023-01-02')", "2"}, {"DATEPART(dw, '2023-01-03')", "3"},
    {"DATEPART(dw, '2023-01-04')", "4"}, {"DATEPART(weekday, '2023-01-05')", "5"},
    {"DATEPART(dw, '01/06/2023')", "6"}, {"DATEPART(dw, '2023-01-07 23:59:59')", "7"},
    {"DATEPART(year, '2023-03-04 05:06:07')", "2023"}, {"DATEPART(yy, '2023-03-04')", "2023"},
    {"DATEPART(mm, '2023-03-04 05:06:07')", "3"}, {"DATEPART(d, '2023-03-04 05:06:07')", "4"},
    {"DATEPART(hh, '2023-03-04 05:06:07')", "5"}, {"DATEPART(mi, '2023-03-04 05:06:07')", "6"},
    {"DATEPART(ss, '2023-03-04 05:06:07')", "7"}, {"DATEPART(dy, '2023-02-01')", "32"},
    {"DATEPART(quarter, '2023-05-01')", "2"}, {"DATEPART(wk, '2023-01-07')", "1"}, {"DATEPART(wk, '2023-01-08')", "2"},
    {"DATEPART(hour, '3/4/2023 5:06 PM')", "17"}, {"DATEPART(hour, '12:30 AM')", "0"},
    {"DATEPART(dw, NULL)", "<null>"},
    // DATEDIFF counts boundaries crossed.
    {"DATEDIFF(day, '2023-01-01 23:59', '2023-01-02 00:01')", "1"},
    {"DATEDIFF(day, '2023-01-01 00:00', '2023-01-01 23:59')", "0"},
    {"DATEDIFF(day, '2023-01-02', '2023-01-01')", "-1"},
    {"DATEDIFF(year, '2022-12-31 23:59', '2023-01-01')", "1"},
    {"DATEDIFF(yy, '2022-01-01', '2022-12-31')", "0"},
    {"DATEDIFF(month, '2023-01-31', '2023-02-01')", "1"},
    {"DATEDIFF(hour, '2023-01-01 10:59', '2023-01-01 11:00')", "1"},
    {"DATEDIFF(minute, '2023-01-01 10:00:59', '2023-01-01 10:01:00')", "1"},
    {"DATEDIFF(second, '2023-01-01 23:59:59', '2023-01-02 00:00:00')", "1"},
    {"DATEDIFF(week, '2023-01-07', '2023-01-08')", "1"}, {"DATEDIFF(week, '2023-01-08', '2023-01-14')", "0"},
    {"DATEDIFF(day, '01/31/2023', '2023-02-01')", "1"},
    {"DATEDIFF(day, NULL, '2023-02-01')", "<null>"},
    // DATEADD
    {"DATEADD(day, 1, '2023-01-31')", "2023-02-01 00:00:00"},
    {"DATEADD(month, 1, '2023-01-31')", "2023-02-28 00:00:00"},
    {"DATEADD(year, 1, '2024-02-29')", "2025-02-28 00:00:00"},
    {"DATEADD(mi, -30, '2023-01-01 00:10:00')", "2022-12-31 23:40:00"},
    {"DATEADD(hh, 2, '10:00')", "1900-01-01 12:00:00"},
    {"DATEADD(dd, 7, '12/28/2023 11:15:00 PM')", "2024-01-04 23:15:00"},
    // CONVERT with the styles in use
    {"CONVERT(varchar(10), '2023-01-05 14:03:09', 101)", "01/05/2023"},
    {"CONVERT(varchar(10), '2023-01-05 14:03:09', 103)", "05/01/2023"},
    {"CONVERT(varchar(8), '2023-01-05 14:03:09', 108)", "14:03:09"},
    {"CONVERT(varchar(10), '2023-01-05 14:03:09', 110)", "01-05-2023"},
    {"CONVERT(varchar(8), '2023-01-05 14:03:09', 112)", "20230105"},
    {"CONVERT(varchar(30), '2023-01-05 14:03:09', 120)", "2023-01-05 14:03:09"},
    {"CONVERT(varchar(30), '2023-01-05 14:03:09', 121)", "2023-01-05 14:03:09.000"},
    {"CONVERT(varchar(30), '2023-01-05 14:03:09', 100)", "Jan  5 2023  2:03PM"},
    {"CONVERT(varchar, '01/05/2023 2:03:09 PM', 112)", "20230105"},
    {"CONVERT(varchar(5), '2023-01-05 14:03:09', 101)", "01/05"},
    {"CONVERT(varchar(5), 'abcdefgh')", "abcde"},
    {"CONVERT(char(4), 'ab')", "ab  "},
    {"CONVERT(varchar, 'plain text', 101)", "plain text"},
    {"CONVERT(varchar(10), 42)", "42"},
    {"CONVERT(varchar(10), NULL, 101)", "<null>"},
    {"CONVERT(int, '42')", "42"}, {"CONVERT(int, 7.9)", "7"}, {"CONVERT(int, ' 12 ')", "12"},
    {"CONVERT(bit, 5)", "1"}, {"CONVERT(decimal(10,2), 2.346)", "2.35"}, {"CONVERT(money, '12.5')", "12.5"},
    {"CONVERT(float, '1.25')", "1.25"},
    {"CONVERT(datetime, '01/05/2023 2:03:09 PM')", "2023-01-05 14:03:09"},
    {"CONVERT(datetime, '05/01/2023', 103)", "2023-01-05 00:00:00"},
    {"CONVERT(datetime, '20230105')", "2023-01-05 00:00:00"},
    {"CONVERT(date, '2023-01-05 14:03:09')", "2023-01-05 00:00:00"},
    {"CONVERT(smalldatetime, '2023-01-05 14:03:31')", "2023-01-05 14:04:00"},
    {"CAST('2023-01-05' AS datetime)", "2023-01-05 00:00:00"},
    {"CAST('7' AS int) + 1", "8"},
    // Text functions
    {"LEN('abc  ')", "3"}, {"LEN('  a')", "3"}, {"LEN('')", "0"}, {"LEN(NULL)", "<null>"}, {"LEN(12345)", "5"},
    {"LEFT('abcdef', 3)", "abc"}, {"RIGHT('abcdef', 2)", "ef"}, {"LEFT('ab', 5)", "ab"}, {"LEFT(NULL, 1)", "<null>"},
    {"CHARINDEX('c', 'abcabc')", "3"}, {"CHARINDEX('C', 'abcabc', 4)", "6"}, {"CHARINDEX('z', 'abc')", "0"},
    {"CHARINDEX('', 'abc')", "0"}, {"CHARINDEX('|13', '|1|3|13')", "5"},
    {"CONCAT('a', NULL, 1, 'b')", "a1b"}, {"CONCAT(NULL, NULL)", ""},
    {"ISNULL(NULL, 'x')", "x"}, {"ISNULL('y', 'x')", "y"},
    {"SPACE(3)", "   "}, {"REPLICATE('ab', 3)", "ababab"}, {"REPLICATE('0', 3 - LEN('7'))", "00"},
    {"UPPER('abc')", "ABC"}, {"LTRIM(RTRIM('  a  '))", "a"}, {"SUBSTRING('abcdef', 2, 3)", "bcd"},
    // Dates in parts
    {"YEAR('2023-01-05')", "2023"}, {"MONTH('2023-01-05')", "1"}, {"DAY('01/05/2023')", "5"},
    {"DATENAME(month, '2023-01-05')", "January"}, {"DATENAME(dw, '2023-01-01')", "Sunday"},
    {"ISDATE('2023-02-30')", "0"}, {"ISDATE('02/28/2023')", "1"}, {"ISDATE('abc')", "0"}, {"ISDATE(NULL)", "0"},
    {"ISNUMERIC('12.5')", "1"}, {"ISNUMERIC('12a')", "0"},
    // LIKE as the server reads it
    {"'Abc' LIKE 'a%'", "1"}, {"'ÑANDÚ' LIKE 'ñand%'", "1"}, {"'abc' LIKE 'a_c'", "1"}, {"'ac' LIKE 'a_c'", "0"},
    {"'B12' LIKE '[A-C][0-9]%'", "1"}, {"'D12' LIKE '[A-C]%'", "0"}, {"'x' LIKE '[^a-c]'", "1"},
    {"'b' LIKE '[^a-c]'", "0"}, {"'10%' LIKE '10!%' ESCAPE '!'", "1"}, {"'100' LIKE '10!%' ESCAPE '!'", "0"},
    {"'a[b' LIKE 'a[b'", "1"}, {"'|1|13' LIKE '%|13%'", "1"}, {"NULL LIKE 'a'", "<null>"},
    {"CEILING(1.2)", "2"}, {"FLOOR(-1.2)", "-2"}, {"ROUND(2.456, 2)", "2.46"}, {"ABS(-3)", "3"},
};

// Amounts turned into text inside a statement, as the server writes them: a
// money or decimal column (REAL here) in plain decimal, never with an
// exponent; a value a CONVERT or CAST typed, as the server writes that type.
const Case amounts[] = {
    {"CONVERT(varchar(20), 100000.0)", "100000"},
    {"CONVERT(varchar(20), 1e6)", "1000000"},
    {"CONVERT(varchar(20), 12500.5)", "12500.5"},
    {"CONVERT(varchar(20), 0.1)", "0.1"},
    {"CONVERT(varchar(20), -250000.0)", "-250000"},
    {"CONVERT(varchar(20), 300000.0)", "300000"},
    {"CONVERT(varchar(30), 123456789012.34)", "123456789012.34"},
    {"CONVERT(varchar(30), 1e15)", "1000000000000000"},
    {"CONVERT(varchar(30), 0.000001)", "0.000001"},
    {"CONVERT(varchar(20), 0.1 + 0.2)", "0.3"},   // the digits a double holds for certain
    {"CONVERT(varchar(20), -0.0)", "0"},
    {"CONVERT(varchar(20), 100000)", "100000"},
    {"CONVERT(varchar, 12500.5)", "12500.5"},
    {"CONVERT(char(10), 12500.5)", "12500.5   "},
    {"CONVERT(nchar, 0.5)", "0.5                           "},   // 30 characters, as CONVERT(varchar, x) keeps
    // A package line: its quantity times the item's price.
    {"CONVERT(varchar(20), CAST('2' AS numeric(18, 4)) * 50000.0)", "100000"},
    {"CONVERT(varchar(20), CAST('1' AS numeric(18, 4)) * 300000.0)", "300000"},
    {"CONCAT('Gross: ', 100000.0)", "Gross: 100000"},
    {"LEN(1e6)", "7"},
    // Typed by the statement: money has two decimals (style 1 with commas,
    // style 2 four), decimal(p, s) s decimals, float six significant digits.
    {"CONVERT(varchar(20), CAST(100000 AS money))", "100000.00"},
    {"CONVERT(varchar(20), CAST(1.005 AS money))", "1.01"},
    {"CONVERT(varchar(20), CAST(-250000 AS money))", "-250000.00"},
    {"CONVERT(varchar(20), CAST(1234567.891 AS money), 1)", "1,234,567.89"},
    {"CONVERT(varchar(20), CAST(12.5 AS money), 2)", "12.5000"},
    {"CONCAT(CAST(0.1 AS smallmoney), '')", "0.10"},
    {"CONVERT(varchar(20), CAST(12500.5 AS decimal(18, 2)))", "12500.50"},
    {"CONVERT(varchar(20), CAST(2.346 AS numeric(10, 2)))", "2.35"},
    {"CONVERT(varchar(20), CAST(7.5 AS decimal))", "8"},
    {"CONVERT(varchar(20), CAST(100000 AS float))", "100000"},
    {"CONVERT(varchar(20), CAST(123456.7 AS float))", "123457"},
    {"CONVERT(varchar(20), CAST(1e6 AS float))", "1e+006"},
    {"CONVERT(varchar(20), CAST(1900000 AS real))", "1.9e+006"},
    {"CONVERT(varchar(20), CAST(0.00001 AS float))", "1e-005"},
    {"CONVERT(varchar(20), CAST(1e6 AS float), 1)", "1.0000000e+006"},
    // Too long for the text: the server refuses a number rather than cut it,
    // except a whole number going into char or varchar.
    {"CONVERT(varchar(5), 100000.0)", "error: Arithmetic overflow error converting numeric to data type varchar."},
    {"CONVERT(varchar(8), CAST(100000 AS money))",
     "error: Arithmetic overflow error converting expression to data type varchar."},
    {"CONVERT(varchar(5), 100000)", "*"},
    {"CONVERT(nvarchar(5), 100000)", "error: Arithmetic overflow error converting expression to data type nvarchar."},
};

class Functions : public dbtest::EmbeddedTest {
protected:
    // A T-SQL expression's value as text: "<null>" for NULL, "error: " and
    // the server's message for a failure.
    QString valueOf(const char *expression)
    {
        try {
            const QVariant v = scalar(QStringLiteral("SELECT ") + QString::fromUtf8(expression));
            return Recordset::isNullValue(v) ? QStringLiteral("<null>") : Recordset::toText(v);
        } catch (const DbError &e) {
            return QStringLiteral("error: ") + e.message().section(u'\n', 0, 0);
        }
    }
};

TEST_F(Functions, GiveTheServersValues)
{
    for (const Case &c : cases)
        EXPECT_EQ(valueOf(c.sql).toStdString(), c.expected) << c.sql;
}

TEST_F(Functions, WriteAmountsAsTheServerDoes)
{
    for (const Case &c : amounts)
        EXPECT_EQ(valueOf(c.sql).toStdString(), c.expected) << c.sql;
}

// Amounts stored in a REAL column and read back as text, in a list sorted
// by amount: every one a plain number.
TEST_F(Functions, StoredAmountsBecomePlainNumbers)
{
    const QList<double> stored{100000.0, 1e6, 12500.5, 0.1, -250000.0, 2 * 50000.0, 1234567.89};
    for (int i = 0; i < stored.size(); ++i)
        conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code, Amount) VALUES (?, ?)"),
                      {QString::number(i), stored[i]});
    QStringList shown;
    for (Recordset rs = conn->query(QStringLiteral("SELECT CONVERT(varchar(20), Amount) AS Amt, CONCAT('Gross: ', Amount) "
                                                   "AS Gross FROM STATION..tbNote ORDER BY Amount"));
         !rs.eof(); rs.moveNext())
        shown << rs.text(QStringLiteral("Amt")) + u'|' + rs.text(QStringLiteral("Gross"));
    EXPECT_EQ(shown, (QStringList{"-250000|Gross: -250000", "0.1|Gross: 0.1", "12500.5|Gross: 12500.5",
                                  "100000|Gross: 100000", "100000|Gross: 100000", "1000000|Gross: 1000000",
                                  "1234567.89|Gross: 1234567.89"}));
}

// A value as the pinned table writes it: its type and text, NULL or the error.
QString described(const QVariant &v)
{
    if (Recordset::isNullValue(v))
        return QStringLiteral("<null>");
    switch (v.metaType().id()) {
    case QMetaType::Double: return QStringLiteral("real:") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::LongLong: case QMetaType::Int: return QStringLiteral("int:") + v.toString();
    default: return QString::fromLatin1(v.metaType().name()) + u':' + Recordset::toText(v);
    }
}

QString escaped(QString s)
{
    return s.replace(u'\\', QLatin1String("\\\\")).replace(u'\t', QLatin1String("\\t")).replace(u'\n', QLatin1String("\\n"));
}

// Every function, style, date part and type the code knows, over empty text,
// non-dates, out-of-range dates, NULL, negative and fractional numbers: the
// values stay exactly those in the table.
TEST_F(Functions, KeepTheirValuesOverTheWholeTable)
{
    QFile table(QStringLiteral(FUNCTIONS_TABLE));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        ASSERT_GT(tab, 0) << line.toStdString();
        const QString expression = line.left(tab);
        QString actual;
        try {
            actual = described(conn->query(QStringLiteral("SELECT ") + expression).value(0));
        } catch (const DbError &e) {
            actual = QStringLiteral("error: ") + e.message();
        }
        EXPECT_EQ(escaped(actual).toStdString(), line.mid(tab + 1).toStdString()) << expression.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(Functions, BadConversionsFailAsOnTheServer)
{
    for (const char *sql : {"SELECT CONVERT(int, 'x1')", "SELECT CONVERT(datetime, 'garbage')",
                            "SELECT DATEADD(fortnight, 1, '2023-01-01')", "SELECT LEFT('abc', -1)",
                            "SELECT CONVERT(varchar, '2023-01-05', 999)"})
        EXPECT_THROW(conn->query(QString::fromLatin1(sql)), DbError) << sql;
}

TEST_F(Functions, GetDateFollowsTheFixedServerTime)
{
    const QDateTime fixed(QDate(2023, 5, 6), QTime(7, 8, 9));
    conn->setFixedServerTime(fixed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GETDATE()")).toString(), QStringLiteral("2023-05-06 07:08:09"));
    EXPECT_EQ(conn->serverDate(), fixed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATEDIFF(day, ?, GETDATE())"), {QDate(2023, 5, 1)}).toInt(), 5);

    conn->setFixedServerTime(QDateTime());
    const QDateTime now = conn->serverDate();
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTime())), 5);
}

// On the real clock a statement sees one time throughout, however many rows
// it reads, as on the server.
TEST_F(Functions, GetDateIsOneTimeForTheWholeStatement)
{
    conn->setFixedServerTime(QDateTime());
    EXPECT_EQ(scalar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                                    "SELECT COUNT(DISTINCT CONCAT(GETDATE(), '')) FROM n")).toInt(), 1);
}

// Stored times carry no time zone: a time that the workstation's zone skips
// when its clocks go forward is still the time stored, not an hour later.
TEST_F(Functions, DatesDoNotMoveWithTheWorkstationsTimeZone)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    tzset();
    const QString converted = scalar(QStringLiteral("SELECT CONVERT(datetime, '2023-03-12 02:30:00')")).toString();
    const QString added = scalar(QStringLiteral("SELECT DATEADD(day, 1, '2023-03-11 02:30:00')")).toString();
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(converted, QStringLiteral("2023-03-12 02:30:00"));
    EXPECT_EQ(added, QStringLiteral("2023-03-12 02:30:00"));
}

// Several parts of one window ask for the server's time at once: the
// server is asked once, and a newly fixed clock is seen at once.
TEST_F(Functions, ServerDateAskedOnceForCallsCloseTogether)
{
    int asked = 0;
    conn->setStatementObserver([&](const QString &tsql, const QVariantList &) {
        if (tsql.contains(QLatin1String("GETDATE"), Qt::CaseInsensitive))
            ++asked;
    });
    const QDateTime first = conn->serverDate();
    const QDateTime second = conn->serverDate();
    EXPECT_EQ(asked, 1);
    EXPECT_GE(second, first);
    EXPECT_LE(first.msecsTo(second), 1000);

    const QDateTime fixed(QDate(2023, 5, 6), QTime(7, 8, 9));
    conn->setFixedServerTime(fixed);
    EXPECT_EQ(conn->serverDate(), fixed);
    conn->setFixedServerTime(QDateTime());
    EXPECT_LE(qAbs(conn->serverDate().secsTo(QDateTime::currentDateTime())), 5);
    conn->setStatementObserver({});
}

TEST_F(Functions, HostName)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT HOST_NAME()")).toString(), QSysInfo::machineHostName());
}

// Text comparison as the hospital's server does it: case and trailing blanks do not count.
TEST_F(Functions, CollationIgnoresCaseAndTrailingBlanks)
{
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QStringLiteral("abc ")});
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QStringLiteral("B")});
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES (?)"), {QStringLiteral("Ça")});

    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = ?"), {QStringLiteral("ABC")}), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code IN ('x', 'ABC  ')")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'çA'")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbNote WHERE Code = 'ab'")), 0);

    Recordset rs = conn->query(QStringLiteral("SELECT Code FROM STATION..tbNote ORDER BY Code"));
    QStringList order;
    for (; !rs.eof(); rs.moveNext())
        order << rs.text(QStringLiteral("Code"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("abc "), QStringLiteral("B"), QStringLiteral("Ça")}));

    // The unique key treats 'A' and 'a ' as the same code.
    conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('A')"));
    EXPECT_THROW(conn->execute(QStringLiteral("INSERT INTO STATION..tbNote (Code) VALUES ('a ')")), DbError);

    EXPECT_EQ(sqlite::compareCi(QStringLiteral("École  "), QStringLiteral("éCOLE")), 0);
    EXPECT_LT(sqlite::compareCi(QStringLiteral("a"), QStringLiteral("B")), 0);
    EXPECT_GT(sqlite::compareCi(QStringLiteral("ab"), QStringLiteral("A")), 0);

    // Keys longer than a few letters: the same order wherever they differ.
    struct Case { const char *a; const char *b; int order; };
    const Case keys[] = {
        {"20197423", "20196459", 1},
        {"DR2-6026664", "dr2-6026664", 0},
        {"DR2-6026664", "DR2-6026665", -1},
        {"ABCDEFGHZ", "abcdefghz  ", 0},
        {"ABCDEFGH_", "abcdefgha", -1},   // '_' lies between the capitals and the small letters
        {"ABCDEFG_", "ABCDEFGa", -1},
        {"ABCDEFG[1", "abcdefgZ1", -1},
        {"PATIENT00001", "PATIENT0001", -1},
        {"PATIENT0002", "PATIENT00010", 1},
        {"HOSPNUM0001\u00c9", "hospnum0001\u00e9", 0},
        {"HOSPNUM\u00c90001", "hospnum\u00e90002", -1},
        {"0123456789ABCDEFX", "0123456789abcdefY", -1},
        // Keys of four to seven letters (most hospital numbers).
        {"1036517", "1036518", -1},
        {"Ab12", "aB13", -1},
        {"dr2-60", "DR2-60  ", 0},
        {"ABC_", "abcz", -1},
        {"abc@", "ABC`", -1},
        {"N00", "n001", -1},
    };
    for (const Case &c : keys) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        const int order = sqlite::compareCi(a, b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(sqlite::compareCi(b, a), -order) << c.b << " / " << c.a;
    }
}

} // namespace
