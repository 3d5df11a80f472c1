// Transcribed orders: item entry's refusals, one assessment number per save
// for all its notes, nothing saved and nothing claimed without a complete
// row, a fault at any write, two workstations never sharing a number, and
// the status list's revoke.

#include "../WardRequestsFixture.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"
#include "support/FaultInjection.h"
#include "ward_requests/TranscriptionSave.h"
#include "ward_requests/frmTranscription.h"
#include "ward_requests/frmTranscriptionStatus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>

#include <memory>

using namespace wardtest;
using namespace wardrequests;
using T = frmTranscription;

namespace {

// Supports two ways of saving: through the window, by typing as a nurse does, and directly through
// saveTranscriptionNotes with context() and row(). Both use patient 400101.
class Transcription : public WardRequestTest {
protected:
    frmTranscription &openWindow()
    {
        frmTranscription &window = ui::window<frmTranscription>();
        window.setChart(&chart);
        window.show();
        return window;
    }
    // Enter is what makes the window take the text, so one call stands for one cell filled, and
    // the window decides which cell comes next.
    void type(frmTranscription &window, const QString &text)
    {
        window.txtEntry->setText(text);
        window.txtEntry_KeyDown(Qt::Key_Return);
    }
    // One complete order typed in: code, dosage (picked), quantity.
    void order(frmTranscription &window, const char *code, const char *quantity)
    {
        // The pick must be ready before the dosage is typed, since typing TID is what uses it. The
        // closing empty Enter passes over the remarks and leaves a blank row below, so one order
        // gives a grid of three rows: heading, order and blank.
        pickers->pickCode(16, QStringLiteral("TID"));
        type(window, QString::fromLatin1(code));
        type(window, QStringLiteral("TID"));
        type(window, QString::fromLatin1(quantity));
        type(window, QString());   // remarks
    }
    // The date is fixed so that direct saves do not depend on the clock of the machine running the
    // tests.
    TranscriptionContext context() const
    {
        TranscriptionContext c;
        c.hospNum = QStringLiteral("400001");
        c.idNum = QStringLiteral("400101");
        c.userCode = QStringLiteral("N001");
        c.serverDate = QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9));
        return c;
    }
    // A complete row whose name is ITEM and whose amount is 465 whatever the code. The revoke
    // messages further down quote that name.
    static TranscriptionRow row(const char *code)
    {
        return {QString::fromLatin1(code), QStringLiteral("ITEM"), QStringLiteral("TID"), QStringLiteral("3"),
                QStringLiteral("465"), QString(), QStringLiteral("0")};
    }
};

}   // namespace

