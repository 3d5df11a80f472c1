/*
 * Builds the database rows, pricing rules and entry grid that the late-charge tests start from,
 * and drives the window as a user would. Set-up layers its own patients over the base fixture's,
 * then switches the shared `rules`, `pricing` and `grid` to late-charge behaviour. Window helpers
 * go through the registry, which teardown empties before the base fixture is torn down. The fault
 * helpers hand the same connection to a fault injector, so they see the rows the tests write.
 */
#include "LateChargeFixture.h"

#include "late_charges/OpenReceivableUpdate.h"
#include "late_charges/frmRecievable.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowRegistry.h"
#include "support/FaultInjection.h"
#include "support/HospitalRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace latetest {

void LateChargeTest::SetUp()
{
    PricingTest::SetUp();
    // An UPDATE changes only rows that exist, so the base SetUp has to run first.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-03-10 09:00:00', BillingDate = '2026-03-10 11:00:00', "
                        "LateCharges = 1, Membership = 'PHIC-MEMBER', ADMType = 'NEW ADMISSION' WHERE IDNum = ?"),
         {Admission});
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = '2026-03-09 12:00:00', BillingDate = '2026-03-09 13:00:00', "
                        "LateCharges = 1 WHERE IDNum = ?"),
         {Visit});
    testsupport::addMother(conn(), {.hospNum = "700002", .lastName = "LIMBAGA", .firstName = "ROSARIO", .middleName = "B",
                                    .account = "700002"});
    testsupport::addAdmission(conn(), {.idNum = Invoiced, .hospNum = "700002", .admitted = QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                                       .room = "R-A", .account = "700002", .billingDate = QDateTime(QDate(2026, 3, 4), QTime(9, 0)),
                                       .dischargeDate = QDateTime(QDate(2026, 3, 4), QTime(8, 0)), .patientType = "I"});
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = '2026-03-05 10:00:00' WHERE IDNum = ?"), {Invoiced});
    testsupport::addMother(conn(), {.hospNum = "700003", .lastName = "LIMPIN", .firstName = "CARMEN", .middleName = "C",
                                    .account = "700003"});
    // No billing date is given here, unlike the admission above; that is what leaves this patient
    // discharged but unbilled.
    testsupport::addAdmission(conn(), {.idNum = CashBasis, .hospNum = "700003", .admitted = QDateTime(QDate(2026, 3, 2), QTime(8, 0)),
                                       .room = "R-B", .account = "700003",
                                       .dischargeDate = QDateTime(QDate(2026, 3, 6), QTime(8, 0)), .patientType = "I"});
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyDR, CashBasis) VALUES (?, 1, 1)"), {CashBasis});
    exec(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) VALUES (41, 1, 1, 1)"));
    useLateCharges();
}

// Rules restart from the late-charge defaults on each call, so changes from an earlier call don't
// add up. `change` runs after amounts are switched on and before the grid options are copied, so
// setting showAmount to false there hides amounts in both pricing and grid.
void LateChargeTest::useLateCharges(const std::function<void(charging::PricingRules &)> &change)
{
    rules = charging::PricingRules::lateCharges();
    rules.showAmount = true;
    // Calling an empty std::function throws, and the default argument is empty.
    if (change)
        change(rules);
    pricing.setRules(rules);
    charging::ChargeEntryGrid::Options options = charging::ChargeEntryGrid::Options::lateCharges();
    options.showAmount = rules.showAmount;
    options.allowEditAmount = rules.allowEditAmount;
    options.allowZeroAmountForORProcedures = rules.allowZeroAmountForORProcedures;
    options.showDosage = rules.showDosage;
    grid.setOptions(options);
    grid.FormatEntryGrid();
}

QStringList LateChargeTest::snapshot(const QStringList &tables)
{
    return testsupport::FaultInjection(conn(), tables).snapshot();
}

// `save` must be repeatable: if it makes two writes, runs 1 and 2 fail, each followed by `check`,
// and run 3 succeeds, giving 3.
int LateChargeTest::failEachWriteInTurn(const QStringList &tables, const std::function<void()> &save,
                                        const std::function<void()> &check)
{
    return testsupport::FaultInjection(conn(), tables).failEachWriteInTurn(save, check);
}

void LateChargeTest::TearDown()
{
    ui::WindowRegistry::instance().unloadAll();
    // Deferred deletions normally wait for an event loop; sending them now destroys pending
    // objects before the base teardown.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PricingTest::TearDown();
}

frmRecievable &LateChargeTest::openWindow()
{
    latecharges::OpenReceivableUpdate();
    return ui::window<frmRecievable>();
}

void LateChargeTest::showAmountsValidatingAs001(bool printSlips)
{
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, IsShowAmount, IsPrintChargeSlip) VALUES ('H', 1, ?)"),
         {printSlips ? 1 : 0});
    validations->always(QStringLiteral("N001"));
}

void LateChargeTest::key(frmRecievable &window, const QString &text, bool enter)
{
    // Selecting everything makes typing replace the old text; an empty `text` types nothing and
    // leaves the old text in place.
    window.txtEntry->selectAll();
    QTest::keyClicks(window.txtEntry, text);
    if (enter)
        QTest::keyClick(window.txtEntry, Qt::Key_Return);
}

frmRecievable &LateChargeTest::openWithPatient(const QString &idNum)
{
    frmRecievable &window = openWindow();
    // A trailing capital B marks a visit: 700201B passes false, 700101 true. The surname is fixed,
    // so CashBasis, filed under LIMPIN, doesn't match this search.
    searchAndChooseReceivable(window, QStringLiteral("LIMBAGA"), !idNum.endsWith(QLatin1Char('B')), idNum);
    return window;
}

} // namespace latetest
