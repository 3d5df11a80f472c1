// The clinical summary: column alignment and centring, the confinement list
// with its Print switch, and the fixed layout of the summary document for an
// admission, an out-patient visit and a confinement that is not found.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/summary/ClinicalSummaryPage.h"
#include "chart/pages/summary/ClinicalText.h"
#include "platform/ui/FlexGrid.h"
#include "services/HospitalSettings.h"
#include "services/Reports.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace {

// The cases fix the order of work: the text is trimmed first, and the trimmed length is compared
// with the width. " ABCD " is six characters long but four once trimmed, so it is padded to five;
// " ABCDEF " still has six after trimming and comes back with its blanks.
TEST(ClinicalText, PadRightAlignsTrimmedTextOrLeavesLongTextWhole)
{
    struct Case {
        QString text;
        int width;
        // Alignment 1 sets the text left and fills up on the right. With 0 or 2 the result is an
        // empty string, not the unpadded text.
        int alignment;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("  SOFT "), 8, 1, QStringLiteral("SOFT    ")},
        {QString(), 3, 1, QStringLiteral("   ")},
        {QStringLiteral("ABCDE"), 5, 1, QStringLiteral("ABCDE")},            // reaches the width: as given
        {QStringLiteral(" ABCDEF "), 5, 1, QStringLiteral(" ABCDEF ")},      // longer: neither trimmed nor cut
        {QStringLiteral(" ABCD "), 5, 1, QStringLiteral("ABCD ")},
        {QStringLiteral("ABC"), 10, 0, QString()},                          // any other alignment
        {QStringLiteral("ABC"), 10, 2, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PadRight(c.text, c.width, c.alignment), c.expected) << c.text.toStdString() << " / " << c.width;
}

// The line is 80 characters wide, and half of what the text leaves free goes in front. For 25
// characters that is 55 / 2 = 27.5, taken to 28; for 27 it is 26.5, taken to 26. Rounding every
// half up would give 27 for the second.
TEST(ClinicalText, CentringHalvesGoToTheEvenNumber)
{
    EXPECT_EQ(CentringBlanks(QString(25, QLatin1Char('H'))), 28);   // 27.5
    EXPECT_EQ(CentringBlanks(QString(27, QLatin1Char('H'))), 26);   // 26.5
    EXPECT_EQ(CentringBlanks(QString(26, QLatin1Char('H'))), 27);
    // Outer blanks do not count: the 27 characters as given would yield 26, the 24 left after
    // trimming yield 28.
    EXPECT_EQ(CentringBlanks(QStringLiteral("  ") + QString(24, QLatin1Char('H')) + QStringLiteral(" ")), 28);
    // 80 less 100 is negative, so the result is held at zero.
    EXPECT_EQ(CentringBlanks(QString(100, QLatin1Char('H'))), 0);   // longer than the line
}

// Gives the inherited mother the data a summary prints and sets a page over a fake chart. The
// confinements 550001 and 550002B must already come from the base fixture, since an UPDATE that
// meets no row changes nothing and raises no error.
class ClinicalSummaryTest : public testsupport::MotherWithHistoryTest {
protected:
    // The mother's age by the station's rule: the server's year less her year of birth.
    QString ageOfMother() { return QString::number(conn().serverDate().date().year() - 1997); }

