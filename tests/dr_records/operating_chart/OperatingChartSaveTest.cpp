// Saving the operating chart: the checks and their switches, the values the
// save procedure receives, the validated user's right, storing a new and a
// stored chart, and a failure leaving the database as it was.

#include "support/KeptEntries.h"
#include "support/dr_records/OperatingChartFixtures.h"

#include "wider/clsCodeSearch.h"

#include <QTabWidget>

#include <functional>


using testsupport::OperatingChartTest;

namespace {

// The loop over the cases sets exactly these switches, each on or off. A switch named in a case
// but missing from this list would never be turned on, so both must grow together.
const QStringList kCheckFlags = {
    "ClinicalOperationWithNoPostCharge", "ORDontRequirePHICCode", "ORDontRequireAnes", "ORDontRequireAnesthesia",
    "NurseValidateIfORProcedure",        "ORDontRequireCirc",     "ORDontRequireScrub", "ORRequireChartCategory",
};

const QString kSaved = QStringLiteral("Details of operation saved.");

// An operation that begins on the operation date and ends on the next day:
// time in, anesthesia, cutting, closing and time out.
void pastMidnight(frmChart &w, QTime in, QTime anesthesia, QTime cutting, QTime closing, QTime out)
{
    // Only the date out moves to the next day. The times themselves carry no date of their own, so
    // 00:10 is a smaller value than 23:30, and it is this date that lets the checks read it as
    // later.
    w.dtpOut->setDate(OperatingChartTest::kNow.date().addDays(1));
    const std::pair<int, QTime> times[] = {{7, in}, {4, anesthesia}, {1, cutting}, {2, closing}, {8, out}};
    for (const auto &[picker, time] : times)
        w.dtpOperation[picker]->setDateTime(OperatingChartTest::timeOfDay(time.hour(), time.minute()));
}

} // namespace

