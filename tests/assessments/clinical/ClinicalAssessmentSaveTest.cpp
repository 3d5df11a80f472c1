// Saving a clinical assessment and its list: the rows with their remarks and
// specimen under one number, the slip's remarks, the refusals before any
// write, a fault at any write, and the reprint and revoke by status.

#include "AssessmentFixture.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/clinical/ClinicalAssessmentList.h"
#include "assessments/clinical/ClinicalAssessmentSave.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "assessments/clinical/frmClinicalAssessmentRemarks.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Parameters.h"
#include "services/numbering/AssessmentNumbering.h"
#include "support/FaultInjection.h"
#include "support/GridClicks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace assesstest;
using numbering::SlipCounter;
namespace col = charging::col;
namespace clinicalcol = assessments::clinicalcol;
using assessments::frmAssessmentClinical;

namespace {

// Saves, lists, reprints and revokes clinical assessments against the counter row of the cash
// fixture, where the next AssessNum is 41. Most tests work through the real window from
// openClinical, pressing its buttons as the nurse would. The fault test calls save() instead,
// which writes the fixture's own grid with no window or prompt in between, so that it can be
// repeated for each failing write.
class ClinicalAssessmentSaveTest : public AssessmentTest {
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        Parameters().LoadParameters();
        reports->toEngine = false;   // the slip's modal preview would wait for the nurse
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description, RateA) VALUES ('L1', 'CBC', 150)"));
    }
    void TearDown() override
    {
        // The window's remarks function refers to this fixture, so the window must go before the
        // fixture does.
        ui::unload<frmAssessmentClinical>();
        AssessmentTest::TearDown();
    }
    // The window as the chart opens it; each examination's remarks are
    // answered from `remarks` (by department), the specimen "S1" for the laboratory.
    frmAssessmentClinical &openClinical()
    {
        assessments::ClinicalAssessmentOpening opening;
        for (const char *code : {"LB", "OR", "OX"})
            opening.departments.append({QLatin1String(code), QString()});
        opening.departmentCode = QStringLiteral("DR");
        opening.headerBoxes = {{QStringLiteral("txtId"), Admission},
                               {QStringLiteral("txtPno"), QStringLiteral("700001")},
                               {QStringLiteral("txtPatient"), QStringLiteral("LIMBAGA, TERESA A")},
                               {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
        frmAssessmentClinical &window = ui::window<frmAssessmentClinical>();
        // Answering here keeps the remarks dialog from opening and waiting for input. The function
        // looks in `remarks` when it is asked, and a department without an entry there gets an
        // empty text.
        window.setRemarksAsker([this](const QString &, const QString &dept) {
            return assessments::ClinicalRemarksAnswer{dept == QLatin1String("LB") ? QStringLiteral("S1") : QString(),
                                                      remarks.value(dept)};
        });
        window.open(opening, false);
        return window;
    }
    QString save()
    {
        assessments::AssessmentContext context;
        context.HospNum = QStringLiteral("700001");
        context.IDNum = Admission;
        context.PatientName = QStringLiteral("LIMBAGA, TERESA A");
        context.UserCode = QStringLiteral("N001");
        // The date is fixed, so that repeated saves write the same values.
        context.ServerDate = QDateTime(QDate(2026, 3, 11), QTime(9, 30));
        context.form = numbering::clinicalAssessmentForm(QString());
        return assessments::saveClinicalRows(conn(), grid, context).number;
    }
    QStringList tables() const
    {
        // Snapshots cover only these tables, so a table that the save begins to write must be
        // added here, or a change left in it would go unnoticed.
        return {"STATION.tbDRChargeSlip", "STATION.tbDRAssessment", "STATION.tbDROxygenMonitoring", "STATION.tbDRAssessPrint"};
    }
    // Assessment rows of the admission: key, number, department, status, remarks.
    void listed(int key, const char *number, const char *dept, const char *status, const char *remarks)
    {
        // The values are bound in the order of the columns, where the department comes before the
        // number, unlike the order of this method's parameters. Every row has the description
        // ITEM, which the revoke question later shows.
        exec(QStringLiteral("INSERT INTO STATION..tbDRAssessment (AssessID, IDNum, HospNum, AssessType, RevenueID, ItemID, "
                            "Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) "
                            "VALUES (?, ?, '700001', 'C', ?, 'X', 'ITEM', ?, 1, 100, 'N001', '2026-03-11 09:30:00', 'DR', ?, ?)"),
             {key, Admission, QLatin1String(dept), QLatin1String(number), QLatin1String(status), QLatin1String(remarks)});
    }

    QHash<QString, QString> remarks{{QStringLiteral("LB"), QStringLiteral("FASTING")}};
};

// Both rows take the one number made from the counter, DR41, and the counter moves by one to 42,
// not by one for each row.
TEST_F(ClinicalAssessmentSaveTest, TwoItemsWithRemarksAreSavedUnderOneNumberListedAndSlipped)
{
    frmAssessmentClinical &window = openClinical();
    enterRow(window.entryGrid(), QStringLiteral("LB"), QStringLiteral("L1"), QStringLiteral("1"));
    enterRow(window.entryGrid(), QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("2"));
    // The heading, the two entries and the blank row after them; with fewer rows the save below
    // would not be testing two items.
    ASSERT_EQ(window.entryGrid().Rows(), 4) << messages().join('|').toStdString();
    // Messages from the entry are dropped, so that a failure below prints only what the save
    // itself said.
    prompts->clear();
    window.Command1[0]->click();

    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'DR41' AND AssessType = 'C' AND IDNum = '700101'"), 2)
        << messages().join('|').toStdString();
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE ItemID = 'L1' AND Description = 'CBC' AND Remarks = 'FASTING' "
                    "AND SpecimenID = 'S1' AND Amount = 150"),
              1);
    // OR has no remarks in the fixture, and the row is saved with empty texts for both remarks and
    // specimen.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE ItemID = 'OR002' AND Quantity = 2 AND Remarks = '' AND SpecimenID = ''"), 1);
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::AssessNum), 42);

    // One slip covers both rows. The size is asserted first because front() on an empty list is
    // undefined.
    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &slip = reports->calls.front();
    EXPECT_EQ(slip.values.value(0).toString(), QStringLiteral("DR41"));
    EXPECT_EQ(slip.values.value(15).toString(), QStringLiteral("ORIGINAL COPY"));
    // A department without remarks is still named, which leaves the text ending in a colon and a
    // blank.
    EXPECT_EQ(slip.values.value(16).toString(), QStringLiteral("FOR LB: FASTING, FOR OR: "));
    EXPECT_TRUE(slip.modal) << "over the modal window";

    // After the save the grid is back to its heading and one blank row, ready for the next
    // assessment.
    EXPECT_EQ(window.entryGrid().Rows(), 2);
    ASSERT_EQ(window.mshflexList->Rows(), 3) << "the list shows both rows";
    EXPECT_EQ(window.mshflexList->TextMatrix(1, assessments::ListColumn::Number), QStringLiteral("DR41"));
    EXPECT_EQ(window.mshflexList->TextMatrix(1, assessments::ClinicalListColumn::Remarks), QStringLiteral("FASTING"));
    // The chart's request-status list reads the same procedure.
    EXPECT_EQ(conn().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {Admission}).rowCount(), 2);
}

