// The delivery window: loading a stored delivery or the defaults, the baby
// grid, the refusals of the save, and the save of a delivery with its
// babies in one transaction.

#include "support/Components.h"
#include "support/TestSupport.h"
#include "support/dr_records/DeliveryFixtures.h"

#include "dr_records/DrRecords.h"
#include "dr_records/frmDelivery.h"
#include "dr_records/frmStaff.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <vector>

namespace {

class DeliveryTest : public testsupport::DeliveryWindowTest {
protected:
    // The two defaults reappear in what a save writes: DRREF1 as RefNum and in the station log
    // remark, DR001 as ProcedureID.
    std::unique_ptr<frmDelivery> open(const QString &idNum, const QString &hospNum, const QString &operatingNum,
                                      const QString &refNum = QStringLiteral("DRREF1"),
                                      const QString &procedureId = QStringLiteral("DR001"))
    {
        return testsupport::openDelivery(idNum, hospNum, operatingNum, refNum, procedureId);
    }

    // Operating number "0" stands for no stored delivery: the window opens on defaults and
    // deliveryNumber() is 0 until a save succeeds.
    std::unique_ptr<frmDelivery> openNew() { return open(QStringLiteral("600011"), QStringLiteral("600001"), QStringLiteral("0")); }
    // The stored delivery (6001) was on 12/09/2026 2:05 PM: a save of it needs
    // a server clock after that, or it is refused as a delivery not yet happened.
    void clockAfterTheStoredDelivery() { conn().setFixedServerTime(QDateTime(QDate(2026, 12, 14), QTime(9, 0))); }
    // Passes its own reference number, DR600013A, which the log rows of a save of this delivery
    // carry instead of the default one.
    std::unique_ptr<frmDelivery> openStored() { return open(QStringLiteral("600013"), QStringLiteral("600003"), QStringLiteral("6001"), QStringLiteral("DR600013A"), QStringLiteral("DR601")); }

    // Writes the three cells a baby row must have before the save accepts it: name in column 1,
    // sex in 2, delivery mode in 15. It goes straight to the grid, past the cell editors and their
    // rules, so a test can also build rows a user could not easily type.
    static void setBaby(frmDelivery &w, int row, const QString &name, const QString &sex, const QString &mode)
    {
        w.mshflexEntry->setTextMatrix(row, 1, name);
        w.mshflexEntry->setTextMatrix(row, 2, sex);
        w.mshflexEntry->setTextMatrix(row, 15, mode);
    }

    // Ordered by number so that two readings taken before and after a save can be compared row by
    // row.
    db::Recordset delivery(const QString &idNum)
    {
        return conn().query(QStringLiteral("SELECT * FROM STATION..tbDRMasterFile WHERE IDNum = ? ORDER BY DeliveryNum"),
                            {idNum});
    }

