// The value formats of columns and templates on the values reports meet at
// their edges. A report shows a value read from the database three ways (a
// column's field with a format, a column template "{v:format}", a template
// choice "{v:format|v:format}"); each must show what formatValue() shows.

#include "platform/report/Report.h"

#include "support/TestSupport.h"

#include <cmath>
#include <limits>

using namespace report;

namespace {

// One value, the name of a format and the exact text both must give, spaces at the ends included.
// The type held in the value decides whether the case also goes through a report, see
// sqlLiteral(). The format is pasted into a JSON layout as it stands, so it must hold no quote or
// backslash.
struct Case {
    QVariant value;
    const char *format;
    QString shown;
};

// Decodes UTF-8, since the cases hold letters outside Latin-1's single bytes: read byte by byte,
// the "ñ" of "señora" would become two characters and its capital would never match.
QString text(const char *t)
{
    return QString::fromUtf8(t);
}

// The value as a literal of a statement; empty for values SQLite does not hold as such.
QString sqlLiteral(const QVariant &v)
{
    // Must come before the switch: an invalid value has no type of its own there and would fall to
    // the default, whose empty result makes the test skip the report. NULL has to be read back
    // through a report too.
    if (!v.isValid())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QString:
        // A quote inside the text is doubled, so that it does not end the literal. An empty text
        // gives two quotes, not an empty result, and so is still tried in a report.
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        // Not-a-number and infinity would be written as the words "nan" and "inf", which SQL does
        // not read as numbers.
        if (!std::isfinite(v.toDouble()))
            return {};
        // Seventeen significant digits bring back the same double: 0.1 is written
        // 0.10000000000000001. Whole numbers lose their point, so 100000.0 is written 100000 and
        // the database hands the report an integer, which must show the same text as the double
        // did; 1e20 stays a real as 1e+20.
        return QString::number(v.toDouble(), 'g', 17);
    // The QDate and QDateTime cases end here: they are checked against formatValue() alone.
    default:
        return {};
    }
}

const double nan = std::numeric_limits<double>::quiet_NaN();