    void SetUp() override
    {
        MotherWithHistoryTest::SetUp();
        confinement = std::make_unique<clsConfinement>();
        results = std::make_unique<clsConfinementResults>();
        // The session gets plain pointers while the fixture keeps ownership, so TearDown has to
        // clear them before the objects are destroyed.
        session().NurseConfinement = confinement.get();
        session().NurseConfinementResults = results.get();
        // 25 and 27 characters are the two half cases of CentringBlanks; the layout test expects
        // 28 and 26 blanks in front of them.
        settings().HospitalName = QStringLiteral("ST. BRIGID GENERAL HOSPIT");    // 25 characters
        settings().HospitalAddress = QStringLiteral("1200 Magsaysay Avenue, Cebu");   // 27 characters

        // Sex is NULL, which the summary prints as Female. The birth year is the one ageOfMother()
        // subtracts, so the two must change together.
        run(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Sex = NULL, CivilStatus = 'MARRIED', BirthDate = '1997-06-14', "
                           "Address = '12 Mabini St.', BirthPlace = 'CEBU CITY', Nationality = 'FILIPINO', "
                           "Religion = 'CATHOLIC', Spouse = 'RAMON DELA PAZ', Father = 'PEDRO MORALES', "
                           "Mother = 'ROSA MORALES' WHERE HospNum = '5500001'"));
        run(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES "
                           "('D01', 'SANTIAGO', 'ELENA', 'REYES'), ('D02', 'LIM', 'CARLO', 'TAN')"));
        // The stored age, 27 here and 26 on the visit, is not what gets printed: both summaries
        // are expected to show ageOfMother().
        run(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET Age = '27', AttendingDr1 = 'D01', AdmittingDr = 'D02', "
                           "DcrDate = '2024-03-03 11:00:00' WHERE IDNum = '550001'"));
        run(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ChiefComplaint = 'LABOR PAINS', "
                           "FinalDiagnosis = 'NSD, LIVE BABY GIRL' WHERE IDNum = '550001'"));
        // The visit gets a doctor but no admitting doctor, and its discharge date stays empty in
        // the list and in the summary.
        run(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET Age = '26', Doctor1 = 'D01' WHERE IDNum = '550002B'"));
        run(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET ChiefComplaint = 'SPOTTING', "
                           "Diagnosis = 'THREATENED ABORTION' WHERE IDNum = '550002B'"));
        // The oldest of the three confinements, so it must come last in the list.
        run(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                           "VALUES ('550003', '5500001', '2022-11-20 22:15:00', '2022-11-22 09:00:00', 'DR-02')"));

        // Medicines issued to the admission, with their dosage, on the stock
        // card (a medicine is never a bill line): the mefenamic acid partly
        // returned on a credit memo (the return window writes it positive),
        // the tramadol revoked by its reversing line; a supply and an
        // examination are no medicines.
        run(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LGRP) "
                           "SELECT 'PH', 'PHARMACY', 'P' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PH')"));
        // Inserted only when the code is missing, so the setup works whether or not the base
        // fixture already brought it.
        run(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, LGRP) "
                           "SELECT 'CS', 'CENTRAL SUPPLY', 'S' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'CS')"));
        run(QStringLiteral("INSERT INTO INVENTORY..tbInvMaster (ItemID, Description) VALUES ('PH0001', 'OXYTOCIN 10 IU/ML AMPULE'), "
                           "('PH0002', 'MEFENAMIC ACID 500 MG CAPSULE'), ('PH0003', 'TRAMADOL 50 MG CAPSULE'), ('CS0001', 'SURGICAL GAUZE 4X4')"));
        // The quantities net to what the summary must show. PH0002: 8 issued less the 2 on memo
        // CM1 gives 6, although the 2 is stored positive and its row carries PC instead of PH.
        // PH0003: 3 and -3 give 0, so it gets no line. PH0001 stays at 2, and the gauze is left
        // out.
        run(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, TransDate, RefNum, Quantity, Amount, DosageID, "
                           "RevenueID, CreditMemoNum, Status, StationID) VALUES "
                           "('5500001', '550001', 'PH0001', '2024-03-01 09:00:00', 'C1', 2, 180, '10 IU IM STAT', 'PH', NULL, NULL, 'DR'), "
                           "('5500001', '550001', 'PH0003', '2024-03-01 10:00:00', 'C3', 3, 90, NULL, 'PH', NULL, NULL, 'DR'), "
                           "('5500001', '550001', 'PH0003', '2024-03-01 11:00:00', 'C3', -3, -90, NULL, 'PH', NULL, 'D', 'DR'), "
                           "('5500001', '550001', 'CS0001', '2024-03-01 09:05:00', 'C1', 4, 40, NULL, 'CS', NULL, NULL, 'DR'), "
                           "('5500001', '550001', 'PH0002', '2024-03-02 08:00:00', 'C2', 8, 80, NULL, 'PH', NULL, NULL, NULL), "
                           "('5500001', '550001', 'PH0002', '2024-03-02 18:00:00', 'C2', 2, 20, NULL, 'PC', 'CM1', NULL, NULL)"));
        run(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, RefNum, TransDate, Quantity) VALUES "
                           "('550001', '5500001', 'LB', 'LB0001', 'CBC', 'L1', '2024-03-01 09:30:00', 1)"));
        // The X-ray belongs to the admission and the ultrasound below to the visit, so each of
        // these two summaries also shows how a section without rows is left out.
        run(QStringLiteral("INSERT INTO RADIOLOGY..tbXRResult (RequestNum, IDNum, HospNum, Description, ExamDate, Interpretation) VALUES "
                           "('XR1', '550001', '5500001', 'CHEST PA', '2024-03-01 10:00:00', 'Normal chest findings.')"));
        run(QStringLiteral("INSERT INTO RADIOLOGY..tbUlResult (RequestNum, IDNum, HospNum, Description, ExamDate, Interpretation) VALUES "
                           "('US1', '550002B', '5500001', 'PELVIC ULTRASOUND', '2024-02-10 11:00:00', 'Single live intrauterine pregnancy.')"));

        // The page goes on reading this chart object after construction: a test that changes
        // txtPno gets the other patient's list at the next load.
        chart.shown.txtId = Admission;
        chart.shown.txtPno = HospNum;
        chart.meter = &progress;
        page = std::make_unique<ClinicalSummaryPage>(chart);
    }
    void TearDown() override
    {
        // The page goes first, while the chart, the session's objects and the database still
        // exist. The session pointers are cleared before the members they point to are destroyed,
        // and the base is torn down last.
        page.reset();
        session().NurseConfinement = nullptr;
        session().NurseConfinementResults = nullptr;
        MotherWithHistoryTest::TearDown();
    }

    void run(const QString &sql) { conn().execute(sql); }

    // Loads the list and builds the summary of the row holding `idNum`.
    QStringList build(const QString &idNum)
    {
        page->Get_ClinicalSummary();
        // Column 1 holds the admission number. Row 0 is the header, so a hit must be above zero;
        // the check records a failure but does not stop the test.
        const int row = page->mshflexClin->findRow(1, idNum);
        EXPECT_GT(row, 0) << idNum.toStdString();
        page->mshflexClin->setRow(row);
        page->cmdClinical_Click(0);
        // Splitting gives one element more than there are line ends, so a text that closes with a
        // line end has an empty last element. The line totals in the tests include it.
        return page->rtbClinical->toPlainText().split(QLatin1Char('\n'));
    }
    // The character format at the start of the line that begins with `text`.
    QTextCharFormat formatOf(const QString &text)
    {
        QTextDocument *doc = page->rtbClinical->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // The text may stand anywhere in the line, and the first line containing it is taken.
            // LABOR PAINS, for instance, follows its label, and the format returned is then that
            // of the value.
            const int at = b.text().indexOf(text);
            if (at >= 0) {
                QTextCursor c(b);
                // charFormat() describes the character before the cursor, so the cursor is set one
                // past the first matched character. Without the + 1 the answer would be the format
                // of whatever stands in front of the match.
                c.setPosition(b.position() + at + 1);
                return c.charFormat();
            }
        }
        ADD_FAILURE() << "no line with " << text.toStdString();
        return {};
    }

    // Members are destroyed in reverse order, so the page, declared last, goes before the chart
    // and the progress bar it works with.
    std::unique_ptr<clsConfinement> confinement;
    std::unique_ptr<clsConfinementResults> results;
    QProgressBar progress;
    testsupport::FakeChart chart;
    std::unique_ptr<ClinicalSummaryPage> page;
};