    // Takes the delivery's number, not the admission's: TRANSNUM in the baby table is what ties a
    // baby to its delivery.
    db::Recordset babies(qint64 number)
    {
        return conn().query(QStringLiteral("SELECT * FROM STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ? ORDER BY BabyID"),
                            {number});
    }
};

TEST_F(DeliveryTest, ANewDeliveryStartsFromTheServerClock)
{
    auto w = openNew();
    // The streamed text appears only on failure and then names the unexpected prompt.
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(w->lblInfo(5)->text(), QStringLiteral("600011"));
    EXPECT_EQ(w->lblInfo(6)->text(), QStringLiteral("600001"));
    EXPECT_EQ(w->lblInfo(7)->text(), QStringLiteral("ALPHA, BETA C"));
    EXPECT_EQ(w->lblInfo(8)->text(), QStringLiteral("DR-01"));
    EXPECT_EQ(w->lblInfo(15)->text(), QStringLiteral("03/12/1994"));
    EXPECT_EQ(w->lblInfo(16)->text(), QStringLiteral("F"));
    // dtpDel mixes two kinds of picker: 0, 2 and 3 hold the dates of delivery, operation start and
    // operation end, while 1 holds the time of delivery. The start and end times are in
    // dtpOperation[1] and [2].
    for (int i : {0, 2, 3})
        EXPECT_EQ(w->dtpDel[i]->date(), kNow.date());
    for (QDateTimeEdit *picker : {w->dtpDel[1], w->dtpOperation[1], w->dtpOperation[2]})
        EXPECT_EQ(picker->time(), kNow.time());
    // The number box is blank although the number itself is 0, so a user never sees "0" as if it
    // were a delivery number.
    EXPECT_TRUE(w->txtTrans->text().isEmpty());
    EXPECT_EQ(w->deliveryNumber(), 0);
    // Nothing is preselected in the option groups. The mode of delivery must therefore be picked
    // by hand, and the save refuses until it is.
    for (auto *option : {w->opt[0], w->opt[1], w->optFetus[0], w->optFetus[3], w->optTerms[0], w->optAnesth[0]})
        EXPECT_FALSE(option->isChecked());
    // Two rows are the header and one baby, already named "Baby #1" but with no sex or mode, so
    // this row is refused by a save as it stands.
    ASSERT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("Baby #1"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(0, 16), QStringLiteral("Remarks           "));
    EXPECT_EQ(w->lstDeliveryModes->count(), 5);   // the active modes only
}

// Escape inside the cell editor must not fall through to the dialog, where Qt's default handling
// would reject it and lose the entries. The second Escape goes to the window itself, which has to
// stay open too.
TEST_F(DeliveryTest, EscapeInTheBabyEntryKeepsTheUnsavedWindowOpen)
{
    auto w = openNew();
    // isVisible() is false for a window never shown, so the check below means something only after
    // this call.
    w->show();
    w->opt[1]->setChecked(true);
    w->txtEntryBaby->show();
    w->txtEntryBaby->setFocus();
    QTest::keyClick(w->txtEntryBaby, Qt::Key_Escape);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    // Rejected is also the result of a dialog that has not been closed, so this line alone proves
    // little; the visibility check above carries the test.
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    EXPECT_TRUE(w->opt[1]->isChecked());
}

TEST_F(DeliveryTest, AStoredDeliveryFillsTheWindow)
{
    // The spaces are deliberate: the last check of this test expects the number without them in
    // AccountNum.
    patient().HospNum = QStringLiteral(" 600003 ");
    auto w = openStored();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(w->txtTrans->text(), QStringLiteral("6001"));
    EXPECT_EQ(w->deliveryNumber(), 6001);
    EXPECT_EQ(w->dtpDel[0]->date(), QDate(2026, 12, 9));
    // Seconds survive loading, so a save without changes does not shift the stored time.
    EXPECT_EQ(w->dtpDel[1]->time(), QTime(14, 5, 9));
    EXPECT_EQ(w->dtpOperation[1]->time(), QTime(13, 30, 0));
    EXPECT_EQ(w->dtpOperation[2]->time(), QTime(14, 40, 0));
    EXPECT_TRUE(w->opt[0]->isChecked());
    EXPECT_TRUE(w->optAnesth[1]->isChecked());
    EXPECT_TRUE(w->optFetus[0]->isChecked());
    EXPECT_TRUE(w->optTerms[0]->isChecked());
    EXPECT_EQ(w->txtSurgeon[0]->text(), QStringLiteral("D001"));
    // Name labels count down while the boxes count up: txtSurgeon[0], [1] and [2] go with lblInfo
    // 29, 28 and 27. On loading, a doctor's name comes with a leading space, a nurse's name
    // without one.
    EXPECT_EQ(w->lblInfo(29)->text(), QStringLiteral(" ABELLA, RAMON"));
    EXPECT_EQ(w->txtSurgeon[1]->text(), QStringLiteral("D002"));
    EXPECT_EQ(w->txtAnesth[0]->text(), QStringLiteral("D003"));
    EXPECT_EQ(w->lblInfo(26)->text(), QStringLiteral(" CRUZ, ANTONIO"));
    EXPECT_EQ(w->txtCNurse[0]->text(), QStringLiteral("N601"));
    EXPECT_EQ(w->lblInfo(23)->text(), QStringLiteral("RAMOS, TERESA"));
    EXPECT_EQ(w->lblInfo(21)->text(), QStringLiteral("SALAZAR, MARK"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("Uneventful"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("Baby #1"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("Male"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 15), QStringLiteral("Low Transverse CS"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 16), QStringLiteral("good cry"));
    // The admission has no account number: the chosen hospital number stands in.
    EXPECT_EQ(patient().AccountNum, QStringLiteral("600003"));
}

// The number of rows follows the stored Fetus code: '2' gives the header plus two babies, so
// Rows() is 3, and '3' gives 4. The rows are numbered in order as "Baby #n".
TEST_F(DeliveryTest, AStoredFetusCountLaysOutThatManyBabyRows)
{
    auto w = open(QStringLiteral("600014"), QStringLiteral("600004"), QStringLiteral("6002"));
    EXPECT_TRUE(w->optFetus[1]->isChecked());
    ASSERT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("Baby #1"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(2, 1), QStringLiteral("Baby #2"));

    // The change is made behind the window's back, so a fresh window has to be opened to see it.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRMasterFile SET Fetus = '3' WHERE DeliveryNum = 6002"));
    w = open(QStringLiteral("600014"), QStringLiteral("600004"), QStringLiteral("6002"));
    ASSERT_EQ(w->mshflexEntry->Rows(), 4);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(3, 1), QStringLiteral("Baby #3"));
}

TEST_F(DeliveryTest, AnOutPatientVisitShowsOPDAndLeavesTheAccountAlone)
{
    // A marker value: an admitted patient's window may fill AccountNum, an out-patient visit must
    // leave whatever was there.
    patient().AccountNum = QStringLiteral("KEEP");
    auto w = open(QStringLiteral("600021B"), QStringLiteral("600005"), QStringLiteral("0"));
    // The label that holds the room for an admitted patient, such as DR-01, reads OPD here.
    EXPECT_EQ(w->lblInfo(8)->text(), QStringLiteral("OPD"));
    EXPECT_EQ(patient().AccountNum, QStringLiteral("KEEP"));

    // An unknown admission is reported once. Comparing the whole list of prompts also proves that
    // the out-patient window opened before it raised none.
    auto missing = open(QStringLiteral("699999"), QStringLiteral("600005"), QStringLiteral("0"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("No records found.")});
}

// A row begun is refused until it is complete, in the words of the baby
// rows' checks; the cursor then waits on the missing cell of that row, so
// the nurse finds it among the babies. A row nobody filled is no baby and passes.
TEST_F(DeliveryTest, RefusalsOfTheSaveWriteNothing)
{
    // One grid cell to fill before the save; cells not listed stay empty.
    struct Cell {
        int row;
        int col;
        const char *text;
    };
    struct Case {
        std::vector<Cell> cells;
        const char *message;
        int row;   // where the cursor waits
        int col;
    };
    // Within a row the checks run name, sex, mode, and the first gap found is the one reported.
    // The fourth case shows that a remark alone begins a row, so a name is demanded. In the sixth,
    // row 1 is complete and row 2 is blank and passed over, so the weight in row 3 puts the cursor
    // on row 3, column 1.
    const Case cases[] = {
        {{{1, 1, "Baby #1"}}, "Please provide sex of baby.", 1, 2},
        {{{1, 2, "Male"}, {1, 15, "Spontaneous"}}, "Please provide baby name.", 1, 1},
        {{{1, 1, "Baby #1"}, {1, 2, "Male"}}, "Please provide delivery mode.", 1, 15},
        {{{1, 16, "cried at once"}}, "Please provide baby name.", 1, 1},
        // Twins: the first complete, the second named only.
        {{{1, 1, "Baby #1"}, {1, 2, "Male"}, {1, 15, "Spontaneous"}, {2, 1, "JUNIOR"}}, "Please provide sex of baby.", 2, 2},
        {{{1, 1, "Baby #1"}, {1, 2, "Male"}, {1, 15, "Spontaneous"}, {3, 6, "2.9"}}, "Please provide baby name.", 3, 1},
        {{{1, 1, "Baby #1"}, {1, 2, "Male"}, {1, 15, "Spontaneous"}, {2, 1, "JUNIOR"}, {2, 2, "Female"}},
         "Please provide delivery mode.", 2, 15},
    };
    // Whole-table counts, so that a row written for any patient at all would be noticed.
    const int deliveriesBefore = count(QStringLiteral("STATION..tbDRMasterFile"));
    const int babiesBefore = count(QStringLiteral("STATION..TBDELIVERYBABYINFO"));

    {
        // No mode of delivery is chosen and the default baby row lacks its sex, yet one prompt
        // appears, about the mode: that check comes before the baby rows.
        auto w = openNew();
        w->cmdOption_Click(0);
        EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please tag if Cesarian Section or Normal Delivery.")});
        // The access code is asked for after the checks, so a refused save must not have reached
        // it.
        EXPECT_EQ(validations->asked, 0);
    }
    for (const Case &c : cases) {
        prompts->clear();
        auto w = openNew();
        // Gets past the check of the delivery mode so that the baby rows are what the save
        // stumbles on.
        w->opt[1]->setChecked(true);
        // The header and three baby rows, enough for the case that leaves row 2 blank and begins
        // row 3.
        w->mshflexEntry->setRows(4);
        w->mshflexEntry->setTextMatrix(1, 1, QString());   // the numbered row as laid out
        for (const Cell &cell : c.cells)
            w->mshflexEntry->setTextMatrix(cell.row, cell.col, QString::fromLatin1(cell.text));
        w->cmdOption_Click(0);
        // The list has to hold exactly this one message: the save stops at its first finding
        // instead of reporting them one after another.
        EXPECT_EQ(prompts->texts(), QStringList{QString::fromLatin1(c.message)}) << c.message;
        ASSERT_FALSE(prompts->shown.isEmpty());
        EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Notification"));
        EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
        // Row and column both matter, since with twins the missing cell may be on a later row than
        // the one the cursor was on.
        EXPECT_EQ(w->mshflexEntry->Row(), c.row) << c.message;
        EXPECT_EQ(w->mshflexEntry->Col(), c.col) << c.message;
    }
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile")), deliveriesBefore);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO")), babiesBefore);
    // The text handed to count() continues the FROM clause, so a WHERE condition can ride along
    // with the table name. LIKE '6000%' takes in the admissions numbered 6000xx.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Idnum LIKE '6000%' AND Remarks LIKE 'UPDATE BABY INFO%'")), 0);
}