// Recorded from the engine before rows were read straight from the database.
const Case cases[] = {
    {QVariant(), "", text("")},
    {QVariant(), "upper", text("")},
    {QVariant(), "trim", text("")},
    {QVariant(), "date", text("")},
    {QVariant(), "datetime", text("")},
    {QVariant(), "time", text("")},
    {QVariant(), "amount", text("")},
    {QVariant(), "fixed2", text("")},
    {QVariant(), "integer", text("")},
    {text(""), "", text("")},
    {text(""), "datetime", text("")},
    {text("   "), "date", text("")},
    {text("   "), "amount", text("")},
    {text("   "), "upper", text("   ")},
    {text(" x "), "", text(" x ")},
    {text(" x "), "trim", text("x")},
    {text("señora"), "upper", text("SEÑORA")},
    {text("abc"), "date", text("abc")},
    {text("abc"), "datetime", text("abc")},
    {text("abc"), "amount", text("0.00")},
    {text("abc"), "integer", text("0")},
    {text("2026-02-30 10:00:00"), "date", text("2026-02-30 10:00:00")},
    {text("2026-12-01 00:00:00"), "datetime", text("12/01/2026 12:00:00 AM")},
    {text("2026-12-01 00:00:00"), "date", text("12/01/2026")},
    {text("2026-12-01 00:00:00"), "time", text("12:00 AM")},
    {text("2026-12-01 00:59:00"), "time", text("12:59 AM")},
    {text("2026-12-01 12:00:00"), "datetime", text("12/01/2026 12:00:00 PM")},
    {text("2026-12-01 12:00:00"), "time", text("12:00 PM")},
    {text("2026-12-01 12:30:45.250"), "datetime", text("12/01/2026 12:30:45 PM")},
    {text("2026-12-01 23:59:59"), "datetime", text("12/01/2026 11:59:59 PM")},
    {text("2026-12-01"), "datetime", text("12/01/2026 12:00:00 AM")},
    {text(" 2026-12-01 08:05:00 "), "datetime", text("12/01/2026 08:05:00 AM")},
    {text("12/01/2026 02:05 PM"), "datetime", text("12/01/2026 02:05:00 PM")},
    {text("12/1/2026 12:05:09 AM"), "time", text("12:05 AM")},
    {text("0999-01-02 03:04:05"), "datetime", text("01/02/0999 03:04:05 AM")},
    {QDate(2026, 12, 1), "datetime", text("12/01/2026 12:00:00 AM")},
    {QDateTime(QDate(2026, 12, 1), QTime(12, 0)), "time", text("12:00 PM")},
    {qlonglong(42), "", text("42")},
    {qlonglong(-42), "amount", text("-42.00")},
    {qlonglong(20261201), "date", text("20261201")},
    {qlonglong(1234567), "integer", text("1234567")},
    {0.1, "", text("0.1")},
    // Unformatted numbers read as numbers, never in exponent form.
    {1e20, "", text("100000000000000000000")},
    {100000.0, "", text("100000")},
    {-1000000.0, "", text("-1000000")},
    {123456789.01, "", text("123456789.01")},
    {-0.0, "amount", text("0.00")},
    {-0.004, "amount", text("0.00")},
    {-0.005, "amount", text("-0.01")},
    {0.005, "amount", text("0.01")},
    {2.675, "amount", text("2.68")},
    {-1234.5, "amount", text("-1,234.50")},
    {999.995, "amount", text("1,000.00")},
    {1234567.5, "amount", text("1,234,567.50")},
    {9999999999999.99, "amount", text("10,000,000,000,000.00")},
    {1e13, "amount", text("10,000,000,000,000.01")},
    {123456789012345678.0, "amount", text("123,456,789,012,345,774.08")},
    {nan, "amount", text("0.00")},
    {std::numeric_limits<double>::infinity(), "amount", text("0.00")},
    {-1234.567, "fixed2", text("-1234.57")},
    {1e13, "fixed2", text("10000000000000.01")},
    {2.5, "integer", text("3")},
    {-2.5, "integer", text("-3")},
    {text("12.5"), "integer", text("13")},
    {text(" 12.5 "), "amount", text("12.50")},
    {12.5, "date", text("12.5")},
    {text("REYES ,ANA LOPEZ"), "name", text("REYES, ANA LOPEZ")},
    {text(" ESPINOSA , MARK  "), "name", text("ESPINOSA, MARK")},
    {text(", "), "name", text("")},
    {text("GO, "), "name", text("GO")},
    {text("DR. A. GO"), "name", text("DR. A. GO")},
    {QVariant(), "name", text("")},
    {text("FOR LB: , FOR US: "), "filled", text("")},
    {text("FOR LB: fasting, FOR XR: "), "filled", text("FOR LB: fasting")},
    {text("FOR LB: , FOR XR: left arm, portable"), "filled", text("FOR XR: left arm, portable")},
    {text("no labels here"), "filled", text("no labels here")},
};

// Times at the changes of the clock (summer time) of some zones: shown as a
// local date-time of the workstation's zone shows them, whatever that is.
const char *const clockChanges[] = {
    "2026-03-08 02:30:00", "2026-11-01 01:30:00", "2026-03-29 02:30:00", "2026-10-25 02:30:00", "2026-03-08 00:00:00",
};

