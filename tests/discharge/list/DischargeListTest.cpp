// The main window's discharge list: the list, choosing a patient, the
// coupling of the options, the checks in their order, the discharge (and a
// fault at any of its writes), a refused discharge, and the record-only mode.

#include "discharge/DischargeFixture.h"
#include "support/KeptEntries.h"

#include "discharge/frmDischargeComm.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

// The tests run the real window against the database through three helpers that build on each
// other: openList shows the list, choose picks the mother, and chooseAndFill completes the entry.
// The option buttons count from 0 and the stored codes from 1: optResults[1] stands for ResultID
// '2', and optDisposition[4] for DispositionID '5'.
class DischargeListTest : public testsupport::DischargeTest {
protected:
    void SetUp() override
    {
        DischargeTest::SetUp();
        // Without this setting the second tab stays disabled after a patient is chosen, and the
        // discharge can't be entered.
        settings().IsAllowNurseToDischarge = true;
        // Result '9' is inactive. The list entry doesn't offer it, but accepts it when it is
        // typed.
        exec("INSERT INTO PATIENT_DATA..tbAdmResult (ResultID, Result, Status) VALUES ('1', 'RECOVERED', 1), "
             "('2', 'IMPROVED', 1), ('9', 'OTHERS', 0)");
        exec("INSERT INTO PATIENT_DATA..tbAdmDisposition (DispositionID, Disposition, Status) VALUES ('1', 'DISCHARGED', 1), "
             "('5', 'DAMA/HAMA', 1)");
        exec("INSERT INTO STATION..tbNursing_Settings (NurseResultDispositionOnly, isAllowShowNewResult) VALUES (0, 0)");
        exec("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'G1P1 DELIVERED NSD' WHERE IDNum = ?", {Admission});
        // The list is made from the stored orders; this one puts the mother on it.
        storeOrder(QStringLiteral("P"));
    }
    void TearDown() override
    {
        ui::unload<frmDischargeComm>();
        DischargeTest::TearDown();
    }

    // Unloads first, so the window loads again and picks up the rows and settings a test has
    // changed beforehand.
    frmDischargeComm &openList()
    {
        ui::unload<frmDischargeComm>();
        frmDischargeComm &window = ui::window<frmDischargeComm>();
        window.show();
        return window;
    }

    // Opens the list and double-clicks the mother's row.
    frmDischargeComm &choose()
    {
        frmDischargeComm &window = openList();
        // findRow searches column 1, the admission number, and gives -1 when there is no such row.
        // The double-click handler then works on the row set here.
        window.mshFlexDcrList->setRow(window.mshFlexDcrList->findRow(1, Admission));
        window.mshFlexDcrList_DblClick();
        return window;
    }

    // The window with a complete option entry: Improved, Discharged.
    frmDischargeComm &chooseAndFill()
    {
        frmDischargeComm &window = choose();
        // The result is clicked before the disposition. This pair is independent, since
        // "Discharged" leaves the chosen result alone.
        window.optResults[1]->click();
        window.optDisposition[0]->click();
        return window;
    }