// The monthly report counts deliveries by their date: one later than the
// server's clock is refused before the access code, nothing written.
TEST_F(DeliveryTest, ADeliveryLaterThanTheServerClockIsRefused)
{
    struct Case {
        const char *name;
        QDate date;
        QTime time;
        const char *shown;
    };
    // Two ways of being late: ten days on at the same hour, and the same day one hour on, 2:05:09
    // PM to 3:05:09 PM. The second would slip through if only the dates were compared.
    const Case cases[] = {
        {"a later day", kNow.date().addDays(10), kNow.time(), "06/25/2023 02:05:09 PM"},
        {"a later hour today", kNow.date(), kNow.time().addSecs(3600), "06/15/2023 03:05:09 PM"},
    };
    const int deliveriesBefore = count(QStringLiteral("STATION..tbDRMasterFile"));
    const int babiesBefore = count(QStringLiteral("STATION..TBDELIVERYBABYINFO"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        auto w = openNew();
        // Mode and baby row are complete, so the date is the one thing left to refuse.
        w->opt[1]->setChecked(true);
        setBaby(*w, 1, QStringLiteral("Baby #1"), QStringLiteral("Male"), QStringLiteral("Spontaneous"));
        // Date and time sit in separate pickers and are joined for the comparison, so both have to
        // be set.
        w->dtpDel[0]->setDate(c.date);
        w->dtpDel[1]->setTime(c.time);
        w->cmdOption_Click(0);
        // The message quotes both moments to the second, the entered one and the server's, so the
        // nurse can see which is off.
        EXPECT_EQ(prompts->texts(),
                  QStringList{QStringLiteral("The Date of Delivery ") + QLatin1String(c.shown)
                              + QStringLiteral(" is later than the server's date and time 06/15/2023 02:05:09 PM. "
                                               "Please enter when the baby was delivered.")});
        EXPECT_EQ(validations->asked, 0);
    }
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile")), deliveriesBefore);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO")), babiesBefore);
}

