// Two workstations on the demo hospital's cash assessments: the OPD cash
// visit 400202B (BONGHANOY, CHERRY) with DR199, processed, and DR200, open.
// Another workstation revokes, processes or discharges while the nurse
// types her code: a revoke, a reprint or a save then stores and prints
// nothing, says what happened and by whom, and the window shows it as
// stored. The walk-in's reprint likewise.

#include "assessments/AssessmentStatus.h"
#include "assessments/frmAssessmentEntry.h"
#include "assessments/frmCashAssessment.h"
#include "orders/OpenCashAssessment.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/charging/ChargeEntryGrid.h"
#include "support/Components.h"
#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

namespace column = assessments::ListColumn;

// Plays a second workstation against the cash and walk-in windows and checks that a stale screen
// never gets its way. A test opens a window with an assessment chosen, lets a change reach the
// database behind its back, then clicks and looks at prompts, report calls, stored rows and the
// list. The change is either armed with whileValidating, which must come before the click because
// it fires inside the validation, or written directly through a second connection. Prompts,
// validations and reports are shared fakes, so a test that judges one step's messages clears the
// earlier ones first.
class AssessmentRace : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
        // Written before LoadHospitalSettings, so that the settings it loads can carry both flags;
        // the other way round the windows would work with the values from before the update.
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 1, IsShowAmount = 1"));
        LoadHospitalSettings();
        // Right 22 is the one a revoke asks for. Without it N010 would be refused for the missing
        // right and the race would never be what stops the revoke.
        testsupport::grantRights(conn(), QStringLiteral("N010"), QStringLiteral("|1|22|"));
        // N010 answers whenever a validation is asked, with a reason that no test expects to find
        // stored. "WRONG ITEM" in Remarks would mean that the overtaken revoke was written after
        // all.
        validations->always(QStringLiteral("N010"), QStringLiteral("WRONG ITEM"));
        reports->toEngine = false;
        assessments::registerCashAssessmentWindow();
    }
    void TearDown() override
    {
        // The windows go before the base fixture is torn down, so that none is left open on its
        // connection.
        ui::UnloadAllForms();
        // The opener is reached through a function and outlives the test object, so it is emptied
        // here; SetUp registers the window again for the next test.
        orders::cashAssessmentOpener() = {};
        DemoStationTest::TearDown();
    }
    // The cash window as the chart's command opens it for the demo's OPD
    // cash visit, with DR200 (list row 2) clicked.
    frmCashAssessment &openWithDR200Clicked()
    {
        orders::CashAssessmentOpening opening;
        opening.departments = {{QStringLiteral("OR"), QStringLiteral("OPERATING ROOM")}};
        opening.departmentCode = QStringLiteral("DR");
        opening.caption = QStringLiteral("Cash Assessment Entry");
        // Header values are addressed by box name: txtId takes the visit's IDNum and txtPno its
        // HospNum, the same pair the refresh test inserts for DR201.
        opening.headerBoxes = {{QStringLiteral("txtId"), QStringLiteral("400202B")},
                               {QStringLiteral("txtPno"), QStringLiteral("400010")},
                               {QStringLiteral("txtPatient"), QStringLiteral("BONGHANOY, CHERRY LUMAPAS")}};
        orders::cashAssessmentOpener()(opening);
        frmCashAssessment &window = ui::window<frmCashAssessment>();
        window.LoadAssessmentList();
        const int row = window.mshflexList->findRow(column::Number, QStringLiteral("DR200"));
        // The tests further down read row 2 by its number, so a different order in the demo data
        // should fail here first.
        EXPECT_EQ(row, 2);
        window.mshflexList->setRow(row);
        // Setting the row only moves the cursor. A revoke acts on a row that was clicked, so the
        // click handler has to run as well.
        window.mshflexList_Click();
        return window;
    }
    // One hour of the recovery room (OR010), typed into the first row.
    static void typeRecoveryRoomHour(charging::ChargeEntryGrid &grid)
    {
        // Department, item and quantity, in the order the editor visits them. The third Enter
        // completes the row and takes the editor to the next one, where the refresh test goes on
        // typing.
        for (const QString &text : {QStringLiteral("OR"), QStringLiteral("OR010"), QStringLiteral("1")}) {
            grid.setEditorText(text);
            grid.keyEnter();
        }
    }
    // Another workstation's change, made on a connection of its own while
    // the validation stands open.
    void whileValidating(const QString &change)
    {
        validations->whileShown = [this, change] {
            validations->whileShown = nullptr;   // once
            database->open()->execute(change);
        };
    }
    // Reads the stored status, not the one on screen. An open row may hold either NULL or an empty
    // string, and ISNULL makes both read as empty.
    QString status(const char *number)
    {
        return scalar(QStringLiteral("SELECT ISNULL(Status, '') FROM STATION..tbDRAssessment WHERE AssessNum = ?"),
                      {QString::fromLatin1(number)})
            .toString();
    }
    testsupport::RegistryComponents components;
    // Sets RevokedBy along with the status because the expected message names the colleague, by
    // the last name of N003.
    QString revokedByN003 = QStringLiteral("UPDATE STATION..tbDRAssessment SET Status = 'REVOKED', RevokedBy = 'N003', "
                                           "Remarks = 'DUPLICATE' WHERE AssessNum = 'DR200'");
};

} // namespace

