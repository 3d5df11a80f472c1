// The receivable search: which accounts it lists and how they are coloured,
// the refusals that leave no patient chosen, and the late-charge patient
// made the chosen patient, read through the window's own component.

#include "LateChargeFixture.h"

#include "late_charges/ReceivableSearch.h"
#include "late_charges/frmRecievable.h"
#include "late_charges/frmSearchRecievable.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "support/Components.h"
#include "support/HospitalRows.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace latetest;
using latecharges::ReceivableChoice;

namespace {

// The text colours expected in the list of admissions: Blue for a row with a billing date, Red for
// a discharged account without one.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

} // namespace

// Calls the search directly, with no dialog run and no receivable window. The steps share one
// window and build on each other: admissions, then a change of patient type, then a name that
// finds nothing.
TEST_F(LateChargeTest, ListsDischargedAccountsNotYetInvoicedBilledInBlueCashBasisInRed)
{
    auto &search = ui::window<frmSearchRecievable>();
    search.txtSearch[0]->setText(QStringLiteral("LIM"));
    search.SearchReceivablePatients();
    ui::FlexGrid &list = *search.mshflexList;
    // The heading row and two accounts, the billed one and the cash basis one.
    ASSERT_EQ(list.Rows(), 3) << "the invoiced admission is not listed";
    // Rows are looked up by the admission number in column 2, so the test does not depend on their
    // order. Row 0 is the heading, hence the checks for more than 0 before the cells are read.
    const int billed = list.findRow(2, Admission);
    const int cash = list.findRow(2, CashBasis);
    ASSERT_GT(billed, 0);
    ASSERT_GT(cash, 0);
    EXPECT_EQ(list.TextMatrix(billed, 3), QStringLiteral("LIMBAGA, TERESA A"));
    EXPECT_EQ(list.TextMatrix(billed, 6), QStringLiteral("03/10/2026"));
    EXPECT_TRUE(list.TextMatrix(cash, 6).isEmpty());
    // The colour belongs to the single cell, so all six columns are checked, not just the first.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(list.cellForeColor(billed, c), Blue) << c;
        EXPECT_EQ(list.cellForeColor(cash, c), Red) << c;
    }
    // This is the type of the last search made, not of the button now marked: it is still "I"
    // after the click on the other type below, when no visits have been searched yet.
    EXPECT_EQ(search.searchedPatientType(), QStringLiteral("I"));

    search.optPatientType[1]->click();
    EXPECT_FALSE(list.isEnabled()) << "a new patient type empties the list until the next search";
    EXPECT_EQ(search.searchedPatientType(), QStringLiteral("I"));
    search.SearchReceivablePatients();
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(list.TextMatrix(1, 2), Visit);
    EXPECT_EQ(list.cellForeColor(1, 1), Blue);

    search.txtSearch[0]->setText(QStringLiteral("NOBODY"));
    search.SearchReceivablePatients();
    // An empty result has the same row count as a single account, the heading and one more row.
    // Only the disabled list tells the two apart.
    EXPECT_EQ(list.Rows(), 2);
    EXPECT_FALSE(list.isEnabled()) << "a search without rows leaves nothing to double-click";
    EXPECT_EQ(prompts->texts(), QStringList());
}

// Tests the choice without a window: chooseReceivablePatient reads the stay through the given
// component and returns an outcome together with the patient.
TEST_F(LateChargeTest, AChoiceIsRefusedForAnInvoicedAccountOrAStayThatCannotBeRead)
{
    struct Case {
        const char *name;
        QString hospNum, idNum;
        bool inPatient;
        ReceivableChoice::Outcome outcome;
        QString guarantor, slipGuarantor, roomClass;
    };
    // An admission number that is not on file comes back as Invoiced, while a visit's number read
    // as an admission comes back as NotFound. The slip guarantor is filled for the visit but stays
    // empty for the admission.
    const Case cases[] = {
        {"billed admission", "700001", Admission, true, ReceivableChoice::Outcome::Chosen, "PERSONAL", "", "A"},
        {"billed visit", "700001", Visit, false, ReceivableChoice::Outcome::Chosen, "PERSONAL", "PERSONAL", "A"},
        {"invoiced admission", "700002", Invoiced, true, ReceivableChoice::Outcome::Invoiced, "", "", ""},
        {"visit read as an admission", "700001", Visit, true, ReceivableChoice::Outcome::NotFound, "", "", ""},
        {"unknown admission", "700001", "799999", true, ReceivableChoice::Outcome::Invoiced, "", "", ""},
    };
    // One component serves all cases, so the refused ones run after it has read a chosen patient.
    // Their empty guarantor and room class show that nothing of her is carried over.
    clsPatientSearch search;
    search.InitConnection(conn(), QString());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReceivableChoice choice = latecharges::chooseReceivablePatient(search, c.hospNum, c.idNum, c.inPatient);
        EXPECT_EQ(choice.outcome, c.outcome);
        // The returned patient counts as chosen for the outcome Chosen and for no other.
        EXPECT_EQ(choice.patient.chosen(), c.outcome == ReceivableChoice::Outcome::Chosen);
        EXPECT_EQ(choice.patient.Guarantor, c.guarantor);
        EXPECT_EQ(choice.patient.SlipGuarantor, c.slipGuarantor);
        EXPECT_EQ(choice.patient.RoomClass, c.roomClass);
    }
}