// Stored texts near the plain stored form, at the edges of the calendar and
// the clock: each shown as formatValue() shows it.
const char *const nearlyStoredDates[] = {
    "2024-02-29 10:00:00", "2023-02-29 10:00:00", "1900-02-29 00:00:00", "2000-02-29 23:59:59", "2100-02-29 00:00:00",
    "0001-01-01 00:00:00", "0000-01-01 00:00:00", "9999-12-31 23:59:59.999", "2026-12-31 24:00:00",
    "2026-12-31 23:60:00", "2026-12-31 23:59:60", "2026-00-10 10:00:00", "2026-13-10 10:00:00", "2026-04-31 10:00:00",
    "2026-04-30", "2026-04-00", "2026-12-01T10:00:00", "2026-12-01 10:00:00.5", "2026-12-01 10:00:00.50",
    "2026-12-01 10:00:00.0a0", "2026-12-01 10:00", "2026/12/01 10:00:00", "2026-1-01 10:00:00", "+026-12-01 10:00:00",
    "2026-12-01 1a:00:00", "2026-12-01  10:00:00", "2026-12-01 12:00:00.000", "2026-12-01 00:00:00.001",
    "2026-12-01 12:59:59.999", "2026-12-01 11:59:59", "2026-12-01 13:00:00", "2026-12-01 10-00-00", "2026-12-01x10:00:00",
    "2026-12-01 10:00:00 ", "2026-12-01\t10:00:00", "2026-12-0١ 10:00:00", "2026-12-01 10:00:00,500",
    "2026-12-01 10:00:00:500",
};

} // namespace

// Both tests read their rows through the conn() this base gives them.
class ReportValueFormats : public testsupport::StationTest {};

// Each case is checked twice: formatValue() directly against the recorded text, then a small
// report that shows the value in three columns, compared as text. The checks in the loop do not
// stop it, so one run names every case that differs.
TEST_F(ReportValueFormats, EdgeValuesAreShownAlikeByFormatsColumnsAndTemplates)
{
    std::vector<Case> all(std::begin(cases), std::end(cases));
    std::vector<const char *> edges(std::begin(clockChanges), std::end(clockChanges));
    edges.insert(edges.end(), std::begin(nearlyStoredDates), std::end(nearlyStoredDates));
    for (const char *stored : edges) {
        // The expected text is worked out here, because a time in the hour a clock skips or
        // repeats depends on the zone of the machine. The direct check below therefore says
        // nothing new for these; what they test is that a report agrees with formatValue().
        for (const char *format : {"datetime", "date", "time"})
            all.push_back({text(stored), format, formatValue(text(stored), QLatin1String(format))});
    }
    for (const Case &c : all) {
        const QString format = QLatin1String(c.format);
        // Both places are filled in one call, so a percent sign inside a value is not taken for a
        // place to fill.
        const QString what = QStringLiteral("%1 as \"%2\"").arg(c.value.toString(), format);
        EXPECT_EQ(formatValue(c.value, format), c.shown) << what.toStdString();

        // This is SQL that is then put inside a JSON string. There backslashes are escaped before
        // quotes: in the other order the backslash added for a quote would be doubled itself, and
        // the quote would end the string.
        const QString literal = sqlLiteral(c.value);
        if (literal.isEmpty())
            continue;
        // A table of two rows, so that the second also follows a row before it.
        const QString layout = QStringLiteral(R"({
          "sources": {"s": "SELECT n, %1 AS v FROM (SELECT 1 AS n UNION ALL SELECT 2) AS x ORDER BY n"},
          "body": [{"table": {"source": "s", "columns": [
            {"caption": "Field", "field": "v", "format": "%2"},
            {"caption": "Template", "text": "[{v:%2}]"},
            {"caption": "Choice", "text": "{ v : %2 |n}"}]}}]
        })").arg(QString(literal).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\"")), format);
        auto r = std::make_shared<Report>(parseLayout(layout.toUtf8(), QStringLiteral("Formats.json")));
        r->setConnection(&conn());
        const QString trimmed = c.shown.trimmed();
        // A choice shows its parts trimmed, joined by "; ", and leaves out an empty one: " x " in
        // row 1 gives "x; 1", three spaces give just "1". The row's number is filled in
        // afterwards, so no shown text may hold a percent sign followed by a digit.
        const QString choice = trimmed.isEmpty() ? QStringLiteral("%1") : trimmed + QStringLiteral("; %1");
        // The field and the bracketed template keep the spaces the choice drops: for " x " the
        // template shows "[ x ]".
        const QString expected = QStringLiteral("Field | Template | Choice\n%1 | [%1] | %2\n%1 | [%1] | %3\n")
                                     .arg(c.shown, choice.arg(1), choice.arg(2));
        // Only the end is compared: what the report prints above the table does not matter, but
        // nothing may follow the second row.
        EXPECT_TRUE(r->toText().endsWith(expected)) << what.toStdString() << "\n" << r->toText().toStdString();
    }
}