TEST_F(AssessmentRace, ARevokeOfAnAssessmentChangedWhileValidatingChangesNothing)
{
    struct Case {
        const char *name;
        QString change;
        QString said;
        const char *status;
    };
    // Both changes end the open state but are told differently: a revoke names who did it, while a
    // processed row names the cashier and no employee.
    const Case cases[] = {
        {"revoked elsewhere", revokedByN003,
         "Assessment DR200 was revoked meanwhile on another workstation by " + EmployeeLastName("N003")
             + ". The window now shows it.",
         "REVOKED"},
        {"processed by the cashier", "UPDATE STATION..tbDRAssessment SET Status = 'Given' WHERE AssessNum = 'DR200'",
         "Assessment DR200 was processed by the cashier meanwhile on another workstation. The window now shows it.",
         "Given"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass left DR200 changed. Without this reset the second case would open on a
        // revoked row and be refused before any race could happen.
        conn().execute(QStringLiteral("UPDATE STATION..tbDRAssessment SET Status = '', RevokedBy = NULL, Remarks = '' "
                                      "WHERE AssessNum = 'DR200'"));
        frmCashAssessment &window = openWithDR200Clicked();
        whileValidating(c.change);
        prompts->clear();
        // The click runs the whole revoke, validation included, so the armed change is stored by
        // the time the window comes to write.
        window.cmdOption[1]->click();
        // Comparing the whole list also proves that no "row(s) revoked" message followed the
        // refusal.
        EXPECT_EQ(prompts->texts(), QStringList{c.said});
        EXPECT_EQ(status("DR200"), QString::fromLatin1(c.status));
        // Remarks should hold "DUPLICATE" in the first case and stay empty in the second; the
        // reason typed here belongs to neither.
        EXPECT_NE(scalar(QStringLiteral("SELECT ISNULL(Remarks, '') FROM STATION..tbDRAssessment WHERE AssessNum = 'DR200'"))
                      .toString(),
                  QStringLiteral("WRONG ITEM"))
            << "this revoke's reason is recorded nowhere";
        EXPECT_EQ(window.mshflexList->TextMatrix(2, column::Status), QString::fromLatin1(c.status)) << "the list as stored";
        EXPECT_FALSE(window.cmdOption[1]->isEnabled());
        // Unloaded so that the next pass starts with a new window and a list read after the reset.
        ui::unload<frmCashAssessment>();
    }
}

TEST_F(AssessmentRace, AnAssessmentRevokedWhileValidatingIsNotReprinted)
{
    frmCashAssessment &window = openWithDR200Clicked();
    whileValidating(revokedByN003);
    // The reprint asks for a validation too, which gives the armed revoke its moment between the
    // click and the printing.
    window.cmdOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Assessment DR200 was revoked meanwhile on another workstation by "
                                            + EmployeeLastName("N003") + ". The window now shows it."});
    EXPECT_TRUE(reports->calls.empty()) << "no copy of a revoked assessment";
    // No print record either: a row here would claim a copy that never came out.
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRAssessPrint WHERE AssessNum = 'DR200'")), 0);
    EXPECT_EQ(window.mshflexList->TextMatrix(2, column::Status), QStringLiteral("REVOKED"));

    // As the list now shows it, the reprint is refused as ever.
    prompts->clear();
    // The cursor is enough for a reprint, which goes by the current row. The list now holds the
    // revoked status, so the ordinary refusal appears in place of the "meanwhile" message.
    window.mshflexList->setRow(2);
    window.cmdOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"You can't print this assessment. This assessment is already REVOKED."});
    EXPECT_TRUE(reports->calls.empty());
}