// The finished order of 10001 in row 1 is needed for the duplicate case. Each refusal must give
// one message and leave the code cell empty, so a refused item cannot be carried into a save.
TEST_F(Transcription, ItemEntryRefusesWhatCannotBeOrdered)
{
    struct Case {
        const char *typed;
        const char *message;
    };
    const Case cases[] = {{"99999", "Code Not Exists!"},
                          {"10007", "Record is inactive...please reenter..."},
                          {"10001", "Can't Request the Same Medicine!"}};
    frmTranscription &window = openWindow();
    order(window, "10001", "3");
    // The cases type into row 2, so the finished order must have opened it first.
    ASSERT_EQ(window.entry().Row(), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        window.entry().moveTo(2, T::ColCode);
        type(window, QString::fromLatin1(c.typed));
        EXPECT_EQ(prompts->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(window.mshflexEntry->TextMatrix(2, T::ColCode).isEmpty());
    }
    prompts->clear();
    // A refused quantity must leave the row as it was: the amount stays at 3 × 155 = 465 and is
    // not recalculated to zero.
    window.entry().moveTo(1, T::ColQuantity);
    type(window, QStringLiteral("0"));
    EXPECT_EQ(prompts->texts(), QStringList{"Quantity should be greater than zero!"});
    EXPECT_EQ(window.mshflexEntry->TextMatrix(1, T::ColAmount), QStringLiteral("465")) << "3 × 155 kept";
}

// The number belongs to the save and not to the note. The first save stores two notes under
// AS7001, the second takes AS7002, and the counter then stands at 7003, the next number to give.
// One number per note would have left it at 7004.
TEST_F(Transcription, EachSaveGivesAllItsNotesOneNumber)
{
    frmTranscription &first = openWindow();
    order(first, "10001", "3");
    order(first, "10004", "1");
    first.cmdMedOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"DATA Successfully Save!!"});
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote WHERE AssessmentNum = 'AS7001' AND IDNum = '400101' "
                    "AND RevenueID = 'PH' AND GenericFlag = '0' AND Stat = 'Y'"),
              2);
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote WHERE ItemID = '10001' AND Amount = 465 AND DosageID = 'TID'"), 1);
    ui::unload<frmTranscription>();

    EXPECT_EQ(saveTranscriptionNotes(conn(), {row("10002")}, context()), QStringLiteral("AS7002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toInt(), 7003);
}

// Without a complete row the save must not touch the counter either, or a number would be lost for
// nothing. The direct call at the end shows the same rule below the window: no rows give no
// number.
TEST_F(Transcription, NothingCompleteSavesNothingAndSaysNoSuccess)
{
    frmTranscription &window = openWindow();
    pickers->pickCode(16, QStringLiteral("TID"));
    type(window, QStringLiteral("10001"));   // an item without its dosage and quantity
    window.cmdMedOption[0]->click();
    EXPECT_FALSE(prompts->contains(QStringLiteral("DATA Successfully Save!!")));
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote"), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toInt(), 7001);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(saveTranscriptionNotes(conn(), {}, context()), QString());
}

// A row begun and not finished is named and nothing is saved; the blank row
// Enter leaves after a finished order is no order.
TEST_F(Transcription, ARowBegunButNotFinishedIsNamedAndNothingIsSaved)
{
    // arrange types the case into an open window, and row is where the cursor must stand after the
    // refusal.
    struct Case {
        const char *name;
        std::function<void(frmTranscription &)> arrange;
        QString said;
        int row;
    };
    const Case cases[] = {
        {"an item without its dosage and quantity after a finished order",
         [this](frmTranscription &w) {
             order(w, "10001", "3");
             // A failed ASSERT inside this lambda leaves only the lambda, so the checks in the
             // loop would still run for the case.
             ASSERT_EQ(w.mshflexEntry->Rows(), 3) << "the finished order and the blank row Enter left";
             type(w, QStringLiteral("10004"));
         },
         "Please complete or delete the order for CEFAZOLIN 1 G VIAL.", 2},
        {"a description typed after \"00\", without an item",
         [this](frmTranscription &w) {
             type(w, QStringLiteral("00"));
             // Typing "00" as the code moves on to the description without looking up an item, so
             // the row has a text and no item behind it.
             ASSERT_EQ(w.entry().Col(), T::ColDescription);
             type(w, QStringLiteral("HERBAL TEA"));
         },
         "Please complete or delete the order for HERBAL TEA.", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmTranscription &window = openWindow();
        c.arrange(window);
        // Cleared after the typing, so that only what the save says is compared.
        prompts->clear();
        window.cmdMedOption[0]->click();
        EXPECT_EQ(prompts->texts(), QStringList{c.said});
        EXPECT_EQ(window.entry().Row(), c.row);
        EXPECT_EQ(count("STATION..tbNurseTranscriptionNote"), 0);
        EXPECT_TRUE(window.isVisible());
        // Unloading discards the unfinished rows, so the next case does not start with them.
        ui::unload<frmTranscription>();
    }
    // The blank row Enter leaves after a finished order is passed over: one order, one note.
    frmTranscription &window = openWindow();
    order(window, "10001", "3");
    prompts->clear();
    window.cmdMedOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"DATA Successfully Save!!"});
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote"), 1);
}