    QVariant admission(const QString &column)
    {
        // A column name can't be bound as a parameter, so it is put into the text of the query;
        // the callers pass literals.
        return scalar(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ?").arg(column), {Admission});
    }
    QVariant history(const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?").arg(column), {Admission});
    }
};

TEST_F(DischargeListTest, AnEmptyListShowsOneBlankRowInADisabledGrid)
{
    exec("DELETE FROM STATION..TBNURSEDISCHARGENOTICE");
    frmDischargeComm &window = openList();
    // Two rows are the heading and one blank row.
    EXPECT_EQ(window.mshFlexDcrList->Rows(), 2);
    EXPECT_FALSE(window.mshFlexDcrList->isEnabled());
    // Called directly, the handler runs although the grid is disabled, so it has to recognise the
    // blank row itself.
    window.mshFlexDcrList_DblClick();
    EXPECT_FALSE(window.tabDcr->isTabEnabled(1));
    EXPECT_EQ(window.tabDcr->currentIndex(), 0);
}

TEST_F(DischargeListTest, ChoosingAPatientFillsTheSecondTab)
{
    // An outcome stored earlier has to come back as ticked options: '2' as the second result and
    // '5' as the fifth disposition, which also brings up the HAMA box.
    exec("UPDATE PATIENT_DATA..tbPatient SET ResultID = '2', DispositionID = '5' WHERE IDNum = ?", {Admission});
    exec("UPDATE PATIENT_DATA..tbPatientHistory SET HAMAReason = 'WENT HOME' WHERE IDNum = ?", {Admission});
    frmDischargeComm &window = openList();
    ASSERT_EQ(window.mshFlexDcrList->Rows(), 2);
    EXPECT_EQ(window.mshFlexDcrList->TextMatrix(1, 1), Admission);
    EXPECT_EQ(window.mshFlexDcrList->TextMatrix(1, 6), QStringLiteral("03/08/2026 10:10:00 PM"));
    EXPECT_EQ(window.mshFlexDcrList->TextMatrix(1, 9), QStringLiteral("03/09/2026 03:00:00 PM"));
    // The second tab opens through the choice of a patient, not through the list having rows.
    EXPECT_FALSE(window.tabDcr->isTabEnabled(1));

    window.mshFlexDcrList->setRow(1);
    window.mshFlexDcrList_DblClick();
    EXPECT_EQ(window.tabDcr->currentIndex(), 1);
    EXPECT_EQ(window.txtADMDate->text(), QStringLiteral("03/08/2026"));
    EXPECT_EQ(window.txtADMTime->text(), QStringLiteral("10:10:00 PM"));
    // The discharge date starts at the server's time, which is also its upper limit; the lower
    // limit is the admission at 10:10 PM on 03/08.
    EXPECT_EQ(window.dtpDCR[0]->dateTime(), ServerNow);
    EXPECT_EQ(window.dtpDCR[0]->minimumDateTime(), QDateTime(QDate(2026, 3, 8), QTime(22, 10)));
    EXPECT_EQ(window.dtpDCR[0]->maximumDateTime(), ServerNow);
    EXPECT_EQ(window.lblPatient->text(), QStringLiteral("LIMBAGA, TERESA ABELLA"));
    EXPECT_FALSE(window.lblPatient->isHidden());
    EXPECT_TRUE(window.optResults[1]->isChecked());
    EXPECT_TRUE(window.optDisposition[4]->isChecked());
    EXPECT_FALSE(window.frHama->isHidden());
    EXPECT_EQ(window.txtHamaReason->toPlainText(), QStringLiteral("WENT HOME")) << "her own reason, as stored";
    EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), QStringLiteral("G1P1 DELIVERED NSD"));
    EXPECT_EQ(window.SelectedRoom, QStringLiteral("DR-01"));

    // Back to the list: the patient is forgotten, her boxes emptied.
    window.tabDcr->setCurrentIndex(0);
    // Without this reset, a later save could still go to the patient who was chosen before.
    EXPECT_EQ(window.SelectedIDNum, QString());
    EXPECT_FALSE(window.tabDcr->isTabEnabled(1));
    EXPECT_EQ(window.txtHamaReason->toPlainText(), QString());
    EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), QString());
    EXPECT_TRUE(window.frHama->isHidden());
}

TEST_F(DischargeListTest, WithoutNursesDischargingTheSecondTabStaysClosed)
{
    settings().IsAllowNurseToDischarge = false;
    frmDischargeComm &window = choose();
    // The filled box shows that the choice was carried out, so the closed tab below is the effect
    // of the setting and not of a double-click that did nothing.
    EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), QStringLiteral("G1P1 DELIVERED NSD"));
    EXPECT_FALSE(window.tabDcr->isTabEnabled(1));
}

// A series of clicks and the state expected after the last one.
struct CouplingCase {
    const char *name;
    std::vector<std::pair<char, int>> clicks;   // 'R' result, 'D' disposition, by index
    bool died;
    bool autopsied;
    bool hamaShown;
};

class OptionCoupling : public DischargeListTest, public ::testing::WithParamInterface<CouplingCase> {};

