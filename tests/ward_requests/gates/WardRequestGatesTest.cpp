// The roads to the request windows and their gates: the chart's "&Pharmacy"
// and "&Central Supply" buttons, F6 and F7, the pharmacy menu's request entry
// and the checks a send repeats, each refusal with its words, in its order.

#include "ward_requests/WardRequestGates.h"

#include "services/Parameters.h"
#include "support/HospitalRows.h"

#include "ward_requests/WardRequestsFixture.h"

#include <functional>

using namespace wardrequests;

namespace {

// Puts a patient's account into a chosen state, takes one road towards a request window and
// compares the prompts, the window opened and the chart's list reloads with the expected ones.
// Each case is a row of data: a road, a set of traits, the texts in order and the window. The
// traits are written to the database first and the settings loaded afterwards, then the road is
// called. Combining several traits in a case shows which gate speaks first and which gates a road
// does not have.
const QString Closed = QStringLiteral("The patient's account has already been closed. *");
const QString PharmacyCleared = QStringLiteral(
    "Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing staff "
    "immediately for further instructions.");
const QString SupplyCleared = QStringLiteral(
    "Patient is already cleared by (Central Supply Department). If you have requests to make, notify the Billing "
    "staff immediately for further instructions.");
const QString PharmacyCashBasis = QStringLiteral(
    "The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the Billing Officer. Please "
    "advise the patient/watcher to see the Billing staff immediately for further instructions.");
// This wording differs from the pharmacy's and has no final period. Texts are compared whole, so
// the difference must be kept.
const QString SupplyCashBasis = QStringLiteral(
    "The patient's account has been placed under cash basis for ( Central Supply Charges ) by the Billing Officer. "
    "Please advice the patient/watcher to see the Billing staff immediately for further instructions");
const QString FinalOrder = QStringLiteral(
    "Final discharge order was already sent for DELA CRUZ, MARIA SANTOS.\r\n\r\nYou have to revoke the discharge "
    "order to send additional requests.");

// The first four roads run from the chart and open a real window; the last one only asks the gate
// function for its verdict.
enum class Road { PharmacyButton, SupplyButton, F6, F7, MenuMedicineEntry };

// Ways the demo mother's account stands in the way.
enum Trait : unsigned {
    // Each trait is one bit, so they combine freely: NoRight | AccountClosed is 1 + 2 = 3. The two
    // cleared traits carry a suffix because PharmacyCleared and SupplyCleared already name texts
    // in this namespace.
    NoRight = 1, AccountClosed = 2, PharmacyClearedTrait = 4, SupplyClearedTrait = 8, PatientsMed = 16,
    PharmacyCash = 32, SupplyCash = 64, OpdCashVisit = 128, PersonalAllowed = 256, FinalOrderSent = 512,
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct GateCase {
    const char *name;
    Road road;
    unsigned traits;
    QStringList texts;    // a text ending in "*" is matched by its beginning
    QString opens;        // the modal window that opened, "" none
};

class WardRequestGates : public wardtest::WardRequestTest, public ::testing::WithParamInterface<GateCase> {
protected:
    void arrange(unsigned traits)
    {
        // Right 3 is granted either way; the trait takes away right 1 alone.
        testsupport::grantRights(conn(), "N001", (traits & NoRight) ? "|3|" : "|1|3|");
        // The visit is switched before the patient's number is read below, so that the remaining
        // traits are written for the outpatient visit.
        if (traits & OpdCashVisit)
            chooseMother(QStringLiteral("400202B"), QStringLiteral("400010"), QStringLiteral("O"));
        const QString id = patient().IDNum;
        // Outpatient and admitted accounts are closed in different tables, so the table follows
        // the kind of visit number.
        if (traits & AccountClosed)
            exec(IsOutPatientVisit(id) ? "UPDATE PATIENT_DATA..tbOutPatient SET BillingDate = GETDATE() WHERE IDNum = ?"
                                       : "UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = ?",
                 {id});
        if (traits & PharmacyClearedTrait)
            exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES (?, 'PH', GETDATE())", {id});
        if (traits & SupplyClearedTrait)
            exec("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, RevenueID, ClearDate) VALUES (?, 'CS', GETDATE())", {id});
        // This and the two cash traits write to the admission tables only. No case combines them
        // with OpdCashVisit, for which the updates are not meant.
        if (traits & PatientsMed)
            exec("UPDATE PATIENT_DATA..tbPatient2 SET PatientsMed = 1 WHERE IDNum = ?", {id});
        if (traits & PharmacyCash)
            exec("UPDATE PATIENT_DATA..tbPatient SET OkeyPH = 0 WHERE IDNum = ?", {id});
        if (traits & SupplyCash)
            exec("UPDATE PATIENT_DATA..tbPatient SET OkeyCS = 0 WHERE IDNum = ?", {id});
        if (traits & PersonalAllowed)
            setParameter(QStringLiteral("DRAllowRequestPersonalPx"), QStringLiteral("1"));
        // Two things are set together here: the hospital's setting that stops requests and the
        // patient's final notice.
        if (traits & FinalOrderSent) {
            setting("STATION..tbNursing_Settings", "NoRequestingAfterFinalNotice", 1);
            exec("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES (?, 'F')", {id});
        }
        // Loaded last, so that the settings in memory include what the traits have just written.
        LoadHospitalSettings();
    }
};

TEST_P(WardRequestGates, RefuseInTheirOrderWithTheirWords)
{
    const GateCase &c = GetParam();
    arrange(c.traits);
    // The closer is armed before the road is taken, because a modal window would otherwise hold
    // the test. It is armed only where a window is expected; the menu road opens none.
    if (!c.opens.isEmpty() && c.road != Road::MenuMedicineEntry)
        closeNextModal();
    switch (c.road) {
    case Road::PharmacyButton: PharmacyButton(chart); break;
    case Road::SupplyButton: CentralSupplyButton(chart); break;
    case Road::F6: OpenPharmacyEntry(chart); break;
    case Road::F7: CSR(chart); break;
    case Road::MenuMedicineEntry:
        // The gate's yes is noted by hand under the window's name, so the check on opened() below
        // serves this road too.
        if (MedicineRequestGates(chart.shown))
            noteOpened(QStringLiteral("frmPHEntry"));
        break;
    }
    const QStringList shown = prompts->texts();
    // The sizes must agree before the loop, which reads the expected text at the same index as the
    // shown one.
    ASSERT_EQ(shown.size(), c.texts.size()) << shown.join(" | ").toStdString();
    for (int i = 0; i < shown.size(); ++i) {
        const QString &expected = c.texts.at(i);
        // The star is cut off and the rest must begin the prompt: "closed. *" requires "closed. "
        // with its space, and whatever follows is free.
        if (expected.endsWith(QLatin1Char('*')))
            EXPECT_TRUE(shown.at(i).startsWith(expected.chopped(1))) << shown.at(i).toStdString();
        else
            EXPECT_EQ(shown.at(i), expected);
    }
    // When nothing opened, value(0) yields an empty string, which equals the empty name in the
    // refusing cases.
    EXPECT_EQ(opened().value(0), c.opens);
    // The chart's request lists follow every window that opened from the chart.
    if (c.road != Road::MenuMedicineEntry) {
        // PharmacyOwnMedicinesStillOpens shows a text and still expects one reload: the opened
        // window counts, not the absence of prompts.
        EXPECT_EQ(chart.requestListReloads, c.opens.isEmpty() ? 0 : 1);
    }
}

// Paired traits fix the order of the gates. PharmacyClosedBeforeCleared and F7ClosedBeforeCleared
// expect the closed text, while F6ClearedBeforeClosed expects the cleared one for the same kind of
// account. Traits that leave no text show a gate the road lacks: F6Opens and F7NoFinalOrderGate go
// through without right 1, and SupplyMenuOpensForAClosedClearedAccount opens despite both traits.
// A new gate or a changed order must be reflected here.
INSTANTIATE_TEST_SUITE_P(
    Roads, WardRequestGates,
    ::testing::Values(
        GateCase{"PharmacyNeedsRight1", Road::PharmacyButton, NoRight | AccountClosed,
                 {QStringLiteral("Sorry, you don't have access right to request medicines!")}, ""},
        GateCase{"PharmacyClosedBeforeCleared", Road::PharmacyButton, AccountClosed | PharmacyClearedTrait, {Closed}, ""},
        GateCase{"PharmacyCleared", Road::PharmacyButton, PharmacyClearedTrait, {PharmacyCleared}, ""},
        GateCase{"PharmacyOwnMedicinesStillOpens", Road::PharmacyButton, PatientsMed | PharmacyCash,
                 {QStringLiteral("Records indicate that this Patient is under patients medicine.")}, "frmPharmacyRequest"},
        GateCase{"SupplyNeedsRight1", Road::SupplyButton, NoRight,
                 {QStringLiteral("Sorry, you don't have access right to Request Central Supplies!")}, ""},
        GateCase{"SupplyMenuOpensForAClosedClearedAccount", Road::SupplyButton, AccountClosed | SupplyClearedTrait, {},
                 "frmPharmacyRequest"},
        GateCase{"F6ClearedBeforeClosed", Road::F6, NoRight | AccountClosed | PharmacyClearedTrait, {PharmacyCleared}, ""},
        GateCase{"F6Closed", Road::F6, AccountClosed,
                 {QStringLiteral("The patient's account has already been closed . If you have charges to make, notify "
                                 "the Billing staff immediately for further instructions.")},
                 ""},
        GateCase{"F6CashBasis", Road::F6, PharmacyCash | FinalOrderSent, {PharmacyCashBasis}, ""},
        GateCase{"F6Opens", Road::F6, NoRight | SupplyCash, {}, "frmPHEntry"},
        GateCase{"F6OpdCash", Road::F6, OpdCashVisit, {PharmacyCashBasis}, ""},
        GateCase{"F6OpdCashPersonalAllowed", Road::F6, OpdCashVisit | PersonalAllowed, {}, "frmPHEntry"},
        GateCase{"F7ClosedBeforeCleared", Road::F7, AccountClosed | SupplyClearedTrait, {Closed}, ""},
        GateCase{"F7Cleared", Road::F7, SupplyClearedTrait, {SupplyCleared}, ""},
        GateCase{"F7CashBasis", Road::F7, SupplyCash, {SupplyCashBasis}, ""},
        GateCase{"F7OpdCash", Road::F7, OpdCashVisit, {SupplyCashBasis}, ""},
        GateCase{"F7NoFinalOrderGate", Road::F7, NoRight | FinalOrderSent | PharmacyCash, {}, "frmCSREntry"},
        GateCase{"MenuFinalOrderBeforeCashBasis", Road::MenuMedicineEntry, FinalOrderSent | PharmacyCash, {FinalOrder}, ""},
        GateCase{"MenuCashBasis", Road::MenuMedicineEntry, PharmacyCash, {PharmacyCashBasis}, ""},
        GateCase{"MenuOpdCash", Road::MenuMedicineEntry, OpdCashVisit, {PharmacyCashBasis}, ""},
        GateCase{"MenuOpdCashPersonalAllowed", Road::MenuMedicineEntry, OpdCashVisit | PersonalAllowed, {}, "frmPHEntry"}),
    [](const ::testing::TestParamInfo<GateCase> &info) { return std::string(info.param.name); });


}   // namespace