// Covers the arguments handed to the save procedure, then the stored delivery, its baby and the
// log row. The delivery has to be stored first because the babies need its number.
TEST_F(DeliveryTest, SavingANewDeliveryStoresItThenItsBabiesUnderItsNumber)
{
    auto w = openNew();
    w->opt[0]->setChecked(true);   // cesarean section
    // Options are stored as their index plus one: opt[0] becomes deliverymode "1" and optTerms[1]
    // becomes aogbs "2".
    w->optTerms[1]->setChecked(true);
    // This date and the time below equal the server clock exactly, 06/15/2023 02:05:09 PM. The
    // save accepts it: only a later moment is refused.
    w->dtpDel[0]->setDate(QDate(2023, 6, 15));
    w->dtpDel[1]->setTime(QTime(14, 5, 9));
    w->txtSurgeon[0]->setText(QStringLiteral("D001"));
    w->txtCNurse[0]->setText(QStringLiteral("N601"));
    w->txtEntry[0]->setPlainText(QStringLiteral("G1P0 PU 39 WEEKS"));
    setBaby(*w, 1, QStringLiteral("Baby #1"), QStringLiteral("Female"), QStringLiteral("Low Transverse CS"));
    w->mshflexEntry->setTextMatrix(1, 6, QStringLiteral("3.1"));

    // What the save procedure receives: typed date-times, the markers.
    const QVariantList args = w->deliveryArguments(QStringLiteral("N001"));
    // The arguments are matched by position, so adding or moving one shifts the indexes used here
    // and in the test of the anesthesia types, which reads position 12.
    ASSERT_EQ(args.size(), 36);
    EXPECT_EQ(args[4].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(formats::formatDateTime(args[4].toDateTime()), QStringLiteral("06/15/2023 02:05:09 PM"));
    // A new delivery has no number yet: the empty text, not NULL.
    EXPECT_TRUE(args[5].isValid());
    EXPECT_EQ(args[5].typeId(), QMetaType::QString);
    EXPECT_EQ(args[5].toString(), QString());
    EXPECT_EQ(args[6].toString(), QString());
    // An invalid QVariant is how this argument is sent as NULL, in contrast to the two empty texts
    // before it.
    EXPECT_FALSE(args[7].isValid());
    // The five marker positions are not adjacent: four in a run and one near the end. For a
    // cesarean section with nothing entered for them they are "0", whereas a normal delivery
    // stores them empty.
    for (int i : {15, 16, 17, 18, 33})
        EXPECT_EQ(args[i].toString(), QStringLiteral("0")) << i;

    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Data Successfully Saved!")});

    db::Recordset rs = delivery(QStringLiteral("600011"));
    ASSERT_EQ(rs.rowCount(), 1);
    // The number is known only after the save, so it is read back from the table and compared with
    // what the window now holds.
    const qint64 number = rs.value("DeliveryNum").toLongLong();
    EXPECT_GT(number, 0);
    EXPECT_EQ(w->deliveryNumber(), number);
    EXPECT_EQ(rs.text("DateofDelivery"), QStringLiteral("2023-06-15 14:05:09"));
    EXPECT_EQ(rs.text("deliverymode"), QStringLiteral("1"));
    EXPECT_EQ(rs.text("aogbs"), QStringLiteral("2"));
    EXPECT_EQ(rs.text("Anesthesiatype"), QString());
    EXPECT_EQ(rs.text("Fetus"), QString());
    for (const char *marker : {"CS1", "CS2", "CS3", "CS4", "CS5"})
        EXPECT_EQ(rs.text(marker), QStringLiteral("0")) << marker;
    EXPECT_EQ(rs.text("HospNum"), QStringLiteral("600001"));
    // Born 03/12/1994 and delivered on 06/15/2023, the mother is 29.
    EXPECT_EQ(rs.text("Age"), QStringLiteral("29"));
    EXPECT_EQ(rs.text("RoomID"), QStringLiteral("DR-01"));
    EXPECT_EQ(rs.text("UserID"), QStringLiteral("N001"));
    EXPECT_EQ(rs.text("Surgeon1"), QStringLiteral("D001"));
    EXPECT_EQ(rs.text("CNurse1"), QStringLiteral("N601"));
    EXPECT_EQ(rs.text("preopdiagnosis"), QStringLiteral("G1P0 PU 39 WEEKS"));
    EXPECT_EQ(rs.text("RefNum"), QStringLiteral("DRREF1"));
    EXPECT_EQ(rs.text("ProcedureID"), QStringLiteral("DR001"));

    db::Recordset baby = babies(number);
    ASSERT_EQ(baby.rowCount(), 1);
    EXPECT_EQ(baby.text("IDNUM"), QStringLiteral("600011"));
    EXPECT_EQ(baby.text("SEX"), QStringLiteral("Female"));
    EXPECT_EQ(baby.text("WEIGHT"), QStringLiteral("3.1"));
    // The id is the place of the mode in the active list, where "Low Transverse CS" is second.
    EXPECT_EQ(baby.number("DELIVERYMODEID"), 2);
    EXPECT_EQ(baby.text("DELIVERYMODE"), QStringLiteral("Low Transverse CS"));
    EXPECT_EQ(baby.text("USERID"), QStringLiteral("N001"));
    // A baby stored before the delivery had its number would show up here without a parent.
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM IS NULL OR TRANSNUM = ''")), 0);

    // The remark is built from a fixed prefix, the reference number and the delivery number,
    // joined by colons.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum LIKE '6000%' AND Remarks LIKE 'UPDATE BABY INFO%'")).toString(),
              QStringLiteral("UPDATE BABY INFO:DRREF1:%1").arg(number));
}