// Values that come again, apart or in a row, and values alike but for their
// middle, their case or their kind: each row shows its own.
TEST_F(ReportValueFormats, ValuesThatComeAgainShowTheirOwnTextsOnEveryRow)
{
    // The text is pasted between quotes without doubling any, so it must hold none. The number is
    // pasted bare, which makes "1" an integer and "1.0" a real in the database, though both show
    // as 1 and 1.00.
    struct Row { const char *text; const char *number; const char *shown; };
    const Row rows[] = {
        {"ABCDEFGH-1-IJKLMNOP", "1", "ABCDEFGH-1-IJKLMNOP | 1 | 1.00 | ABCDEFGH-1-IJKLMNOP/1"},
        {"ABCDEFGH-2-IJKLMNOP", "1.0", "ABCDEFGH-2-IJKLMNOP | 1 | 1.00 | ABCDEFGH-2-IJKLMNOP/1"},
        {"ABCDEFGH-1-IJKLMNOP", "2.5", "ABCDEFGH-1-IJKLMNOP | 2.5 | 2.50 | ABCDEFGH-1-IJKLMNOP/2.5"},
        {"dr", "1", "dr | 1 | 1.00 | dr/1"},
        {"DR", "1", "DR | 1 | 1.00 | DR/1"},
        {"DR ", "-1", "DR  | -1 | -1.00 | DR /-1"},
        {"ABCDEFGH-2-IJKLMNOP", "1", "ABCDEFGH-2-IJKLMNOP | 1 | 1.00 | ABCDEFGH-2-IJKLMNOP/1"},
        {"dr", "1.0", "dr | 1 | 1.00 | dr/1"},
        {"", "0", " | 0 | 0.00 | /0"},
        {"dr", "1", "dr | 1 | 1.00 | dr/1"},
    };
    QStringList selects;
    QString expected = QStringLiteral("Text | Number | Amount | Both\n");
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // The index travels as n because UNION ALL promises no order; the layout's statement sorts
        // by it without selecting it. It is filled in first, then the text and the number
        // together.
        selects << QStringLiteral("SELECT %1 AS n, '%2' AS v, %3 AS x").arg(i).arg(QLatin1String(rows[i].text), QLatin1String(rows[i].number));
        // Grows in the same order as the selects, so row i of the report must match line i here.
        // The row with the empty text begins with the space before its first bar.
        expected += QString::fromUtf8(rows[i].shown) + QLatin1Char('\n');
    }
    const QString layout = QStringLiteral(R"({
      "sources": {"s": "SELECT v, x FROM (%1) AS t ORDER BY n"},
      "body": [{"table": {"source": "s", "columns": [
        {"caption": "Text", "field": "v"}, {"caption": "Number", "field": "x"},
        {"caption": "Amount", "field": "x", "format": "amount"}, {"caption": "Both", "text": "{v}/{x}"}]}}]
    })").arg(selects.join(QStringLiteral(" UNION ALL ")));
    auto r = std::make_shared<Report>(parseLayout(layout.toUtf8(), QStringLiteral("Again.json")));
    r->setConnection(&conn());
    EXPECT_TRUE(r->toText().endsWith(expected)) << r->toText().toStdString();
}
