// The order list is priced for the room the mother is in: CBC is 350 in a
// class-A room and 450 in a class-C one. Another workstation moves DELA ROSA
// from DR-01 (A) to DR-05 (C) after the nurse ordered: however the chart
// learns it (its Save, the send itself, or the chart reading her again when
// the nurse comes back to it), the list priced for DR-01 goes, and nothing
// is stored at a price of DR-01. What she answered for its exams is listed
// under the message that tells of the move and put on the clipboard; the
// exams ordered again are priced for DR-05, and their remarks dialog opens
// as it always does (Routine, no remarks: an Enter at once takes those).

#include "support/Components.h"
#include "support/KeptEntries.h"
#include "support/chart/ProgramChart.h"

#include "orders/DepartmentPicker.h"
#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

using namespace testsupport;
using orders::SendRequestsPage;

namespace {

const QString Mother = QStringLiteral("400101");   // DELA ROSA, in DR-01 (class A)

class RoomChange : public ProgramChartTest {
protected:
    void SetUp() override
    {
        ProgramChartTest::SetUp();
        components.install(conn());   // the requesting doctor's code is looked up
        reports->toEngine = false;
        lastBefore = scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile")).toString();
        chart = &choose(Mother);
        chart->setMainTab(int(ChartSlot::SendRequests));
        page = &pageOf<SendRequestsPage>(*chart, ChartSlot::SendRequests);
        ASSERT_EQ(chart->txtRoom->text(), "DR-01");
    }

    static QListWidgetItem *entry(QListWidget &list, const QString &code)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().trimmed().endsWith(QLatin1Char(' ') + code))
                return list.item(i);
        ADD_FAILURE() << "no " << code.toStdString() << " in " << list.objectName().toStdString();
        return nullptr;
    }

    // Answers the remarks dialog the next tick opens: what it offered in
    // its remarks box and whether it offered STAT, then `typed` in place of
    // the remarks, and Enter.
    struct Offered {
        QString remarks;
        bool stat = false;
    };
    void answerRemarks(Offered &offered, const QString &typed = {})
    {
        onNextModal([&offered, typed](QWidget *w) {
            auto *remarks = qobject_cast<orders::frmRemarks *>(w);
            ASSERT_NE(remarks, nullptr) << w->metaObject()->className();
            offered.remarks = remarks->txtRemarks->toPlainText();
            offered.stat = remarks->Option1[1]->isChecked();
            if (!typed.isEmpty()) {
                remarks->Option1[1]->click();   // STAT
                remarks->txtRemarks->moveCursor(QTextCursor::End);
                QTest::keyClicks(remarks->txtRemarks, QStringLiteral(" ") + typed);
            }
            remarks->Command1->click();
        });
    }

    // CBC ticked in the chart's laboratory list.
    Offered orderCbc(const QString &typed = {})
    {
        Offered offered;
        answerRemarks(offered, typed);
        entry(*page->lstListLaboratory, QStringLiteral("CBC"))->setCheckState(Qt::Checked);
        return offered;
    }

    // The ECG ticked in the heart-station picker, opened from the
    // other-department list, then the picker closed.
    void orderEcg()
    {
        onNextModal([this](QWidget *w) {
            auto *picker = qobject_cast<orders::DepartmentPicker *>(w);
            ASSERT_NE(picker, nullptr) << w->metaObject()->className();
            Offered offered;
            answerRemarks(offered);
            entry(*picker->list, QStringLiteral("HS01"))->setCheckState(Qt::Checked);
            picker->cmdExit->click();
        });
        for (int i = 0; i < page->lstListOthers->count(); ++i)
            if (page->lstListOthers->item(i)->text().startsWith(QLatin1String("HEART STATION")))
                page->lstListOthers->item(i)->setCheckState(Qt::Checked);
    }

    QString amountOf(const QString &code) const
    {
        const int row = page->orders().find(code == QLatin1String("CBC") ? QStringLiteral("LB") : QStringLiteral("HS"), code);
        return row > 0 ? page->mshflexOrders->TextMatrix(row, orders::ColAmount) : QString();
    }

    void anotherWorkstationMovesHer()
    {
        otherWorkstation().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'DR-05' WHERE IDNum = ?"), {Mother});
    }

    // The list as the chart's initialisation leaves it: no order, no tick.
    void expectListTakenOff()
    {
        EXPECT_TRUE(page->orders().isEmpty());
        EXPECT_EQ(page->mshflexOrders->Rows(), 2);
        EXPECT_EQ(entry(*page->lstListLaboratory, QStringLiteral("CBC"))->checkState(), Qt::Unchecked);
        EXPECT_FALSE(page->hasUnsavedEntries());
        EXPECT_EQ(sent(), 0) << "nothing sent";
        EXPECT_EQ(chart->txtRoom->text(), "DR-05") << "the header shows where she is";
    }

    // The move's message as the nurse reads it: her answers for the two
    // exams under it, and on the clipboard.
    void expectToldWithHerAnswers(const QString &move)
    {
        const QStringList answers{"Complete blood count: Stat, Remarks: STAT FASTING",
                                  "Electrocardiogram (12 leads): Routine"};
        EXPECT_EQ(prompts->texts(), QStringList{refusalKeeping(move, answers)});
        EXPECT_EQ(clipboardText(), answers.join('\n'));
        // The room check's words come in an OK box alone: no icon, and no
        // title of its own (the program's).
        if (move.startsWith(QLatin1String("Patient is transfered to room ")) && !prompts->shown.isEmpty()) {
            EXPECT_EQ(prompts->shown.last().buttons, prompts::Buttons::Ok);
            EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::None);
            EXPECT_TRUE(prompts->shown.last().title.isEmpty()) << prompts->shown.last().title.toStdString();
        }
    }

    // CBC again, its remarks dialog as for any exam and Enter pressed at
    // once, and the ECG: both at the class-C rates; the send stores them so.
    void orderAgainAndSend()
    {
        const Offered offered = orderCbc();
        EXPECT_TRUE(offered.remarks.isEmpty()) << offered.remarks.toStdString();
        EXPECT_FALSE(offered.stat);
        EXPECT_EQ(amountOf(QStringLiteral("CBC")), " 450");
        orderEcg();
        EXPECT_EQ(amountOf(QStringLiteral("HS01")), " 430") << "the heart station's class-C rate";

        prompts->clear();
        page->cmdSave->click();
        EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join('|').toStdString();
        EXPECT_EQ(sent(), 2);
        EXPECT_EQ(stored(QStringLiteral("STATION..tbNurseCommunicationFile"), QStringLiteral("CBC"), 450), 1);
        EXPECT_EQ(stored(QStringLiteral("STATION..tbNurseLogBook"), QStringLiteral("CBC"), 450), 1);
        EXPECT_EQ(stored(QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("CBC"), 450), 1) << "billed directly";
        EXPECT_EQ(stored(QStringLiteral("STATION..tbNurseCommunicationFile"), QStringLiteral("HS01"), 430), 1);
        const db::Recordset cbc = conn().query(QStringLiteral("SELECT Stat, Remarks FROM STATION..tbNurseCommunicationFile "
                                                              "WHERE IDNum = ? AND ItemID = 'CBC' AND RequestNum > ?"),
                                               {Mother, lastBefore});
        EXPECT_EQ(cbc.text("Stat"), "N") << "routine, as the dialog opened";
        EXPECT_EQ(cbc.text("Remarks").trimmed(), "");
        for (const char *table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook", "BILLING..tbBillDailyBill"})
            EXPECT_EQ(count(QString::fromLatin1(table) + QStringLiteral(" WHERE IDNum = ? AND Amount = 350"), {Mother}), 0)
                << table << ": nothing at DR-01's price";
    }

    int sent() { return count(QStringLiteral("STATION..tbNurseCommunicationFile WHERE IDNum = ? AND RequestNum > ?"), {Mother, lastBefore}); }
    int stored(const QString &table, const QString &code, int amount)
    {
        return count(table + QStringLiteral(" WHERE IDNum = ? AND ItemID = ? AND Amount = ?"), {Mother, code, amount});
    }

    // CBC with "STAT FASTING" and the ECG, at the class-A rates.
    void orderInClassA()
    {
        EXPECT_TRUE(orderCbc(QStringLiteral("FASTING")).remarks.isEmpty());
        EXPECT_EQ(amountOf(QStringLiteral("CBC")), " 350");
        orderEcg();
        EXPECT_EQ(amountOf(QStringLiteral("HS01")), " 350");
    }

    RegistryComponents components;
    frmFinal *chart = nullptr;
    SendRequestsPage *page = nullptr;
    QString lastBefore;
};

}   // namespace