// The same window is saved twice with different options. Codes worked out for the cancelled
// attempt, such as mode "1" and Fetus "2", must not linger and reach the table in the second.
TEST_F(DeliveryTest, CodesAreDerivedFromTheOptionsAtEverySave)
{
    auto w = openNew();
    setBaby(*w, 1, QStringLiteral("Baby #1"), QStringLiteral("Male"), QStringLiteral("Spontaneous"));
    w->opt[0]->setChecked(true);
    w->optAnesth[4]->setChecked(true);
    w->optFetus[1]->setChecked(true);
    validations->always(QString());   // cancelled at the validation
    w->cmdOption_Click(0);
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile WHERE IDNum = '600011'")), 0);

    // Now a normal delivery, "More" babies and no anesthesia.
    validations->always(QStringLiteral("N002"));
    w->opt[1]->setChecked(true);
    w->optFetus[3]->setChecked(true);
    // setChecked() emits no clicked signal, so the click handler is called by hand. The same
    // pairing is used wherever a test picks a fetus option.
    w->optFetus_Click(3);
    QButtonGroup *anesthesia = w->optAnesth[4]->group();
    // An exclusive button group does not let its checked button be unchecked. Lifting the rule for
    // a moment is the way to get back to no choice at all.
    anesthesia->setExclusive(false);
    w->optAnesth[4]->setChecked(false);
    anesthesia->setExclusive(true);
    w->cmdOption_Click(0);

    db::Recordset rs = delivery(QStringLiteral("600011"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("deliverymode"), QStringLiteral("2"));
    EXPECT_EQ(rs.text("Anesthesiatype"), QString());
    // "More" was chosen with the count box left empty, and the stored count is then empty as well.
    EXPECT_EQ(rs.text("Fetus"), QString());
    for (const char *marker : {"CS1", "CS2", "CS3", "CS4", "CS5"})
        EXPECT_EQ(rs.text(marker), QString()) << marker;
    // The user comes from the access code given at this save, not from the first attempt.
    EXPECT_EQ(rs.text("UserID"), QStringLiteral("N002"));
}

// Saving a stored delivery updates its row and replaces its babies instead of adding to them,
// while the log gains one row for each save.
TEST_F(DeliveryTest, SavingTwiceLeavesOneSetOfBabiesAndTwoLogRows)
{
    clockAfterTheStoredDelivery();
    for (int i = 0; i < 2; ++i) {
        auto w = openStored();
        ASSERT_EQ(w->deliveryNumber(), 6001);
        // A different remark per round shows which save the surviving baby row came from.
        w->mshflexEntry->setTextMatrix(1, 16, QStringLiteral("save %1").arg(i + 1));
        w->cmdOption_Click(0);
        EXPECT_EQ(prompts->last(), QStringLiteral("Data Successfully Saved!"));
    }
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile WHERE IDNum = '600013'")), 1);
    db::Recordset baby = babies(6001);
    ASSERT_EQ(baby.rowCount(), 1);
    EXPECT_EQ(baby.text("REMARKS"), QStringLiteral("save 2"));
    EXPECT_EQ(baby.text("BABYNAME"), QStringLiteral("Baby #1"));
    // Both rows have the same remark, as reference and number do not change between the saves, so
    // they are told apart by count alone.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks = 'UPDATE BABY INFO:DR600013A:6001' "
                                   "AND Idnum = '600013' AND StationID = 'DR'")),
              2);
}

TEST_F(DeliveryTest, AFailureWhileSavingBabiesLeavesTheDatabaseAsItWas)
{
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open with
    // its earlier writes. The delivery row therefore goes back to its old state only if the save
    // itself rolls back. As a TEMP trigger it belongs to this connection and vanishes with it.
    conn().execute(QStringLiteral("CREATE TEMP TRIGGER fail_baby_insert BEFORE INSERT ON STATION.TBDELIVERYBABYINFO "
                                  "BEGIN SELECT RAISE(ABORT, 'baby row refused'); END"));
    // Full copies of the rows, not counts: a save that changed a row in place would leave the
    // counts alike.
    const db::Recordset storedBefore = delivery(QStringLiteral("600013"));
    const db::Recordset babiesBefore = babies(6001);
    clockAfterTheStoredDelivery();

    {
        auto w = openStored();
        // The remark and the mode both differ from what is stored, so a delivery row written and
        // not rolled back is sure to show.
        w->txtRemarks->setPlainText(QStringLiteral("changed"));
        w->opt[1]->setChecked(true);
        w->cmdOption_Click(0);
        // One prompt in all: the database's own error text is kept in it for the IT department,
        // and no success message follows.
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_TRUE(prompts->last().contains(QStringLiteral("baby row refused")));
        EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department.")));
    }
    {
        prompts->clear();
        auto w = openNew();
        w->opt[1]->setChecked(true);
        setBaby(*w, 1, QStringLiteral("Baby #1"), QStringLiteral("Male"), QStringLiteral("Spontaneous"));
        w->cmdOption_Click(0);
        EXPECT_FALSE(prompts->contains(QStringLiteral("Data Successfully Saved!")));
        // The window must not keep a number whose row was rolled back; at 0 it still counts as a
        // new delivery and can be saved again.
        EXPECT_EQ(w->deliveryNumber(), 0);
    }

    EXPECT_EQ(delivery(QStringLiteral("600013")).rows(), storedBefore.rows());
    // Equal rows also prove that the babies stored earlier were not lost when their replacements
    // were refused.
    EXPECT_EQ(babies(6001).rows(), babiesBefore.rows());
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile WHERE IDNum = '600011'")), 0);
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Idnum LIKE '6000%' AND Remarks LIKE 'UPDATE BABY INFO%'")), 0);
}

TEST_F(DeliveryTest, AStoredDoctorCodeTheSearchNoLongerFindsIsKept)
{
    // A code that matches no doctor, as when someone has left the list since the delivery was
    // stored.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRMasterFile SET Surgeon3 = 'ZZ99' WHERE DeliveryNum = 6001"));
    auto w = openStored();
    EXPECT_EQ(w->txtSurgeon[2]->text(), QStringLiteral("ZZ99"));
    // The label says that the doctor is unknown, while the box keeps the code instead of being
    // emptied.
    EXPECT_EQ(w->lblInfo(27)->text(), frmDelivery::UnknownDoctorLabel);
    w->cmdOption_Click(0);
    EXPECT_EQ(delivery(QStringLiteral("600013")).text("Surgeon3"), QStringLiteral("ZZ99"));
}