// Each case starts from a chart that would be saved and changes one thing, so the message names
// the check under test. Exactly one prompt is expected, because the save stops at the first check
// that fails.
TEST_F(OperatingChartTest, TheChecksRefuseInTheirOrderAndTheirSwitchesLetThrough)
{
    struct Case {
        const char *name;
        QStringList flagsOn;
        std::function<void(frmChart &)> change;
        const char *message;   // nullptr: saved
        // true expects the Critical icon and false the Information icon. tab is the page the
        // window is left on; the blank RVS code is the case that turns to page 1. Cases that leave
        // both out get these defaults.
        bool error = true;
        int tab = 0;
    };
    auto unknownProcedure = [](frmChart &w) { w.txtOPerformed->setText(QStringLiteral("ZZ999")); };
    // Blanks are used, not an empty text, so a code made of spaces has to count as missing.
    auto noRvs = [](frmChart &w) { w.txtPhicCode->setText(QStringLiteral("  ")); };
    auto noAnesthesiologist = [](frmChart &w) {
        w.txtAnesthesiologist->clear();
        w.txtAnesth[0]->setText(QStringLiteral("D006"));   // the assistants do not count
    };
    auto noAnesthesiaType = [](frmChart &w) { w.txtAnesthesia->setText(QStringLiteral(" ")); };
    auto noCirculating = [](frmChart &w) { w.txtCNurse[0]->clear(); };
    auto noScrub = [](frmChart &w) { w.txtSNurse[0]->clear(); };
    const QString procedure = QStringLiteral("Please provide operation procedure.");
    const QString anesthesiaTime = QStringLiteral("Anesthesia time must not be the same or earlier than Patient Time In.");
    // For an unknown procedure two switches work together. With NurseValidateIfORProcedure alone
    // on, it is let through; with it off, it is refused; and ClinicalOperationWithNoPostCharge
    // brings the refusal back even when the first is on.
    const Case cases[] = {
        {"all filled", {}, [](frmChart &) {}, nullptr},
        {"unknown procedure, charted without a charge", {"ClinicalOperationWithNoPostCharge", "NurseValidateIfORProcedure"},
         unknownProcedure, "Please provide operation procedure."},
        {"unknown procedure, not validated", {"NurseValidateIfORProcedure"}, unknownProcedure, nullptr},
        {"unknown procedure, validated", {}, unknownProcedure, "Please provide operation procedure."},
        {"blank RVS code", {}, noRvs, "Can't save blank PHIC Code and RVS. Please enter RVS.", true, 1},
        {"blank RVS code not required", {"ORDontRequirePHICCode"}, noRvs, nullptr},
        {"no surgeon", {}, [](frmChart &w) { w.txtSurgeon[0]->clear(); }, "Please provide the surgeons."},
        {"unknown surgeon", {}, [](frmChart &w) { w.txtSurgeon[0]->setText(QStringLiteral("ZZ1")); },
         "Please provide the surgeons."},
        {"only the second assistant known", {},
         [](frmChart &w) {
             // One known doctor in any of the three surgeon boxes is enough: ZZ1 is unknown, but
             // D005 as second assistant satisfies the check.
             w.txtSurgeon[0]->setText(QStringLiteral("ZZ1"));
             w.txtSurgeon[2]->setText(QStringLiteral("D005"));
         },
         nullptr},
        {"only assistant anesthesiologists", {}, noAnesthesiologist, "Please provide the anesthesiologists."},
        {"anesthesiologist not required", {"ORDontRequireAnes"}, noAnesthesiologist, nullptr},
        {"no anesthesia type", {}, noAnesthesiaType, "Please provide anesthesia type."},
        {"anesthesia type not required", {"ORDontRequireAnesthesia"}, noAnesthesiaType, nullptr},
        {"no circulating nurse", {}, noCirculating, "Please provide circulating nurses."},
        {"other circulating nurses only", {},
         [](frmChart &w) {
             // Names typed as free text count as circulating nurses, so the coded box may be
             // empty. The same chart without this text is refused in the case above.
             w.txtCNurse[0]->clear();
             w.txtCOthers->setText(QStringLiteral("DELA PAZ"));
         },
         nullptr},
        {"circulating nurses not required", {"ORDontRequireCirc"}, noCirculating, nullptr},
        {"no scrub nurse", {}, noScrub, "Please provide scrub nurses."},
        {"scrub nurses not required", {"ORDontRequireScrub"}, noScrub, nullptr},
        {"no room", {}, [](frmChart &w) { w.cboORRoom->setEditText(QStringLiteral(" ")); }, "Please provide OR room."},
        {"anesthesia in the minute of time in", {},
         [](frmChart &w) {
             // The times are compared by the minute. 08:10:05 and 08:10:55 lie 50 seconds apart,
             // but both are 08:10 and count as the same time, so the save is refused.
             w.dtpOperation[7]->setDateTime(timeOfDay(8, 10, 5));
             w.dtpOperation[4]->setDateTime(timeOfDay(8, 10, 55));
         },
         "Anesthesia time must not be the same or earlier than Patient Time In.", false},
        {"past midnight with the date out on the same day", {},
         [](frmChart &w) {
             // With both dates on the same day, 00:10 is earlier than 23:30 and is refused. The
             // cases that follow use similar times with the date out on the next day and are
             // saved.
             w.dtpOperation[7]->setDateTime(timeOfDay(23, 30));
             w.dtpOperation[4]->setDateTime(timeOfDay(0, 10));
         },
         "Anesthesia time must not be the same or earlier than Patient Time In.", false},
        {"from 23:30 to 00:10, out the next day", {},
         [](frmChart &w) { pastMidnight(w, {23, 30}, {23, 40}, {23, 50}, {0, 10}, {0, 20}); }, nullptr},
        {"anesthesia after midnight, out the next day", {},
         [](frmChart &w) { pastMidnight(w, {23, 30}, {0, 10}, {0, 20}, {1, 0}, {1, 15}); }, nullptr},
        {"closing before cutting on a two-day span", {},
         [](frmChart &w) { pastMidnight(w, {23, 30}, {0, 10}, {0, 20}, {0, 15}, {1, 15}); },
         "Closing time must not be the same or earlier than Cutting Time.", false},
        {"time out before closing on the next day", {},
         [](frmChart &w) { pastMidnight(w, {23, 30}, {23, 40}, {23, 50}, {0, 30}, {0, 20}); },
         "Patient Time Out must not be the same or earlier than Closing Time.", false},
        {"cutting at anesthesia", {}, [](frmChart &w) { w.dtpOperation[1]->setDateTime(timeOfDay(8, 10)); },
         "Cutting time must not be the same or earlier than Anesthesia Time.", false},
        {"closing before cutting", {}, [](frmChart &w) { w.dtpOperation[2]->setDateTime(timeOfDay(8, 5)); },
         "Closing time must not be the same or earlier than Cutting Time.", false},
        {"date out before the operation", {}, [](frmChart &w) { w.dtpOut->setDate(kNow.date().addDays(-1)); },
         "Operation Date must not be later than Date Out.", false},
        {"time out at closing", {}, [](frmChart &w) { w.dtpOperation[8]->setDateTime(timeOfDay(9, 0, 40)); },
         "Patient Time Out must not be the same or earlier than Closing Time.", false},
        {"time out early on a later day", {},
         [](frmChart &w) {
             // 07:00 is before the closing at 09:00 by the clock, but the date out is a day later,
             // so the patient leaves 22 hours after closing and the chart is saved.
             w.dtpOperation[8]->setDateTime(timeOfDay(7, 0));
             w.dtpOut->setDate(OperatingChartTest::kNow.date().addDays(1));
         },
         nullptr},
        {"no category", {"ORRequireChartCategory"}, [](frmChart &) {}, "Please select category of procedure.", false},
        {"category given", {"ORRequireChartCategory"}, [](frmChart &w) { w.cboCategory->setCurrentText("Major"); }, nullptr},
    };
    for (const Case &c : cases) {
        // All switches are set for every case, off as well as on, so none stays on from the case
        // before.
        for (const QString &flag : kCheckFlags)
            setFlag(flag, c.flagsOn.contains(flag));
        // Each case charts the posting afresh: a posting charted already
        // takes no second new chart.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbDRChart WHERE IDNUM = '600011'"));
        auto w = openNew();
        fillValid(*w);
        c.change(*w);
        // Cleared after the chart is filled and changed, so the prompts counted below come from
        // the save alone.
        prompts->clear();
        const int before = charts();
        // The counter runs on through all cases. It is kept here so that a refused case can show
        // that the user was not asked to validate before the checks had passed.
        const int asked = validations->asked;

        const bool saved = w->SaveOperationChart();

        if (!c.message) {
            EXPECT_TRUE(saved) << c.name;
            EXPECT_EQ(prompts->texts(), QStringList{kSaved}) << c.name;
            EXPECT_EQ(charts(), before + 1) << c.name;
            continue;
        }
        EXPECT_FALSE(saved) << c.name;
        // The test stops here if there is not exactly one prompt, because the lines below read the
        // last one shown.
        ASSERT_EQ(prompts->shown.size(), 1) << c.name;
        EXPECT_EQ(prompts->last(), QLatin1String(c.message)) << c.name;
        EXPECT_EQ(prompts->shown.last().icon, c.error ? prompts::Icon::Critical : prompts::Icon::Information) << c.name;
        EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Notification")) << c.name;
        EXPECT_EQ(w->SSTab2->currentIndex(), c.tab) << c.name;
        EXPECT_EQ(charts(), before) << c.name;
        EXPECT_EQ(validations->asked, asked) << c.name;
        // The code search is back in its search mode whatever check stopped the save.
        EXPECT_TRUE(components.codeSearch.SearchMode) << c.name;
    }
}