// Another workstation discharges the mother while the orders are typed:
// nothing is saved, no number is taken, the rows stay and the chart shows
// her as she is now.
TEST_F(Transcription, AMotherDischargedMeanwhileGetsNoNotes)
{
    // The window is opened and filled while the mother is still admitted, so the save must read
    // her stay again and not rely on what was true at opening.
    frmTranscription &window = openWindow();
    order(window, "10001", "3");
    {
        // The second connection stands for the other workstation and goes out of scope before the
        // save begins.
        const auto other = database->open();
        other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-12-11 10:00:00', DischargedBy = 'N003' "
                                      "WHERE IDNum = '400101'"));
    }
    window.cmdMedOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"DELA CRUZ, MARIA SANTOS was discharged on 12/11/2026 10:00:00 AM meanwhile on "
                                            "another workstation by " + EmployeeLastName("N003") + ". The window now shows it."});
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote"), 0);
    // The counter still stands at 7001, so the refusal comes before a number is used up.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toInt(), 7001);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.completeRows().size(), 1);
    EXPECT_EQ(chart.patientReloads, 1);
}

// The save is repeated with a different write failing each time, and after each failure both
// tables must match the snapshot taken at the start. Once no write fails any more, the save goes
// through.
TEST_F(Transcription, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    testsupport::FaultInjection faults(conn(), {"BILLING.tbAssessmentNum", "STATION.tbNurseTranscriptionNote"});
    const QStringList before = faults.snapshot();
    const int runs = faults.failEachWriteInTurn([&] { saveTranscriptionNotes(conn(), {row("10001"), row("10004")}, context()); },
                                                [&] { EXPECT_EQ(faults.snapshot(), before); });
    // Two notes need at least three writes: the counter and one insert for each note. Fewer runs
    // would mean that some write was never made to fail.
    EXPECT_GE(runs, 3);
    // The final save still gets AS7001, so the failed runs used up no number.
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote WHERE AssessmentNum = 'AS7001'"), 2);
}