// The cases run in order on one window, each starting from the rows the one before it left, so
// they cannot be reordered or run alone. They follow the order of the checks: a blank grid, a
// missing quantity, an incomplete row, no description, and last the user's validation.
TEST_F(ClinicalAssessmentSaveTest, RefusalsComeBeforeAnyWrite)
{
    frmAssessmentClinical &window = openClinical();
    testsupport::FaultInjection tables_(conn(), tables());
    // Taken once before the first case: since no refusal may write anything, the same snapshot
    // must hold after each one.
    const QStringList before = tables_.snapshot();
    charging::ChargeEntryGrid &g = window.entryGrid();
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString shown;
    };
    const Case cases[] = {
        {"blank", [] {}, QStringLiteral("Can't save a blank charge! Please enter charges.")},
        {"a row without quantity",
         [&] {
             enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
             // Row 2 is set directly and has no item code or price. It first fails for its
             // quantity; once the next case supplies that, it fails as incomplete.
             g.setTextMatrix(2, col::Department, QStringLiteral("OR"));
             g.setTextMatrix(2, col::Description, QStringLiteral("STERILE PACK"));
         },
         QStringLiteral("Please enter quantity to request for STERILE PACK.")},
        {"a row begun but not complete",
         [&] { g.setTextMatrix(2, col::Quantity, QStringLiteral("1")); },
         QStringLiteral("Not complete: row 2 (STERILE PACK).\r\nPlease complete or delete the row(s) before saving.")},
        {"no description anywhere",
         [&] {
             for (int r = 1; r < g.Rows(); ++r)
                 g.clearRow(r, col::Description);
         },
         QStringLiteral("Can't save a blank data! Please enter charges first.")},
        {"nobody validated",
         [&] {
             // The leftovers of the earlier cases are replaced by one complete row, so that the
             // missing user is the only thing left to stop the save.
             g.clearRow(1, col::Department);
             g.removeRow(2);
             g.appendRow(QStringLiteral("2"));
             enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
             // An empty user code stands for a validation that failed. The save then asks whether
             // to go on, and the answer No ends it without a write.
             validations->always(QString());
             prompts->answers = {prompts::Answer::No};
         },
         QStringLiteral("You have entered invalid user information. Entered charges were not saved! \r\n"
                        "Are you sure you want to save these charges?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        c.arrange();
        window.Command1[0]->click();
        // The text is looked for among all the messages, since a case may show others as well.
        EXPECT_TRUE(prompts->contains(c.shown)) << messages().join('|').toStdString();
        EXPECT_EQ(tables_.snapshot(), before);
        EXPECT_TRUE(reports->calls.empty());
    }
}

TEST_F(ClinicalAssessmentSaveTest, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    // This test uses the fixture's own grid, which has the pricing tests' layout until the
    // clinical options are set and the grid is formatted; without them there would be no remarks
    // column to fill below.
    grid.setOptions(assessments::clinicalGridOptions());
    grid.FormatEntryGrid();
    enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    enterRow(grid, QStringLiteral("OR"), QStringLiteral("OR005"), QStringLiteral("1"));
    grid.setTextMatrix(1, clinicalcol::Remarks, QStringLiteral("R1"));
    ASSERT_EQ(grid.Rows(), 4) << messages().join('|').toStdString();
    testsupport::FaultInjection faults(conn(), tables());
    const QStringList before = faults.snapshot();
    // Each run makes a different write fail and then compares the tables with the state before it,
    // so a counter or a first row kept without the rest would show. The last run has no fault and
    // goes through, which the counts below confirm.
    const int runs = faults.failEachWriteInTurn([&] { save(); }, [&] { EXPECT_EQ(faults.snapshot(), before); });
    EXPECT_GE(runs, 3) << "the counter and both rows each failed once";
    // The number is still DR41 after all the failed runs, so none of them used up a number; the
    // single successful save moves the counter from 41 to 42.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'DR41' AND AssessType = 'C'"), 2);
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::AssessNum), 42);
}