// Compares the whole argument list by position, since the procedure takes its values in order and
// a swap of two neighbors would store them in the wrong columns without an error.
TEST_F(OperatingChartTest, TheSaveProcedureReceivesItsFortySevenValues)
{
    auto w = openNew();
    fillValid(*w);
    w->txtSurgeon[1]->setText(QStringLiteral("D002"));
    w->txtSurgeon[2]->setText(QStringLiteral("D005"));
    w->txtSNurse[1]->setText(QStringLiteral("N604"));
    w->txtSNurse[2]->setText(QStringLiteral("N601"));
    w->txtCNurse[1]->setText(QStringLiteral("N602"));
    w->txtAnesth[0]->setText(QStringLiteral("D006"));
    w->txtAnesth[1]->setText(QStringLiteral("D3002"));
    w->txtCOthers->setText(QStringLiteral("O'HARA"));
    w->txtSOthers->setText(QStringLiteral("DELA PAZ"));
    w->txtOtherSurgeons->setText(QStringLiteral("DR. LIM"));
    w->cboCategory->setCurrentText(QStringLiteral("Open Heart"));
    w->optSponge[1]->setChecked(true);
    const char *texts[] = {"pre dx", "post dx", "pre cond", "post cond", "meds", "drains", "path", "technique",
                           "it's findings"};
    for (int i = 0; i < 9; ++i)
        w->txtEntry[i]->setPlainText(QLatin1String(texts[i]));
    w->txtRemarks->setPlainText(QStringLiteral("mother's BP stable"));
    w->lblInfo(15)->setText(QStringLiteral("45"));
    w->dtpOut->setDate(kNow.date().addDays(1));
    // A stored time with its date goes with its date.
    w->dtpOperation[2]->setDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    // Set after the window is open, because opening reads the server's clock and would overwrite
    // it. 10:05 also differs from the 10:00 in picker 3, so the transaction time and the opening's
    // time cannot be confused.
    session().ServerDate = QDateTime(QDate(2026, 12, 12), QTime(10, 5, 0));

    // Times go as QTime, except the closing time, which carries a date and goes as QDateTime. The
    // chart number is a qint64, 0 for a new chart. Remarks and findings arrive with backquotes,
    // while the other nurses' O'HARA keeps its apostrophe.
    const QVariantList expected = {
        "600001", "600011", QDateTime(QDate(2026, 12, 12), QTime(10, 5, 0)), "N002",
        "D001", "D002", "D005", "N603", "N604", "N601", "N602", "D003", "SPINAL ANESTHESIA",
        QDate(2026, 12, 12), QTime(8, 20), QDateTime(QDate(2026, 12, 12), QTime(9, 0)), "DR001", "4", "N",
        "pre dx", "post dx", "pre cond", "post cond", "meds", "drains", "path", "technique",
        "I", "DR", "DR600011A", qint64(0), QTime(10, 0), QTime(8, 10), "", "mother`s BP stable", "59400",
        QTime(8, 0), QTime(9, 15), "OR 1", "it`s findings", "D006", "D3002", "N601", "O'HARA", "DELA PAZ", "45",
        "DR. LIM",
    };
    const QVariantList args = w->chartArguments(QStringLiteral("N002"));
    ASSERT_EQ(args.size(), 47);
    for (int i = 0; i < 47; ++i) {
        EXPECT_EQ(args[i], expected[i]) << "argument " << i + 1;
        // The type is checked as well, because QVariants holding different number types can be
        // equal: an int 0 would pass for the qint64 0 expected as the chart number.
        EXPECT_EQ(args[i].typeId(), expected[i].typeId()) << "argument " << i + 1;
    }

    // The codes follow the controls at every call.
    w->cboCategory->setCurrentIndex(-1);
    w->optSponge[0]->setChecked(true);
    // The chart number is read from the shared patient record at each call. This is what makes the
    // next save rewrite chart 7001 instead of adding one.
    patient().OperatingNum = QStringLiteral("7001");
    const QVariantList again = w->chartArguments(QStringLiteral("N001"));
    EXPECT_EQ(again[17].toString(), QString());
    EXPECT_EQ(again[18].toString(), QStringLiteral("Y"));
    EXPECT_EQ(again[30], QVariant(qint64(7001)));

    setFlag(QStringLiteral("ORShowCompleteInc"), true);
    // The first pair still has "Yes" checked, but with the switch on it no longer counts. Until a
    // button of the second pair is chosen, the answer goes out empty.
    EXPECT_EQ(w->chartArguments(QStringLiteral("N001"))[18].toString(), QString());   // no pair chosen
    w->optSpongeCount[1]->setChecked(true);
    EXPECT_EQ(w->chartArguments(QStringLiteral("N001"))[18].toString(), QStringLiteral("N"));
}