// Prepares one note in each state: 10001 pending, 10004 taken by the pharmacy (X) and 10002
// revoked (R). The refused ones must keep their state, and the pending one must become R.
TEST_F(Transcription, TheStatusListRevokesOnlyPendingNotes)
{
    saveTranscriptionNotes(conn(), {row("10001"), row("10004")}, context());
    exec(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNote SET RecordStatus = 'X' WHERE ItemID = '10004'"));
    saveTranscriptionNotes(conn(), {row("10002")}, context());
    exec(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNote SET RecordStatus = 'R' WHERE ItemID = '10002'"));

    frmTranscriptionStatus &window = ui::window<frmTranscriptionStatus>();
    window.setChart(&chart);
    window.show();
    // Four rows are the heading and the three notes.
    ASSERT_EQ(window.MSHFlexAssess->Rows(), 4) << prompts->texts().join('|').toStdString()
                                               << window.MSHFlexAssess->TextMatrix(1, 3).toStdString();
    struct Case {
        const char *code;
        const char *message;
        const char *statusAfter;
    };
    const Case cases[] = {
        {"10002", "Can't Revoke this Transcription! It is already been REVOKED..", "R"},
        {"10004", "Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY..", "X"},
        {"10001", "Are you sure to revoke?", "R"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        prompts->clear();
        // The row is looked up by code, so the test does not depend on the order of the list. Row
        // 0 is the heading, hence the check for more than 0.
        const int row = window.MSHFlexAssess->findRow(frmTranscriptionStatus::ColCode, QString::fromLatin1(c.code));
        ASSERT_GT(row, 0);
        window.MSHFlexAssess->setRow(row);
        // The click handler is called after the row is set, so the list has taken the selection
        // before the revoke button is pressed.
        window.MSHFlexAssess_Click();
        window.cmdOption[0]->click();
        ASSERT_EQ(prompts->texts().size(), 1);
        // Only the first line of the message is compared; whatever follows a line break is left
        // open.
        EXPECT_EQ(prompts->texts().first().section(QLatin1Char('\n'), 0, 0), QString::fromLatin1(c.message));
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseTranscriptionNote WHERE ItemID = ?"),
                         {QString::fromLatin1(c.code)})
                      .toString(),
                  QString::fromLatin1(c.statusAfter));
    }
}

// The pharmacy orders a note (or another workstation revokes it) after the
// list was read: the revoke changes nothing, says so, and the list shows
// the note as stored.
TEST_F(Transcription, ANoteChangedAfterTheListWasReadIsNotRevoked)
{
    struct Case {
        const char *status;
        const char *said;
        const char *shown;
    };
    const Case cases[] = {
        {"X", "The transcription of ITEM under AS7001 was ordered by the pharmacy meanwhile on another workstation. "
              "The window now shows it.",
         "ORDERED BY PHARMACY"},
        {"R", "The transcription of ITEM under AS7001 was revoked meanwhile on another workstation. The window now shows it.",
         "REVOKED"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The notes are deleted and the counter set back, so each case saves its note as AS7001,
        // the number its message quotes. It also leaves a single note, which is why the later
        // statements need no WHERE.
        exec(QStringLiteral("DELETE FROM STATION..tbNurseTranscriptionNote"));
        exec(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 7001"));
        saveTranscriptionNotes(conn(), {row("10001")}, context());
        frmTranscriptionStatus &window = ui::window<frmTranscriptionStatus>();
        window.setChart(&chart);
        window.show();
        // The list must have been read while the note was still pending; otherwise the ordinary
        // refusal would be tested and not the late change.
        ASSERT_EQ(window.MSHFlexAssess->TextMatrix(1, frmTranscriptionStatus::ColStatus), QStringLiteral("PENDING"));
        window.MSHFlexAssess->setRow(1);
        window.MSHFlexAssess_Click();
        {
            const auto other = database->open();
            other->execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNote SET RecordStatus = ?"),
                           {QString::fromLatin1(c.status)});
        }
        prompts->clear();
        // The nurse still sees a pending note and confirms, so the revoke has to compare the
        // stored state after the answer. The first text is the question and the second is the
        // outcome.
        prompts->answers = {prompts::Answer::Yes};
        window.cmdOption[0]->click();
        ASSERT_EQ(prompts->texts().size(), 2) << prompts->texts().join('|').toStdString();
        EXPECT_EQ(prompts->texts().at(1), QString::fromLatin1(c.said));
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseTranscriptionNote")).toString(),
                  QString::fromLatin1(c.status));
        // The list has to show the stored state after the refusal, or the nurse would go on seeing
        // PENDING.
        EXPECT_EQ(window.MSHFlexAssess->TextMatrix(1, frmTranscriptionStatus::ColStatus), QString::fromLatin1(c.shown));
        ui::unload<frmTranscriptionStatus>();
    }
}

// Two processes save 60 orders each, at the same time. A set keeps a repeated number once, so a
// single shared number would leave 119 and not 120. The count in the table checks the same for
// what was stored, not just for what was handed back.
TEST_F(Transcription, TwoWorkstationsSavingAtOnceNeverShareANumber)
{
    const int perStation = 60;
    const QSet<QString> numbers = numbersFromTwoStations(perStation, {QStringLiteral("transcription")});
    EXPECT_EQ(numbers.size(), 2 * perStation) << "no number twice";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT AssessmentNum) FROM STATION..tbNurseTranscriptionNote")).toInt(),
              2 * perStation);
}

