// Catalogue, price and stock lookups.

#include "support/services/ChecksFixtures.h"

#include "services/checks/CatalogueLookups.h"

#include <QRadioButton>
#include <QWidget>

#include <vector>

namespace {

// Adds nothing to the base fixture; the tests insert the catalogue rows they read.
class CatalogueLookupsTest : public ChecksTest {};

TEST_F(CatalogueLookupsTest, LargestQuantityOfAnExam)
{
    // ID, procedure, open quantity, MaxQty: only a procedure with open quantity goes above 1.
    struct Case { const char *id; QVariant isProcedure; QVariant open; QVariant maxQty; double expected; };
    // MaxQty counts only when both flags are 1, as in E1, which gives 5. E5 shows that Null flags
    // count as no: its 9 is ignored and the answer is 1.
    const std::vector<Case> cases = {
        {"E1", 1, 1, 5, 5},
        {"E2", 1, 1, QVariant(), 1},   // Null MaxQty
        {"E3", 1, 0, 5, 1},            // a procedure that is not open-quantity
        {"E4", 0, 1, 5, 1},
        {"E5", QVariant(), QVariant(), 9, 1},
    };
    // Each string holds the table and the start of its column list, because the key column has a
    // different name in each table. The rest of the statement is shared and completes the open
    // bracket.
    for (const char *table : {"tbCoLabExam (LabExamID", "tbCoXrayExam (XrayExamID", "tbCoUltraExam (UltraExamID"}) {
        for (const Case &c : cases)
            exec(QStringLiteral("INSERT INTO BUILD_FILE..%1, IsProcedure, OpenQuantity, MaxQty) VALUES (?, ?, ?, ?)").arg(table),
                 {c.id, c.isProcedure, c.open, c.maxQty});
    }
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(GetLabExamMaxQty(c.id), c.expected) << c.id;
        // The exam ID is passed with a blank on each side and must still find its row.
        EXPECT_DOUBLE_EQ(GetXrayExamMaxQty(QStringLiteral(" %1 ").arg(c.id)), c.expected) << c.id;
        EXPECT_DOUBLE_EQ(GetUltrasoundExamMaxQty(c.id), c.expected) << c.id;
    }
    EXPECT_DOUBLE_EQ(GetLabExamMaxQty("NOPE"), 1);   // not catalogued
    // The apostrophe must reach the query as part of the value; the ID is then simply not found
    // and gives 1, not an SQL error.
    EXPECT_DOUBLE_EQ(GetLabExamMaxQty("O'NE"), 1);
}

TEST_F(CatalogueLookupsTest, SpecimenOfAnExamAndTheValuesItLeaves)
{
    exec("INSERT INTO BUILD_FILE..tbCoLabSpecimen (SpecimenID, Description) VALUES ('BLD', 'WHOLE BLOOD'), ('SER', 'SERUM')");
    exec("INSERT INTO BUILD_FILE..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('CBC', 'BLD'), ('FBS', 'BLD'), ('FBS', 'SER')");
    struct Case { const char *exam; const char *description; const char *code; bool multi; };
    // One linked specimen gives its description and code. Two, as for FBS, leave both empty and
    // raise the flag. An exam without any gives the text None and the code 0, which is not the
    // same as empty.
    const std::vector<Case> cases = {
        {" CBC ", "WHOLE BLOOD", "BLD", false},
        {"FBS", "", "", true},
        {"URINE", "None", "0", false},
    };
    for (const Case &c : cases) {
        // The old text shows that the output argument is written in every case, also when the
        // result is empty.
        QString code = "before";
        EXPECT_EQ(GetLabExamSpecimen(c.exam, code), c.description) << c.exam;
        EXPECT_EQ(code, c.code) << c.exam;
        // The same code is left in the shared check values too, and the flag is set back to false
        // for the exam after FBS.
        EXPECT_EQ(checkValues().SpecimenCode, c.code) << c.exam;
        EXPECT_EQ(checkValues().MultiSpecimenFlag, c.multi) << c.exam;
    }
}

