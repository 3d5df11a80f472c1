// The chart's X-ray, ultrasound and CT "View": the print rows written and the
// report handed over.
#include "../ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "results/RadiologyResultsPage.h"
#include "services/ProgramState.h"
#include "services/Reports.h"
#include "support/HospitalRows.h"

#include <QPushButton>

using testsupport::ResultTabsTest;

namespace {

// Drives "View" on the three radiology tabs and checks both effects of a print: the row written to
// tbRadioResult for the user and admission, and the report call that follows. The parameterised
// test runs the same steps for one request per tab. The others cover empty fields, repeated and
// failing prints, and an empty list. They share the fixture's database, recorded calls and
// prompts, so a later print in a test replaces the row an earlier one left.
struct ViewCase {
    int tab;
    const char *requestNum;
    const char *title;
    const char *caption;
    bool viewStaysEnabled;
};

void PrintTo(const ViewCase &c, std::ostream *os) { *os << c.caption; }

class RadiologyView : public ResultTabsTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    // Finds the row by request number, so tests do not depend on the list's order, then runs the
    // click handler as a user's click would. The check is EXPECT_GT because a fatal ASSERT cannot
    // be used in a function that returns a value; a missing row is therefore reported but the
    // steps go on.
    results::RadiologyResultsPage &choose(frmFinal &chart, int tab, const QString &requestNum)
    {
        chooseResultTab(chart, tab);
        auto &page = resultPage<results::RadiologyResultsPage>(chart, tab);
        const int row = page.grid()->findRow(1, requestNum);
        EXPECT_GT(row, 0);
        page.grid()->setRow(row);
        page.mshflexXray_Click();
        return page;
    }
    // The column name is pasted into the statement because a placeholder can stand only for a
    // value, so pass fixed names. A null column comes back as empty text.
    QString printed(const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM RADIOLOGY..tbRadioResult WHERE UserID = 'N001' AND AdmNum = ?").arg(column),
                      {Admission})
            .toString();
    }
};

} // namespace

TEST_P(RadiologyView, PrintsTheRowsResultOnTheRadiologyReport)
{
    const ViewCase &c = GetParam();
    exec("UPDATE RADIOLOGY..tbXRResult SET XrayNum = 'F-77', TelNum = '555-0101', ControlNum = 'C-1', Remarks = 'Portable' "
         "WHERE RequestNum = 'XR1'");
    // Right 16 is what turns AllowReportPrint on below; without it the preview opens but may not
    // print.
    grantRights("N001", "|10|16|");
    frmFinal &chart = openResults();
    auto &page = choose(chart, c.tab, QString::fromLatin1(c.requestNum));
    page.cmdResult[2]->click();

    ASSERT_EQ(reports->calls.size(), 1u);
    const auto &call = reports->calls.front();
    EXPECT_EQ(call.fileName(), "RadioResult.Rpt");
    EXPECT_EQ(call.title, QString::fromLatin1(c.caption));
    EXPECT_FALSE(call.printDirectly);
    // The last two values, user and admission, are the same pair printed() uses to find the
    // written row.
    ASSERT_EQ(call.values.size(), 5);
    EXPECT_EQ(call.values[0].toString(), QString::fromLatin1(c.title));
    EXPECT_EQ(call.values[3].toString(), "N001");
    EXPECT_EQ(call.values[4].toString(), Admission);
    EXPECT_TRUE(session().AllowReportPrint);

    EXPECT_EQ(count("RADIOLOGY..tbRadioResult"), 1);
    EXPECT_EQ(printed("PatientName"), chart.header().txtPatient);
    EXPECT_EQ(printed("ExamName"), QStringLiteral("EXAM ") + QString::fromLatin1(c.requestNum));
    EXPECT_EQ(printed("TransDate"), RequestedText);
    const ui::FlexGrid &list = *page.grid();
    // The reader's name is put together from three grid columns: column 5, a comma, column 6, a
    // blank, column 7.
    EXPECT_EQ(printed("ReadingDoctor"), list.TextMatrix(list.Row(), 5) + ", " + list.TextMatrix(list.Row(), 6) + " "
                                            + list.TextMatrix(list.Row(), 7));
    // One film number fills both columns; for XR1 that is F-77 in each.
    EXPECT_EQ(printed("FilmNum"), printed("XrayNum"));
    EXPECT_EQ(printed("Reserved"), "");
    // Only the ultrasound tab leaves "View" enabled after a print.
    EXPECT_EQ(page.cmdResult[2]->isEnabled(), c.viewStaysEnabled);
    const QString document = ReportText(call.path, call.values);
    // The label holding the reader's name has a different index on each tab: 11 for tab 0, 12 for
    // tab 1 and 24 for tab 2.
    const int doctorLabel = c.tab == 1 ? 12 : c.tab == 2 ? 24 : 11;
    EXPECT_TRUE(document.contains(QStringLiteral("Reading Doctor: ") + page.lblXrayInfo(doctorLabel)->text()))
        << "the reader as the details name her\n" << document.toStdString();
}

