// Slip numbers: the forms the settings choose, numbers already used are
// skipped, a rolled-back save gives its number back, and two workstations in
// processes of their own never get the same number.

#include "support/StationRuns.h"
#include "support/TestSupport.h"

#include "services/checks/SlipNumbers.h"
#include "services/numbering/ChargeSlipSequence.h"
#include "services/numbering/SlipNumbering.h"

#include <QLabel>
#include <QSet>


using numbering::SlipCounter;

namespace {

// Checks how slip numbers are taken: chargeSlipForm turns the settings into a form, and takeNumber
// gives the next free number in that form and moves the form's counter past it. The first tests
// work on one connection and compare the four counters before and after. The last two run
// workstation processes at once on the test's data folder and judge their printed lines together
// with the rows left in the database. No counter row exists until a test calls setCounters, since
// having none is one of the cases.
class SlipNumberingTest : public testsupport::StationTest {
protected:
    // The values are variants so that a test can store a Null counter. AssessNum is fixed at 9, so
    // a move of it would show. The row is inserted, not updated, so a second call needs the old
    // row deleted first.
    void setCounters(const QVariant &charge, const QVariant &admission, const QVariant &outPatient)
    {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum)"
                                      " VALUES (?, ?, ?, 9)"),
                       {charge, admission, outPatient});
    }
    // The order matches countersAfter in the table of cases: Chargeslip, IChargeSlip, OChargeSlip,
    // AssessNum.
    QList<qint64> counters()
    {
        return {numbering::counterValue(conn(), SlipCounter::Chargeslip),
                numbering::counterValue(conn(), SlipCounter::IChargeSlip),
                numbering::counterValue(conn(), SlipCounter::OChargeSlip),
                numbering::counterValue(conn(), SlipCounter::AssessNum)};
    }
};

TEST_F(SlipNumberingTest, TheSettingsChooseTheFormAndOnlyItsCounterMoves)
{
    struct Case {
        const char *newFormat;
        bool fifteen;
        const char *birFormat;
        bool outPatientVisit;
        const char *number;
        QList<qint64> countersAfter;
    };
    // The long form is DR, then 1 for an out-patient visit or 2 otherwise, then the counter padded
    // to twelve digits: OChargeSlip 70 gives DR1000000000070 and moves to 71. With an empty first
    // setting the plain form is kept even when the fifteen flag is on, as the fifth case shows.
    const Case cases[] = {
        {"", false, "", false, "C1234D", {1235, 50, 70, 9}},
        {"000000", false, "000000000000", true, "C001234D", {1235, 50, 70, 9}},
        {"000000", true, "000000000000", true, "DR1000000000070", {1234, 50, 71, 9}},
        {"000000", true, "000000000000", false, "DR2000000000050", {1234, 51, 70, 9}},
        {"", true, "000000000000", true, "C1234D", {1235, 50, 70, 9}},
        {"000", false, "", false, "C1234D", {1235, 50, 70, 9}},   // a number wider than its pattern stays whole
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        conn().execute(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
        setCounters(1234, 50, 70);
        const auto form = numbering::chargeSlipForm(c.newFormat, c.fifteen, c.birFormat, c.outPatientVisit);
        EXPECT_EQ(numbering::takeNumber(conn(), form), c.number);
        EXPECT_EQ(counters(), c.countersAfter);
    }
}

TEST_F(SlipNumberingTest, NumbersAlreadyUsedAreSkippedForGood)
{
    setCounters(1234, 1, 1);
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum) VALUES ('700101', 'C1234D')"));
    // A reference in any of these three tables makes a number used, and the blank after C1235D
    // does not hide it. 1234 to 1236 are passed over, 1237 is taken and the counter is left at
    // 1238.
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum) VALUES ('700201B', 'C1235D ')"));
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum) VALUES ('C1236D')"));
    const auto plain = numbering::chargeSlipForm(QString(), false, QString(), false);

    EXPECT_EQ(numbering::takeNumber(conn(), plain), "C1237D");
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), 1238);

    QLabel label;
    RefreshNextChargeSlip(&label);
    // The label shows the bare counter, without the C and D of the slip.
    EXPECT_EQ(label.text(), "1238");
}

