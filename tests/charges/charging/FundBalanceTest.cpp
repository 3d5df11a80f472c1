// The fund ("CDF") figures: how each bill transaction is classified, how
// the five figures follow from the bill, the fund and its utilized part
// (the paid fund is taken off the net bill on top of the whole fund), and
// the computation on a fixture bill read from the billing database.

#include "support/TestSupport.h"

#include "services/charging/modCDF.h"

using charging::Decimal;
using modCDF::BillRow;
using modCDF::BillSide;

namespace {

// The parameters are ordered for the tables below, with the amount second and the rarer fields
// left out when blank. The fields of BillRow come in another order, so the list in the body must
// follow the struct. The amount goes through the strict reader: text that is no number would give
// a missing amount, not 0.
BillRow row(const char *revenue, const char *amount, const char *item = "", const char *drcr = "", const char *lgrp = "")
{
    return {QString::fromLatin1(revenue), QString::fromLatin1(item), QString::fromLatin1(drcr), QString::fromLatin1(lgrp),
            Decimal::parse(QString::fromLatin1(amount))};
}

QString text(const Decimal &d) { return d.toText(); }

TEST(FundClassification, EachRowCountsOnTheSideOfTheFirstRuleItMeets)
{
    struct Case {
        BillRow bill;
        BillSide side;
        bool fundPayment;
    };
    // Codes are compared without regard to case or outer blanks, as "cp " and " ss2 " show. For a
    // revenue code that no list names, "P" alone makes a credit and so does the ledger group "D"
    // alone, but the two together make a charge, as does neither.
    const Case cases[] = {
        {row("CP", "200"), BillSide::Credit, true},
        {row("cp ", "200"), BillSide::Credit, true},
        {row("LB", "1"), BillSide::Charge, false},
        {row("or ", "1"), BillSide::Charge, false},
        {row("MD", "1", "SS1"), BillSide::Charge, false},   // a listed charge revenue wins over the item
        {row("SS", "1", "SS3"), BillSide::Credit, false},
        {row("SS", "1", "SS5"), BillSide::NotCounted, false},
        {row("PY", "1"), BillSide::Credit, false},
        {row("QF", "1", "", "P"), BillSide::Credit, false},
        {row("ZZ", "1", " ss2 "), BillSide::Credit, false},
        {row("ZZ", "1", "", "P", "D"), BillSide::Charge, false},
        {row("ZZ", "1", "", "", "d"), BillSide::Credit, false},
        {row("ZZ", "1"), BillSide::Charge, false},
        {row("", "1"), BillSide::Charge, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.bill.RevenueID + '/' + c.bill.ItemID + '/' + c.bill.DrCr + '/' + c.bill.LGRP).toStdString());
        // The flag starts as the opposite of what is expected. classify() therefore has to write
        // it in each case, and a row that leaves it untouched fails even where the answer is
        // false.
        bool fund = !c.fundPayment;
        EXPECT_EQ(modCDF::classify(c.bill, &fund), c.side);
        EXPECT_EQ(fund, c.fundPayment);
    }
}