// Follows one posting through three saves: a new chart, a rewrite of the same row, and an attempt
// from a window that takes the posting as not yet charted.
TEST_F(OperatingChartTest, SavingANewChartStoresItAndKeepsItsNumber)
{
    // Both switches are set before opening, so that the instrument and suture answers and the
    // anesthesia end time are part of what is saved.
    setFlag(QStringLiteral("ORShowCompleteInc"), true);
    setFlag(QStringLiteral("ORShowAnesthesiaDone"), true);
    auto w = openNew();
    fillValid(*w);
    w->txtProphylaxis->setText(QStringLiteral("CEFAZOLIN 'PRE-OP'"));
    w->txtEntry[9]->setPlainText(QStringLiteral("NSD with 2nd degree laceration, mother's request"));
    w->dtpOut->setDate(kNow.date().addDays(1));
    w->dtpAnesDone->setDateTime(timeOfDay(9, 5, 30));
    w->optSpongeCount[0]->setChecked(true);
    w->optInstruments[1]->setChecked(true);
    w->cboCategory->setCurrentText(QStringLiteral("Minor"));

    ASSERT_TRUE(w->SaveOperationChart());
    EXPECT_EQ(prompts->texts(), QStringList{kSaved});
    EXPECT_EQ(validations->asked, 1);

    db::Recordset rs = chart(QStringLiteral("IDNUM = '600011'"));
    ASSERT_EQ(rs.rowCount(), 1);
    const QString number = rs.text("OPERATINGNUM");
    // The save puts the new number into the patient record. The second save below depends on it,
    // since with "0" still there it would count as another new chart.
    EXPECT_EQ(patient().OperatingNum, number);
    EXPECT_EQ(rs.text("HOSPNUM"), QStringLiteral("600001"));
    EXPECT_EQ(rs.text("USERID"), QStringLiteral("N001"));
    EXPECT_EQ(rs.text("REFNUM"), QStringLiteral("DR600011A"));
    EXPECT_EQ(rs.text("PHICCODE"), QStringLiteral("59400"));
    EXPECT_EQ(rs.text("ProcedureID"), QStringLiteral("DR001"));
    EXPECT_EQ(rs.text("TRANSDATE"), QStringLiteral("2026-12-12 10:00:00"));
    EXPECT_EQ(rs.text("OperationDate"), QStringLiteral("2026-12-12 00:00:00"));
    // A time without a date is stored on 1 January 1900, so 08:20 becomes 1900-01-01 08:20:00. The
    // loading side must not take that day for a real date.
    EXPECT_EQ(rs.text("OperationTime1"), QStringLiteral("1900-01-01 08:20:00"));
    EXPECT_EQ(rs.text("PatientIn"), QStringLiteral("1900-01-01 08:00:00"));
    EXPECT_EQ(rs.text("PatientOut"), QStringLiteral("1900-01-01 09:15:00"));
    EXPECT_EQ(rs.text("Category"), QStringLiteral("2"));
    EXPECT_EQ(rs.text("SC"), QStringLiteral("Y"));
    EXPECT_EQ(rs.text("PatientType"), QStringLiteral("I"));
    EXPECT_EQ(rs.text("StationID"), QStringLiteral("DR"));
    EXPECT_EQ(rs.text("ORNumber"), QStringLiteral("OR 1"));
    // The columns written after the procedure.
    EXPECT_EQ(rs.text("Prophylaxis"), QStringLiteral("CEFAZOLIN `PRE-OP`"));
    EXPECT_EQ(rs.text("OperationDateEnd"), QStringLiteral("2026-12-13 00:00:00"));
    EXPECT_EQ(rs.text("SpecificDesc"), QStringLiteral("NSD with 2nd degree laceration, mother`s request"));
    EXPECT_EQ(rs.text("Instrument"), QStringLiteral("N"));
    // No suture button was chosen, so the column holds no answer. Instruments, where the second
    // button was checked, hold "N".
    EXPECT_EQ(rs.text("Sutures"), QString());
    EXPECT_EQ(rs.text("AnesthesiaEndTime"), QStringLiteral("1900-01-01 09:05:30"));

    // The second save rewrites that row; no other is made.
    w->txtRemarks->setPlainText(QStringLiteral("second save"));
    ASSERT_TRUE(w->SaveOperationChart());
    rs = chart(QStringLiteral("IDNUM = '600011'"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("OPERATINGNUM"), number);
    EXPECT_EQ(rs.text("Remarks"), QStringLiteral("second save"));

    // A window that still holds the posting as not charted (opened before
    // that save) stores no second chart: it says so and shows the chart.
    w = openNew();
    fillValid(*w);
    prompts->clear();
    // The save returns false although a chart exists afterwards, so a caller can't read false as
    // "no chart". The window has loaded the stored one and goes on with its number.
    EXPECT_FALSE(w->SaveOperationChart());
    ASSERT_EQ(prompts->texts().size(), 1);
    // refusalShown() takes the prompt apart, and only the refusal itself is compared here, not any
    // entries listed along with it.
    EXPECT_EQ(testsupport::refusalShown(prompts->last()).refusal,
              QStringLiteral("ALPHA's operating chart for DR600011A was saved meanwhile on "
                             "another workstation by SANTOS. The window now shows it."));
    EXPECT_EQ(chart(QStringLiteral("IDNUM = '600011'")).rowCount(), 1);
    EXPECT_EQ(patient().OperatingNum, number);
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("second save"));
    EXPECT_FALSE(w->cmdReset->isHidden());
}

