// The heart-station "View" (its forms by letter, packages) and the report
// rows a double-click writes.
#include "../ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "results/HeartResultsPage.h"
#include "results/print/HeartStationPrint.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/Reports.h"

#include <QLabel>
#include <QPushButton>

using testsupport::ResultTabsTest;

namespace {

// The same index chooses the tab and finds its page through resultSlot, so both uses have to
// agree.
constexpr int heartTab = 4;

// Base for the heart-station tests: it prepares HS1, selects it as a user would and reads back the
// previews recorded in reports->calls.
class HeartStation : public ResultTabsTest {
protected:
    void SetUp() override
    {
        ResultTabsTest::SetUp();
        reports->toEngine = false;
    }
    // The heart list with HS1 (of form `form`, read by `reader`) clicked.
    results::HeartResultsPage &clickResult(const QVariant &form, const QVariant &reader = QStringLiteral("D1"))
    {
        // The row is changed before the chart opens so that the list loads the new form and
        // reader. HS1 is the only heart-station result of the fixture, which is why row 1 is the
        // right one. A Null form makes it a package.
        exec("UPDATE STATION..tbDepartmentResult SET FormType = ?, ReaderID = ? WHERE RequestNum = 'HS1'", {form, reader});
        frmFinal &chart = openResults();
        chooseResultTab(chart, heartTab);
        auto &page = resultPage<results::HeartResultsPage>(chart, heartTab);
        page.grid()->setRow(1);
        page.mshflexHeart_Click();
        return page;
    }
    // Compares values as text, so a Null and an empty string both count as "".
    static QStringList texts(const QVariantList &values)
    {
        QStringList list;
        for (const QVariant &value : values)
            list << value.toString();
        return list;
    }
    QStringList shownReports() const
    {
        // Keeps the order of the calls, since a form with two layouts must preview them in a fixed
        // order. An entry reads like "Carotid.rpt / Carotid Examination".
        QStringList shown;
        for (const auto &call : reports->calls)
            shown << call.fileName() + " / " + call.title;
        return shown;
    }
};

// An empty `reports` list means that the letter previews nothing.
struct FormCase {
    const char *form;
    QStringList reports;
};

// GoogleTest finds this function through the namespace of FormCase and names the case by its
// letter in messages, instead of dumping the bytes of the struct.
void PrintTo(const FormCase &c, std::ostream *os) { *os << '"' << c.form << '"'; }

class HeartForms : public HeartStation, public ::testing::WithParamInterface<FormCase> {};

} // namespace

