/*
 * Fills the test database with a small price catalogue and one mother, and connects the grid, the
 * pricing, the code search and the drug component to it. SetUp runs in stages: shared values are
 * reset, the components are bound, the tables are filled, and finally a patient and a set of rules
 * are chosen. A test may change the last two through priceFor and useRules, or the late charge
 * variant. The session holds plain pointers to members of the fixture, which TearDown takes away
 * again.
 */
#include "ChargingFixture.h"

#include "services/Parameters.h"

namespace chargetest {

void PricingTest::SetUp()
{
    StationTest::SetUp();
    // The charging values are shared by the whole program, and ScriptedDialogs writes mark-ups,
    // readings and meals into them; without the reset one test's answers could reach the next.
    charging::resetChargingValues();
    codeSearch.setConnection(&conn());
    codeSearch.SearchMode = false;   // exact codes only: no list opens in these tests
    session().CodeSearch = &codeSearch;
    drug.setConnection(&conn());
    session().DrugComponent = &drug;

    // PH and CS are the two departments with a store, and their LocationID must match the
    // tbInvLocation and tbInvOnHand rows below.
    exec(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive) VALUES "
        "('DR', 'DELIVERY ROOM', 'D', NULL, '', 'y'), ('OR', 'OPERATING ROOM', 'D', NULL, '', 'y'), "
        "('OX', 'OXYGEN', 'D', NULL, '', 'y'), ('MD', 'DOCTORS FEES', 'P', NULL, '', 'y'), "
        "('ER', 'EMERGENCY FEES', 'P', NULL, '', 'y'), "
        "('PH', 'PHARMACY', 'D', 'P', 'PH01', 'y'), ('CS', 'CENTRAL SUPPLY', 'D', 'S', 'CS01', 'y')"));
    // OR003 is zero at every rate, for the tests of unpriced items. The rates of an item differ
    // from each other where it matters, so a wrong column shows as a wrong amount.
    exec(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, ORSection, "
        "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI) VALUES "
        "('OR001', 'OR', 'CAESAREAN SECTION', 'PRC', 'OB', 1000, 1200, 1400, 1600, 1800, 800, 2000, 900, 950), "
        "('OR002', 'OR', 'RECOVERY ROOM', 'SRV', NULL, 500, 600, 700, 800, 900, 400, 1000, 450, 480), "
        "('OR003', 'OR', 'UNPRICED SERVICE', 'SRV', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
        "('OR004', 'OR', 'TUBAL LIGATION', 'PRC', 'OB', 100, 120, 140, 160, 180, 80, 200, 90, 95), "
        "('OR005', 'OR', 'STERILE PACK', 'SRV', NULL, 33.33, 35, 36, 37, 38, 30, 40, 34, 34), "
        "('DR001', 'DR', 'NORMAL DELIVERY', 'PRC', 'OB', 8000, 9000, 10000, 11000, 12000, 6000, 13000, 8800, 9000), "
        "('DR002', 'DR', 'DELIVERY ROOM FEE', 'SRV', NULL, 2500, 3000, 3500, 4000, 4500, 2000, 5000, 2750, 2800), "
        "('OX001', 'OX', 'OXYGEN PER 100 PSI', 'SRV', NULL, 200, 220, 240, 260, 280, 150, 300, 210, 220)"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES "
                        "('OR', 'DR', '1', 'AR-OR'), ('PH', 'DR', '1', 'AR-PH')"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID) VALUES "
                        "('R-A', 'A', 1000, 'DR'), ('R-B', 'B', 1500, 'DR')"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES "
                        "('D9001', ' SALVADOR ', 'TERESITA ', 'N', 'A'), ('D9002', 'LIM', 'BEN', 'C', 'A')"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
                        "('D9001', 'NORMAL DELIVERY', 15000, 1)"));
    // D9002 is priced by room class, 1200 in R-A and 1600 in R-B, while D9001 has a fee for a
    // named procedure instead.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RoomClassID, Amount) VALUES "
                        "('D9002', 'A', 1200), ('D9002', 'B', 1600)"));
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, Description, InventoryType) VALUES "
                        "('PH01', 'PHARMACY', 'P'), ('CS01', 'CENTRAL SUPPLY', 'C')"));
    exec(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvMaster (ItemID, Description, GenericName, Status) VALUES "
        "('2001', 'SYNTOCINON AMPULE', 'OXYTOCIN', 'A'), ('2002', 'METHERGIN AMPULE', 'METHYLERGOMETRINE', 'A'), "
        "('2003', 'OLD VIAL', NULL, 'I'), ('2004', 'EMPTY SHELF', NULL, 'A'), ('GZ01', 'GAUZE', NULL, 'A')"));
    // The posting tests count from these quantities, for example 500 - 10 = 490 gauzes. Item 2004
    // has none left, and 2003 has stock but status 'I' in the master.
    exec(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand, SellingPriceIn, SellingPriceOut) VALUES "
        "('PH01', '2001', 5, 155, 170), ('PH01', '2002', 100, 98.5, 110), ('PH01', '2003', 3, 420, 450), "
        "('PH01', '2004', 0, 50, 55), ('CS01', 'GZ01', 500, 12.75, 14)"));
    // 140 differs from both selling prices of 2001, 155 and 170, so the result tells which price
    // was used.
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES ('2001', 'PH01', 140)"));
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES ('TID', 'THREE TIMES A DAY', 3, 'A')"));

    // The admission and the visit below both point to this mother by the number 700001.
    testsupport::addMother(conn(), {.hospNum = "700001", .lastName = "LIMBAGA", .firstName = "TERESA", .middleName = "A",
                                    .account = "700001"});
    testsupport::addAdmission(conn(), {.idNum = Admission, .hospNum = "700001",
                                       .admitted = QDateTime(QDate(2026, 3, 8), QTime(22, 10)), .room = "R-A",
                                       .account = "700001", .patientType = "I"});
    testsupport::addVisit(conn(), {.idNum = Visit, .hospNum = "700001", .admitted = QDateTime(QDate(2026, 3, 9), QTime(8, 0)),
                                   .account = "700001", .patientType = "O", .rateType = "A"});

    // The same seven codes as in tbCoRevenueCode above; a new department belongs in both places.
    for (const char *code : {"DR", "OR", "OX", "MD", "ER", "PH", "CS"})
        grid.addDepartment(QLatin1String(code), QString());
    priceFor(Admission, QStringLiteral("R-A"), QStringLiteral("I"));
    useRules([](charging::PricingRules &r) { r.showAmount = true; });
}