TEST_P(OptionCoupling, DiedAutopsiedAndHama)
{
    const CouplingCase &c = GetParam();
    frmDischargeComm &window = choose();
    // A reason is typed before the clicks, so that its clearing can be seen.
    window.txtHamaReason->setPlainText(QStringLiteral("FAMILY DECISION"));
    // The clicks run in the order given, because each may undo what an earlier one ticked.
    for (const auto &[kind, index] : c.clicks)
        (kind == 'R' ? window.optResults[std::size_t(index)] : window.optDisposition[std::size_t(index)])->click();
    // Index 3 is "Died" among the results and "Autopsied" among the dispositions.
    EXPECT_EQ(window.optResults[3]->isChecked(), c.died);
    EXPECT_EQ(window.optDisposition[3]->isChecked(), c.autopsied);
    EXPECT_EQ(!window.frHama->isHidden(), c.hamaShown);
    // The clearing is expected only where a disposition was clicked last. In
    // "another_result_clears_autopsied" the last click is a result, so the text isn't checked
    // there.
    if (!c.hamaShown && !c.clicks.empty() && c.clicks.back().first == 'D') {
        EXPECT_EQ(window.txtHamaReason->toPlainText(), QString());
    }
}

// The cases differ in how a disposition acts on "Died". Autopsied (3) ticks it, transferred (1)
// and HAMA (4) untick it, and discharged (0) leaves it as it is. In the other direction, choosing
// result 0 unticks Autopsied.
INSTANTIATE_TEST_SUITE_P(
    Discharge, OptionCoupling,
    ::testing::Values(CouplingCase{"autopsied_selects_died", {{'D', 3}}, true, true, false},
                      CouplingCase{"transferred_clears_died", {{'R', 3}, {'D', 1}}, false, false, false},
                      CouplingCase{"hama_clears_died_and_shows_its_reason", {{'R', 3}, {'D', 4}}, false, false, true},
                      CouplingCase{"another_result_clears_autopsied", {{'D', 3}, {'R', 0}}, false, false, false},
                      CouplingCase{"discharged_touches_no_result", {{'R', 3}, {'D', 0}}, true, false, false}),
    [](const ::testing::TestParamInfo<CouplingCase> &info) { return std::string(info.param.name); });

// One entry that the save must refuse, with the message and icon it should give. `listEntry`
// switches the window from option buttons to the two combo boxes.
struct CheckCase {
    const char *name;
    std::function<void(frmDischargeComm &)> entry;
    bool listEntry;
    const char *message;
    prompts::Icon icon;
};