// The number must come from the save procedure's own result. The twin row shares every value a
// search could use, and a wrong number would send the columns written afterwards to the wrong
// chart.
TEST_F(OperatingChartTest, ANewChartTakesTheNumberTheSaveProcedureGives)
{
    // Another chart with the same admission, user, posting and RVS code comes
    // in right after the new one: a search by those values would take it.
    conn().execute(QStringLiteral(
        "CREATE TEMP TRIGGER twin_chart AFTER INSERT ON STATION.tbDRChart WHEN NEW.Remarks IS NOT 'twin' "
        "BEGIN INSERT INTO tbDRChart (HOSPNUM, IDNUM, USERID, REFNUM, PHICCODE, Remarks) "
        "VALUES (NEW.HOSPNUM, NEW.IDNUM, NEW.USERID, NEW.REFNUM, NEW.PHICCODE, 'twin'); END"));
    auto w = openNew();
    fillValid(*w);
    w->txtEntry[9]->setPlainText(QStringLiteral("specific"));
    ASSERT_TRUE(w->SaveOperationChart());
    // Dropped before the second part of the test, whose own insert would otherwise bring in a twin
    // as well.
    conn().execute(QStringLiteral("DROP TRIGGER temp.twin_chart"));

    // The trigger inserts its row after the saved one, so in order of number row 0 is the saved
    // chart and row 1 the twin.
    const db::Recordset rs = chart(QStringLiteral("IDNUM = '600011' ORDER BY OPERATINGNUM"));
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.textAt(1, "Remarks"), QStringLiteral("twin"));
    EXPECT_EQ(patient().OperatingNum, rs.textAt(0, "OPERATINGNUM"));
    EXPECT_EQ(rs.textAt(0, "SpecificDesc"), QStringLiteral("specific"));
    EXPECT_TRUE(rs.textAt(1, "SpecificDesc").isEmpty());

    // A save that gives no number back keeps nothing.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbDRChart WHERE IDNUM = '600011'"));
    prompts->clear();
    db::Connection::registerNativeProcedure(QStringLiteral("STATION..Save_DRChart"), [](db::Connection &c, const QVariantList &) {
        c.execute(QStringLiteral("INSERT INTO STATION..tbDRChart (IDNUM, Remarks) VALUES ('600011', 'unnumbered')"));
        return c.query(QStringLiteral("SELECT 1 AS Done WHERE 0 = 1"));
    });
    // The save above left its number in the patient record. It is set back to "0" so that this one
    // is again a new chart.
    patient().OperatingNum = QStringLiteral("0");
    w = openNew();
    fillValid(*w);
    const bool saved = w->SaveOperationChart();
    db::Connection::registerNativeProcedure(QStringLiteral("STATION..Save_DRChart"), {});
    EXPECT_FALSE(saved);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department.")));
    // The row inserted by the procedure is gone again, which shows that the procedure runs inside
    // the save's transaction and is undone with it.
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRChart WHERE Remarks = 'unnumbered'")), 0);
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("0"));
}

