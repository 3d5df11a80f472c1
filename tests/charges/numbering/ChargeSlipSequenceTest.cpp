// Setting the next charge-slip number: what is refused, what a search finds
// (and that it writes nothing), and that storing stores nothing over a
// counter another workstation moved meanwhile.

#include "support/TestSupport.h"
#include "charges/support/WriteFaults.h"

#include "platform/db/SaveCheck.h"
#include "services/numbering/ChargeSlipSequence.h"

using numbering::SequenceResult;
using numbering::SlipCounter;
using Kind = numbering::SequenceResult::Kind;

namespace {

// Seeds a counter at 500, a stepping row at 42 and two used bill references, C500D and C501D, so
// 502 is the first free number counting up from 500. A search or a store is then run on typed
// text, and both rows are read back through counter() and stepping(): a search must leave them
// alone, a store may move them. The last argument of a store is the counter value the user was
// shown; it has to match the counter as it stands, or the store throws.
class ChargeSlipSequenceTest : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        conn().execute("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) VALUES (500, 7, 8, 9)");
        conn().execute("INSERT INTO STATION..tbCLChargeSlip (Chargeslip) VALUES (42)");
        for (const char *used : {"C500D", "C501D"})
            conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum) VALUES ('700101', ?)", {QString::fromLatin1(used)});
    }
    qint64 counter() { return numbering::counterValue(conn(), SlipCounter::Chargeslip); }
    qint64 stepping() { return scalar("SELECT Chargeslip FROM STATION..tbCLChargeSlip").toLongLong(); }
};

TEST_F(ChargeSlipSequenceTest, OnlyAPositiveWholeNumberIsSearched)
{
    // 2147483648 is one more than a signed 32-bit number can hold, so it is refused, while
    // 2147483647 is accepted further down, with the blanks around it trimmed.
    for (const char *typed : {"", "  ", "abc", "0", "-5", "1.5", "12/3", "5 5", "99999999999", "2147483648"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(numbering::FindNextChargeSlip(conn(), QString::fromLatin1(typed)).kind, Kind::NotAWholeNumber);
        // 500 is the counter's real value, so the refusal can come from the text alone and not
        // from a counter that moved.
        EXPECT_EQ(numbering::storeNextChargeSlip(conn(), QString::fromLatin1(typed), 500).kind, Kind::NotAWholeNumber);
    }
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(numbering::sequenceStart(" 2147483647 "), 2147483647);
}

TEST_F(ChargeSlipSequenceTest, ASearchFindsTheFirstFreeNumberAndWritesNothing)
{
    struct Case {
        const char *typed;
        qint64 found;
    };
    // 500 and 501 are used, so both step on to 502. 480 is free and comes back as it is, although
    // it lies below the counter: the search starts at the number typed.
    for (const Case &c : {Case{"500", 502}, Case{"501", 502}, Case{"502", 502}, Case{"480", 480}}) {
        SCOPED_TRACE(c.typed);
        const SequenceResult result = numbering::FindNextChargeSlip(conn(), QString::fromLatin1(c.typed));
        EXPECT_EQ(result.kind, Kind::Found);
        EXPECT_EQ(result.number, c.found);
    }
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(stepping(), 42);
}

TEST_F(ChargeSlipSequenceTest, SavingStoresTheFreeNumberAndLeavesTheSteppingRowOnIt)
{
    const SequenceResult stored = numbering::storeNextChargeSlip(conn(), "500", 500);
    EXPECT_EQ(stored.kind, Kind::Found);
    EXPECT_EQ(stored.number, 502);
    EXPECT_EQ(counter(), 502);
    EXPECT_EQ(stepping(), 502);
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::IChargeSlip), 7);   // the other counters stay
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::AssessNum), 9);

    // A free number typed is stored as it is; the stepping row is not walked.
    EXPECT_EQ(numbering::storeNextChargeSlip(conn(), "900", 502).number, 900);
    EXPECT_EQ(counter(), 900);
    EXPECT_EQ(stepping(), 502);
}

TEST_F(ChargeSlipSequenceTest, ACounterMovedElsewhereOrMissingRowsStoreNothing)
{
    // Another workstation took 500 after the dialog read the counter.
    conn().execute("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 503");
    // A moved counter is reported by an exception and not by a result kind, so reaching the line
    // after the call is itself the failure.
    try {
        numbering::storeNextChargeSlip(conn(), "500", 500);
        ADD_FAILURE() << "stored over a counter moved meanwhile";
    } catch (const db::ChangedMeanwhile &e) {
        EXPECT_EQ(e.message(), "The next charge slip number was changed to 503 meanwhile on another workstation. "
                               "The window now shows it.");
    }
    EXPECT_EQ(counter(), 503);
    EXPECT_EQ(stepping(), 42);

    // No stepping row: a used start cannot be stepped past, a free one can be stored.
    conn().execute("DELETE FROM STATION..tbCLChargeSlip");
    EXPECT_EQ(numbering::FindNextChargeSlip(conn(), "501").kind, Kind::NoSteppingRow);
    // 503 is the counter's present value, which leaves the absent stepping row as the reason for
    // the refusal.
    EXPECT_EQ(numbering::storeNextChargeSlip(conn(), "501", 503).kind, Kind::NoSteppingRow);
    EXPECT_EQ(counter(), 503);
    EXPECT_EQ(numbering::storeNextChargeSlip(conn(), "700", 503).number, 700);

    conn().execute("DELETE FROM STATION..tbDRChargeSlip");
    EXPECT_EQ(numbering::storeNextChargeSlip(conn(), "800", 700).kind, Kind::NoCounterRow);
    // With the counter row gone, a store reports it and does not insert a new row.
    EXPECT_EQ(count("STATION..tbDRChargeSlip"), 0);
}

TEST_F(ChargeSlipSequenceTest, AFaultAtEitherWriteOfTheStoreLeavesBothCountersAsTheyWere)
{
    chargetest::WriteFaults faults(conn(), {"STATION.tbDRChargeSlip", "STATION.tbCLChargeSlip"});
    const QStringList before = faults.snapshot();
    // Each write fails in its turn, and the second callback compares both tables with the snapshot
    // after each failure. The counters stand at 502 below because the store finally goes through.
    const int writes = faults.failEachWriteInTurn([&] { numbering::storeNextChargeSlip(conn(), "500", 500); },
                                                  [&] { EXPECT_EQ(faults.snapshot(), before); });
    EXPECT_EQ(writes, 3);   // the counter, then the stepping row, then both
    EXPECT_EQ(counter(), 502);
    EXPECT_EQ(stepping(), 502);
}

} // namespace