class SaveChecks : public DischargeListTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SaveChecks, RefuseInTheirOrder)
{
    const CheckCase &c = GetParam();
    if (c.listEntry)
        exec("UPDATE STATION..tbNursing_Settings SET isAllowShowNewResult = 1");
    // Reads the parameters again after the update above and before the window opens.
    Parameters().LoadParameters();
    frmDischargeComm &window = choose();
    c.entry(window);
    window.lblExit_Click(1);
    // Exactly one message is expected, so the first check that fails must end the save. A case
    // with two wrong entries thereby shows which check comes first.
    EXPECT_EQ(prompts->texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(prompts->shown.first().icon, c.icon);
    EXPECT_EQ(prompts->shown.first().title, QStringLiteral("Notification"));
    // The nurse isn't asked to sign an entry that is refused anyway.
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(window.tabDcr->currentIndex(), 1);
    EXPECT_TRUE(admission("DcrDate").isNull());
}

// Supplies the valid part of an entry, so that what the case got wrong is the reason for the
// refusal.
void improvedAndDischarged(frmDischargeComm &w)
{
    w.optResults[1]->click();
    w.optDisposition[0]->click();
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, SaveChecks,
    ::testing::Values(
        CheckCase{"date_before_the_admission",
                  [](frmDischargeComm &w) {
                      // The picker's lower limit is the admission itself and would hold back an
                      // earlier date, so it is lowered first. The date set next, 10:09:59 PM, is
                      // one second before the admission at 10:10:00 PM.
                      w.dtpDCR[0]->setMinimumDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
                      w.dtpDCR[0]->setDateTime(QDateTime(QDate(2026, 3, 8), QTime(22, 9, 59)));
                      improvedAndDischarged(w);
                  },
                  false, "Invalid discharge date.", prompts::Icon::Exclamation},
        CheckCase{"blank_diagnosis",
                  [](frmDischargeComm &w) {
                      // Only spaces and line breaks, so a check for an empty text alone would let
                      // it through.
                      w.txtFinalDiagnosis->setPlainText(QStringLiteral(" \n \r\n"));
                      improvedAndDischarged(w);
                  },
                  false, "Please enter FINAL DIAGNOSIS.", prompts::Icon::Critical},
        CheckCase{"no_result", [](frmDischargeComm &w) { w.optDisposition[0]->click(); }, false,
                  "Please choose discharge result for the patient.", prompts::Icon::Information},
        CheckCase{"no_disposition", [](frmDischargeComm &w) { w.optResults[1]->click(); }, false,
                  "Please choose discharge disposition for the patient.", prompts::Icon::Information},
        CheckCase{"list_entry_empty", [](frmDischargeComm &w) { w.cboResult->setEditText(QStringLiteral("IMPROVED")); },
                  true, "Please provide RESULT and DISPOSITION.", prompts::Icon::Critical},
        CheckCase{"list_entry_unknown_result",
                  [](frmDischargeComm &w) {
                      // Both entries are unknown, yet only RESULT may be reported: it is checked
                      // before DISPOSITION.
                      w.cboResult->setEditText(QStringLiteral("CURED"));
                      w.cboDisposition->setEditText(QStringLiteral("NOWHERE"));
                  },
                  true, "Invalid selection for RESULT.", prompts::Icon::Critical},
        CheckCase{"list_entry_unknown_disposition",
                  [](frmDischargeComm &w) {
                      w.cboResult->setEditText(QStringLiteral("OTHERS"));   // inactive, still accepted
                      w.cboDisposition->setEditText(QStringLiteral("NOWHERE"));
                  },
                  true, "Invalid selection for DISPOSITION.", prompts::Icon::Critical}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

TEST_F(DischargeListTest, ABlankDiagnosisBringsTheStoredOneBack)
{
    frmDischargeComm &window = chooseAndFill();
    // A lone line break counts as blank. The save is refused, and the box gets the stored text
    // back instead of staying empty.
    window.txtFinalDiagnosis->setPlainText(QStringLiteral("\n"));
    window.lblExit_Click(1);
    EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), QStringLiteral("G1P1 DELIVERED NSD"));
}

TEST_F(DischargeListTest, HamaWithoutAReasonIsRefusedOnlyWhenTheHospitalAsksForIt)
{
    exec("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('AskForHAMADetails', '1', '1')");
    // The parameters are loaded after this row is inserted, so that the window works with the new
    // value.
    Parameters().LoadParameters();
    frmDischargeComm &window = choose();
    window.optResults[1]->click();
    // Shows the reason box, which is empty because no reason is stored for her.
    window.optDisposition[4]->click();
    window.lblExit_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please provide reason for HAMA.")});
    // The box has to stay visible, as the message asks the nurse to fill it in.
    EXPECT_FALSE(window.frHama->isHidden());
}

TEST_F(DischargeListTest, TheDateCheckUsesTheChosenRowsOwnAdmission)
{
    // The second mother was admitted at 11:00 PM on 03/09, about a day after the first, so one
    // date can be valid for the first and too early for the second.
    testsupport::addMother(conn(), {.hospNum = "500002", .lastName = "OLIVA", .firstName = "ROSE"});
    testsupport::addAdmission(conn(), {.idNum = "500102", .hospNum = "500002",
                                       .admitted = QDateTime(QDate(2026, 3, 9), QTime(23, 0)), .room = "DR-02"});
    exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, Noticedate) VALUES ('500102', 'P', '2026-03-10 08:00:00')");
    frmDischargeComm &window = choose();   // the first mother, admitted 03/08
    window.tabDcr->setCurrentIndex(0);
    window.mshFlexDcrList->setRow(window.mshFlexDcrList->findRow(1, QStringLiteral("500102")));
    window.mshFlexDcrList_DblClick();
    window.dtpDCR[0]->setMinimumDateTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // Noon on 03/09 is after the first mother's admission but eleven hours before the second's.
    // The refusal shows that the check doesn't keep the admission date of the patient chosen
    // before.
    window.dtpDCR[0]->setDateTime(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
    window.txtFinalDiagnosis->setPlainText(QStringLiteral("G2P2"));
    window.optResults[1]->click();
    window.optDisposition[0]->click();
    window.lblExit_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Invalid discharge date.")});
}

TEST_F(DischargeListTest, TheDischargeCommitsEverythingBeforeItsMessageAndReturnsToTheList)
{
    settings().AutoBillingDate = true;
    frmDischargeComm &window = chooseAndFill();
    // Differs from the server's time of 09:30:15, so the checks below can tell the discharge date
    // from the billing date.
    window.dtpDCR[0]->setDateTime(QDateTime(QDate(2026, 3, 10), QTime(8, 15, 30)));
    // The blanks at both ends are to be dropped and the line break inside kept, as the stored text
    // below shows.
    window.txtFinalDiagnosis->setPlainText(QStringLiteral("  G1P1 (1001)\nDELIVERED NSD  "));
    prompts->answers = {prompts::Answer::Yes};
    // The code is given with a blank on each side; DischargedBy has to be stored without them.
    validateAs({QStringLiteral(" N002 ")});
    window.lblExit_Click(1);

    EXPECT_EQ(prompts->texts(), (QStringList{QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                                             QStringLiteral("Patient successfully discharged.")}));
    EXPECT_EQ(prompts->shown.first().title, QStringLiteral("WARNING"));
    // The success message may appear only after the transaction has ended; otherwise it could
    // announce a discharge that is still rolled back.
    EXPECT_EQ(shown().openTransactionAt.last(), false);
    EXPECT_EQ(admission("DcrDate").toString(), QStringLiteral("2026-03-10 08:15:30"));
    EXPECT_EQ(admission("ResultID").toString(), QStringLiteral("2"));
    EXPECT_EQ(admission("DispositionID").toString(), QStringLiteral("1"));
    EXPECT_EQ(admission("DischargedBy").toString(), QStringLiteral("N002"));
    // The automatic billing date is the server's time, not the discharge time of 08:15:30 that was
    // entered.
    EXPECT_EQ(admission("BillingDate").toString(), QStringLiteral("2026-03-10 09:30:15"));
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("G1P1 (1001)\nDELIVERED NSD"));
    EXPECT_EQ(history("HAMAReason").toString(), QString());
    EXPECT_EQ(window.tabDcr->currentIndex(), 0);
    // Hers was the only order, so the list read again is empty and its grid disabled.
    EXPECT_FALSE(window.mshFlexDcrList->isEnabled()) << "she has left the list";
}