TEST_F(OperatingChartTest, AnOlderDatabaseWithoutTheTwoOptionalColumnsStillSavesCharts)
{
    conn().execute(QStringLiteral("ALTER TABLE STATION..tbDRChart DROP COLUMN Prophylaxis"));
    conn().execute(QStringLiteral("ALTER TABLE STATION..tbDRChart DROP COLUMN SpecificDesc"));
    auto w = openNew();
    fillValid(*w);
    // A value is typed although its column no longer exists, so the save has to leave it out and
    // still store the rest.
    w->txtProphylaxis->setText(QStringLiteral("CEFAZOLIN"));
    ASSERT_TRUE(w->SaveOperationChart());
    // (Reading the details back afterwards fails here only because our own
    // stand-in of the details procedure names the dropped columns.)
    EXPECT_TRUE(prompts->contains(kSaved));
    EXPECT_EQ(chart(QStringLiteral("IDNUM = '600011'")).rowCount(), 1);
}

// Opening and saving must be a round trip. A time rounded, a code read wrongly or an empty answer
// turned into "N" on either side would show as a changed column.
TEST_F(OperatingChartTest, AStoredChartSavedUnchangedKeepsItsClinicalValues)
{
    // TRANSDATE is not in the list because each save renews it. It is checked by itself at the
    // end, where it must show the server's time.
    const QStringList columns = {
        "HOSPNUM", "IDNUM", "SurgeonID1", "SurgeonID2", "SurgeonID3", "SnurseID1", "CnurseID1", "AnestheID",
        "Anesthesia", "OperationDate", "OperationTime1", "OperationTime2", "ProcedureID", "Category", "SC", "prod",
        "psod", "procnd", "psoc", "meds", "drains", "pf", "ot", "REFNUM", "AnesthesiaTime", "AROD", "Remarks",
        "PHICCODE", "PatientIn", "PatientOut", "ORNumber", "Opfindings", "Anesth1", "Nurse3", "CNOthers", "RVSUnit",
        "Prophylaxis", "OperationDateEnd", "Instrument", "Sutures", "AnesthesiaEndTime"};
    // Each value is joined to its column name, so a failing comparison of the two lists names the
    // column that changed.
    auto values = [&] {
        const db::Recordset rs = chart(QStringLiteral("OPERATINGNUM = 7001"));
        QStringList out;
        for (const QString &column : columns)
            out << column + QLatin1Char('=') + rs.text(column);
        return out;
    };
    const QStringList before = values();

    auto w = openStored();
    ASSERT_TRUE(w->SaveOperationChart());
    EXPECT_EQ(values(), before);
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("7001"));
    // The count stays at one: the stored row was rewritten and no second chart was added beside
    // it.
    EXPECT_EQ(charts(), 1);
    EXPECT_EQ(chart(QStringLiteral("OPERATINGNUM = 7001")).text("TRANSDATE"), QStringLiteral("2026-12-12 10:00:00"));
}