// The section title goes into the report's first value, while the caption becomes the call's
// title; the wording differs between the two.
INSTANTIATE_TEST_SUITE_P(EveryRadiologyTab, RadiologyView,
                         ::testing::Values(ViewCase{0, "XR1", "X-RAY SECTION", "Xray Result", false},
                                           ViewCase{1, "US1", "ULTRASOUND SECTION", "ULTRASOUND Result", true},
                                           ViewCase{2, "CT1", "C.T. SCAN SECTION", "CTSCAN Result", false}));

// A result without reading, reader or remarks prints them as empty text (the
// report is filled by the engine), and a rich-text reading as its words.
TEST_F(RadiologyView, NullFieldsPrintAsEmptyText)
{
    grantRights("N001", "|10|");
    frmFinal &chart = openResults();
    auto &page = choose(chart, 0, QStringLiteral("XR2"));
    page.cmdResult[2]->click();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(printed("Interpretation"), "");
    EXPECT_EQ(printed("RadCode"), "");
    EXPECT_EQ(printed("Remarks"), "");
    EXPECT_FALSE(session().AllowReportPrint) << "without right 16 the preview may not print";
    // No reader: the details and the printed result name nobody, without a stray comma or label.
    EXPECT_EQ(page.lblXrayInfo(11)->text(), "");
    // The document is read before the next print, which replaces this row. An empty field must
    // drop its label too, not just its value.
    const QString document = ReportText(reports->calls.front().path, reports->calls.front().values);
    for (const char *label : {"Reading Doctor", "Remarks:", "Radiologist Code", "Co-readers"})
        EXPECT_FALSE(document.contains(QLatin1String(label))) << label << "\n" << document.toStdString();

    // Same user and admission, so CT1's row takes the place of XR2's and printed() now reads the
    // CT reading.
    choose(chart, 2, QStringLiteral("CT1")).cmdResult[2]->click();
    EXPECT_EQ(printed("Interpretation").trimmed(), "IMPRESSION: Normal plain cranial CT.");
}

// Each print replaces this user's rows of the admission, no one else's; a
// print that fails leaves the rows as they were.
TEST_F(RadiologyView, PrintRowsAreReplacedInOneTransaction)
{
    // One row shares only the admission and the other only the user. Deleting by just one of the
    // two keys would remove one of them and bring the total below 3.
    exec("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, ExamName) VALUES ('N002', ?, 'OTHER USER'), ('N001', 'X9', 'OTHER VISIT')",
         {Admission});
    frmFinal &chart = openResults();
    auto &page = choose(chart, 1, QStringLiteral("US1"));
    page.cmdResult[2]->click();
    // The second click works because the ultrasound tab keeps "View" enabled. It replaces the
    // first print's row: 2 foreign rows + 1 own = 3.
    page.cmdResult[2]->click();
    EXPECT_EQ(count("RADIOLOGY..tbRadioResult WHERE UserID = 'N001' AND AdmNum = ?", {Admission}), 1);
    EXPECT_EQ(count("RADIOLOGY..tbRadioResult"), 3);

    {
        // The procedure that writes the print row now throws, so the earlier row survives only if
        // its removal is undone along with the failed write.
        testsupport::ProcedureOverride failing("RADIOLOGY..SPRADIO_ResultPrint", [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(QStringLiteral("disk full"));
        });
        page.cmdResult[2]->click();
    }
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().contains("disk full"));
    EXPECT_EQ(printed("ExamName"), "EXAM US1") << "the earlier print's row is still there";
    // Still the two calls from before: a print that fails while writing its row hands over no
    // report.
    EXPECT_EQ(reports->calls.size(), 2u);
}

// "View" on an empty list asks for request '' and prints nothing, silently.
TEST_F(RadiologyView, NoResultPrintsNothing)
{
    exec("DELETE FROM RADIOLOGY..tbCTResult");
    frmFinal &chart = openResults();
    chooseResultTab(chart, 2);
    auto &page = resultPage<results::RadiologyResultsPage>(chart, 2);
    // The handler is called directly, so it runs whatever state the button is in.
    page.cmdResult_Click(2);
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_FALSE(page.cmdResult[2]->isEnabled());
    EXPECT_EQ(count("RADIOLOGY..tbRadioResult"), 0);
}