TEST_F(DischargeListTest, AnAdmissionWithoutAHistoryRowKeepsItsDiagnosis)
{
    // With the row gone, an update alone would change nothing and the diagnosis would be lost. It
    // can be read back below only if the save creates the row.
    exec("DELETE FROM PATIENT_DATA..tbPatientHistory");
    frmDischargeComm &window = chooseAndFill();
    window.txtFinalDiagnosis->setPlainText(QStringLiteral("G1P1 DELIVERED"));
    validateAs({QStringLiteral("N001")});
    window.lblExit_Click(1);
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("G1P1 DELIVERED"));
}

TEST_F(DischargeListTest, AnExistingBillingDateIsKept)
{
    settings().AutoBillingDate = true;
    exec("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-03-10 07:00:00' WHERE IDNum = ?", {Admission});
    frmDischargeComm &window = chooseAndFill();
    validateAs({QStringLiteral("N001")});
    window.lblExit_Click(1);
    EXPECT_EQ(admission("BillingDate").toString(), QStringLiteral("2026-03-10 07:00:00"));
    // Shows that the discharge did go through, so the billing date was kept by it and not because
    // nothing was written.
    EXPECT_FALSE(admission("DcrDate").isNull());
}

TEST_F(DischargeListTest, ARefusedValidationAsksAgainAndNoLeavesEverything)
{
    frmDischargeComm &window = chooseAndFill();
    // Yes goes to the first question and No to the one that follows the refused validation. No
    // signature is queued, which is what makes the validation fail.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    window.lblExit_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Selected patient will not be discharged! \n"
                                              "Are you sure you want to discharge this patient?"));
    EXPECT_TRUE(admission("DcrDate").isNull());
    EXPECT_EQ(window.tabDcr->currentIndex(), 1);
}