TEST_F(AssessmentRace, ASaveForAMotherDischargedWhileValidatingStoresNothing)
{
    frmCashAssessment &window = openWithDR200Clicked();
    charging::ChargeEntryGrid &grid = window.entryGrid();
    typeRecoveryRoomHour(grid);
    // An incomplete row would be refused for its own sake, and the test would pass or fail for the
    // wrong reason.
    ASSERT_TRUE(grid.IsRowComplete(1)) << prompts->texts().join('|').toStdString();
    const int rows = count(QStringLiteral("STATION..tbDRAssessment"));
    // Taken before the click: a number drawn by a save that is then refused would leave a gap,
    // even with no assessment row stored.
    const QVariant counter = scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip"));
    whileValidating(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = '2026-12-11 10:00:00' WHERE IDNum = '400202B'"));
    prompts->answers = {prompts::Answer::Yes};   // "Important Message"
    prompts->clear();
    // The demo hospital asks the requesting doctor of an "OR" row; closed, none.
    testsupport::onNextModal([](QWidget *prompt) { prompt->close(); });
    window.Command1[0]->click();
    // The confirmation comes first and the discharge message second. This has to be an ASSERT,
    // because the next check reads index 1.
    ASSERT_EQ(prompts->texts().size(), 2) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(prompts->texts().at(1), QStringLiteral("BONGHANOY, CHERRY LUMAPAS was discharged on 12/11/2026 10:00:00 AM meanwhile "
                                                     "on another workstation. The window now shows it."));
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRAssessment")), rows);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbDRChargeSlip")), counter) << "no number taken";
    EXPECT_TRUE(reports->calls.empty());
    EXPECT_EQ(grid.TextMatrix(1, charging::col::ItemCode), QStringLiteral("OR010")) << "the rows stay";
    EXPECT_FALSE(window.txtDateDischarged->text().isEmpty()) << "the header shows her discharged";
}

// "Refresh" with a row typed and a text in the cell's editor: the list
// shows what another workstation assessed meanwhile, and nothing typed is
// lost or asked about (the list is no entry).
TEST_F(AssessmentRace, RefreshReadsTheListAndKeepsWhatIsTyped)
{
    frmCashAssessment &window = openWithDR200Clicked();
    charging::ChargeEntryGrid &grid = window.entryGrid();
    typeRecoveryRoomHour(grid);
    // No Enter follows, so the letter exists only in the editor and not in any cell. A refresh
    // that closed or reloaded the editor would lose it.
    grid.setEditorText(QStringLiteral("O"));   // the next row's department, not entered yet
    database->open()->execute(QStringLiteral(
        "INSERT INTO STATION..tbDRAssessment (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, "
        "Quantity, Amount, UserID, AssessDate, StationID, Status) VALUES "
        "('400202B', '400010', 'A', 'OR', 'OR011', 'STERILE INSTRUMENT PACK', 'DR201', 1, 1250, 'N002', GETDATE(), 'DR', '')"));
    prompts->clear();
    window.Command1[3]->click();   // "Refresh"
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    // Row 0 holds the headings, so a result above 0 means a real list row.
    EXPECT_GT(window.mshflexList->findRow(column::Number, QStringLiteral("DR201")), 0) << "another workstation's assessment";
    EXPECT_EQ(grid.TextMatrix(1, charging::col::ItemCode), QStringLiteral("OR010"));
    EXPECT_EQ(window.txtEntry->text(), QStringLiteral("O"));
    EXPECT_TRUE(window.hasUnsavedEntries());
}

TEST_F(AssessmentRace, AWalkInRevokedAfterItsListWasReadIsNotReprinted)
{
    conn().execute(QStringLiteral(
        "INSERT INTO STATION..tbDRAssessment (IDNum, HospNum, AssessType, RevenueID, ItemID, Description, AssessNum, Quantity, "
        "Amount, UserID, AssessDate, StationID, Status, Remarks, PatientName) VALUES "
        "('CASH', 'CASH', 'W', 'OR', 'OR011', 'STERILE INSTRUMENT PACK', 'C900D', 1, 1250, 'N001', GETDATE(), 'DR', '', '', "
        "'ABELLA, ROSA')"));
    frmAssessmentEntry &window = ui::window<frmAssessmentEntry>();
    window.show();
    window.Command1[3]->click();   // "&Refresh"
    const int row = window.mshflexList->findRow(column::Number, QStringLiteral("C900D"));
    ASSERT_GT(row, 0);
    window.mshflexList->setRow(row);
    window.mshflexList_Click();
    // No hook is needed here: the list was read before this change, so the row is already out of
    // date when the reprint is clicked.
    database->open()->execute(QStringLiteral("UPDATE STATION..tbDRAssessment SET Status = 'REVOKED', RevokedBy = 'N003' "
                                             "WHERE AssessNum = 'C900D'"));
    window.cmdOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Assessment C900D was revoked meanwhile on another workstation by "
                                            + EmployeeLastName("N003") + ". The window now shows it."});
    EXPECT_TRUE(reports->calls.empty());
    // The same row index is read again, which shows that the window brought its list up to date by
    // itself, without a second refresh.
    EXPECT_EQ(window.mshflexList->TextMatrix(row, column::Status), QStringLiteral("REVOKED"));
}