TEST_F(DeliveryTest, AnOperationPastMidnightKeepsItsEndTime)
{
    // The operation runs from 11:30 PM to half past midnight, so its end time is smaller than its
    // start time and only the end date makes the order right.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRMasterFile SET operationstart = '2026-12-09 23:30:00', "
                                  "operationend = '2026-12-10 00:30:00' WHERE DeliveryNum = 6001"));
    auto w = openStored();
    // The end date has its own picker. If it were taken from the start date, the one-day limit on
    // the end time would push 12:30 AM up to 11:30 PM.
    EXPECT_EQ(w->dtpDel[3]->date(), QDate(2026, 12, 10));
    EXPECT_EQ(w->dtpOperation[2]->time(), QTime(0, 30));
    w->cmdOption_Click(0);
    EXPECT_EQ(delivery(QStringLiteral("600013")).text("operationend"), QStringLiteral("2026-12-10 00:30:00"));

    // On one day the end time may not lie before the start time; moving the
    // start date raises the earliest end date.
    w = openNew();
    w->dtpOperation[1]->setTime(QTime(15, 0));
    EXPECT_EQ(w->dtpOperation[2]->minimumTime(), QTime(15, 0));
    // The start now lies a day later, so the end date can be no earlier than that day.
    w->dtpDel[2]->setDate(kNow.date().addDays(1));
    EXPECT_EQ(w->dtpDel[3]->minimumDate(), kNow.date().addDays(1));
    // With the end a day after the start, any time of day is possible again and the lower limit
    // falls back to midnight.
    w->dtpDel[3]->setDate(kNow.date().addDays(2));
    EXPECT_EQ(w->dtpOperation[2]->minimumTime(), QTime(0, 0));
}

// 70000 is above 65535, the largest value sixteen bits hold; cut to that size it would become 4464
// and point to another delivery.
TEST_F(DeliveryTest, DeliveryNumbersBeyondSixteenBitsLoadAndSave)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbDRMasterFile (DeliveryNum, IDNum, HospNum, deliverymode, Fetus) "
                                  "VALUES (70000, '600012', '600002', '2', '1')"));
    // No DELIVERYMODEID is given here, so the 1 found at the end was worked out from the mode's
    // text by the save.
    conn().execute(QStringLiteral("INSERT INTO STATION..TBDELIVERYBABYINFO (TRANSNUM, IDNUM, BABYNAME, SEX, DELIVERYMODE) "
                                  "VALUES (70000, '600012', 'JUNIOR', 'Male', 'Spontaneous')"));
    auto w = open(QStringLiteral("600012"), QStringLiteral("600002"), QStringLiteral("70000"));
    EXPECT_EQ(w->txtTrans->text(), QStringLiteral("70000"));
    // A stored name takes the place of the "Baby #1" the row would otherwise show.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("JUNIOR"));
    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Data Successfully Saved!"));
    // Still one row: the number was recognized and the delivery updated rather than stored a
    // second time.
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile WHERE IDNum = '600012'")), 1);
    db::Recordset baby = babies(70000);
    ASSERT_EQ(baby.rowCount(), 1);
    EXPECT_EQ(baby.text("BABYNAME"), QStringLiteral("JUNIOR"));
    EXPECT_EQ(baby.number("DELIVERYMODEID"), 1);
}

// Ids count from 1 in the order of the active modes, and 0 means not found. Spaces around the text
// are ignored, but letter case is not.
TEST_F(DeliveryTest, ModeIdIsThePlaceInTheActiveModeList)
{
    auto w = openNew();
    EXPECT_EQ(w->DeliveryModeId(QStringLiteral("Spontaneous")), 1);
    EXPECT_EQ(w->DeliveryModeId(QStringLiteral("Low Transverse CS")), 2);
    EXPECT_EQ(w->DeliveryModeId(QStringLiteral(" Forceps ")), 5);
    EXPECT_EQ(w->DeliveryModeId(QStringLiteral("low transverse cs")), 0);   // exact text only
    EXPECT_EQ(w->DeliveryModeId(QStringLiteral("Classical CS")), 0);        // no longer active
    EXPECT_EQ(w->DeliveryModeId(QString()), 0);

    // A row nobody filled passes and is no baby: nothing is stored for it.
    w->opt[1]->setChecked(true);
    // Clears the name laid out by default. A sex of one space counts as blank, so the row is
    // treated as never begun.
    setBaby(*w, 1, QString(), QStringLiteral(" "), QString());
    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->last(), QStringLiteral("Data Successfully Saved!"));
    ASSERT_GT(w->deliveryNumber(), 0);
    // The delivery is stored even though it has no babies.
    EXPECT_EQ(babies(w->deliveryNumber()).rowCount(), 0);
}

// Walks through the cell editors in the order a nurse would use them. Setting the row or column of
// the grid is what opens the editor of that cell, and the steps build on each other, so their
// order matters.
TEST_F(DeliveryTest, TheBabyGridIsFilledFromTheLeft)
{
    auto w = openNew();
    // The editors are tested with isVisible(), which needs the window itself to be on screen.
    w->show();
    ui::FlexGrid *grid = w->mshflexEntry;
    grid->setRows(4);
    setBaby(*w, 1, QStringLiteral("Baby #1"), QStringLiteral("Male"), QStringLiteral("Spontaneous"));

    // No name on row 2: its later columns open no editor and Enter does nothing.
    grid->setRow(2);
    grid->setCol(4);
    EXPECT_FALSE(w->txtEntryBaby->isVisible());
    // Calling the handler directly stands for Enter in a cell that has no editor; the cursor stays
    // in column 4.
    w->txtEntryBaby_KeyDown();
    EXPECT_EQ(grid->Col(), 4);

    // Entering the sex column opens the list on the cell's value; a pick moves on.
    grid->setRow(1);
    grid->setCol(2);
    ASSERT_TRUE(w->lstSex->isVisible());
    EXPECT_EQ(w->lstSex->currentItem()->text(), QStringLiteral("Male"));
    // The second entry of the list, Female, replaces the Male it opened on.
    w->lstSex->setCurrentRow(1);
    w->lstSex_DblClick();
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("Female"));
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_TRUE(w->txtEntryBaby->isVisible());

    // Text typed without Enter goes into its cell when another one is clicked.
    QTest::keyClicks(w->txtEntryBaby, QStringLiteral("2:05 PM"));
    // The click goes to the viewport, which is where an item view receives its mouse events. The
    // model does not count the header, so its row 0 is the grid's row 1; columns are numbered
    // alike in both.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 4)).center());
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("2:05 PM"));
    EXPECT_EQ(grid->Col(), 4);

    // Enter commits and moves right; past Remarks it adds a row and goes down.
    w->txtEntryBaby->setText(QStringLiteral("9/9"));
    QTest::keyClick(w->txtEntryBaby, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("9/9"));
    EXPECT_EQ(grid->Col(), 5);
    // Column 16, Remarks, is the last one, so Enter here wraps to the next baby instead of moving
    // right.
    grid->setCol(16);
    w->txtEntryBaby->setText(QStringLiteral("good cry"));
    QTest::keyClick(w->txtEntryBaby, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 16), QStringLiteral("good cry"));
    // A row is added even though rows 2 and 3 were still blank: 4 becomes 5, and the cursor goes
    // to the name in row 2.
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(w->txtEntryBaby->isVisible());

    // Delete Row removes the row with the cursor.
    w->cmdOption_Click(3);
    EXPECT_EQ(grid->Rows(), 4);
}