TEST_F(DischargeListTest, AMotherMovedMeanwhileIsNotDischargedAndTheListIsReadAgain)
{
    frmDischargeComm &window = chooseAndFill();
    // Another workstation moves her while the nurse signs the discharge.
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // The move happens while the validation is shown, after the entry was checked and before
    // anything is written. The save therefore has to compare her room with the database again and
    // can't rely on what the window read earlier.
    validations->whileShown = [&] {
        otherWorkstation->call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                               {Admission, QStringLiteral("OB-201"), ServerNow, QStringLiteral("N002"), 1250.5,
                                QStringLiteral("0"), QStringLiteral("OB")});
    };
    prompts->answers = {prompts::Answer::Yes};
    validations->next(QStringLiteral("N001"));
    window.lblExit_Click(1);
    // The message names the new room and the last name of nurse N002, who was passed to the
    // transfer.
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal,
              QStringLiteral("LIMBAGA, TERESA ABELLA was moved to room OB-201 meanwhile on another "
                             "workstation by REYES. The window now shows it."));
    EXPECT_FALSE(prompts->contains(QStringLiteral("Patient successfully discharged.")));
    EXPECT_TRUE(admission("DcrDate").isNull());
    EXPECT_EQ(admission("RoomID").toString(), QStringLiteral("OB-201"));
    // The diagnosis belongs to the same save and must not be written when the discharge is
    // refused.
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("G1P1 DELIVERED NSD"));
    EXPECT_EQ(window.tabDcr->currentIndex(), 0);
    EXPECT_EQ(window.mshFlexDcrList->findRow(1, Admission), -1) << "she is no longer in the station's rooms";
}

TEST_F(DischargeListTest, AMotherDischargedMeanwhileIsToldAtTheChoiceAndTheListIsReadAgain)
{
    frmDischargeComm &window = openList();
    // Opened after the list was read, so the mother's row is out of date but still there to be
    // double-clicked.
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    otherWorkstation->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-03-10 09:00:00', "
                                             "DischargedBy = 'N002' WHERE IDNum = ?"),
                              {Admission});
    window.mshFlexDcrList->setRow(window.mshFlexDcrList->findRow(1, Admission));
    window.mshFlexDcrList_DblClick();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("LIMBAGA, TERESA ABELLA was discharged on 03/10/2026 09:00:00 AM "
                                                           "meanwhile on another workstation by REYES. The window now shows it.")});
    // The choice itself is refused: the window stays on the list and keeps no patient who could be
    // saved later.
    EXPECT_EQ(window.tabDcr->currentIndex(), 0);
    EXPECT_FALSE(window.tabDcr->isTabEnabled(1));
    EXPECT_EQ(window.SelectedIDNum, QString());
    EXPECT_FALSE(window.mshFlexDcrList->isEnabled()) << "the list read again has nobody left";
}

TEST_F(DischargeListTest, AFaultAtAnyWriteOfTheDischargeLeavesTheDatabaseUnchanged)
{
    settings().AutoBillingDate = true;
    // Chosen once, outside the runs, so each new attempt works with the window as the failed one
    // left it.
    frmDischargeComm &window = choose();
    const int runs = failEachWriteInTurn(
        {QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("PATIENT_DATA.tbPatientHistory")},
        [&] {
            // The answer and the signature are used up by each attempt, so every run has to queue
            // them again.
            prompts->answers = {prompts::Answer::Yes};
            validations->next(QStringLiteral("N001"));
            window.optResults[1]->click();
            // HAMA is chosen so that the save also writes the reason, the last of the four writes.
            window.optDisposition[4]->click();
            window.txtHamaReason->setPlainText(QStringLiteral("FAMILY DECISION"));
            window.lblExit_Click(1);
        },
        [&] {
            EXPECT_FALSE(prompts->contains(QStringLiteral("Patient successfully discharged.")));
            EXPECT_EQ(window.tabDcr->currentIndex(), 1) << "the entries stay for another try";
        });
    // Four writes fail one after the other in runs 1 to 4, and run 5 goes through. A new write in
    // the save raises this number.
    EXPECT_EQ(runs, 5);   // discharge, diagnosis, billing date, HAMA reason
    EXPECT_FALSE(admission("DcrDate").isNull());
    EXPECT_EQ(history("HAMAReason").toString(), QStringLiteral("FAMILY DECISION"));
}