TEST_F(LateChargeTest, ARefusedChoiceShowsWhyAndLeavesNoPatientChosen)
{
    frmRecievable &window = openWindow();
    // Billing invoices the account while the nurse looks at the list.
    searchAndChooseReceivable(window, QStringLiteral("LIMBAGA"), true, Admission, [this] {
        // Passed to the helper to run between the search and the choice: the account is still open
        // when it is listed and invoiced by the time it is chosen.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2026-03-11 08:00:00' WHERE IDNum = ?"), {Admission});
    });
    EXPECT_TRUE(prompts->contains(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n"
                                                 " Please contact Accounts Receivable Section..")));
    // The first chosen() gives the patient that the search window holds, the second tells whether
    // there is one.
    EXPECT_FALSE(ui::window<frmSearchRecievable>().chosen().chosen());
    EXPECT_TRUE(window.txtId->text().isEmpty());
    EXPECT_FALSE(window.Command1[0]->isEnabled()) << "nothing to save for";
}

// The late-charge patient is the chosen one, whole, while the window holds
// her; once it closes, the patient the station's list chose is back whole.
TEST_F(LateChargeTest, TheLateChargePatientIsChosenWhileTheWindowHoldsHerAndTheStationsComesBackWhole)
{
    // The station has its own components. Its patient search is set on the cash basis admission,
    // and that number serves as a marker: it must be the same while the window is open and after
    // it closes.
    testsupport::RegistryComponents station;
    station.install(conn());
    ASSERT_TRUE(station.patientSearch.ValidateAdmission(CashBasis));
    // A reference to the shared patient, so the checks below see what the window does to it.
    // `listed` is a copy taken before the window opens and keeps the values to return to.
    PatientContext &p = patient();   // chosen before in the station's list
    p.HospNum = QStringLiteral("700003");
    p.IDNum = CashBasis;
    p.PatientType = QStringLiteral("I");
    p.PatientName = QStringLiteral("LIMPIN, CARMEN C");
    p.RoomClass = QStringLiteral("B");
    p.Guarantor = QStringLiteral("COMPANY");
    p.SlipHeaderText = QStringLiteral("NON-PHIC");
    // Any row but 0 will do: 0 is what the window sets while it holds its patient, so 3 shows that
    // the row was given back and not just cleared.
    p.ListRow = p.ListRow2 = 3;
    const PatientContext listed = p;

    frmRecievable &window = openWithPatient(Admission);
    EXPECT_EQ(window.txtId->text(), Admission);
    EXPECT_EQ(window.txtPno->text(), QStringLiteral("700001"));
    EXPECT_EQ(window.txtPatient->text(), QStringLiteral("LIMBAGA, TERESA A"));
    EXPECT_EQ(window.txtRoom->text(), QStringLiteral("R-A"));
    EXPECT_TRUE(window.Command1[0]->isEnabled());
    EXPECT_EQ(window.receivablePatient().SlipHeaderText, QStringLiteral("PHIC-MEMBER"));
    EXPECT_EQ(window.receivablePatient().SlipAccountText, QStringLiteral("NEW ADMISSION"));

    // Chosen whole, no value left of the patient chosen before, and on no row
    // of the station's list.
    const auto chosenWhole = [&] {
        // Room class, guarantor and slip header were set to other values for the station's patient
        // ("B", "COMPANY", "NON-PHIC"), so one left behind would show here.
        EXPECT_TRUE(p.coherent());
        EXPECT_EQ(p.HospNum, QStringLiteral("700001"));
        EXPECT_EQ(p.IDNum, Admission);
        EXPECT_EQ(p.PatientType, QStringLiteral("I"));
        EXPECT_EQ(p.PatientName, QStringLiteral("LIMBAGA, TERESA A"));
        EXPECT_EQ(p.RoomClass, QStringLiteral("A"));
        EXPECT_EQ(p.RoomID, QStringLiteral("R-A"));
        EXPECT_EQ(p.AccountNum, QStringLiteral("700001"));
        EXPECT_EQ(p.Guarantor, QStringLiteral("PERSONAL"));
        EXPECT_EQ(p.SlipHeaderText, QStringLiteral("PHIC-MEMBER"));
        EXPECT_EQ(p.ListRow, 0);
        EXPECT_EQ(p.ListRow2, 0);
        EXPECT_EQ(station.patientSearch.Admission.IDNumber, CashBasis) << "the window reads through its own component";
    };
    chosenWhole();
    // The station's patient must be back as soon as close() returns; no events are processed
    // before the checks.
    window.close();
    EXPECT_EQ(p.HospNum, listed.HospNum);
    EXPECT_EQ(p.IDNum, listed.IDNum);
    EXPECT_EQ(p.PatientName, listed.PatientName);
    EXPECT_EQ(p.RoomClass, listed.RoomClass);
    EXPECT_EQ(p.RoomID, listed.RoomID);
    EXPECT_EQ(p.AccountNum, listed.AccountNum);
    EXPECT_EQ(p.Guarantor, listed.Guarantor);
    EXPECT_EQ(p.SlipHeaderText, listed.SlipHeaderText);
    EXPECT_EQ(p.ListRow, 3);
    EXPECT_EQ(p.ListRow2, 3);
    EXPECT_EQ(station.patientSearch.Admission.IDNumber, CashBasis);
    EXPECT_FALSE(ui::isLoaded<frmSearchRecievable>()) << "the search goes with the window";
}