TEST_P(HeartForms, EachFormLetterPreviewsItsLayouts)
{
    const FormCase &c = GetParam();
    auto &page = clickResult(QString::fromLatin1(c.form));
    // The button is enabled by the click on the row, even for a letter that has no layout. click()
    // does nothing on a disabled button, so the checks below would mean little without this.
    ASSERT_TRUE(page.cmdExitResultE[2]->isEnabled());
    page.cmdExitResultE[2]->click();
    EXPECT_EQ(shownReports(), c.reports);
    // The echo form has the hospital address as its first value and the request number as its
    // second; the other forms begin with the request number. For N and "a" there are no calls and
    // the loop does not run.
    for (const auto &call : reports->calls)
        EXPECT_EQ(call.values.value(call.fileName().startsWith("Exam_2DEcho") ? 1 : 0).toString(), "HS1");
    // Viewing disables the button again, also when nothing was previewed, and no prompt appears in
    // either case.
    EXPECT_FALSE(page.cmdExitResultE[2]->isEnabled());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// " C " shows that blanks around the letter are ignored, and "a" that its case matters. C and F
// share their layouts, as do H and M.
INSTANTIATE_TEST_SUITE_P(
    Letters, HeartForms,
    ::testing::Values(
        FormCase{"A", {"Exam_2DEcho_Adult.rpt / Echocardiographic Report"}},
        FormCase{" C ", {"Carotid.rpt / Carotid Examination", "Carotid2.rpt / Carotid Examination"}},
        FormCase{"D", {"ArterialLower.rpt / Arterial Lower Evaluation", "ArterialLower2.rpt / Arterial Duplex Scan"}},
        FormCase{"E", {"ArterialUpper.rpt / Arterial Evaluation", "ArterialUpper2.rpt / Arterial Duplex Scan"}},
        FormCase{"F", {"Carotid.rpt / Carotid Examination", "Carotid2.rpt / Carotid Examination"}},
        FormCase{"G", {"RenalArtery.rpt / Renal Artery Duplex Scan"}},
        FormCase{"H", {"Transcranial.rpt / Transcranial Ultrasonography"}},
        FormCase{"I", {"ResultECG.rpt / ECG Examination"}},
        FormCase{"J", {"Exam_Hemodynamic.rpt / Hemodynamic Cardiovascular Laboratory"}},
        FormCase{"K", {"VenousUpper.rpt / Venous Upper Examination"}},
        FormCase{"L", {"VenousLower.rpt / VenousLower"}},
        FormCase{"M", {"Transcranial.rpt / Transcranial Ultrasonography"}},
        FormCase{"N", {}},
        FormCase{"a", {}}));

// The echo form of a chosen result gets 15 values, the hemodynamic form 4.
TEST_F(HeartStation, TheEchoAndHemodynamicFormsGetThePatientsValues)
{
    // The settings and the list's patient are changed only after the result is selected, so the
    // address expected below shows that the hospital's is read when the button is pressed.
    auto &page = clickResult("A");
    settings().HospitalAddress = "1 Rizal St.";
    patient().PatientAddress = "12 Mabini St.";   // the list's patient: not the chart's
    page.cmdExitResultE[2]->click();
    ASSERT_EQ(reports->calls.size(), 1u);
    const QString patientName = page.chart().header().txtPatient;
    const QString attending = page.lblHEart[10]->text();
    EXPECT_FALSE(attending.isEmpty());
    // The request number stands at index 1 and again at index 14, and the room at index 11. The
    // address is the one of the chart, not the "12 Mabini St." set above.
    EXPECT_EQ(texts(reports->calls[0].values),
              (QStringList{"1 Rizal St.", "HS1", patientName, "12 Gorordo Avenue, Cebu City", page.chart().header().txtAge,
                            page.chart().header().txtSex, attending, "", "", "", "", page.chart().header().txtRoom, "",
                            "", "HS1"}));

    // The first view has disabled the button, so the row must be selected again before click() has
    // an effect. Calling button 1's handler first lets the page pick up the changed form.
    exec("UPDATE STATION..tbDepartmentResult SET FormType = 'J' WHERE RequestNum = 'HS1'");
    page.cmdExitResultE_Click(1);
    page.grid()->setRow(1);
    page.mshflexHeart_Click();
    page.cmdExitResultE[2]->click();
    ASSERT_EQ(reports->calls.size(), 2u);
    EXPECT_EQ(texts(reports->calls[1].values), (QStringList{"HS1", patientName, attending, page.lblHEart[11]->text()}));
}

// A result without a form is a package: each examination prints its own
// form with its own request number (the echo form with its 11 values).
TEST_F(HeartStation, APackagePrintsEachExaminationsForm)
{
    // Four examinations give three reports: HS1-3 has no form and is passed over, and ' K ' counts
    // as K.
    exec("INSERT INTO STATION..tbHSPackageExam (IDNum, PackageRequest, LineNum, RequestNum, FormType) VALUES "
         "(?, 'HS1', 1, 'HS1-1', 'I'), (?, 'HS1', 2, 'HS1-2', ' K '), (?, 'HS1', 3, 'HS1-3', NULL), (?, 'HS1', 4, 'HS1-4', 'A')",
         {Admission, Admission, Admission, Admission});
    auto &page = clickResult(QVariant());
    page.cmdExitResultE[2]->click();
    EXPECT_EQ(shownReports(), (QStringList{"ResultECG.rpt / ECG Examination", "VenousUpper.rpt / Venous Upper Examination",
                                           "Exam_2DEcho_Adult.rpt / Echocardiographic Report"}));
    ASSERT_EQ(reports->calls.size(), 3u);
    EXPECT_EQ(reports->calls[0].values, QVariantList{"HS1-1"});
    EXPECT_EQ(reports->calls[1].values, QVariantList{"HS1-2"});
    // In the package the echo form has the request number first and last, at indexes 0 and 10,
    // unlike the 15 values for a single result.
    EXPECT_EQ(reports->calls[2].values.size(), 11);
    EXPECT_EQ(reports->calls[2].values.value(0).toString(), "HS1-4");
    EXPECT_EQ(reports->calls[2].values.value(10).toString(), "HS1-4");
    EXPECT_FALSE(page.cmdExitResultE[2]->isEnabled());

    // A missing layout stops the package at that examination, reported once.
    reports->calls.clear();
    reports->failWith = "Report layout not found";
    // The handler is called directly because the button is disabled by now and click() would do
    // nothing. Three examinations could each fail here, so a single prompt shows that the package
    // stopped at the first.
    page.cmdExitResultE_Click(2);
    EXPECT_EQ(prompts->shown.size(), 1);
}

// At site BLYD a renal study read by anyone but D11 prints the other layout.
TEST_F(HeartStation, TheRenalArteryFormFollowsTheSiteAndReader)
{
    // The reader matters only together with the site: in the HeartForms case for G, reader D1 gets
    // RenalArtery.rpt, while here the same reader gets RenalArtery1.rpt.
    settings().SiteCode = "BLYD";
    auto &page = clickResult("G", "D11");
    page.cmdExitResultE[2]->click();
    // Only the reader changes between the two views. Button 1's handler and a new click on the row
    // follow, as the view needs a selected result with the current reader.
    exec("UPDATE STATION..tbDepartmentResult SET ReaderID = 'D1' WHERE RequestNum = 'HS1'");
    page.cmdExitResultE_Click(1);
    page.grid()->setRow(1);
    page.mshflexHeart_Click();
    page.cmdExitResultE[2]->click();
    EXPECT_EQ(shownReports(), (QStringList{"RenalArtery.rpt / Renal Artery Duplex Scan", "RenalArtery1.rpt / Renal Artery Duplex Scan"}));
}

// The forms print the result's own rows: the ECG's measurements, a
// study's findings and reading.
TEST_F(HeartStation, TheFormsPrintTheResultsRows)
{
    // All the rows are written before the first ReportText call, and the tests below look only for
    // parts of the text, so other changes to a layout do not break them.
    exec("UPDATE STATION..tbDepartmentResult SET Interpretation = 'Normal sinus rhythm.' WHERE RequestNum = 'HS1'");
    exec("INSERT INTO STATION..tbHSResultECG (RequestNum, rhythm, atrial, ventric, qrs) VALUES ('HS1', 'SINUS', '82', '82', NULL)");
    exec("INSERT INTO STATION..tbHSResultFinding (RequestNum, LineNum, Finding, Value, NormalValue) VALUES "
         "('HS1', 1, 'Peak systolic velocity', '92 cm/s', '< 125 cm/s')");
    const QString ecg = ReportText("Reports/ResultECG.rpt", {"HS1"});
    EXPECT_TRUE(ecg.contains("Rhythm: SINUS")) << ecg.toStdString();
    EXPECT_TRUE(ecg.contains("Normal sinus rhythm.")) << ecg.toStdString();
    EXPECT_TRUE(ecg.contains("QUIJANO, ROSARIO LEGASPI")) << ecg.toStdString();
    const QString carotid = ReportText("Reports/Carotid.rpt", {"HS1"});
    // The finding, its value and the normal value must come out on one line in this order.
    EXPECT_TRUE(carotid.contains("Peak systolic velocity | 92 cm/s | < 125 cm/s")) << carotid.toStdString();
    // The echo form finds its request in either order of values.
    EXPECT_TRUE(ReportText("Reports/Exam_2DEcho_Adult.rpt", {"", "HS1"}).contains("12-LEAD ECG"));
    // Both orders occur: the view of a single result puts the hospital address before the request
    // number, while a package starts with the request number.
    EXPECT_TRUE(ReportText("Reports/Exam_2DEcho_Adult.rpt", {"HS1", "QUIJANO"}).contains("12-LEAD ECG"));
}

// `table` is "ecg" or "pulmo", a short name for the report table that should get the row.
struct RowCase {
    const char *reader;
    const char *table;   // where a row is written, or nullptr
};

// Names the case by its reader code in GoogleTest's messages.
void PrintTo(const RowCase &c, std::ostream *os) { *os << '"' << c.reader << '"'; }

class HeartReportRows : public HeartStation, public ::testing::WithParamInterface<RowCase> {};

// The form is E in every case, so the reader code alone decides which table gets a row. A
// double-click writes data and previews nothing.
TEST_P(HeartReportRows, ADoubleClickWritesTheResultsReportRow)
{
    const RowCase &c = GetParam();
    // Details are stored for both kinds of report, so the choice of table cannot come from which
    // details exist. The Null in `atrial` is there for the blank checked below.
    exec("INSERT INTO STATION..tbHSResultECG (RequestNum, rhythm, atrial, interpret, bp) VALUES ('HS1', 'SINUS', NULL, 'Normal', '110/70')");
    exec("INSERT INTO STATION..tbPFResultDetail (RequestNum, Transtime, Height, Result) VALUES ('HS1', '08:30', '155', 'Normal spirometry')");
    auto &page = clickResult("E", QString::fromLatin1(c.reader));
    // Emits the grid's signal rather than calling a handler, so the connection to the page is
    // tested as well.
    emit page.grid()->DblClick();
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_TRUE(reports->calls.empty());
    const int ecgRows = count("STATION..tbNurseECGReport");
    const int pulmoRows = count("STATION..tbNursePulmoReport");
    // Both tables are counted in each case, which also catches a row written to the wrong one. The
    // test of `table` for null comes first, so the names are compared only when one is given.
    EXPECT_EQ(ecgRows, c.table && QLatin1String(c.table) == "ecg" ? 1 : 0);
    EXPECT_EQ(pulmoRows, c.table && QLatin1String(c.table) == "pulmo" ? 1 : 0);
    // The stored date is compared with the text in the list's column 4, so the report row has to
    // carry the date as the nurse sees it.
    const QString resultDate = page.grid()->TextMatrix(1, 4);
    if (ecgRows) {
        // A detail is stored with one blank after it: "SINUS" becomes "SINUS ", and a Null becomes
        // a single blank.
        EXPECT_EQ(scalar("SELECT rhythm FROM STATION..tbNurseECGReport").toString(), "SINUS ");
        EXPECT_EQ(scalar("SELECT atrial FROM STATION..tbNurseECGReport").toString(), " ") << "a Null detail is one blank";
        EXPECT_EQ(scalar("SELECT IDNum FROM STATION..tbNurseECGReport").toString(), Admission);
        EXPECT_EQ(scalar("SELECT ResultDate FROM STATION..tbNurseECGReport").toString(), resultDate);
        EXPECT_EQ(scalar("SELECT AttendingDoctor FROM STATION..tbNurseECGReport").toString(), page.lblHEart[10]->text());
    }
    if (pulmoRows) {
        EXPECT_EQ(scalar("SELECT Result FROM STATION..tbNursePulmoReport").toString(), "Normal spirometry ");
        // In the pulmonary row `Extra` carries the hospital number.
        EXPECT_EQ(scalar("SELECT Extra FROM STATION..tbNursePulmoReport").toString(), HospNum);
        EXPECT_EQ(scalar("SELECT Cardiologist FROM STATION..tbNursePulmoReport").toString(), page.lblHEart[11]->text());
    }
}

// " E " shows that blanks around the code are ignored, while "e" shows that case counts. An
// ordinary doctor's code such as D11 writes no row at all.
INSTANTIATE_TEST_SUITE_P(Readers, HeartReportRows,
                         ::testing::Values(RowCase{"E", "ecg"}, RowCase{" E ", "ecg"}, RowCase{"R", "pulmo"},
                                           RowCase{"e", nullptr}, RowCase{"D11", nullptr}));

// The demo hospital's 12-lead ECG is read on the ECG form: it prints as an
// ECG examination, with the tracing's intervals and no vascular findings.
class DemoHeartStation : public testsupport::DemoStationTest {};

TEST_F(DemoHeartStation, TheTwelveLeadEcgPrintsOnTheEcgForm)
{
    const db::Recordset ecg = conn().query(
        QStringLiteral("SELECT RequestNum, FormType FROM STATION..tbDepartmentResult WHERE ExamID = 'ECG12'"));
    // Stops the test here if the demo data has no such examination, because the lines below read
    // fields of the current row.
    ASSERT_FALSE(ecg.eof());
    // Asks for the layouts by form letter directly, without opening a chart. The stored letter has
    // to lead to exactly one layout, the ECG form.
    const QList<results::print::HeartReport> forms = results::print::heartStationReports(ecg.text(QStringLiteral("FormType")));
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].path, QStringLiteral("\\Reports\\ResultECG.rpt"));
    EXPECT_EQ(forms[0].caption, QStringLiteral("ECG Examination"));
    const QString text = ReportText(QStringLiteral("Reports/ResultECG.rpt"), {ecg.text(QStringLiteral("RequestNum"))});
    EXPECT_TRUE(text.contains(QStringLiteral("SINUS TACHYCARDIA"))) << text.toStdString();
    // Either word would mean that findings of a vascular study had reached the ECG report.
    EXPECT_FALSE(text.contains(QStringLiteral("ARTERIAL")) || text.contains(QStringLiteral("brachial"))) << text.toStdString();
}