// Stat rule, server time -> selected option and enabled options.
TEST_F(CatalogueLookupsTest, LabPriorityByTheExamsRuleTheDayAndTheHour)
{
    exec("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Stat) VALUES ('STY', 'Y'), ('STN', 'N'), ('ANY', NULL), ('LOW', 'y')");
    // 2024-03-10 is a Sunday.
    for (int day = 0; day < 7; ++day) {
        // Starting on Sunday, day 6 is Saturday, 16 March, so the loop covers a whole week.
        const QDate date = QDate(2024, 3, 10).addDays(day);
        const bool saturday = date.dayOfWeek() == Qt::Saturday;
        struct Clock { QTime time; bool afterFive; };
        for (const Clock &clock : {Clock{QTime(8, 0), false}, Clock{QTime(16, 59, 59), false},
                                   Clock{QTime(17, 0, 0), false}, Clock{QTime(17, 0, 1), true}, Clock{QTime(23, 30), true}}) {
            // The priority goes by the server's time, so it is fixed here and the result does not
            // depend on when the test runs.
            conn().setFixedServerTime(QDateTime(date, clock.time));
            const QString when = date.toString(Qt::ISODate) + " " + clock.time.toString();

            const LabPriority any = ReadLabPriority("ANY");
            ASSERT_TRUE(any.found);
            // Without a rule of its own, an exam is stat all day on Saturday and on other days
            // only after 17:00:00; one second later counts as after. Sunday at 8:00 is therefore
            // routine. This is only a preselection, as both options stay enabled.
            EXPECT_EQ(any.stat, saturday || clock.afterFive) << when.toStdString();
            EXPECT_TRUE(any.routineEnabled && any.statEnabled);
            EXPECT_EQ(ReadLabPriority("LOW").stat, saturday || clock.afterFive) << "only an exact Y fixes stat";

            // Y and N override the day and the hour and also disable the opposite option.
            const LabPriority y = ReadLabPriority("STY");
            EXPECT_TRUE(y.stat && y.statEnabled && !y.routineEnabled) << when.toStdString();
            const LabPriority n = ReadLabPriority("STN");
            EXPECT_TRUE(!n.stat && n.routineEnabled && !n.statEnabled) << when.toStdString();
        }
    }
    EXPECT_FALSE(ReadLabPriority("NOPE").found);
}

TEST_F(CatalogueLookupsTest, LabPriorityOptionsOfAWindow)
{
    // ANY has an empty text here where the test above used NULL; both mean that the exam has no
    // rule.
    exec("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Stat) VALUES ('STY', 'Y'), ('ANY', '')");
    conn().setFixedServerTime(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));   // a Tuesday morning
    QWidget window;
    auto *routine = new QRadioButton("Routine", &window);
    auto *stat = new QRadioButton("Stat", &window);

    SetLabPriorityOptions("STY", routine, stat);
    EXPECT_TRUE(stat->isChecked());
    EXPECT_FALSE(routine->isEnabled());

    // The routine option was disabled by the call before, so this also shows that an exam without
    // a rule enables it again.
    SetLabPriorityOptions("ANY", routine, stat);
    EXPECT_TRUE(routine->isChecked());
    EXPECT_TRUE(routine->isEnabled() && stat->isEnabled());

    // This pairing differs from what either call above left behind, so any write by the next call
    // would show.
    stat->setChecked(true);
    routine->setEnabled(false);
    SetLabPriorityOptions("NOPE", routine, stat);   // not catalogued: left as they are
    EXPECT_TRUE(stat->isChecked());
    EXPECT_FALSE(routine->isEnabled());
}

