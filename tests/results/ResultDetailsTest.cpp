// What a click on a result row shows, and the radiology inquiry.
#include "ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "results/NuclearResultsPage.h"
#include "results/PulmonaryResultsPage.h"
#include "results/RadiologyResultsPage.h"
#include "results/RehabilitationResultsPage.h"
#include "results/RichText.h"
#include "results/frmXray.h"
#include "wider/Labresultviewer.h"

#include <QRegularExpression>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using testsupport::ResultTabsTest;

namespace {

// Fills the result tables, opens a chart, selects a row, calls the page's click method and reads
// back the labels, the reading box and the buttons. The radiology checks run once for each of
// three tabs, which share one page class but number their labels differently. Later tests do the
// same for the other pages and for two modal dialogs. For those the handler must be registered
// before the dialog opens, because the opening call returns only after the handler has closed it.
struct RadiologyCase {
    int tab;
    const char *table;
    std::array<int, 6> labels;   // lblXrayInfo: trans. no, trans. date, result date, exam, films, doctor
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RadiologyCase; a
// failure then names the table instead of showing raw bytes.
void PrintTo(const RadiologyCase &c, std::ostream *os) { *os << c.table; }

class RadiologyDetails : public ResultTabsTest, public ::testing::WithParamInterface<RadiologyCase> {};

} // namespace

TEST_P(RadiologyDetails, ARowShowsItsDetailsAndTheReadingOfItsRequest)
{
    const RadiologyCase &c = GetParam();
    // A request number stored with blanks around it is looked up without them.
    addRadiologyResult(QString::fromLatin1(c.table), "  R9 ", Released, "D2", "Reading of R9.");
    // This second record has the bare number, another stay and its own text. The click must show
    // this text and not "Reading of R9.", which proves that the reading is fetched by the trimmed
    // number and not taken from the chosen row.
    exec(QStringLiteral("INSERT INTO %1 (RequestNum, IDNum, Interpretation) VALUES ('R9', 'OTHER', 'Looked up by number.')").arg(c.table));
    frmFinal &chart = openResults();
    chooseResultTab(chart, c.tab);
    auto &page = resultPage<results::RadiologyResultsPage>(chart, c.tab);
    ui::FlexGrid &grid = *page.grid();
    // The list keeps the blanks, so the search needs them too; row 0 holds the headings, so a hit
    // is above 0.
    const int row = grid.findRow(1, "  R9 ", Qt::CaseSensitive);
    ASSERT_GT(row, 0);
    page.lblXrayInfo(c.labels[4])->setText("2 FILMS");
    grid.setRow(row);
    page.mshflexXray_Click();

    EXPECT_EQ(page.lblXrayInfo(c.labels[0])->text(), "  R9 ");
    EXPECT_EQ(page.lblXrayInfo(c.labels[1])->text(), RequestedText);
    EXPECT_EQ(page.lblXrayInfo(c.labels[2])->text(), ReleasedText);
    // Three blanks: one after EXAM and the two the number begins with.
    EXPECT_EQ(page.lblXrayInfo(c.labels[3])->text(), "EXAM   R9 ");
    EXPECT_EQ(page.lblXrayInfo(c.labels[4])->text(), "2 FILMS") << "the films are nobody's to write";
    EXPECT_EQ(page.lblXrayInfo(c.labels[5])->text(), "TAN, RICARDO LIM");
    EXPECT_EQ(page.txtInterp->toPlainText(), "Looked up by number.");
    EXPECT_TRUE(page.cmdResult[2]->isEnabled());
}

// The indexes follow the roles named in RadiologyCase, not their numbers: the transaction number
// is label 6 on the X-ray tab but 17 on the ultrasound tab, where the doctor is label 12.
INSTANTIATE_TEST_SUITE_P(EveryRadiologyTab, RadiologyDetails,
                         ::testing::Values(RadiologyCase{0, "RADIOLOGY..tbXRResult", {6, 7, 8, 9, 10, 11}},
                                           RadiologyCase{1, "RADIOLOGY..tbUlResult", {17, 16, 15, 14, 13, 12}},
                                           RadiologyCase{2, "RADIOLOGY..tbCTResult", {29, 28, 27, 26, 25, 24}}));

TEST_F(ResultTabsTest, AClickOnAnEmptyRadiologyListClearsTheDetailsAndRunsNothing)
{
    exec("DELETE FROM RADIOLOGY..tbXRResult");
    frmFinal &chart = openResults();
    auto &xray = resultPage<results::RadiologyResultsPage>(chart, 0);
    // Left-over values, so that the checks below show the click clearing them and not fields that
    // were empty from the start.
    xray.lblXrayInfo(6)->setText("OLD");
    xray.txtInterp->setPlainText("OLD");
    xray.cmdResult[2]->setEnabled(true);
    int sent = 0;
    conn().setStatementObserver([&](const QString &, const QVariantList &) { ++sent; });
    xray.mshflexXray_Click();
    // The observer holds a reference to the local counter, so it is taken off before the test
    // ends.
    conn().setStatementObserver({});
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(xray.lblXrayInfo(6)->text(), "");
    EXPECT_EQ(xray.txtInterp->toPlainText(), "");
    EXPECT_FALSE(xray.cmdResult[2]->isEnabled());
}

TEST_F(ResultTabsTest, TheCtReadingInRichTextReadsAsText)
{
    frmFinal &chart = openResults();
    chooseResultTab(chart, 2);
    auto &ct = resultPage<results::RadiologyResultsPage>(chart, 2);
    ct.grid()->setRow(1);
    ct.mshflexXray_Click();
    // Trimmed because the reading ends with a paragraph mark, which may leave a line break.
    EXPECT_EQ(ct.txtInterp->toPlainText().trimmed(), "IMPRESSION: Normal plain cranial CT.");
    EXPECT_TRUE(ct.txtInterp->toHtml().contains("font-weight")) << "bold stays bold";
}

TEST(RichText, RtfBecomesReadableTextAndPlainTextStaysAsItIs)
{
    struct Case {
        const char *in;
        const char *plain;
    };
    const Case cases[] = {
        {"Plain <reading> & more", "Plain <reading> & more"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 First\\par Second}", "First\nSecond"},
        {"{\\rtf1 caf\\'e9 \\{x\\} 50\\u37?}", "caf\u00e9 {x} 50%"},
        {"{\\rtf1 {\\*\\generator Riched20;}Kept}", "Kept"},
        {"", ""},
    };
    for (const Case &c : cases) {
        QTextEdit box;
        results::showReading(box, QString::fromUtf8(c.in));
        EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.plain)) << c.in;
    }
}

