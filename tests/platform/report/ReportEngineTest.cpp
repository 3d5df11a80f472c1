/*
 * Checks the report engine from finding and parsing a JSON layout to the text, blocks and PDF it
 * renders. Most tests build a report from inline JSON, give it parameter values by position and
 * compare its plain text. Layouts whose sources run SQL use the ReportData fixture and must be
 * given its connection before they are rendered. Mistakes in a layout or a value are expected as
 * ReportError, failed statements as db::DbError. The group tests near the end also render in
 * steps, where renderedSoFar starts the work and renderMore carries it on.
 */
#include "platform/report/Report.h"

#include "support/TestSupport.h"
#include "wider/CurrentUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace report;

namespace {

// Parses the text under the name Test.json without reading a layout file. A layout that does not
// parse throws here, before the test gets a report.
std::shared_ptr<Report> fromJson(const char *json)
{
    return std::make_shared<Report>(parseLayout(QByteArray(json), QStringLiteral("Test.json")));
}

// Runs f and returns the message of the ReportError it throws. If nothing is thrown the result is
// empty, so a check that it contains some text fails as it should. Exceptions that are not a
// ReportError pass through and fail the test.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ReportError &e) {
        return e.message();
    }
    return {};
}

// A layout without sources: the parameter fields printed in their order.
const char *const parameterLayout = R"({
  "title": "PARAMS",
  "parameters": ["First", {"name": "Second", "type": "number"}, {"name": "Third", "type": "date"}],
  "body": [{"text": "1=[{@First}] 2=[{@Second}] 3=[{@Third}]"}]
})";

} // namespace