TEST_F(CatalogueLookupsTest, PackageRateWithTheSignBlank)
{
    exec("INSERT INTO INVENTORY..tbInvPackage (PackageID, RateA, RateB, RateC, RateD, RateE) VALUES "
         "('NSD1', 15000, 17500.5, 0.5, -250, NULL)");
    struct Case { const char *letter; const char *rate; };
    // A rate that is not negative has a blank where the sign would stand, and a fraction loses its
    // leading zero, so 0.5 reads as a blank and .5. The NULL rate of E counts as zero, while a
    // letter without a rate column gives an empty text.
    const std::vector<Case> cases = {
        {"A", " 15000"}, {" B ", " 17500.5"}, {"C", " .5"}, {"D", "-250"}, {"E", " 0"}, {"F", ""}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetPackageRate(" NSD1 ", c.letter), c.rate) << c.letter;
    EXPECT_EQ(GetPackageRate("NONE", "A"), "");
}

TEST_F(CatalogueLookupsTest, ProcedureItemAndTheRevenueWrittenBack)
{
    exec("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, SectionID, ORSection) VALUES "
         "('DR010', 'DR', 'PRC', 'OB'), ('DR020', 'DR', 'SRV', NULL), ('OR010', 'OR', 'PRC', 'GS')");
    // A blank revenue is taken as DR and written back, so the argument has to be a variable the
    // caller can go on using.
    QString revenue = "  ";
    EXPECT_TRUE(IsProcedureItem(" DR010 ", revenue));
    EXPECT_EQ(revenue, "DR");
    revenue.clear();
    // DR020 is in the right revenue, but its section is SRV and not PRC.
    EXPECT_FALSE(IsProcedureItem("DR020", revenue));
    revenue = "OR";
    EXPECT_TRUE(IsProcedureItem("OR010", revenue));
    EXPECT_EQ(revenue, "OR");
    revenue = "DR";
    EXPECT_FALSE(IsProcedureItem("OR010", revenue));   // not in that section

    // With this setting the section no longer matters, so DR020 passes; DR999 still fails because
    // it is not catalogued.
    setSetup("DRProceduresAllSection", "1");
    revenue = "DR";
    EXPECT_TRUE(IsProcedureItem("DR020", revenue));   // every catalogued item
    EXPECT_FALSE(IsProcedureItem("DR999", revenue));

    EXPECT_EQ(GetORSection("DR010"), "OB");
    EXPECT_EQ(GetORSection("DR020"), "");
    EXPECT_EQ(GetORSection("OR010"), "");   // only section DR
}

TEST_F(CatalogueLookupsTest, RevenueCatalogueChecks)
{
    exec("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID) VALUES "
         "('PH', 'PHARMACY', 'D', 'P', 'L-PH'), ('DR', 'DELIVERY ROOM', 'P', NULL, ''), ('CS', 'CENTRAL SUPPLY', NULL, 'S', 'L-CS')");
    // Of these rows only DR has P in DRCR. PH has its P in LGRP, which makes it a pharmacy revenue
    // but not one with editable prices.
    EXPECT_TRUE(IsEditablePriceRevenue("DR"));
    EXPECT_FALSE(IsEditablePriceRevenue("PH"));
    EXPECT_FALSE(IsEditablePriceRevenue("CS"));
    EXPECT_FALSE(IsEditablePriceRevenue("XX"));
    EXPECT_TRUE(IsPharmacyRevenue("PH"));
    EXPECT_FALSE(IsPharmacyRevenue("CS"));

    checkValues().RevenueLocationID = "KEEP";
    EXPECT_FALSE(LoadRevenueLocation("XX"));   // unknown revenue: the location stays
    EXPECT_EQ(checkValues().RevenueLocationID, "KEEP");
    EXPECT_TRUE(LoadRevenueLocation(" PH "));
    EXPECT_EQ(checkValues().RevenueLocationID, "L-PH");
    // False comes back both for an unknown revenue and for one without a location, but only the
    // latter overwrites the location.
    EXPECT_FALSE(LoadRevenueLocation("DR"));   // no stock: emptied
    EXPECT_EQ(checkValues().RevenueLocationID, "");

    exec("INSERT INTO INVENTORY..tbInvLocation (LocationID, Description, InventoryType) VALUES "
         "('L-PH', 'MAIN PHARMACY', 'P'), ('L-CS', 'CENTRAL SUPPLY', 'C'), ('L-XX', 'OLD STORE', NULL)");
    EXPECT_EQ(GetInventoryType(" L-CS "), "C");
    // A location without a type and a location that does not exist give the same empty answer.
    EXPECT_EQ(GetInventoryType("L-XX"), "");
    EXPECT_EQ(GetInventoryType("NONE"), "");

    // Has to stay at the end of the test, since every later query on this table fails. The same
    // failure is turned into a message and false by one function, but leaves the other as an
    // exception that its callers have to expect.
    exec("DROP TABLE BUILD_FILE..tbCoRevenueCode");
    EXPECT_FALSE(IsPharmacyRevenue("PH"));   // trapped: the common message
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.endsWith("\n\nPlease notify your IT department."));
    EXPECT_THROW(IsEditablePriceRevenue("PH"), db::DbError);   // not trapped
}