TEST_F(OperatingChartTest, TheValidatedUserMustHoldTheSaveRight)
{
    // N002 lacks right 36; the logged-in N001 holds it.
    validations->always(QStringLiteral("N002"));
    // The right is checked for the user who validates the save and not for the one logged in. Here
    // the logged-in user would be allowed, so the refusal can only come from N002.
    auto w = openNew();
    fillValid(*w);
    EXPECT_FALSE(w->SaveOperationChart());
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, you don't have access to save clinical operation.")});
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    EXPECT_EQ(charts(), 1);
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("0"));

    // N003 holds it.
    prompts->clear();
    validations->always(QStringLiteral("N003"));
    // The same window is saved again without being filled anew, so the refusal must have left the
    // entries as they were.
    EXPECT_TRUE(w->SaveOperationChart());
    EXPECT_EQ(chart(QStringLiteral("IDNUM = '600011'")).text("USERID"), QStringLiteral("N003"));
}

TEST_F(OperatingChartTest, NobodyValidatedAsksWhetherToTryAgain)
{
    const QString question = QStringLiteral("Entered operating procedure details  will not be saved! \r\n"
                                            "Are you sure you want to save this operating procedure details?");
    auto w = openNew();
    fillValid(*w);
    validations->always(QString());   // the dialog is closed without a user

    // No ends the save after a single validation. The answer is about trying again, so it leads to
    // no further question.
    prompts->answers = {prompts::Answer::No};
    EXPECT_FALSE(w->SaveOperationChart());
    EXPECT_EQ(validations->asked, 1);
    EXPECT_EQ(prompts->texts(), QStringList{question});
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown.last().buttons, prompts::Buttons::YesNo);

    prompts->clear();
    // Each Yes opens the validation once more, and the last No gives up. Three more validations
    // are asked for, which takes the counter from 1 to 4, with one question after each.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::Yes, prompts::Answer::No};
    EXPECT_FALSE(w->SaveOperationChart());
    EXPECT_EQ(validations->asked, 4);
    EXPECT_EQ(prompts->texts(), (QStringList{question, question, question}));
    EXPECT_EQ(charts(), 1);
}