TEST(ReportLayout, AskedNameMapsToTheJsonLayoutWhateverItsCaseAndFolder)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("DR Logbook_Part2.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"body": [{"text": "x"}]})");
    f.close();

    // toNativeSeparators leaves slashes alone on systems that use them, so the replace makes every
    // separator a backslash on any platform. The name differs from the file in case and in
    // extension as well.
    const QString windowsPath = QDir::toNativeSeparators(dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\'))
                                + QStringLiteral("\\dr logbook_part2.RPT");
    // The file on disk is Part2.json. Asking for Part3 has to find nothing, so a near match in the
    // same folder is not enough.
    struct Case { QString asked; bool found; };
    const Case cases[] = {
        {dir.path() + QStringLiteral("/DR Logbook_Part2.RPT"), true},
        {dir.path() + QStringLiteral("/dr logbook_part2.rpt"), true},
        {windowsPath, true},
        {dir.path() + QStringLiteral("/DR Logbook_Part2"), true},
        {dir.path() + QStringLiteral("/DR Logbook_Part3.RPT"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!findLayoutFile(c.asked).isEmpty(), c.found) << c.asked.toStdString();
}

TEST(ReportLayout, TheProgramFolderReportsAreFoundFromAWindowsPath)
{
    // The windows ask for "<program folder>\Reports\NurseLogs.RPT".
    const QString found = findLayoutFile(QStringLiteral("C:\\Program Files\\Station\\Reports\\nurselogs.rpt"));
    // The name was asked for in lower case but comes back in the file's own spelling and with the
    // .json extension. The folder before Reports is left open, as it depends on where the program
    // folder is.
    EXPECT_TRUE(found.endsWith(QStringLiteral("Reports/NurseLogs.json"))) << found.toStdString();
}

TEST(ReportLayout, AMissingLayoutIsAClearError)
{
    // Opening alone must fail, with no connection set and nothing rendered. The message has to
    // carry the name that was asked for, so the user can tell which layout is absent.
    const QString message = errorOf([] { Report::open(QStringLiteral("\\Reports\\NoSuchReport.RPT")); });
    EXPECT_TRUE(message.contains(QStringLiteral("NoSuchReport"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("not found"))) << message.toStdString();
}

TEST(ReportLayout, BrokenLayoutsAreRefusedWithTheReason)
{
    // The reason is only a fragment of the message. "A" and "a" count as the same parameter, so
    // names are compared without regard to case. The last case both supplies an unknown Row and
    // leaves out the needed Rows, and the message must name the unknown one.
    struct Case { const char *json; const char *reason; };
    const Case cases[] = {
        {R"({"body": [ {"text": "x"} )", "at character"},
        {R"([1, 2])", "one JSON object"},
        {R"({"title": "no body"})", "no \"body\""},
        {R"({"body": [{"table": {"source": "nowhere", "columns": [{"field": "a"}]}}]})", "unknown source \"nowhere\""},
        {R"({"sources": {"s": "SELECT 1 AS a"}, "body": [{"table": {"source": "s", "columns": []}}]})", "at least one column"},
        {R"({"sources": {"s": "SELECT 1 AS a"}, "body": [{"table": {"source": "s", "columns": [{"caption": "A"}]}}]})", "needs a \"field\" or a \"text\""},
        {R"({"body": [{"subreport": "Missing"}]})", "unknown subreport \"Missing\""},
        {R"({"body": [{"text": "x", "style": "huge"}]})", "unknown text style"},
        {R"({"parameters": ["A", "a"], "body": [{"text": "x"}]})", "listed twice"},
        {R"({"parameters": [{"name": "A", "type": "money"}], "body": [{"text": "x"}]})", "unknown parameter type"},
        {R"({"body": [{"text": "x", "when": {"parameter": "Nope", "equals": "1"}}]})", "unknown parameter \"Nope\""},
        {R"({"orientation": "sideways", "body": [{"text": "x"}]})", "unknown orientation"},
        {R"({"body": [{"image": "logo.png"}]})", "an element needs"},
        {R"({"sources": {"s": {"sql": "SELECT 1 FROM ({Nowhere}) AS n", "include": {"Nowhere": {}}}}, "body": [{"text": "x"}]})",
         "shared statement \"Nowhere.sql\" was not found"},
        {R"({"sources": {"s": {"sql": "SELECT 1 AS a", "include": {"StationStockLines": {"Rows": "SELECT 1"}}}}, "body": [{"text": "x"}]})",
         "does not place {StationStockLines}"},
        {R"({"sources": {"s": {"sql": "SELECT 1 FROM ({StationStockLines}) AS k", "include": {"StationStockLines": {}}}}, "body": [{"text": "x"}]})",
         "needs \"Rows\""},
        {R"({"sources": {"s": {"sql": "SELECT 1 FROM ({StationStockLines}) AS k", "include": {"StationStockLines": {"Row": "SELECT 1"}}}}, "body": [{"text": "x"}]})",
         "has no {Row}"},
    };
    for (const Case &c : cases) {
        // Parsing alone must refuse the layout: no parameter, connection or rendering is involved.
        // The file name passed here is the one the message has to open with.
        const QString message = errorOf([&] { parseLayout(QByteArray(c.json), QStringLiteral("Bad.json")); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("The report layout Bad.json is broken"))) << c.json;
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << c.json << " -> " << message.toStdString();
    }
}

TEST(ReportLayout, UnknownNamesInTemplatesAreErrorsNotBlankText)
{
    // The layout itself parses, as a throw on this line would fail the test. The unknown name only
    // comes to light when toText fills in the template.
    auto r = fromJson(R"({"body": [{"text": "Hello {Nobody}"}]})");
    const QString message = errorOf([&] { r->toText(); });
    EXPECT_TRUE(message.contains(QStringLiteral("unknown name {Nobody}"))) << message.toStdString();
}

TEST(ReportParameters, ValueIGoesToFieldIPlusOneExtraIgnoredMissingUnset)
{
    // Values are matched to First, Second and Third by position alone. A date field takes a QDate,
    // an ISO text or a month-first text and prints all of them month first: 2026-01-05 becomes
    // 01/05/2026. A fourth and fifth value are dropped, and a null text prints as nothing.
    struct Case { QVariantList values; QString line; };
    const Case cases[] = {
        {{QStringLiteral("a"), 2, QStringLiteral("12/31/2026")}, QStringLiteral("1=[a] 2=[2] 3=[12/31/2026]")},
        {{QStringLiteral("a"), 2, QDate(2026, 2, 28), QStringLiteral("extra"), 5}, QStringLiteral("1=[a] 2=[2] 3=[02/28/2026]")},
        {{QStringLiteral("only")}, QStringLiteral("1=[only] 2=[] 3=[]")},
        {{}, QStringLiteral("1=[] 2=[] 3=[]")},
        {{QString(), QStringLiteral("3.5"), QStringLiteral("2026-01-05")}, QStringLiteral("1=[] 2=[3.5] 3=[01/05/2026]")},
    };
    for (const Case &c : cases) {
        auto r = fromJson(parameterLayout);
        r->setParameterValues(c.values);
        EXPECT_TRUE(r->toText().contains(c.line)) << r->toText().toStdString();
    }
    auto r = fromJson(parameterLayout);
    // One value for three fields sets only First. The printed text cannot show this, since an
    // unset field and an empty one both print as [].
    r->setParameterValues({QStringLiteral("x")});
    EXPECT_TRUE(r->isParameterSet(QStringLiteral("First")));
    EXPECT_FALSE(r->isParameterSet(QStringLiteral("Second")));
    EXPECT_FALSE(r->isParameterSet(QStringLiteral("Third")));
    // The names come in the layout's order and include the fields that have no value.
    EXPECT_EQ(r->parameterNames(), (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
}

TEST(ReportParameters, AFieldRefusesAValueOfTheWrongKind)
{
    // The first call fails at Second. The next one passes a proper number there, so its refusal
    // can only come from Third, where month 13 and day 45 make no date.
    auto r = fromJson(parameterLayout);
    EXPECT_TRUE(errorOf([&] { r->setParameterValues({QStringLiteral("a"), QStringLiteral("abc")}); })
                    .contains(QStringLiteral("not a number")));
    EXPECT_TRUE(errorOf([&] { r->setParameterValues({QStringLiteral("a"), 1, QStringLiteral("13/45/2026")}); })
                    .contains(QStringLiteral("not a date")));
}

TEST(ReportParameters, HospitalTextsHeadTheMainReportButNotItsSubreport)
{
    // The subreport uses {HospitalName} on purpose. There the name is known but empty, so it
    // prints [] instead of raising the unknown name error.
    auto r = fromJson(R"({
      "title": "MAIN",
      "parameters": ["P"],
      "body": [{"text": "main {@P}"}, {"subreport": "Part"}],
      "subreports": {"Part": {"parameters": ["Q"], "body": [{"text": "sub [{@Q}] [{HospitalName}]"}]}}
    })");
    r->setText(QStringLiteral("HospitalName"), QStringLiteral("ST. BRIGID"));
    r->setText(QStringLiteral("HospitalAddress"), QStringLiteral("Cebu City"));
    r->setParameterValues({QStringLiteral("p")});
    // The subreport is found as "part" although the layout calls it "Part". It has one parameter,
    // so the second value is dropped, just as in the main report.
    r->setSubreportParameterValues(QStringLiteral("part"), {QStringLiteral("q"), QStringLiteral("ignored")});
    // The lines are checked by position: hospital name, address, title, body, then the subreport's
    // line. This proves the order and that the heading is not repeated before the subreport.
    const QStringList lines = r->toText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("ST. BRIGID"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Cebu City"));
    EXPECT_EQ(lines.value(2), QStringLiteral("MAIN"));
    EXPECT_EQ(lines.value(3), QStringLiteral("main p"));
    EXPECT_EQ(lines.value(4), QStringLiteral("sub [q] []"));
    EXPECT_TRUE(errorOf([&] { r->setSubreportParameterValues(QStringLiteral("Other"), {}); })
                    .contains(QStringLiteral("no subreport named \"Other\"")));
}

TEST(ReportFormats, ValuesAreShownInTheStationsFormats)
{
    // A null value prints as empty text, not as 0.00. Halves are rounded up, so 2.5 gives 3 where
    // rounding to even would give 2. An empty format leaves the value as it is, with its outer
    // spaces.
    struct Case { QVariant value; const char *format; QString shown; };
    const Case cases[] = {
        {QStringLiteral("2026-12-01 14:05:09"), "datetime", QStringLiteral("12/01/2026 02:05:09 PM")},
        {QStringLiteral("2026-12-01 14:05:09"), "date", QStringLiteral("12/01/2026")},
        {1234567.5, "amount", QStringLiteral("1,234,567.50")},
        {QStringLiteral("12.5"), "fixed2", QStringLiteral("12.50")},
        {QVariant(), "amount", QString()},
        {2.5, "integer", QStringLiteral("3")},
        {QStringLiteral("abc"), "upper", QStringLiteral("ABC")},
        {QStringLiteral(" x "), "", QStringLiteral(" x ")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QLatin1String(c.format)), c.shown) << c.format;
    // A format that does not exist is an error naming it; the value is not printed unformatted.
    EXPECT_TRUE(errorOf([] { formatValue(1, QStringLiteral("roman")); }).contains(QStringLiteral("roman")));
}

class ReportData : public testsupport::StationTest {};

TEST_F(ReportData, GroupsSubtotalsAndTotalsFollowTheRows)
{
    // With Min at 2 the row of 1 drops out before any sum is taken. DF then adds up to 1000 +
    // 150.25 = 1,150.25, VS to 20.50 and the whole to 1,170.75. The ORDER BY brings the rows of
    // each Rev together.
    auto r = fromJson(R"({
      "parameters": [{"name": "Min", "type": "number"}],
      "sources": {"s": {"sql": [
        "SELECT * FROM (SELECT 'DF' AS Rev, 'Oxytocin' AS Item, 150.25 AS Amount",
        " UNION ALL SELECT 'DF', 'Ampicillin', 1000",
        " UNION ALL SELECT 'VS', 'Gloves', 20.5",
        " UNION ALL SELECT 'VS', 'Cheap', 1) AS x WHERE Amount >= @Min ORDER BY Rev, Item"]}},
      "body": [{"table": {"source": "s",
        "groups": [{"by": "Rev", "header": "Revenue {Rev}", "totals": true}],
        "columns": [{"caption": "Item", "field": "Item"}, {"caption": "Amount", "field": "Amount", "format": "amount", "align": "right"}],
        "totals": [{"field": "Amount", "function": "sum", "format": "amount"}]}}]
    })");
    r->setConnection(&conn());
    r->setParameterValues({2});
    const QString expected = QStringLiteral(
        "Item | Amount\n"
        "Revenue DF\n"
        "Ampicillin | 1,000.00\n"
        "Oxytocin | 150.25\n"
        "Subtotal | 1,150.25\n"
        "Revenue VS\n"
        "Gloves | 20.50\n"
        "Subtotal | 20.50\n"
        "Total | 1,170.75\n");
    // Only the end of the text is compared, so lines printed above the table do not matter.
    EXPECT_TRUE(r->toText().endsWith(expected)) << r->toText().toStdString();
    EXPECT_EQ(r->rendered().groups, (QStringList{QStringLiteral("Revenue DF"), QStringLiteral("Revenue VS")}));
}

TEST_F(ReportData, UnsetParametersReachTheStatementAsNull)
{
    auto r = fromJson(R"({
      "parameters": ["A", "B"],
      "sources": {"s": "SELECT CASE WHEN @A IS NULL THEN 'null' ELSE @A END AS a, CASE WHEN @B IS NULL THEN 'null' ELSE @B END AS b"},
      "body": [{"text": "a={s.a} b={s.b}"}]
    })");
    r->setConnection(&conn());
    // One value for two parameters leaves B unset. The CASE in the statement tells null from empty
    // text: had B arrived as '', the line would end in "b=".
    r->setParameterValues({QStringLiteral("given")});
    EXPECT_TRUE(r->toText().contains(QStringLiteral("a=given b=null"))) << r->toText().toStdString();
}

TEST_F(ReportData, ALayoutOrItsSharedStatementEditedIsReadAfresh)
{
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        // A failed assertion leaves only this lambda, not the test, which goes on and then fails
        // on what it reads. Truncating matters so that no bytes of an earlier version remain.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Each call opens the layout by name again, so a copy kept from an earlier call would show up
    // as old text.
    const auto lines = [&] {
        auto r = Report::open(dir.path() + QStringLiteral("/Edited.RPT"));
        r->setConnection(&conn());
        return r->toText();
    };
    write("Picked.sql", "SELECT 'one' AS Word");
    // Edits of the same length as before: only their bytes tell them apart.
    write("Edited.json", R"({"sources": {"s": {"sql": "SELECT Word FROM ({Picked}) AS p", "include": {"Picked": {}}}},
                             "body": [{"text": "A"}, {"table": {"source": "s", "columns": [{"field": "Word"}]}}]})");
    EXPECT_TRUE(lines().contains(QStringLiteral("A"))) << lines().toStdString();
    EXPECT_TRUE(lines().contains(QStringLiteral("one")));

    write("Edited.json", R"({"sources": {"s": {"sql": "SELECT Word FROM ({Picked}) AS p", "include": {"Picked": {}}}},
                             "body": [{"text": "B"}, {"table": {"source": "s", "columns": [{"field": "Word"}]}}]})");
    // Only one letter of the layout has changed, from A to B, so its size gives no hint of the
    // edit.
    EXPECT_TRUE(lines().contains(QStringLiteral("B"))) << lines().toStdString();
    // This time the layout stays as it was and only the statement it includes changes. Comparing
    // the layout's own bytes would therefore miss the edit.
    write("Picked.sql", "SELECT 'two' AS Word");
    EXPECT_TRUE(lines().contains(QStringLiteral("two"))) << lines().toStdString();
    EXPECT_FALSE(lines().contains(QStringLiteral("one")));
}

TEST_F(ReportData, AnEmptySourceShowsItsEmptyTextAndADatabaseErrorIsThrown)
{
    // WHERE 1 = 0 gives a source with columns but no rows. The caption line is still printed, with
    // the empty text in place of the rows.
    auto r = fromJson(R"({
      "sources": {"s": "SELECT EmployeeID FROM STATION..tbNurseUserRights WHERE 1 = 0"},
      "body": [{"table": {"source": "s", "columns": [{"caption": "Code", "field": "EmployeeID"}], "empty": "Nothing to show."}}]
    })");
    r->setConnection(&conn());
    EXPECT_TRUE(r->toText().endsWith(QStringLiteral("Code\nNothing to show.\n"))) << r->toText().toStdString();

    // The layout is well formed, so it parses. The missing table is noticed only when toText runs
    // the statement, and the database's own error comes through.
    auto broken = fromJson(R"({"sources": {"s": "SELECT x FROM STATION..tbNoSuchTable"},
                               "body": [{"text": "{s.x}"}]})");
    broken->setConnection(&conn());
    EXPECT_THROW(broken->toText(), db::DbError);
}