TEST_F(CatalogueLookupsTest, StockOnHandRoundsToAWholeNumber)
{
    // The amounts lie on both sides of the rounding rule: 2.5 goes down to 2 and 3.5 up to 4, as
    // halves go to the even neighbour, while 7.6 becomes 8. F is above 2147483647 and must raise
    // an error instead of wrapping round.
    exec("INSERT INTO INVENTORY..tbInvOnHand (LocationID, ItemID, OnHand) VALUES "
         "('L-PH', 'A', 12), ('L-PH', 'B', 2.5), ('L-PH', 'C', 3.5), ('L-PH', 'D', 7.6), ('L-PH', 'E', NULL), "
         "('L-PH', 'F', 3000000000)");
    EXPECT_EQ(GetDrugOnHand("L-PH", "A"), 12);
    EXPECT_EQ(GetDrugOnHand("L-PH", "B"), 2);   // halves to even
    EXPECT_EQ(GetDrugOnHand("L-PH", "C"), 4);
    EXPECT_EQ(GetDrugOnHand("L-PH", "D"), 8);
    // NULL stock and a missing row both count as 0, so the result does not tell whether the item
    // is stocked at that location.
    EXPECT_EQ(GetDrugOnHand("L-PH", "E"), 0);
    EXPECT_EQ(GetDrugOnHand("L-PH", "Z"), 0);
    EXPECT_THROW(GetDrugOnHand("L-PH", "F"), db::DbError);   // beyond a 32-bit integer
}