// The grid keeps at least one baby row besides the header. The request is refused with a message,
// and the cells must come through untouched, not merely the row count.
TEST_F(DeliveryTest, DeleteRowRefusesTheLastRowAndLeavesItAsItWas)
{
    auto w = openNew();
    ui::FlexGrid *grid = w->mshflexEntry;
    setBaby(*w, 1, QStringLiteral("Baby #1"), QStringLiteral("Male"), QStringLiteral("Spontaneous"));
    grid->setRow(1);
    w->cmdOption_Click(3);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->last(), QStringLiteral("The last baby row cannot be deleted. Change or clear its entries instead."));
    EXPECT_EQ(prompts->shown.front().icon, prompts::Icon::Information);
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Baby #1"));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("Male"));
    EXPECT_EQ(grid->TextMatrix(1, 15), QStringLiteral("Spontaneous"));
}

// Code n chooses the option at index n - 1, after spaces around it are dropped. The comparison is
// of text, not of numbers: "01" and "+1" would both parse as 1 but choose nothing.
TEST_F(DeliveryTest, OnlyTheStoredCodesThemselvesChooseAnOption)
{
    struct Case {
        const char *code;
        int chosen;   // index of the option chosen in each group, -1 for none
    };
    const Case cases[] = {{"1", 0}, {"2", 1}, {" 2 ", 1}, {"0", -1}, {"", -1}, {"01", -1}, {"+1", -1}, {"X", -1}};
    for (const Case &c : cases) {
        // The same code goes into all four columns, so one window checks every group against one
        // expected index.
        conn().execute(QStringLiteral("UPDATE STATION..tbDRMasterFile SET deliverymode = ?, aogbs = ?, "
                                      "Anesthesiatype = ?, Fetus = ? WHERE DeliveryNum = 6001"),
                       {QString::fromLatin1(c.code), QString::fromLatin1(c.code), QString::fromLatin1(c.code),
                        QString::fromLatin1(c.code)});
        auto w = openStored();
        // An unknown code is no error on loading; the group is simply left without a choice.
        EXPECT_TRUE(prompts->shown.isEmpty()) << c.code << ": " << prompts->last().toStdString();
        // Generic because the groups need not be of the same length or type; it returns the index
        // of the first checked button, or -1.
        auto chosen = [](const auto &buttons) {
            for (int i = 0; i < int(buttons.size()); ++i)
                if (buttons[i]->isChecked())
                    return i;
            return -1;
        };
        EXPECT_EQ(chosen(w->opt), c.chosen) << "deliverymode " << c.code;
        EXPECT_EQ(chosen(w->optTerms), c.chosen) << "aogbs " << c.code;
        EXPECT_EQ(chosen(w->optAnesth), c.chosen) << "Anesthesiatype " << c.code;
        EXPECT_EQ(chosen(w->optFetus), c.chosen) << "Fetus " << c.code;
        prompts->clear();
    }
}

TEST_F(DeliveryTest, CodeBoxesLookUpDoctorsAndStaff)
{
    auto w = openNew();
    w->show();
    // The code boxes are on the second tab, and a widget on a hidden page cannot take the focus.
    w->tabDelivery->setCurrentIndex(1);

    // A doctor's code typed and confirmed with Enter; letters arrive in upper case.
    w->txtSurgeon[1]->setFocus();
    QTest::keyClicks(w->txtSurgeon[1], QStringLiteral("d002"));
    EXPECT_EQ(w->txtSurgeon[1]->text(), QStringLiteral("D002"));
    // Enter looks the code up, shows the name and passes the focus on.
    QTest::keyClick(w->txtSurgeon[1], Qt::Key_Return);
    EXPECT_EQ(w->lblInfo(28)->text(), QStringLiteral("BAUTISTA, LIZA"));
    EXPECT_FALSE(w->txtSurgeon[1]->hasFocus());   // moved on

    // A nurse box opens the staff picker on the letters typed.
    QString key;
    // The action has to be set up before the key is pressed: the picker is modal, so keyClick()
    // does not return until it has been closed.
    testsupport::onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<frmStaff *>(modal);
        ASSERT_NE(picker, nullptr);
        key = picker->Text1->text();
        // Both RAMIREZ, JOAN and RAMOS, TERESA begin with the letters typed; the first row is
        // RAMIREZ, code N602.
        picker->MSHFlexGrid1->setRow(1);
        picker->MSHFlexGrid1_DblClick();
    });
    w->txtCNurse[1]->setText(QStringLiteral("RAM"));
    QTest::keyClick(w->txtCNurse[1], Qt::Key_Return);
    EXPECT_EQ(key, QStringLiteral("RAM"));
    EXPECT_EQ(w->txtCNurse[1]->text(), QStringLiteral("N602"));
    EXPECT_EQ(w->lblInfo(22)->text(), QStringLiteral("RAMIREZ, JOAN"));

    // Closing the picker without a pick empties the box and its name.
    testsupport::onNextModal([](QWidget *modal) { qobject_cast<frmStaff *>(modal)->cmdExit_Click(); });
    QTest::keyClick(w->txtCNurse[1], Qt::Key_Return);
    EXPECT_TRUE(w->txtCNurse[1]->text().isEmpty());
    EXPECT_TRUE(w->lblInfo(22)->text().isEmpty());
}