// Picking TID fills in the quantity 3 and has to price it at once as 3 × 155 = 465. The row is
// saved without Enter on quantity or remarks, so an amount worked out only when the quantity is
// typed would be missing from the note.
TEST_F(Transcription, ADosagePickedPricesTheQuantityItSets)
{
    frmTranscription &window = openWindow();
    pickers->pickCode(16, QStringLiteral("TID"));
    type(window, QStringLiteral("10001"));   // oxytocin at 155
    type(window, QStringLiteral("TID"));     // three a day; the quantity is not typed again
    EXPECT_EQ(window.mshflexEntry->TextMatrix(1, T::ColQuantity), QStringLiteral("3"));
    EXPECT_EQ(window.mshflexEntry->TextMatrix(1, T::ColAmount), QStringLiteral("465"));
    window.cmdMedOption[0]->click();
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote WHERE ItemID = '10001' AND Quantity = 3 AND Amount = 465"), 1);
}

TEST_F(Transcription, TheGenericListTakesGenericsAndDrugsAsItsRowFillSays)
{
    // Stored before the window opens, so that the window works with the generic list from its
    // first row.
    setting("PATIENT_DATA..tbHospitalInfo", "Bygeneric", 1);
    frmTranscription &window = openWindow();
    pickers->pickCode(16, QStringLiteral("TID"));
    type(window, QStringLiteral("30004"));   // cefazolin by its generic name
    // Reads the row from the code to the unit price in column order, which is the order of the
    // expected lists. The grid is read anew at each call.
    const auto line = [&](int row) {
        QStringList cells;
        for (int c = T::ColCode; c <= T::ColUnitPrice; ++c)
            cells << window.mshflexEntry->TextMatrix(row, c);
        return cells;
    };
    // A generic has the unit price 0, so its amount stays 0 whatever the quantity, as the saved
    // note confirms. The 1 before the unit price marks it as generic and ends up in GenericFlag.
    EXPECT_EQ(line(1), (QStringList{"30004", "CEFAZOLIN(ANTIBIOTICS)", "", "", "0", "", "1", "0"}));
    type(window, QStringLiteral("TID"));
    type(window, QStringLiteral("3"));
    type(window, QString());
    // A drug by its code: as needed, one unit, no kind.
    pickers->pickItem(QStringLiteral("10001"));
    type(window, QStringLiteral("OXY"));
    EXPECT_EQ(pickers->itemSearches, QStringList{"DrugList:OXY"});
    // The drug's row comes filled with PRN, one unit and its price, so it is complete without
    // further typing. The cell that marks a generic stays empty.
    EXPECT_EQ(line(2), (QStringList{"10001", "OXYTOCIN 10 IU/ML AMPULE", "PRN", "1", "155", "", "", "155"}));
    // The same generic again is no duplicate.
    window.entry().moveTo(3, T::ColCode);
    // A drug entered twice is refused in the first test of this class; a generic may be repeated.
    type(window, QStringLiteral("30004"));
    EXPECT_EQ(window.mshflexEntry->TextMatrix(3, T::ColCode), QStringLiteral("30004"));
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    // Not finished, it is named rather than left out.
    window.cmdMedOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please complete or delete the order for CEFAZOLIN(ANTIBIOTICS)."});
    window.entry().moveTo(3, T::ColDosage);
    type(window, QStringLiteral("TID"));
    // The typed 2 replaces the quantity that TID brings, so the two rows of this generic differ in
    // quantity.
    type(window, QStringLiteral("2"));

    prompts->clear();
    window.cmdMedOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"DATA Successfully Save!!"});
    // Both generic rows are saved, but the condition Quantity = 3 picks out the first, hence a
    // count of 1.
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote WHERE AssessmentNum = 'AS7001' AND ItemID = '30004' "
                    "AND GenericFlag = '1' AND Amount = 0 AND Quantity = 3 AND Description = 'CEFAZOLIN(ANTIBIOTICS)'"),
              1);
    // The flag may be stored as null or as an empty text, and ISNULL accepts both. A drug from the
    // ordinary list is saved with 0 instead, as the numbering test above shows.
    EXPECT_EQ(count("STATION..tbNurseTranscriptionNote WHERE ItemID = '10001' AND ISNULL(GenericFlag, '') = '' "
                    "AND DosageID = 'PRN' AND Quantity = 1 AND Amount = 155"),
              1);
}