TEST_F(SlipNumberingTest, NoCounterGivesNoNumberAndARolledBackSaveGivesItsNumberBack)
{
    const auto plain = numbering::chargeSlipForm(QString(), false, QString(), false);
    EXPECT_EQ(numbering::takeNumber(conn(), plain), "");   // no row: no endless retry
    setCounters(QVariant(), 1, 1);
    EXPECT_EQ(numbering::takeNumber(conn(), plain), "");   // a Null counter
    // A Null counter reads as -1, which no slip number can be.
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), -1);

    conn().execute(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 500"));
    {
        // The second number already sees the first one's move inside the same transaction, and the
        // rollback undoes both moves together.
        db::Transaction save(conn());
        EXPECT_EQ(numbering::takeNumber(conn(), plain), "C500D");
        EXPECT_EQ(numbering::takeNumber(conn(), plain), "C501D");
        save.rollback();
    }
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), 500);
    EXPECT_EQ(numbering::takeNumber(conn(), plain), "C500D");
}

TEST_F(SlipNumberingTest, TwoWorkstationsPostingAtOnceNeverShareANumber)
{
    setCounters(1, 1, 1);
    const int perStation = 200;
    std::vector<testsupport::StationCommand> commands;
    for (int i = 0; i < 2; ++i)
        commands.push_back({QStringLiteral("slip_station_process"),
                            {testsupport::scriptsFolder(), database->dataFolder(), QStringLiteral("WS%1").arg(i + 1),
                             QString::number(perStation)}});
    QSet<QString> issued;
    int slips = 0;
    for (const testsupport::StationRun &station : testsupport::runStationsAtOnce(commands)) {
        testsupport::expectDone(station);
        EXPECT_FALSE(station.output.contains("failed")) << station.describe();
        for (const QString &slip : station.printed("slip ")) {
            // The set drops duplicates while the count takes in every printed line, so the two
            // agree only if no number was issued twice.
            issued.insert(slip);
            ++slips;
        }
    }
    EXPECT_EQ(slips, 2 * perStation);
    EXPECT_EQ(issued.size(), 2 * perStation);   // no number twice
    EXPECT_EQ(count(QStringLiteral("BILLING..tbBillDailyBill")), 2 * perStation);   // no save lost
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING..tbBillDailyBill")).toInt(), 2 * perStation);
    // The counter starts at 1 and 400 numbers are taken, so it must end at 401; a higher value
    // would mean numbers lost between the two stations.
    EXPECT_EQ(numbering::counterValue(conn(), SlipCounter::Chargeslip), 1 + 2 * perStation);
}

TEST_F(SlipNumberingTest, SettingTheNumberWhileAnotherWorkstationPostsNeverSetsTheCounterBack)
{
    setCounters(1, 1, 1);
    const int slipsToPost = 150;
    const std::vector<testsupport::StationRun> runs = testsupport::runStationsAtOnce(
        {{QStringLiteral("slip_station_process"),
          {testsupport::scriptsFolder(), database->dataFolder(), QStringLiteral("WS1"), QString::number(slipsToPost)}},
         {QStringLiteral("slip_setting_process"), {testsupport::scriptsFolder(), database->dataFolder(), QStringLiteral("60")}}});
    // The runs are read in the order of the commands: the posting station first, the setting one
    // second.
    const QByteArray &posted = runs[0].output;
    const QByteArray &set = runs[1].output;
    ASSERT_TRUE(posted.contains("done\n")) << runs[0].describe();
    ASSERT_TRUE(set.contains("done\n")) << runs[1].describe();

    // Settings only ever move the counter forward here; one that overwrote a
    // number taken meanwhile would set the counter back over used numbers,
    // which the posting workstation would then have to step past.
    EXPECT_FALSE(posted.contains("skipped")) << posted.constData();
    QList<qint64> slips;
    // What follows the prefix is "12D" for slip C12D; dropping the last character leaves the
    // number.
    for (const QString &slip : runs[0].printed("slip C"))   // "C<number>D"
        slips << slip.chopped(1).toLongLong();
    // This has to stop the test on failure, because slips.last() below needs a list that is not
    // empty.
    ASSERT_EQ(slips.size(), slipsToPost);
    // The numbers must rise but may leave gaps, since a setting can move the counter three ahead
    // between two slips.
    for (int i = 1; i < slips.size(); ++i)
        EXPECT_GT(slips[i], slips[i - 1]) << "slip " << i;
    // At least one setting must have gone through, or the run would say nothing about settings and
    // postings crossing.
    EXPECT_TRUE(set.contains("stored ")) << set.constData();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING..tbBillDailyBill")).toInt(), slipsToPost);
    EXPECT_GT(numbering::counterValue(conn(), SlipCounter::Chargeslip), slips.last());
}

} // namespace