TEST_F(ClinicalSummaryTest, ListsConfinementsAndPersonalInformation)
{
    page->Get_ClinicalSummary();
    page->Get_ClinicalSummary();   // Refresh: the same rows, not twice as many
    ui::FlexGrid *grid = page->mshflexClin;
    EXPECT_EQ(grid->headers(), (QStringList{QString(), QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                                            QStringLiteral("Discharged Date/Time"), QStringLiteral("Room No.")}));
    // The header and three confinements, newest admission first: March 2024, February 2024,
    // November 2022. The check is fatal because the lines below read these rows.
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->rowData(1), (QStringList{QString(), QStringLiteral("550001"), QStringLiteral("03/01/2024 08:30:00 AM"),
                                             QStringLiteral("03/03/2024 11:00:00 AM"), QStringLiteral("DR-01")}));
    EXPECT_EQ(grid->rowData(2), (QStringList{QString(), QStringLiteral("550002B"), QStringLiteral("02/10/2024 10:00:00 AM"),
                                             QString(), QStringLiteral("ER/OPD")}));
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("550003"));
    // Widths are given in twips but kept in pixels; at 96 dpi one pixel is 1440 / 96 = 15 twips,
    // hence the tolerance.
    EXPECT_NEAR(grid->ColWidthTwips(2), 4000, 15);   // whole pixels
    EXPECT_EQ(progress.value(), 100);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(page->cmdClinical[0]->isEnabled());

    // The same load that fills the grid fills these labels, with the values SetUp wrote to
    // tbMaster.
    EXPECT_EQ(page->lblClinHEad[9]->text(), QStringLiteral("12 Mabini St."));
    EXPECT_EQ(page->lblClinHEad[12]->text(), QStringLiteral("CEBU CITY"));
    EXPECT_EQ(page->lblClinHEad[13]->text(), QStringLiteral("FILIPINO"));
    EXPECT_EQ(page->lblClinHEad[14]->text(), QStringLiteral("CATHOLIC"));
    EXPECT_EQ(page->lblClinHEad[15]->text(), QStringLiteral("MARRIED"));
    EXPECT_EQ(page->lblClinHEad[16]->text(), QStringLiteral("RAMON DELA PAZ"));
    EXPECT_EQ(page->lblClinHEad[17]->text(), QStringLiteral("PEDRO MORALES"));
    EXPECT_EQ(page->lblClinHEad[18]->text(), QStringLiteral("ROSA MORALES"));

    // A click enables Print with that row's number; Refresh disables it again.
    EXPECT_FALSE(page->cmdClinicalOption[1]->isEnabled());
    grid->setRow(2);
    page->mshflexClin_Click();
    EXPECT_EQ(page->SelectedAdmissionNum, QStringLiteral("550002B"));
    EXPECT_TRUE(page->cmdClinicalOption[1]->isEnabled());
    // Index 0 is Refresh and index 1 is Print. A refresh drops the earlier choice of row, so
    // printing needs a new click.
    page->cmdClinicalOption_Click(0);
    EXPECT_FALSE(page->cmdClinicalOption[1]->isEnabled());

    // A patient without confinements: header and one empty row, disabled.
    run(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('5500009', 'NOSTAY')"));
    chart.shown.txtPno = QStringLiteral("5500009");
    page->Get_ClinicalSummary();
    // One blank row stays under the header, so an empty list has two rows, not one, and is told by
    // its empty number cell and the disabled controls.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), QString());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(page->cmdClinical[0]->isEnabled());
}