TEST_F(DischargeListTest, TheRecordOnlyModeSavesTheOutcomeAndDischargesNobody)
{
    // Both settings are changed before the window opens, since they decide which controls it
    // shows.
    settings().NurseResultDispositionOnly = true;
    exec("UPDATE STATION..tbNursing_Settings SET isAllowShowNewResult = 1");
    frmDischargeComm &window = choose();
    EXPECT_EQ(window.lblExit[1]->text(), QStringLiteral("Save"));
    EXPECT_TRUE(window.dtpDCR[0]->isHidden());
    EXPECT_EQ(window.tabDcr->tabText(1), QStringLiteral("Discharge Information"));
    EXPECT_EQ(window.fraDates->title(), QStringLiteral("Admission Information"));
    EXPECT_TRUE(window.fraResult->isHidden());
    EXPECT_FALSE(window.frmNewDisposition->isHidden());
    // Three results are stored and OTHERS is inactive, which leaves RECOVERED and IMPROVED.
    EXPECT_EQ(window.cboResult->count(), 2) << "active results only";
    window.cboResult->setEditText(QStringLiteral("RECOVERED"));
    window.cboDisposition->setEditText(QStringLiteral("DISCHARGED"));
    window.txtFinalDiagnosis->setPlainText(QStringLiteral("G1P1"));
    validateAs({QStringLiteral("N001")});
    window.lblExit_Click(1);
    // The only message: as nobody is discharged, the question before a discharge isn't asked.
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Information successfully saved.")});
    EXPECT_EQ(shown().openTransactionAt.last(), false);
    EXPECT_EQ(admission("ResultID").toString(), QStringLiteral("1"));
    EXPECT_EQ(admission("DispositionID").toString(), QStringLiteral("1"));
    // The outcome is stored, but neither the discharge date nor the billing date may be set in
    // this mode.
    EXPECT_TRUE(admission("DcrDate").isNull());
    EXPECT_TRUE(admission("BillingDate").isNull());
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("G1P1"));
    EXPECT_EQ(window.tabDcr->currentIndex(), 0);
}

// The record-only mode, with the option entry: Improved, Discharged and a
// diagnosis typed.
class RecordOnlyTest : public DischargeListTest {
protected:
    void SetUp() override
    {
        DischargeListTest::SetUp();
        // Set before a test opens the window, which takes its mode from this setting.
        settings().NurseResultDispositionOnly = true;
    }
    frmDischargeComm &chooseAndType()
    {
        frmDischargeComm &window = chooseAndFill();
        window.txtFinalDiagnosis->setPlainText(QStringLiteral("G1P1 TYPED HERE"));
        return window;
    }
};

TEST_F(RecordOnlyTest, AnOutcomeSavedMeanwhileIsNotOverwrittenAndIsShown)
{
    frmDischargeComm &window = chooseAndType();
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // The other save falls into the time of the signature, so the window's copy of the outcome is
    // out of date just when it wants to write.
    validations->whileShown = [&] {
        otherWorkstation->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET ResultID = '1', DispositionID = '1' "
                                                 "WHERE IDNum = ?"),
                                  {Admission});
        otherWorkstation->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'SAVED ELSEWHERE' "
                                                 "WHERE IDNum = ?"),
                                  {Admission});
    };
    validations->next(QStringLiteral("N001"));
    window.lblExit_Click(1);
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal,
              QStringLiteral("LIMBAGA, TERESA ABELLA's discharge information was saved "
                             "meanwhile on another workstation. The window now shows it."));
    // The values of the other workstation stand in both tables: none of the refused save may have
    // got through, not even the diagnosis alone.
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("SAVED ELSEWHERE"));
    EXPECT_EQ(admission("ResultID").toString(), QStringLiteral("1"));
    // Shown as stored, chosen again.
    EXPECT_EQ(window.tabDcr->currentIndex(), 1);
    // Unlike after a move or a discharge, she stays chosen, so the nurse can go on from the values
    // now shown.
    EXPECT_EQ(window.SelectedIDNum, Admission);
    EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), QStringLiteral("SAVED ELSEWHERE"));
    EXPECT_TRUE(window.optResults[0]->isChecked());
    EXPECT_TRUE(window.optDisposition[0]->isChecked());

    // Saved again, over what she now sees.
    prompts->clear();
    window.optResults[1]->click();
    // Otherwise the other workstation's updates would run again during the second signature.
    validations->whileShown = nullptr;
    validations->next(QStringLiteral("N001"));
    window.lblExit_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Information successfully saved.")});
    // The second save succeeds because it is measured against the values shown after the refusal
    // and no longer against those first read.
    EXPECT_EQ(admission("ResultID").toString(), QStringLiteral("2"));
}