TEST_F(LateChargeTest, AnOutPatientVisitShowsTheEmergencyRoomAndNoAdmissionData)
{
    frmRecievable &window = openWithPatient(Visit);
    EXPECT_EQ(window.txtId->text(), Visit);
    // The box and the patient differ here: the window shows "ER/OPD" while the patient's RoomID is
    // "OPD".
    EXPECT_EQ(window.txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_TRUE(window.txtDiagnosis->text().isEmpty());
    EXPECT_EQ(window.receivablePatient().PatientType, QStringLiteral("O"));
    EXPECT_EQ(window.receivablePatient().RoomID, QStringLiteral("OPD"));
}

TEST_F(LateChargeTest, ATypedLastNameIsSearchedAsTextWildcardsIncluded)
{
    // This name holds a real "%" and starts like the two LIM names of the fixture, so a typed "%"
    // can be told from a wildcard.
    testsupport::addMother(conn(), {.hospNum = "700004", .lastName = "LIM%X", .firstName = "ANA", .middleName = "D",
                                    .account = "700004"});
    // Discharged and not invoiced, as the search lists no other accounts.
    testsupport::addAdmission(conn(), {.idNum = "700104", .hospNum = "700004", .admitted = QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                       .room = "R-A", .account = "700004", .billingDate = QDateTime(QDate(2026, 3, 4), QTime(9, 0)),
                                       .dischargeDate = QDateTime(QDate(2026, 3, 4), QTime(8, 0)), .patientType = "I"});
    struct Case {
        const char *typed;
        QStringList listed;
    };
    // Read as patterns, "LIM%" would list all three accounts, and so would "%", "L_M" and "[L]IM".
    // Read as text, "LIM%" fits LIM%X alone and the others fit no name.
    const Case cases[] = {
        {"LIM", {Admission, CashBasis, "700104"}},
        {"LIM%", {"700104"}},
        {"%", {}},
        {"L_M", {}},
        {"[L]IM", {}},
    };
    frmRecievable &window = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList listed;
        // Set before the click below, which opens the dialog; each case opens it anew and leaves
        // it through Command2.
        testsupport::onNextModal([&](QWidget *dialog) {
            auto *search = qobject_cast<frmSearchRecievable *>(dialog);
            ASSERT_NE(search, nullptr);
            search->txtSearch[0]->clear();
            QTest::keyClicks(search->txtSearch[0], QLatin1String(c.typed));
            search->Command1->click();
            // Starts below the heading and skips the blank row that a search without accounts
            // leaves, so such a case yields an empty list.
            for (int r = 1; r < search->mshflexList->Rows(); ++r)
                if (!search->mshflexList->TextMatrix(r, 2).isEmpty())
                    listed << search->mshflexList->TextMatrix(r, 2);
            search->Command2->click();
        });
        window.Command1[3]->click();
        // Both lists are sorted because this test is about which accounts are found, not about
        // their order.
        listed.sort();
        QStringList expected = c.listed;
        expected.sort();
        EXPECT_EQ(listed, expected);
    }
}