// Compares line by line with zero-based indexes, so one line end too many or too few shifts the
// checks after it. The row numbers in the comments are not these indexes: row 31's line end is
// lines[29].
TEST_F(ClinicalSummaryTest, AdmissionSummaryHasTheFixedLayout)
{
    const QStringList lines = build(Admission);
    const QString blank;
    ASSERT_GE(lines.size(), 30);
    EXPECT_EQ(lines[0], blank);
    EXPECT_EQ(lines[1], QString(28, QLatin1Char(' ')) + QStringLiteral("ST. BRIGID GENERAL HOSPIT"));
    EXPECT_EQ(lines[2], QString(26, QLatin1Char(' ')) + QStringLiteral("1200 Magsaysay Avenue, Cebu"));
    // The 62 blanks are a fixed indent, not a centred one: centring these 16 characters would give
    // (80 - 16) / 2 = 32.
    EXPECT_EQ(lines[3], QString(62, QLatin1Char(' ')) + QStringLiteral("Clinical Summary"));
    EXPECT_EQ(lines[4], blank);
    // A label of 13 characters, its value padded to 15 and a blank, then a label of 14, its value
    // padded to 10 and a blank. The nine blanks after %1 therefore fit a two-digit age: 2 + 9 =
    // 11.
    EXPECT_EQ(lines[5], QStringLiteral("Lastname   : DELA PAZ        Age         : %1         Admission Number : 550001").arg(ageOfMother()));
    EXPECT_EQ(lines[6], QStringLiteral("Firstname  : LIGAYA          Sex         : Female     Hospital Number  : 5500001"));
    EXPECT_EQ(lines[7], QStringLiteral("Middlename : MORALES         Civil Status: MARRIED    Room/Ward Number : DR-01"));
    EXPECT_EQ(lines[8], QStringLiteral("Birthdate  : 06/14/1997"));
    EXPECT_EQ(lines[9], QString(57, QLatin1Char('_')));
    EXPECT_EQ(lines[10], blank);
    // From here on the label is filled to 21 characters and followed by the colon and five blanks,
    // so the values line up after 27 characters.
    EXPECT_EQ(lines[11], QStringLiteral("Date Admitted        :     03/01/2024"));
    EXPECT_EQ(lines[12], QStringLiteral("Date Discharged      :     03/03/2024"));
    // The doctor's code D01 is turned into last name, comma, first name and middle name through
    // tbCoDoctor.
    EXPECT_EQ(lines[13], QStringLiteral("Attending Physician  :     SANTIAGO, ELENA REYES"));
    EXPECT_EQ(lines[14], QStringLiteral("Admitting Doctor     :     LIM, CARLO TAN"));
    // This diagnosis is not set in SetUp above; it comes with the inherited admission.
    EXPECT_EQ(lines[15], QStringLiteral("Admitting Diagnosis  :     G1P0 PU 39 WKS"));
    EXPECT_EQ(lines[16], QStringLiteral("Chief Complaints     :     LABOR PAINS"));
    EXPECT_EQ(lines[17], QStringLiteral("Final Diagnosis      :     NSD, LIVE BABY GIRL"));
    EXPECT_EQ(lines[18], blank);
    EXPECT_EQ(lines[19], QStringLiteral("Medications :"));
    // The column header has no line end of its own: row 22's ends it.
    EXPECT_EQ(lines[20], QString(7, u' ') + QStringLiteral("Rx Date").leftJustified(14) + QString(3, u' ')
                             + QStringLiteral("Brand Name").leftJustified(45) + QString(5, u' ')
                             + QStringLiteral("Dosage").leftJustified(25) + QString(5, u' ') + QStringLiteral("Qty  "));
    // Columns of 14, 45, 25 and 5 characters with gaps of 3, 5 and 5, and two blanks at the end:
    // 104 characters. The header line has seven more blanks in front, which these lines lack.
    auto medicine = [](const char *date, const char *drug, const char *dosage, const char *qty) {
        return QString::fromLatin1(date).leftJustified(14) + QString(3, u' ') + QString::fromLatin1(drug).leftJustified(45)
               + QString(5, u' ') + QString::fromLatin1(dosage).leftJustified(25) + QString(5, u' ')
               + QString::fromLatin1(qty).leftJustified(5) + QString(2, u' ');
    };
    EXPECT_EQ(lines[21], medicine("03/01/2024", "OXYTOCIN 10 IU/ML AMPULE", "10 IU IM STAT", "2"));
    // 8 issued less 2 returned. The empty dosage still takes its 25 blanks, so the quantity keeps
    // its column. The blank line that follows shows that the tramadol, the gauze and the blood
    // count got no line.
    EXPECT_EQ(lines[22], medicine("03/02/2024", "MEFENAMIC ACID 500 MG CAPSULE", "", "6"));
    EXPECT_EQ(lines[23], blank);
    EXPECT_EQ(lines[24], QStringLiteral("Xray Examinations :"));
    // Ten blanks, the description and the examination date; the interpretation follows on a line
    // of its own without indent.
    EXPECT_EQ(lines[25], QStringLiteral("          CHEST PA 03/01/2024"));
    EXPECT_EQ(lines[26], QStringLiteral("Normal chest findings."));
    EXPECT_EQ(lines[27], blank);
    EXPECT_EQ(lines[28], blank);   // row 29
    // No ultrasound and no CT rows: no headings; row 31's line end, then the end.
    EXPECT_EQ(lines[29], blank);
    // 31 elements stand for 30 line ends.
    EXPECT_EQ(lines.size(), 31);
    EXPECT_EQ(lines[30], blank);
    EXPECT_FALSE(page->rtbClinical->toPlainText().contains(QStringLiteral("Ultrasound")));

    // Fonts, colours and emphasis of the pieces.
    const QTextCharFormat name = formatOf(QStringLiteral("ST. BRIGID"));
    // value(0) gives an empty string when no family is set, so a missing font fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(name.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(name.fontPointSize(), 10);
    EXPECT_EQ(name.foreground().color(), QColor(Qt::black));
    const QTextCharFormat label = formatOf(QStringLiteral("Date Admitted"));
    EXPECT_EQ(label.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(label.fontWeight(), QFont::Bold);
    // This value follows a label on the same line, so the bold of the labels must have ended
    // before it begins.
    const QTextCharFormat value = formatOf(QStringLiteral("LABOR PAINS"));
    EXPECT_EQ(value.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(value.fontPointSize(), 8);
    EXPECT_NE(value.fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(QStringLiteral("Medications")).fontWeight(), QFont::Bold);
    EXPECT_EQ(progress.value(), 100);
}

TEST_F(ClinicalSummaryTest, VisitSummaryShowsErOpdAndNoAdmittingData)
{
    const QStringList lines = build(Visit);
    // The age equals the admission's although the visit's own row stores 26.
    EXPECT_EQ(lines[5], QStringLiteral("Lastname   : DELA PAZ        Age         : %1         Admission Number : 550002B").arg(ageOfMother()));
    EXPECT_EQ(lines[7], QStringLiteral("Middlename : MORALES         Civil Status: MARRIED    Room/Ward Number : ER/OPD"));
    EXPECT_EQ(lines[11], QStringLiteral("Date Admitted        :     02/10/2024"));
    // An empty value leaves the label, the colon and the five blanks in place; the trailing blanks
    // are part of the comparison.
    EXPECT_EQ(lines[12], QStringLiteral("Date Discharged      :     "));
    EXPECT_EQ(lines[13], QStringLiteral("Attending Physician  :     SANTIAGO, ELENA REYES"));
    EXPECT_EQ(lines[14], QStringLiteral("Admitting Doctor     :     "));
    EXPECT_EQ(lines[15], QStringLiteral("Admitting Diagnosis  :     "));
    EXPECT_EQ(lines[16], QStringLiteral("Chief Complaints     :     SPOTTING"));
    EXPECT_EQ(lines[17], QStringLiteral("Final Diagnosis      :     THREATENED ABORTION"));
    // No medicines and no X-ray: no headings, no column header; the line
    // ends of rows 19, 22, 24 and 29 stay.
    for (int i = 18; i <= 21; ++i)
        EXPECT_EQ(lines[i], QString()) << i;
    EXPECT_EQ(lines[22], QStringLiteral("Ultrasound Examinations :"));
    EXPECT_EQ(lines[23], QStringLiteral("          PELVIC ULTRASOUND 02/10/2024"));
    EXPECT_EQ(lines[24], QStringLiteral("Single live intrauterine pregnancy."));
    EXPECT_EQ(lines[25], QString());
    EXPECT_EQ(lines[26], QString());   // row 31
    // 27 line ends and the empty element after the last.
    EXPECT_EQ(lines.size(), 28);
}

// A visit registered without its history row (no chief complaint, no
// diagnosis yet) is summarised with those lines empty, and the nurse sees no
// message.
TEST_F(ClinicalSummaryTest, AVisitWithoutAHistoryRowIsSummarisedWithItsLinesEmpty)
{
    // The visit's own row stays, so the name block must still be filled while the two lines fed
    // from the history are empty.
    run(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '550002B'"));
    const QStringList lines = build(Visit);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    ASSERT_GE(lines.size(), 18);
    EXPECT_EQ(lines[5], QStringLiteral("Lastname   : DELA PAZ        Age         : %1         Admission Number : 550002B").arg(ageOfMother()));
    EXPECT_EQ(lines[16], QStringLiteral("Chief Complaints     :     "));
    EXPECT_EQ(lines[17], QStringLiteral("Final Diagnosis      :     "));
}

// What the database layer says when a read fails means nothing to a nurse:
// she is told what could not be done. A failure of the program's own is
// shown as it is (see FailingBuildIsReportedAndTheCommandEnds).
TEST_F(ClinicalSummaryTest, AFailedReadIsToldInPlainWords)
{
    // The whole text is compared, so a single word of the database error in the message would fail
    // the test.
    const QString plain =
        QStringLiteral("The clinical summary could not be read from the database.\n\nPlease notify your IT department.");
    page->Get_ClinicalSummary();
    page->mshflexClin->setRow(1);
    {
        // The override is confined to this block. The list was loaded before it, which leaves the
        // build of the summary as the step that fails.
        testsupport::ProcedureOverride failing(QStringLiteral("STATION..Nurse_GetPostedMedicines"),
                                               [](db::Connection &, const QVariantList &) -> db::Recordset {
                                                   throw db::DbError(QStringLiteral("no such table: STATION.tbBillDailyBill"));
                                               });
        page->cmdClinical_Click(0);
    }
    EXPECT_EQ(prompts->texts(), QStringList{plain});

    prompts->clear();
    // Without the master table both ways of loading fail, the Refresh button and the opening of
    // the tab, and each reports once: hence two equal messages.
    run(QStringLiteral("DROP TABLE PATIENT_DATA.tbMaster"));
    page->cmdClinicalOption_Click(0);   // Refresh
    page->loadPage();                   // the tab chosen
    EXPECT_EQ(prompts->texts(), (QStringList{plain, plain}));
}

TEST_F(ClinicalSummaryTest, SexMIsMaleAnythingElseFemale)
{
    for (const auto &[sex, shown] : {std::pair{QStringLiteral("M"), QStringLiteral("Male      ")},
                                     std::pair{QStringLiteral("F"), QStringLiteral("Female    ")},
                                     std::pair{QString(), QStringLiteral("Female    ")}}) {
        // A null QString is put in as '', so the third round stores an empty text. The NULL case
        // is covered by the layout test, with the same result.
        run(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Sex = '%1' WHERE HospNum = '5500001'").arg(sex));
        const QStringList lines = build(Admission);
        // Skips the name label, its value and a blank, then the sex label: 43 characters. The next
        // 10 are the field with its padding, so "Male" is followed by six blanks.
        EXPECT_EQ(lines.value(6).mid(13 + 15 + 1 + 13 + 1, 10), shown) << sex.toStdString();
    }
}

TEST_F(ClinicalSummaryTest, UnknownConfinementGivesHeadingAndResultsOnly)
{
    page->Get_ClinicalSummary();
    // Overwriting the cell is enough to ask for an unknown confinement, because the build takes
    // its number from the grid.
    page->mshflexClin->setTextMatrix(1, 1, QStringLiteral("559999"));
    page->mshflexClin->setRow(1);
    page->cmdClinical_Click(0);
    const QStringList lines = page->rtbClinical->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[3], QString(62, QLatin1Char(' ')) + QStringLiteral("Clinical Summary"));
    // Rows 1 to 5, then the line ends of rows 22, 24, 29 and 31, and the end.
    EXPECT_EQ(lines, (QStringList{QString(), lines[1], lines[2], lines[3], QString(), QString(), QString(), QString(),
                                  QString(), QString()}));
    // A confinement that is not found counts as an empty result, not as a failure.
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(ClinicalSummaryTest, PrintSendsTheClickedConfinementAndTheAddress)
{
    reports->toEngine = false;
    // A reference, so calls made later show up in it.
    const std::vector<reportcalls::ReportCall> &calls = reports->calls;
    page->Get_ClinicalSummary();
    // The blank at the end of the cell must be gone from the value that reaches the report.
    page->mshflexClin->setTextMatrix(2, 1, QStringLiteral("550002B "));
    page->mshflexClin->setRow(2);
    page->mshflexClin_Click();

    // A failing print is reported and leaves Print as it was.
    reports->failWith = QStringLiteral("Printer offline.");
    // The failed attempt leaves no entry in the calls: after the second click there is one, not
    // two. Print stays enabled, so the nurse can try again without choosing the row anew.
    page->cmdClinicalOption_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Printer offline.\n\nPlease notify your IT department."));
    EXPECT_TRUE(page->cmdClinicalOption[1]->isEnabled());

    reports->failWith.clear();
    page->cmdClinicalOption_Click(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fileName(), QStringLiteral("Clinical_Summary.RPT"));
    // The number comes first and the address second, the order in which the layout takes them in
    // ReportPrintsTheConfinementsRows.
    EXPECT_EQ(calls[0].values, (QVariantList{QStringLiteral("550002B"), QStringLiteral("1200 Magsaysay Avenue, Cebu")}));
    EXPECT_EQ(calls[0].title, QStringLiteral("Clinical Summary"));
    EXPECT_FALSE(page->cmdClinicalOption[1]->isEnabled());

    // The profile page's "View Clinical Summary": the chart's number, trimmed.
    ClinicalSummaryPage::ShowClinicalSummaryReport(QStringLiteral(" 550001 "));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].values.value(0).toString(), QStringLiteral("550001"));
}

TEST_F(ClinicalSummaryTest, FailingBuildIsReportedAndTheCommandEnds)
{
    page->Get_ClinicalSummary();
    // Taken away after the list is loaded, so that the build is the step that meets the null
    // pointer.
    session().NurseConfinementResults = nullptr;
    page->mshflexClin->setRow(1);
    page->cmdClinical_Click(0);
    // The program's own message is kept and the IT line added, whereas the text of a DbError is
    // replaced.
    EXPECT_EQ(prompts->last(), QStringLiteral("The confinement component is not available.\n\nPlease notify your IT department."));
}

} // namespace

namespace {

// The demo hospital's mother with several confinements lists them and
// summarises her earlier admission with its medicines and examinations.
class ClinicalSummaryDemoTest : public testsupport::DemoStationTest {};

TEST_F(ClinicalSummaryDemoTest, DemoMotherHasAFullSummary)
{
    clsConfinement confinement;
    clsConfinementResults results;
    // Both objects are locals of this test, so the session pointers are cleared again at its end.
    session().NurseConfinement = &confinement;
    session().NurseConfinementResults = &results;
    LoadHospitalSettings();
    // In the demo data 550001 is a hospital number, while the fixture above uses it as an
    // admission number.
    patient().IDNum = QStringLiteral("550101");
    patient().HospNum = QStringLiteral("550001");

    CurrentPatientChart chart;
    ClinicalSummaryPage page(chart);
    page.Get_ClinicalSummary();
    ASSERT_EQ(page.mshflexClin->Rows(), 4);
    EXPECT_EQ(page.mshflexClin->TextMatrix(1, 1), QStringLiteral("550101"));
    EXPECT_EQ(page.mshflexClin->TextMatrix(2, 1), QStringLiteral("550103B"));
    EXPECT_EQ(page.mshflexClin->TextMatrix(3, 1), QStringLiteral("550102"));
    EXPECT_EQ(page.lblClinHEad[17]->text(), QStringLiteral("ERNESTO VILLAR"));

    // Row 3 is 550102 although the chosen patient's admission is 550101: the summary follows the
    // row of the grid.
    page.mshflexClin->setRow(3);
    page.cmdClinical_Click(0);
    const QString text = page.rtbClinical->toPlainText();
    for (const char *expected : {"Room/Ward Number : DR-02", "Admitting Doctor     :     LIM, BENJAMIN CO",
                                 "TRAMADOL 50 MG CAPSULE", "1 CAP Q6H PRN PAIN", "Xray Examinations :",
                                 "Ultrasound Examinations :", "BIOPHYSICAL PROFILE", "CT-Scan Examinations :",
                                 "CT SCAN OF THE WHOLE ABDOMEN"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("COMPLETE BLOOD COUNT")));   // not a medicine
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    session().NurseConfinement = nullptr;
    session().NurseConfinementResults = nullptr;
}

TEST_F(ClinicalSummaryDemoTest, ReportPrintsTheConfinementsRows)
{
    // Loaded first because the hospital address is the second value handed to the layout.
    LoadHospitalSettings();
    // The layout of the source tree, asked for as the page asks for it.
    const QString layout = testsupport::sourceDir() + QStringLiteral("/reports/Clinical_Summary.RPT");
    const QString admission = ReportText(layout, {QStringLiteral("550102"), settings().HospitalAddress});
    for (const char *expected : {"CLINICAL SUMMARY", "ST. BRIGID GENERAL HOSPITAL", "BAUTISTA, CORAZON VILLAR", "550102",
                                 "DR-02", "LIM, BENJAMIN CO", "CEPHALOPELVIC DISPROPORTION", "CEFAZOLIN 1 G VIAL",
                                 "1 G IV Q8H", "CHEST PA", "Impression: normal chest.", "BIOPHYSICAL PROFILE",
                                 "CT SCAN OF THE WHOLE ABDOMEN"})
        EXPECT_TRUE(admission.contains(QLatin1String(expected))) << expected << "\n" << admission.toStdString();
    EXPECT_FALSE(admission.contains(QStringLiteral("COMPLETE BLOOD COUNT")));
    EXPECT_FALSE(admission.contains(QStringLiteral("ISOXSUPRINE")));   // the visit's

    // For a section without rows the printed layout says "No X-ray examinations.", where the page
    // leaves the heading out. The address is left empty here, and the rows must print all the
    // same.
    const QString visit = ReportText(layout, {QStringLiteral("550103B"), QString()});
    for (const char *expected : {"ER/OPD", "VAGINAL SPOTTING", "THREATENED ABORTION", "ISOXSUPRINE 10 MG TABLET",
                                 "PELVIC ULTRASOUND", "No X-ray examinations."})
        EXPECT_TRUE(visit.contains(QLatin1String(expected))) << expected << "\n" << visit.toStdString();
}

} // namespace