TEST_F(RecordOnlyTest, AFaultAtAnyWriteLeavesTheOutcomeAsItWas)
{
    // The entry is made once and not repeated in the runs, so a failed save that emptied the
    // window would be noticed.
    frmDischargeComm &window = chooseAndType();
    const int runs = failEachWriteInTurn(
        {QStringLiteral("PATIENT_DATA.tbPatient"), QStringLiteral("PATIENT_DATA.tbPatientHistory")},
        [&] {
            validations->next(QStringLiteral("N001"));
            window.lblExit_Click(1);
        },
        [&] {
            EXPECT_FALSE(prompts->contains(QStringLiteral("Information successfully saved.")));
            EXPECT_EQ(window.tabDcr->currentIndex(), 1) << "the entries stay for another try";
            EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), QStringLiteral("G1P1 TYPED HERE"));
        });
    // Three writes fail in runs 1 to 3, and run 4 goes through.
    EXPECT_EQ(runs, 4);   // diagnosis, codes, HAMA reason
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("G1P1 TYPED HERE"));
    EXPECT_EQ(admission("DispositionID").toString(), QStringLiteral("1"));
}

// Back to the list with work typed, ticked or chosen for the patient: one
// question; No keeps everything, Yes reads the list again and forgets her.
struct ReloadCase {
    const char *name;
    // Makes one kind of change in the window; each kind has to be enough to bring up the question.
    std::function<void(frmDischargeComm &)> work;
};

class ListReloadWithWork : public DischargeListTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ListReloadWithWork, AsksOnceAndNoKeepsEverything)
{
    frmDischargeComm &window = choose();
    GetParam().work(window);
    // Noted after the work was done, so that the state after the No can be compared with it
    // whichever case is running.
    const QString diagnosis = window.txtFinalDiagnosis->toPlainText();
    const int result = window.optResults[1]->isChecked();
    const QString hama = window.txtHamaReason->toPlainText();

    prompts->answers = {prompts::Answer::No};
    window.tabDcr->setCurrentIndex(0);
    // The window has to go back to the second tab after the No, and that change of tab must not
    // ask a second time.
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(window.tabDcr->currentIndex(), 1);
    EXPECT_EQ(window.SelectedIDNum, Admission);
    EXPECT_EQ(window.txtFinalDiagnosis->toPlainText(), diagnosis);
    EXPECT_EQ(window.optResults[1]->isChecked(), result);
    EXPECT_EQ(window.txtHamaReason->toPlainText(), hama);

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    // The window is still on the second tab after the No, so this is a real change of tab and asks
    // again.
    window.tabDcr->setCurrentIndex(0);
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(window.tabDcr->currentIndex(), 0);
    EXPECT_EQ(window.SelectedIDNum, QString());
    EXPECT_FALSE(window.tabDcr->isTabEnabled(1));

    // The save after the reload has nobody to save for.
    prompts->clear();
    // With no patient chosen the save ends silently: no message, no signature and no write.
    window.lblExit_Click(1);
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(validations->asked, 0);
    EXPECT_TRUE(admission("DcrDate").isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, ListReloadWithWork,
    ::testing::Values(
        ReloadCase{"typed_diagnosis",
                   [](frmDischargeComm &w) { w.txtFinalDiagnosis->setPlainText(QStringLiteral("G1P1 TYPED")); }},
        ReloadCase{"ticked_result", [](frmDischargeComm &w) { w.optResults[1]->click(); }},
        ReloadCase{"hama_reason",
                   [](frmDischargeComm &w) {
                       // The disposition is clicked first, because it shows the reason box and a
                       // click on another disposition empties it.
                       w.optDisposition[4]->click();
                       w.txtHamaReason->setPlainText(QStringLiteral("FAMILY DECISION"));
                   }}),
    [](const ::testing::TestParamInfo<ReloadCase> &info) { return std::string(info.param.name); });

TEST_F(DischargeListTest, BackToTheListWithNothingTypedAsksNothing)
{
    // Choosing a patient fills the boxes and options from the database. What the window filled in
    // itself must not count as work that could be lost.
    frmDischargeComm &window = choose();
    window.tabDcr->setCurrentIndex(0);
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(window.SelectedIDNum, QString());
}

} // namespace