TEST(FundFigures, TheFiveFiguresAsTheBillingDefinesThem)
{
    using Fund = QVector<std::optional<Decimal>>;
    struct Case {
        const char *name;
        QVector<BillRow> bill;
        Fund fund;
        std::optional<Decimal> utilized;
        // HospBill, TotalCDF, PaidCDF, CDFBalance, NetHospBill
        QStringList figures;
        bool showsBalance;
    };
    // In the case of a paid fund and a utilized part, the bill is 5000 - 200 = 4800 and the fund
    // 700 + 300 = 1000. The part used is 200 + 50 = 250, which leaves 750, and the net bill is
    // 4800 - 750 = 4050. The balance is shown only if there are fund rows and the balance is not
    // 0: without rows it can be -40 and is still not shown.
    const Case cases[] = {
        {"credits count by their size", {row("LB", "900"), row("PY", "-300")}, {}, std::nullopt,
         {"600", "0", "0", "0", "600"}, false},
        {"positive credits alike", {row("LB", "900"), row("PY", "300")}, {}, std::nullopt, {"600", "0", "0", "0", "600"}, false},
        {"no transactions", {}, {Decimal(1000)}, Decimal(50), {"0", "1000", "50", "950", "-950"}, true},
        {"paid fund and utilized", {row("LB", "5000"), row("CP", "200")}, {Decimal(700), Decimal(300)}, Decimal(50),
         {"4800", "1000", "250", "750", "4050"}, true},
        {"a payment stored negative is used by its size", {row("LB", "5000"), row("CP", "-200")}, {Decimal(1000)}, Decimal(50),
         {"4800", "1000", "250", "750", "4050"}, true},
        {"never more left than was put in", {row("RM", "3000"), row("CP", "-1500")}, {Decimal(5000), Decimal(2500)},
         Decimal(500), {"1500", "7500", "2000", "5500", "-4000"}, true},
        {"no fund rows: no answer", {row("LB", "100")}, {}, Decimal(40), {"100", "0", "40", "-40", "140"}, false},
        {"a balance of 0: no answer", {row("CP", "1000")}, {Decimal(1000)}, std::nullopt, {"-1000", "1000", "1000", "0", "-1000"},
         false},
        {"a negative utilized amount changes nothing", {}, {Decimal(10)}, Decimal(-5), {"0", "10", "0", "10", "-10"}, true},
        {"an SS5 row counts nowhere", {row("LB", "100"), row("SS", "40", "SS5")}, {}, std::nullopt, {"100", "0", "0", "0", "100"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const modCDF::CDFFigures f = modCDF::computeFigures(c.bill, c.fund, c.utilized);
        // All five figures are compared in one list, so a failing case prints them together.
        EXPECT_EQ((QStringList{text(f.HospBill), text(f.TotalCDF), text(f.PaidCDF), text(f.CDFBalance), text(f.NetHospBill)}),
                  c.figures);
        EXPECT_EQ(f.showsBalance(), c.showsBalance);
    }
}

TEST(FundFigures, ANullAmountWhereItCountsEndsTheComputation)
{
    BillRow noAmount = row("LB", "1");
    noAmount.Amount.reset();
    EXPECT_THROW(modCDF::computeFigures({noAmount}, {}, std::nullopt), modCDF::CDFError);
    // SS9 is on neither side of the bill, so its amount is never needed and may be missing. The
    // same gap in a charge or in a fund row must stop the computation, because counting it as 0
    // would give a wrong balance without notice.
    BillRow notCounted = row("SS", "1", "SS9");
    notCounted.Amount.reset();
    EXPECT_NO_THROW(modCDF::computeFigures({notCounted}, {}, std::nullopt));
    EXPECT_THROW(modCDF::computeFigures({}, {std::nullopt}, std::nullopt), modCDF::CDFError);
}

class FundOnABill : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, because the inserts go through its connection.
        StationTest::SetUp();
        // The two codes differ in one field: "C" with "D" is a credit and "P" with "D" a charge.
        // Swapping the sides would change the bill below.
        conn().execute("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP) VALUES "
                       "('AA', 'ADJUSTMENT', 'C', 'D'), ('BB', 'SUNDRY', 'P', 'D')");
        // The SS5 row of 999 and the row of admission 900002 must not appear in the result. Either
        // one would change the total if it were counted.
        conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                       "('900001', 'LB', 'CBC', 1500), ('900001', 'RM', 'RB', 3000), ('900001', 'CP', '', -1000), "
                       "('900001', 'AA', '', 250), ('900001', 'BB', '', 100), ('900001', 'SS', 'SS5', 999), "
                       "('900002', 'LB', 'CBC', 77)");
        conn().execute("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES "
                       "('900003B', 'US', 'U1', 800), ('900003B', 'CP', '', 300)");
        conn().execute("INSERT INTO BILLING..tbParsCDFTransaction (hospnum, amount) VALUES ('H9', 2000), ('H9', 1500), ('H8', 500)");
        conn().execute("INSERT INTO BILLING..tbParsCDFUtilized (hospnum, amount) VALUES ('H9', 200), ('H9', 50)");
    }
};

TEST_F(FundOnABill, TheFiguresOfAnAdmissionAndOfAVisit)
{
    // Charges 1500 + 3000 + 100 (a "P" revenue) less the size of the credits
    // -1000 (fund) + 250 (a "D" ledger); the fund used is the 1000 paid from it
    // and 250 utilized elsewhere, 2250 of 3500 left.
    modCDF::CDFFigures f = modCDF::ComputeCDFBalance(conn(), "900001", "H9");
    // The credits are added up with their signs before the size is taken: -1000 + 250 = -750, so
    // the bill is 4600 - 750 = 3850. Taking the size of each credit first would give 4600 - 1250 =
    // 3350.
    EXPECT_EQ(text(f.HospBill), "3850");
    EXPECT_EQ(text(f.TotalCDF), "3500");
    EXPECT_EQ(text(f.PaidCDF), "1250");
    EXPECT_EQ(text(f.CDFBalance), "2250");
    // The net bill is the bill less what is left of the fund: 3850 - 2250 = 1600.
    EXPECT_EQ(text(f.NetHospBill), "1600");
    EXPECT_TRUE(f.showsBalance());

    // A number ending in "B" is read from the outpatient table. The bill is 800 - 300 = 500 and
    // the fund 500. Nothing is utilized elsewhere for H8, so 200 is left and the net bill is 500 -
    // 200 = 300.
    f = modCDF::ComputeCDFBalance(conn(), "900003B", "H8");
    EXPECT_EQ((QStringList{text(f.HospBill), text(f.TotalCDF), text(f.PaidCDF), text(f.CDFBalance), text(f.NetHospBill)}),
              (QStringList{"500", "500", "300", "200", "300"}));

    // "B" followed by a blank is no visit: the admission's statement finds nothing.
    f = modCDF::ComputeCDFBalance(conn(), "900003B ", "H7");
    // An empty bill is a result of 0 and not an error. H7 has no fund rows either, which is what
    // HasFund reports.
    EXPECT_EQ(text(f.HospBill), "0");
    EXPECT_FALSE(f.HasFund);
}

} // namespace