// The session outlives the fixture, so its pointers are cleared while the members they point to
// still exist.
void PricingTest::TearDown()
{
    session().CodeSearch = nullptr;
    session().DrugComponent = nullptr;
    StationTest::TearDown();
}

// Starts from the charge entry rules at each call, so changes from an earlier call are dropped and
// not added to. Pricing and grid both receive the result, since each keeps its own copy of some
// settings.
void PricingTest::useRules(const std::function<void(charging::PricingRules &)> &change)
{
    rules = charging::PricingRules::chargeEntry();
    change(rules);
    pricing.setRules(rules);
    // The present options are read first and four of them replaced, which keeps the others as they
    // were.
    charging::ChargeEntryGrid::Options options = grid.options();
    options.showAmount = rules.showAmount;
    options.allowEditAmount = rules.allowEditAmount;
    options.allowZeroAmountForORProcedures = rules.allowZeroAmountForORProcedures;
    options.siteCode = rules.siteCode;
    grid.setOptions(options);
}

void PricingTest::useLateChargeRules(const std::function<void(charging::PricingRules &)> &change)
{
    useRules([&](charging::PricingRules &r) {
        // Replaces the charge entry rules that useRules has just loaded, before the test's own
        // change is applied on top.
        r = charging::PricingRules::lateCharges();
        change(r);
    });
}

// Stores the switch and reloads the parameters. It leaves `rules` untouched, so a test whose
// pricing depends on the switch calls useRules afterwards.
void PricingTest::setSwitch(const QString &key)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {key});
    Parameters().LoadParameters();
}

void PricingTest::priceFor(const QString &idNum, const QString &room, const QString &type)
{
    patientShown = {idNum, room, type, {}};
    // The pricing asks for the patient through this function whenever it needs him, so it sees the
    // current patientShown and not a copy from the time of this call.
    pricing.setPatient([this] { return patientShown; });
}

} // namespace chargetest