// The character is dropped as it is typed and the rest of the text goes on. Three kinds of box are
// tried: a code box, the remarks and the cell editor of the baby grid.
TEST_F(DeliveryTest, AnApostropheTypedIntoAnyBoxDoesNotAppear)
{
    auto w = openNew();
    w->show();
    w->tabDelivery->setCurrentIndex(1);
    QTest::keyClicks(w->txtSurgeon[0], QStringLiteral("d'1"));
    // Code boxes also turn letters into upper case, which the remarks box below does not do.
    EXPECT_EQ(w->txtSurgeon[0]->text(), QStringLiteral("D1"));
    w->SSTab2->setCurrentIndex(2);
    QTest::keyClicks(w->txtRemarks, QStringLiteral("mother's bp"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("mothers bp"));
    w->tabDelivery->setCurrentIndex(0);
    w->mshflexEntry->setRow(1);
    w->mshflexEntry->setCol(1);
    ASSERT_TRUE(w->txtEntryBaby->isVisible());
    // The editor opens on the default "Baby #1", which has to go before the name is typed.
    w->txtEntryBaby->clear();
    QTest::keyClicks(w->txtEntryBaby, QStringLiteral("O'Neil"));
    EXPECT_EQ(w->txtEntryBaby->text(), QStringLiteral("ONeil"));
}

TEST_F(DeliveryTest, TheFYSiteRelabelsTheAnesthesiaTypes)
{
    // Set before the window is opened, since each check of the labels here is made on a window
    // opened after the change.
    settings().SiteCode = QStringLiteral("FY");
    auto w = openStored();
    EXPECT_EQ(w->optAnesth[0]->text(), QStringLiteral("Local"));
    EXPECT_EQ(w->optAnesth[1]->text(), QStringLiteral("Spinal"));
    EXPECT_EQ(w->optAnesth[4]->text(), QStringLiteral("General"));
    // isHidden() tells whether the option was hidden on purpose. isVisible() would be false for
    // every option, as this window is never shown.
    EXPECT_TRUE(w->optAnesth[2]->isHidden());
    EXPECT_TRUE(w->optAnesth[3]->isHidden());

    // A stored type whose option is hidden there is chosen all the same, and saved again.
    conn().execute(QStringLiteral("UPDATE STATION..tbDRMasterFile SET Anesthesiatype = '3' WHERE DeliveryNum = 6001"));
    w = openStored();
    EXPECT_TRUE(w->optAnesth[2]->isChecked());
    EXPECT_TRUE(w->optAnesth[2]->isHidden());
    // Position 12 is the anesthesia type. Hiding an option must not lose a stored code.
    EXPECT_EQ(w->deliveryArguments(QStringLiteral("N001")).at(12).toString(), QStringLiteral("3"));

    // Only "FY" exactly relabels.
    for (const char *site : {"fy", "FY ", " FY"}) {
        settings().SiteCode = QString::fromLatin1(site);
        w = openStored();
        EXPECT_EQ(w->optAnesth[0]->text(), QStringLiteral("LOCAL")) << site;
        EXPECT_EQ(w->optAnesth[4]->text(), QStringLiteral("GETA")) << site;
        EXPECT_FALSE(w->optAnesth[2]->isHidden()) << site;
    }
}

TEST_F(DeliveryTest, MoreUnlocksTheCountAndExitWritesNothing)
{
    const int deliveriesBefore = count(QStringLiteral("STATION..tbDRMasterFile"));
    const int babiesBefore = count(QStringLiteral("STATION..TBDELIVERYBABYINFO"));
    auto w = openStored();
    // The stored delivery has one baby, so the box for a larger count starts out locked.
    EXPECT_TRUE(w->txtMore->isReadOnly());
    w->optFetus[3]->setChecked(true);
    w->optFetus_Click(3);
    EXPECT_FALSE(w->txtMore->isReadOnly());
    w->txtMore->setText(QStringLiteral("4"));
    // Going back to a fixed count locks the box and removes the 4, which would otherwise
    // contradict the option chosen.
    w->optFetus[2]->setChecked(true);
    w->optFetus_Click(2);
    EXPECT_TRUE(w->txtMore->isReadOnly());
    EXPECT_TRUE(w->txtMore->text().isEmpty());

    // Unsaved changes in both the window and the grid, so that a write on leaving would show in
    // the last two checks.
    w->txtRemarks->setPlainText(QStringLiteral("changed"));
    w->mshflexEntry->setTextMatrix(1, 16, QStringLiteral("changed"));
    w->cmdOption_Click(2);   // "Print Fetal Death Certificate": nothing
    EXPECT_TRUE(prompts->shown.isEmpty());
    w->cmdOption_Click(1);   // "Exit"
    EXPECT_EQ(validations->asked, 0);
    EXPECT_EQ(count(QStringLiteral("STATION..tbDRMasterFile")), deliveriesBefore);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO")), babiesBefore);
    EXPECT_EQ(delivery(QStringLiteral("600013")).text("Remarks"), QStringLiteral("Uneventful"));
    EXPECT_EQ(babies(6001).text("REMARKS"), QStringLiteral("good cry"));
}

} // namespace