TEST_F(OperatingChartTest, AFailureInTheSaveLeavesTheDatabaseAsItWas)
{
    // The last column written is refused: everything before it is undone.
    conn().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_specific BEFORE UPDATE OF SpecificDesc ON STATION.tbDRChart "
                                  "BEGIN SELECT RAISE(ABORT, 'specific description refused'); END"));
    // All charts are read in order of number before the first attempt. The comparison after both
    // failures then covers an insert left behind as well as a changed row.
    const db::Recordset storedBefore = chart(QStringLiteral("1 = 1 ORDER BY OPERATINGNUM"));

    auto w = openNew();
    fillValid(*w);
    EXPECT_FALSE(w->SaveOperationChart());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().contains(QStringLiteral("specific description refused")));
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("0"));   // the new chart stays new

    prompts->clear();
    // The second attempt rewrites a stored chart, where a partial save would damage existing
    // values instead of leaving an extra row.
    w = openStored();
    w->txtRemarks->setPlainText(QStringLiteral("changed"));
    w->txtSurgeon[2]->setText(QStringLiteral("D005"));
    EXPECT_FALSE(w->SaveOperationChart());
    EXPECT_FALSE(prompts->contains(kSaved));
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("7001"));

    EXPECT_EQ(chart(QStringLiteral("1 = 1 ORDER BY OPERATINGNUM")).rows(), storedBefore.rows());
    // The failed save has closed its transaction. One left open would take in the statements that
    // follow, and the next save could not begin its own.
    EXPECT_FALSE(conn().inTransaction());

    // A chart another station reset meanwhile is not written again: the
    // window says so and shows the posting without a chart.
    conn().execute(QStringLiteral("DROP TRIGGER temp.refuse_specific"));
    prompts->clear();
    conn().execute(QStringLiteral("DELETE FROM STATION..tbDRChart WHERE OPERATINGNUM = 7001"));
    // The window still holds number 7001 and the two changed entries from the failed save. The
    // number has no row any more, so the save has to notice this and refuse.
    EXPECT_FALSE(w->SaveOperationChart());
    // What she typed stays within her reach.
    EXPECT_EQ(prompts->texts(), QStringList{testsupport::refusalKeeping(
                                    QStringLiteral("DIMAANO's operating chart for DR600014A was reset meanwhile "
                                                   "on another workstation. The window now shows it."),
                                    {"Surgeons, 2nd Asst.: D005", "Remarks: changed"})});
    // The chart is not stored again as a new one. The window falls back to number "0" and empty
    // boxes, so a later save from it would be that of a new chart.
    EXPECT_EQ(charts(), 0);
    EXPECT_EQ(patient().OperatingNum, QStringLiteral("0"));
    EXPECT_TRUE(w->txtRemarks->toPlainText().isEmpty());
    EXPECT_TRUE(w->txtSurgeon[2]->text().isEmpty());
}