TEST_F(CatalogueLookupsTest, RatesFeesAndCodes)
{
    // The admission lies in a room of class B, which is what leads from a patient number to the
    // rate of 2600.
    addRoom("DR-B", "B");
    addAdmission("300101", "300001", "DR-B");
    addVisit("300201B", "300011");
    exec("INSERT INTO BUILD_FILE..tbCoProcedureRUV (ProcedureID, RoomClassID, Rate) VALUES ('DR010', 'A', 2000), ('DR010', 'B', 2600)");
    // The procedure and a class; or, as the item entries call it, the patient and the procedure.
    struct RuvCase { const char *first; const char *second; double rate; };
    // The first argument decides how the pair is read. 300101 is an admission, so its room DR-B
    // gives class B and the second argument is the procedure. A pair without a rate gives 0.
    const std::vector<RuvCase> ruvCases = {
        {"DR010", "B", 2600},  {" DR010 ", " A ", 2000}, {"DR010", "C", 0},   {"DR020", "A", 0},
        {" 300101 ", "DR010", 2600},   // the admission's room class
        {"300201B", "DR010 ", 2000},   // a visit: class A
        {"300101", "DR020", 0},
    };
    for (const RuvCase &c : ruvCases)
        EXPECT_DOUBLE_EQ(GetProcedureRUV(c.first, c.second), c.rate) << c.first << " " << c.second;

    exec("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RoomClassID, Amount) VALUES ('D3001', 'A', 3500)");
    EXPECT_DOUBLE_EQ(GetDoctorRate(" D3001", "A "), 3500);
    EXPECT_DOUBLE_EQ(GetDoctorRate("D3001", "B"), 0);

    // A bill counts only if it is active and above zero: D3002 has an amount but status 0, and
    // D3003 is active with an amount of 0.
    exec("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
         "('D3001', 'NORMAL DELIVERY', 5000, 1), ('D3002', 'OLD FEE', 4000, 0), ('D3003', 'NO CHARGE', 0, 1)");
    EXPECT_TRUE(HasDoctorBill(" D3001 "));
    EXPECT_FALSE(HasDoctorBill("D3002"));
    EXPECT_FALSE(HasDoctorBill("D3003"));

    exec("INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES "
         "('LB', 'DR', '1', '1101-LB'), ('LB', 'DR', '2', '1102-LB')");
    // All three parts select the code; here the transaction type alone separates 1101-LB from
    // 1102-LB, and an unknown type gives an empty text.
    EXPECT_EQ(GetARCode(" LB ", "DR", " 1"), "1101-LB");
    EXPECT_EQ(GetARCode("LB", "DR", "2"), "1102-LB");
    EXPECT_EQ(GetARCode("LB", "DR", "3"), "");

    exec("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabSectionID) VALUES ('CBC', ' HEMA '), ('OLD', NULL)");
    // The section is stored with blanks around it and comes back trimmed.
    EXPECT_EQ(GetLabSectionID("CBC"), "HEMA");
    EXPECT_EQ(GetLabSectionID("OLD"), "");
    EXPECT_EQ(GetLabSectionID("NONE"), "");
}

TEST_F(CatalogueLookupsTest, RelativeValueScaleDescriptionAndUnit)
{
    exec("INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES "
         "('59400', 'Routine obstetric care', 10), ('59510', 'Cesarean delivery', 16.5), ('59000', NULL, NULL)");
    exec("INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description) VALUES ('59510', 'Caesarean section, low transverse')");
    EXPECT_EQ(GetRVSDescription("59400"), "ROUTINE OBSTETRIC CARE");
    // This code has a description in both tables and the linked one wins; 59400 has no linked row
    // and falls back to its own. Both come back in capitals.
    EXPECT_EQ(GetRVSDescription("59510"), "CAESAREAN SECTION, LOW TRANSVERSE");   // the linked procedure's
    EXPECT_EQ(GetRVSDescription("59000"), "");
    EXPECT_EQ(GetRVSDescription("99999"), "");
    // Unlike the package rate, the unit is written without a blank in front.
    EXPECT_EQ(GetRVSUnit("59400"), "10");
    EXPECT_EQ(GetRVSUnit("59510"), "16.5");
    EXPECT_EQ(GetRVSUnit("59000"), "");
    EXPECT_EQ(GetRVSUnit(" 59400"), "");   // untrimmed
}

TEST(NumberWithSignBlankTest, WritesAsTheSignReservingConversion)
{
    // Zero counts as not negative and so gets the blank.
    EXPECT_EQ(NumberWithSignBlank(0), " 0");
    EXPECT_EQ(NumberWithSignBlank(1500), " 1500");
    EXPECT_EQ(NumberWithSignBlank(1500.25), " 1500.25");
    // The minus takes the place of the blank, and the zero before the point is dropped.
    EXPECT_EQ(NumberWithSignBlank(-0.75), "-.75");
    // All nine digits must survive, neither rounded nor written with an exponent.
    EXPECT_EQ(NumberWithSignBlank(12345678.9), " 12345678.9");
}

} // namespace