TEST_F(ReportData, APdfFileWithTheReportIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logs.pdf"));
    // The values follow the order of the layout's parameters, and a null text keeps the place of
    // one that is not given. The texts at the end are set by name.
    ReportEngine::renderPdf(QStringLiteral("NurseLogs.RPT"),
                            {QString(), QString(), QStringLiteral("V"), QStringLiteral("12/01/2026"),
                             QStringLiteral("12/31/2026"), QStringLiteral("N001"), QString()},
                            &conn(), path, {{QStringLiteral("HospitalName"), QStringLiteral("X")}});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // PDF files begin with this mark. The size check rules out a file that is little more than a
    // header; the printed content is not compared.
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 1000);
}

// A table whose groups are the rows of a source of their own reads each
// group's rows when that group is wanted: the first at once, the others one
// at a time. Whole, it shows what grouping the same rows by a field shows,
// a group of rows without a key included.
TEST_F(ReportData, GroupsReadFromASourceOfTheirOwnShowWhatGroupingByAFieldShows)
{
    // The rows cover the edge cases: one has no Rev, and XR holds only an amount of 1, which Min =
    // 2 filters out, so XR must not appear as an empty group.
    conn().execute(QStringLiteral("CREATE TABLE STATION..tbTestLines (Rev TEXT COLLATE CI, Item TEXT COLLATE CI, Amount NUMERIC)"));
    for (const char *line : {"'DF', 'Oxytocin', 150.25", "'DF', 'Ampicillin', 1000", "'VS', 'Gloves', 20.5",
                             "'VS', 'Cheap', 1", "NULL, 'Unfiled', 7", "'XR', 'Too cheap', 1"})
        conn().execute(QStringLiteral("INSERT INTO STATION..tbTestLines (Rev, Item, Amount) VALUES (%1)").arg(QLatin1String(line)));
    // Both layouts share this part, so any difference in their output comes from the way the
    // groups are read.
    const char *table = R"("columns": [{"caption": "Item", "field": "Item"}, {"caption": "Amount", "field": "Amount", "format": "amount", "align": "right"}],
        "totals": [{"field": "Amount", "function": "sum", "format": "amount"}, {"function": "count", "column": "Item"}], "empty": "None.")";
    auto byField = fromJson(QByteArray(R"({"parameters": [{"name": "Min", "type": "number"}],
      "sources": {"s": "SELECT Rev, Item, Amount FROM STATION..tbTestLines WHERE Amount >= @Min ORDER BY Rev, Item"},
      "body": [{"table": {"source": "s", "groups": [{"by": "Rev", "header": "Revenue {Rev}", "totals": true}], )")
                            + table + "}}]}");
    // @Rev is not among the parameters: it takes its value from the current row of revs. In SQL,
    // Rev = NULL is never true, so the IS NULL pair is needed to pick up the lines without a Rev.
    // Both statements filter on Min, or revs would list groups that have no lines.
    auto bySource = fromJson(QByteArray(R"({"parameters": [{"name": "Min", "type": "number"}],
      "sources": {"revs": "SELECT DISTINCT Rev FROM STATION..tbTestLines WHERE Amount >= @Min ORDER BY Rev",
                  "s": "SELECT Item, Amount FROM STATION..tbTestLines WHERE (Rev = @Rev OR (Rev IS NULL AND @Rev IS NULL)) AND Amount >= @Min ORDER BY Item"},
      "body": [{"table": {"source": "s", "groups": [{"source": "revs", "header": "Revenue {Rev}", "totals": true}], )")
                              + table + "}}, {\"text\": \"After the table\"}]}");
    // The list copies the shared pointers, not the reports, so the settings reach the two reports
    // used below.
    for (const auto &r : {byField, bySource}) {
        r->setConnection(&conn());
        r->setParameterValues({2});
    }
    // The count stands under the item, in place of the subtotal's label.
    const QString whole = byField->toText();
    // Nulls sort first in SQLite, so the group without a Rev leads. Its subtotal shows a count of
    // 1 and a sum of 7.00.
    ASSERT_TRUE(whole.contains(QStringLiteral("Unfiled | 7.00\n1 | 7.00\n"))) << (whole).toStdString();
    // toText reads all the groups before it returns, so the text after the table comes last here.
    EXPECT_EQ(bySource->toText(), whole + QStringLiteral("After the table\n"));
    EXPECT_EQ(bySource->rendered().groups, byField->rendered().groups);

    // So far: every heading, the first group's rows, the rest still to come.
    bySource->invalidate();
    // The toText above had finished the report; after invalidate the rendering starts over with
    // the first group. This reference and the one to the block are read again after renderMore,
    // which has to fill the same object.
    const RenderedReport &soFar = bySource->renderedSoFar();
    EXPECT_EQ(soFar.groups, (QStringList{QStringLiteral("Revenue "), QStringLiteral("Revenue DF"), QStringLiteral("Revenue VS")}));
    // The text after the table is the last block, so the table is the one before it.
    const RenderedBlock &block = soFar.blocks[soFar.blocks.size() - 2];
    EXPECT_TRUE(block.open);
    EXPECT_EQ(block.rows.size(), 3) << "the first group's heading, its row and its subtotal";
    EXPECT_EQ(soFar.blocks.last().text, QStringLiteral("After the table")) << "what follows the table is there already";
    // Three groups, of which the first is read already: these two calls read DF and VS. The second
    // closes the block, and a further call has nothing left to do and returns false.
    EXPECT_TRUE(bySource->renderMore());
    EXPECT_TRUE(bySource->renderMore());
    EXPECT_FALSE(block.open);
    EXPECT_FALSE(bySource->renderMore());
    // A report completed step by step must read the same as one rendered in a single go.
    EXPECT_EQ(bySource->toText(), whole + QStringLiteral("After the table\n"));

    // No group at all: the table's empty text.
    bySource->setParameterValues({5000});
    // No invalidate is called here, so setting new values must be enough to render afresh. Min is
    // now 5000, above the largest amount of 1000, which leaves revs without rows.
    EXPECT_TRUE(bySource->toText().endsWith(QStringLiteral("Item | Amount\nNone.\nAfter the table\n"))) << (bySource->toText()).toStdString();
}

// A group that cannot be read when its turn comes ends the table with a row
// that says so, and the whole report is refused: never a report that looks
// complete with a station's lines missing.
TEST_F(ReportData, AGroupThatCannotBeReadLaterEndsTheTableSayingSoAndTheWholeReportFails)
{
    conn().execute(QStringLiteral("CREATE TABLE STATION..tbTestLines (Rev TEXT COLLATE CI, Item TEXT COLLATE CI)"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestLines (Rev, Item) VALUES ('DF', 'Oxytocin'), ('VS', 'Gloves')"));
    // The groups come from fixed values and only s reads the table. Both groups are thus still
    // known after the table is gone, and it is reading their rows that fails.
    auto r = fromJson(R"({
      "sources": {"revs": "SELECT 'DF' AS Rev UNION ALL SELECT 'VS'",
                  "s": "SELECT Item FROM STATION..tbTestLines WHERE Rev = @Rev"},
      "body": [{"table": {"source": "s", "groups": [{"source": "revs", "header": "{Rev}"}], "columns": [{"caption": "Item", "field": "Item"}]}}]
    })");
    r->setConnection(&conn());
    // This reads the rows of DF while the table still exists and leaves VS for later, which is why
    // the block is still open.
    const RenderedBlock &block = r->renderedSoFar().blocks.last();
    ASSERT_TRUE(block.open);
    conn().execute(QStringLiteral("DROP TABLE STATION..tbTestLines"));

    // The failed read does not throw here. The call returns true because it has changed the
    // report: it added the closing row and ended the table.
    EXPECT_TRUE(r->renderMore());
    EXPECT_FALSE(block.open);
    ASSERT_FALSE(block.rows.isEmpty());
    // The message stands in the first cell of a row of the kind Empty, so code that shows the rows
    // needs no case of its own for it.
    EXPECT_EQ(block.rows.last().kind, RenderedRow::Kind::Empty);
    EXPECT_TRUE(block.rows.last().cells.value(0).startsWith(QStringLiteral("The rest of the report could not be read: ")))
        << (block.rows.last().cells.value(0)).toStdString();
    // The database's message is kept with the report, so a caller that renders in steps can learn
    // why it ended early.
    EXPECT_TRUE(r->renderError().contains(QStringLiteral("tbTestLines"))) << (r->renderError()).toStdString();
    EXPECT_FALSE(r->renderMore());
    // Asking for the whole report throws, although the steps did not. A caller that prints or
    // saves it cannot take the shortened table for a complete one.
    EXPECT_THROW(r->rendered(), db::DbError);
}

// An optional text or field whose values all come out empty is left out,
// label and separator with it; one with a value prints as any other.
TEST(ReportLayout, AnOptionalLineWithNothingInItIsLeftOutLabelAndAll)
{
    // The three spots cover a text, an optional field beside a plain one, and an optional field
    // that is alone in its element.
    auto r = fromJson(R"({
      "parameters": ["Remarks", "Reader", "Room"],
      "body": [
        {"text": "Remarks: {@Remarks:filled}", "optional": true},
        {"fields": [{"label": "Reading Doctor", "text": "{@Reader:name}", "optional": true},
                    {"label": "Room", "text": "{@Room}"}]},
        {"fields": [{"label": "Co-reader", "text": "{@Reader:name}", "optional": true}]}
      ]
    })");
    struct Case {
        QVariantList values;
        QStringList lines;     // printed
        QStringList missing;   // not printed
    };
    // Values that are not empty can still come out empty. In the first case the remark has labels
    // but nothing after them, and the name is only a comma, so both formats give nothing. In the
    // second, "filled" keeps the LB part and drops the US label, and "name" removes the stray
    // spaces.
    const Case cases[] = {
        {{"FOR LB: , FOR US: ", ", ", "DR-01"}, {"Room: DR-01"}, {"Remarks", "Reading Doctor", "Co-reader"}},
        {{"FOR LB: fasting, FOR US: ", "ESPINOSA , MARK ", ""}, {"Remarks: FOR LB: fasting", "Reading Doctor: ESPINOSA, MARK", "Co-reader: ESPINOSA, MARK"},
         {"FOR US"}},
    };
    for (const Case &c : cases) {
        // The same report is used for both cases, so lines left out in the first must come back in
        // the second.
        r->setParameterValues(c.values);
        const QString text = r->toText();
        for (const QString &line : c.lines)
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
        for (const QString &gone : c.missing)
            EXPECT_FALSE(text.contains(gone)) << gone.toStdString() << "\n" << text.toStdString();
    }
}