// Save finds her in another room: the room check's words, nothing sent, and
// the list emptied as the chart's initialisation empties it.
TEST_F(RoomChange, ASaveRefusedForTheRoomChangeEmptiesTheList)
{
    orderInClassA();
    anotherWorkstationMovesHer();
    prompts->clear();
    emptyClipboard();
    page->cmdSave->click();
    expectToldWithHerAnswers("Patient is transfered to room DR-05  -DR");
    EXPECT_EQ(validations->asked, 0) << "refused before the access code";
    expectListTakenOff();
    orderAgainAndSend();
}

// She is moved while the nurse types her access code: the send stores
// nothing and says so; the list priced for DR-01 goes with it.
TEST_F(RoomChange, AMoveWhileTheAccessCodeIsTypedEmptiesTheList)
{
    orderInClassA();
    validations->whileShown = [this] {
        validations->whileShown = nullptr;
        anotherWorkstationMovesHer();
    };
    prompts->clear();
    emptyClipboard();
    page->cmdSave->click();
    expectToldWithHerAnswers("DELA ROSA, MARICEL BAUTISTA was transferred to room DR-05 meanwhile on another "
                             "workstation. The window now shows it.");
    expectListTakenOff();
    orderAgainAndSend();
}

// The nurse leaves the chart and comes back to it: the chart reads her again
// and shows DR-05, and a list priced for DR-01 does not stay under it to be
// sent at DR-01's prices.
TEST_F(RoomChange, AChartThatReadsHerAgainInAnotherRoomEmptiesTheList)
{
    orderInClassA();
    anotherWorkstationMovesHer();
    prompts->clear();
    emptyClipboard();
    leaveAndComeBack(*chart);
    expectToldWithHerAnswers("Patient is transfered to room DR-05  -DR");
    expectListTakenOff();
    orderAgainAndSend();
}

// Read again in the same room, or with nothing ordered, the list is hers as it was.
TEST_F(RoomChange, ReadAgainInTheSameRoomTheListStays)
{
    orderInClassA();
    otherWorkstation().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'DT06' WHERE IDNum = ?"), {Mother});
    prompts->clear();
    leaveAndComeBack(*chart);
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(amountOf(QStringLiteral("CBC")), " 350");
    EXPECT_EQ(amountOf(QStringLiteral("HS01")), " 350");
}