// DR30 has two rows with one of DR31 between them, so the remarks must be gathered by number and
// not from neighbouring rows.
TEST_F(ClinicalAssessmentSaveTest, TheReprintNamesEveryRowsRemarksAndRefusesARevokedAssessment)
{
    listed(1, "DR30", "LB", "", "FASTING");
    listed(2, "DR31", "XR", "", "LEFT");
    listed(3, "DR30", "OR", "Given", "");
    listed(4, "DR32", "LB", "REVOKED", "");
    frmAssessmentClinical &window = openClinical();
    window.LoadClinicalAssessments();
    ui::FlexGrid &list = *window.mshflexList;
    // The heading and four rows: revoked assessments stay in the list, which is why the reprint
    // itself has to refuse them.
    ASSERT_EQ(list.Rows(), 5);
    EXPECT_EQ(assessments::clinicalReprintRemarks(list, QStringLiteral("DR30")), QStringLiteral("FOR LB: FASTING, FOR OR: "));

    struct Case {
        int row;
        const char *refusal;   // empty: reprinted
    };
    // Row 3 is the OR row of DR30, with the status Given, which does not stop a reprint. The slip
    // must still name the LB row's remarks, although that row was not the one selected.
    const Case cases[] = {{3, ""}, {4, "Can't reprint this asssessment! It is already been REVOKED."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        reports->calls.clear();
        prompts->clear();
        list.setRow(c.row);
        window.cmdOption_Click(0);
        if (*c.refusal) {
            EXPECT_EQ(prompts->last(), QLatin1String(c.refusal));
            EXPECT_TRUE(reports->calls.empty());
            continue;
        }
        ASSERT_EQ(reports->calls.size(), 1u) << messages().join('|').toStdString();
        EXPECT_EQ(reports->calls.front().values.value(0).toString(), QStringLiteral("DR30"));
        // The reprint is told apart from the first slip by this label alone; the number stays the
        // same.
        EXPECT_EQ(reports->calls.front().values.value(15).toString(), QStringLiteral("REPRINTED COPY"));
        EXPECT_TRUE(reports->calls.front().modal);
        // The printed text has lost the blank at its end that clinicalReprintRemarks returns, so
        // the two expectations differ by that one character.
        EXPECT_EQ(reports->calls.front().values.value(16).toString(), QStringLiteral("FOR LB: FASTING, FOR OR:"));
    }
}

// One row is revoked from the start, so the three refusals must leave the count at 1 and the open
// row raises it to 2. Rows 1 and 2 share the number DR30, but the one with the status Given must
// not follow the other.
TEST_F(ClinicalAssessmentSaveTest, ARevokeChangesOnlyOpenRowsForAUserWithRight22)
{
    listed(1, "DR30", "LB", "", "FASTING");
    listed(2, "DR30", "OR", "Given", "");
    listed(3, "DR31", "XR", "REVOKED", "OLD REASON");
    frmAssessmentClinical &window = openClinical();
    ui::FlexGrid &list = *window.mshflexList;
    struct Case {
        const char *name;
        int row;
        const char *rights;
        QString shown;
        int revoked;   // rows revoked after the case
    };
    const Case cases[] = {
        {"processed", 2, "|22|", QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."), 1},
        {"revoked", 3, "|22|", QStringLiteral("Can't revoke this asssessment! It is already been REVOKED."), 1},
        {"no right", 1, "|1|", QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"), 1},
        {"open", 1, "|22|", QStringLiteral("1 row(s) of assessment DR30 revoked."), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rights are set for each case, since the third takes right 22 away and the fourth
        // needs it back.
        testsupport::grantRights(conn(), QStringLiteral("N001"), QLatin1String(c.rights));
        validations->always(QStringLiteral("N001"), QStringLiteral("WRONG ITEM"));
        // The list is loaded again so that the row numbers and statuses match the database before
        // a row is selected.
        window.LoadClinicalAssessments();
        prompts->clear();
        // Yes is ready even where a refusal is expected, so a question asked by mistake would lead
        // to a revoke and show in the count.
        prompts->answers = {prompts::Answer::Yes};
        list.setRow(c.row);
        window.mshflexList_DblClick();
        EXPECT_EQ(prompts->last(), c.shown) << messages().join('|').toStdString();
        EXPECT_EQ(count("STATION..tbDRAssessment WHERE Status = 'REVOKED'"), c.revoked);
    }
    // The prompts are cleared in each case, so this looks at the messages of the last one, the
    // open row.
    EXPECT_TRUE(prompts->contains(QStringLiteral("Are you sure you want to revoke ITEM?"))) << "the examination, not its amount";
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessID = 1 AND Remarks = 'WRONG ITEM'"), 1) << "this revoke's reason";
    // The processed row of the same assessment is unchanged, which agrees with the 1 row in the
    // message above.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessID = 2 AND Status = 'Given'"), 1);
    // A row revoked earlier keeps its own reason; the new one is written only to the row revoked
    // now.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessID = 3 AND Remarks = 'OLD REASON'"), 1);
    EXPECT_FALSE(window.cmdOption[1]->isEnabled()) << "until the list is clicked again";
}

// "Refresh", a click on the list's empty space, Enter: the cursor rests on
// the first row, which nobody chose, so nothing is revoked. A row clicked,
// or reached with the arrow keys, is revoked by Enter, and the question
// names its examination.
TEST_F(ClinicalAssessmentSaveTest, EnterRevokesOnlyARowTheNurseChoseAndNamesTheExamination)
{
    // The two rows differ in number (DR31 and DR32) and description, so the question shows which
    // row the list took as chosen.
    for (const auto &[key, description] : {std::pair{1, "COMPLETE BLOOD COUNT"}, std::pair{2, "RECOVERY ROOM"}})
        exec(QStringLiteral("INSERT INTO STATION..tbDRAssessment (AssessID, IDNum, HospNum, AssessType, RevenueID, ItemID, "
                            "Description, AssessNum, Quantity, Amount, UserID, AssessDate, StationID, Status, Remarks) "
                            "VALUES (?, ?, '700001', 'C', 'LB', 'X', ?, ?, 1, 1000, 'N001', '2026-03-11 09:30:00', 'DR', '', '')"),
             {key, Admission, QLatin1String(description), QStringLiteral("DR3%1").arg(key)});
    testsupport::grantRights(conn(), QStringLiteral("N001"), QStringLiteral("|22|"));
    validations->always(QStringLiteral("N001"), QStringLiteral("WRONG ITEM"));
    frmAssessmentClinical &window = openClinical();
    ui::FlexGrid &list = *window.mshflexList;
    window.Command1[3]->click();   // "&Refresh"
    ASSERT_EQ(list.Rows(), 3);

    // A point three pixels inside the lower right corner. The check after it makes sure that no
    // row lies there, because a click on a row would choose it and defeat the test.
    const QPoint empty(list.viewport()->width() - 3, list.viewport()->height() - 3);
    ASSERT_FALSE(list.indexAt(empty).isValid()) << "the list has room below its rows";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, empty);
    prompts->clear();
    QTest::keyClick(&list, Qt::Key_Return);
    // The exact comparison also shows that no revoke question was asked before or after this
    // message.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Please click the assessment to revoke first.")});
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE Status = 'REVOKED'"), 0);

    testsupport::clickGridRow(list, 2);
    prompts->clear();
    // Declining leaves the row open, so the counts at the end cover this answer as well.
    prompts->answers = {prompts::Answer::No};
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Are you sure you want to revoke RECOVERY ROOM?")});

    // One step up from row 2 reaches row 1. The click's choice must move with the cursor, or Enter
    // would ask about RECOVERY ROOM again.
    QTest::keyClick(&list, Qt::Key_Up);
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    QTest::keyClick(&list, Qt::Key_Return);
    // Only the first message is compared, since a revoke that goes through reports its result
    // after the question.
    EXPECT_EQ(messages().value(0), QStringLiteral("Are you sure you want to revoke COMPLETE BLOOD COUNT?"));
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE Status = 'REVOKED' AND AssessID = 1"), 1) << messages().join('|').toStdString();
    // Together with the count above, this shows that the declined row 2 was not revoked along with
    // row 1.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE Status = 'REVOKED'"), 1);
}

} // namespace