TEST_F(ResultTabsTest, PulmonaryAndRehabilitationRowsShowWhatTheRowCarries)
{
    frmFinal &chart = openResults();
    // A tab may be hidden in the chart, so each is made visible before it is chosen; the visit is
    // what loads its list.
    for (int tab : {5, 6, 7}) {
        chart.tabSSTab2->setTabVisible(tab, true);
        chooseResultTab(chart, tab);
    }
    auto &pulmo = resultPage<results::PulmonaryResultsPage>(chart, 7);
    pulmo.grid()->setRow(1);
    pulmo.mshflexPulmo_Click();
    const QStringList shown = {pulmo.lblPulmoInfo[5]->text(), pulmo.lblPulmoInfo[6]->text(), pulmo.lblPulmoInfo[7]->text(),
                               pulmo.lblPulmoInfo[8]->text(), pulmo.lblPulmoInfo[9]->text()};
    EXPECT_EQ(shown, (QStringList{"PF1", RequestedText, ReleasedText, "ARTERIAL BLOOD GAS", "MENDOZA, LOURDES AQUINO"}));
    EXPECT_EQ(pulmo.txtPulmoInterpretation->toPlainText(), "Compensated respiratory alkalosis.");

    auto &rehab = resultPage<results::RehabilitationResultsPage>(chart, 5);
    rehab.grid()->setRow(1);
    rehab.mshflexPT_Click();
    EXPECT_EQ(rehab.txtPT[0]->toPlainText(), "Ambulates");
    EXPECT_EQ(rehab.txtPT[1]->toPlainText(), "Low back pain");
    EXPECT_EQ(rehab.txtPT[2]->toPlainText(), "Home exercises");

    auto &nuclear = resultPage<results::NuclearResultsPage>(chart, 6);
    nuclear.grid()->setRow(1);
    nuclear.mshflexNuclear_Click();
    EXPECT_EQ(nuclear.lblNuclearInfo[8]->text(), "TAN, RICARDO LIM");
    EXPECT_EQ(nuclear.txtNucInterp->toPlainText(), "Normal uptake.");
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(ResultTabsTest, TheInquiryListsThePatientsExaminationsOfItsDepartment)
{
    addRadiologyResult("RADIOLOGY..tbUlResult", "US0", Requested, QVariant(), "An earlier stay's reading.");
    // Only the stay number changes, so the record still belongs to the same patient and the
    // inquiry must list it. The three rows expected below are the headings, US0 and US1.
    exec("UPDATE RADIOLOGY..tbUlResult SET IDNum = '559999' WHERE RequestNum = 'US0'");
    patient().HospNum = HospNum;
    struct Case {
        void (*open)();
        const char *caption;
        int rows;
    };
    const Case cases[] = {
        {results::ShowXrayInquiry, "Xray Examination Inquiry", 3},
        {results::ShowUltrasoundInquiry, "Ultrasound Examination Inquiry", 3},   // both stays
        {results::ShowCtInquiry, "Ct-Scan Examination Inquiry", 2},
    };
    for (const Case &c : cases) {
        QString caption;
        int rows = 0;
        QString reading;
        // Both start opposite to what is expected, so a handler that never ran fails the checks.
        bool printBefore = true, printAfter = false;
        testsupport::onNextModal([&](QWidget *w) {
            auto *inquiry = qobject_cast<results::frmXray *>(w);
            ASSERT_NE(inquiry, nullptr);
            caption = inquiry->windowTitle();
            rows = inquiry->mshflexXray->Rows();
            printBefore = inquiry->cmdOption[0]->isEnabled();
            inquiry->mshflexXray->setRow(1);
            inquiry->mshflexXray_Click();
            reading = inquiry->txtXrayInterp->toPlainText();
            printAfter = inquiry->cmdOption[0]->isEnabled();
            inquiry->cmdOption[0]->click();   // nothing to print
            inquiry->cmdOption[1]->click();
        });
        c.open();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(rows, c.rows) << c.caption;
        EXPECT_FALSE(printBefore);
        EXPECT_TRUE(printAfter);
        EXPECT_FALSE(reading.isEmpty()) << c.caption;
    }

    // The department is set by hand and the form loaded without being shown. The two rows are the
    // headings and one blank row, so an inquiry without records still has a row.
    results::InquiryDepartment() = "MR";
    auto &inquiry = ui::window<results::frmXray>();
    inquiry.Form_Load();
    EXPECT_EQ(inquiry.mshflexXray->Rows(), 2);
    EXPECT_EQ(inquiry.mshflexXray->TextMatrix(1, 1), "");
    ui::unload<results::frmXray>();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(ResultTabsTest, TheLaboratoryViewerShowsARequestOrAChargeSlip)
{
    Labresultviewer viewer;
    viewer.sqlconnection = &conn();
    viewer.IDNumber = Admission;
    struct Case {
        const char *request;
        const char *slip;
        int rows;
    };
    // One of the lines stored with milliseconds, as the server's clock writes them.
    exec("UPDATE LABORATORY..tbLabResult SET ResultDate = '2026-12-13 19:50:59.124' WHERE RequestNum = 'L1' AND Parameter = 'Hemoglobin'");
    // The number with blanks around it finds L1, and C100 is the charge slip of the same request,
    // so both give the headings and two results. C999 matches nothing and leaves one blank row.
    for (const Case &c : {Case{" L1 ", "", 3}, Case{"", "C100", 3}, Case{"", "C999", 2}}) {
        viewer.RequestNum = QString::fromLatin1(c.request);
        viewer.CSNumber = QString::fromLatin1(c.slip);
        int shown = 0;
        QStringList times;
        testsupport::onNextModal([&](QWidget *w) {
            const ui::FlexGrid &grid = *w->findChild<ui::FlexGrid *>();
            shown = grid.Rows();
            for (int r = 1; r < grid.Rows(); ++r)
                times << grid.TextMatrix(r, grid.Cols() - 1);
            w->close();
        });
        viewer.Show_Results();
        EXPECT_EQ(shown, c.rows) << c.request << c.slip;
        // Every result time in the one format of the lists, without milliseconds.
        const QRegularExpression dateTime(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [AP]M)?$"));
        // The pattern's group is optional because the blank row has an empty time.
        for (const QString &time : times)
            EXPECT_TRUE(dateTime.match(time).hasMatch()) << time.toStdString();
        // The line stored at 19:50:59.124 has to come out as 07:50:59 PM.
        if (c.rows == 3) {
            EXPECT_TRUE(times.contains(QStringLiteral("12/13/2026 07:50:59 PM"))) << times.join(" / ").toStdString();
        }
    }
}
