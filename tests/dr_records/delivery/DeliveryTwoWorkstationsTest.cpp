// Two workstations on one delivery: a save stores only over what its window
// read. Another workstation's save between this window's reading and its
// save leaves one record, one row per baby, the nurse told who saved it and
// the window showing it as stored; two workstations saving one new delivery
// at the same moment store it once.

#include "support/Components.h"
#include "support/FaultInjection.h"
#include "support/KeptEntries.h"
#include "support/StationRuns.h"
#include "support/TestSupport.h"
#include "support/dr_records/DeliveryFixtures.h"
#include "support/dr_records/OtherWorkstationDelivery.h"

#include "dr_records/DeliveryRecord.h"
#include "dr_records/frmDelivery.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <memory>

namespace {

class DeliveryTwoWorkstations : public testsupport::DeliveryWindowTest {
protected:
    void SetUp() override
    {
        DeliveryWindowTest::SetUp();
        other = database->open();
    }

    static std::unique_ptr<frmDelivery> open(const testsupport::DeliveryPostingOfDemo &demo, const QString &operatingNum)
    {
        return testsupport::openDelivery(demo.posting.idNum, demo.hospNum, operatingNum, demo.posting.refNum,
                                         demo.posting.procedureId);
    }

    // A normal delivery of one boy, as this nurse enters it.
    static void enterOneBoy(frmDelivery &w)
    {
        w.opt[1]->setChecked(true);
        w.optFetus[0]->setChecked(true);
        w.optTerms[0]->setChecked(true);
        w.txtRemarks->setPlainText(QStringLiteral("ours"));
        w.mshflexEntry->setTextMatrix(1, 1, QStringLiteral("Baby #1"));
        w.mshflexEntry->setTextMatrix(1, 2, QStringLiteral("Male"));
        w.mshflexEntry->setTextMatrix(1, 15, QStringLiteral("Spontaneous"));
        w.mshflexEntry->setTextMatrix(1, 16, QStringLiteral("ours"));
    }

    int deliveriesOf(const dr_records::DeliveryPosting &posting)
    {
        return count(QStringLiteral("STATION..tbDRMasterFile WHERE IDNum = ? AND RefNum = ?"),
                     {posting.idNum, posting.refNum});
    }

    std::unique_ptr<db::Connection> other;   // the other workstation
};

TEST_F(DeliveryTwoWorkstations, ANewDeliverySavedElsewhereMeanwhileIsShownNotStoredAgain)
{
    const auto alpha = testsupport::alphasPosting();
    auto w = open(alpha, QStringLiteral("0"));
    enterOneBoy(*w);
    // REYES saves the posting's delivery while this nurse types her access code.
    qint64 theirs = 0;
    validations->whileShown = [&] {
        theirs = dr_records::saveDelivery(*other, testsupport::otherWorkstationsDelivery(alpha, {}, QStringLiteral("N002"),
                                                                                         QStringLiteral("theirs")));
    };
    testsupport::emptyClipboard();
    w->cmdOption_Click(0);
    validations->whileShown = {};

    // What this nurse entered, within her reach.
    const QStringList typed{"Remarks: ours", "Operating Procedure: Normal Delivery", "Number of Fetus: Single", "AOG/BS: Term",
                            "Delivery Information, row 1: Baby Number: Baby #1, Sex: Male, Delivery Mode: Spontaneous, "
                            "Remarks: ours"};
    EXPECT_EQ(prompts->texts(), QStringList{testsupport::refusalKeeping(
                                    QStringLiteral("ALPHA's delivery for DR600011A was saved meanwhile on another "
                                                   "workstation by REYES. The window now shows it."),
                                    typed)});
    EXPECT_EQ(testsupport::clipboardText(), typed.join('\n'));
    ASSERT_GT(theirs, 0);
    EXPECT_EQ(deliveriesOf(alpha.posting), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE IDNUM = '600011'")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ? AND SEX = 'Female' AND REMARKS = 'theirs'"),
                    {theirs}),
              1);
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Remarks LIKE 'UPDATE BABY INFO:DR600011A:%'")), 1);

    // The window stays open on the delivery as stored, its babies as stored.
    EXPECT_NE(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(w->txtTrans->text(), QString::number(theirs));
    EXPECT_EQ(w->deliveryNumber(), theirs);
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("theirs"));
    EXPECT_TRUE(w->opt[1]->isChecked());
    ASSERT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("Female"));
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 16), QStringLiteral("theirs"));
    EXPECT_EQ(w->lblInfo(9)->text(), QStringLiteral("29"));
    EXPECT_FALSE(w->hasUnsavedEntries());

    // Saved again now, it stores over their delivery: still one.
    prompts->clear();
    w->txtRemarks->setPlainText(QStringLiteral("checked"));
    w->cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Data Successfully Saved!")});
    EXPECT_EQ(deliveriesOf(alpha.posting), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbDRMasterFile WHERE DeliveryNum = ?"), {theirs}).toString(),
              QStringLiteral("checked"));
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = ?"), {theirs}), 1);
}

TEST_F(DeliveryTwoWorkstations, AStoredDeliverySavedElsewhereMeanwhileIsNotOverwritten)
{
    // 600013's cesarean section 6001 with its boy, stored; both workstations have it open.
    const testsupport::DeliveryPostingOfDemo castro{
        QStringLiteral("600003"), QStringLiteral("CASTRO"),
        {QStringLiteral("600013"), QStringLiteral("DR600013A"), QStringLiteral("DR601")}};
    conn().setFixedServerTime(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    auto w = open(castro, QStringLiteral("6001"));
    ASSERT_EQ(w->deliveryNumber(), 6001);
    w->txtRemarks->setPlainText(QStringLiteral("ours"));
    w->mshflexEntry->setTextMatrix(1, 16, QStringLiteral("ours"));
    validations->whileShown = [&] {
        const dr_records::DeliveryAsRead asRead = dr_records::readDelivery(*other, castro.posting.idNum, 6001);
        dr_records::saveDelivery(*other, testsupport::otherWorkstationsDelivery(castro, asRead, QStringLiteral("N002"),
                                                                                QStringLiteral("theirs")));
    };
    testsupport::emptyClipboard();
    w->cmdOption_Click(0);
    validations->whileShown = {};

    ASSERT_EQ(prompts->texts().size(), 1);
    const testsupport::RefusalShown shown = testsupport::refusalShown(prompts->last());
    EXPECT_EQ(shown.refusal, QStringLiteral("CASTRO's delivery for DR600013A was saved meanwhile on another "
                                            "workstation by REYES. The window now shows it."));
    // Her remarks and her baby's row (cut short in the message, whole on the clipboard).
    ASSERT_EQ(shown.entries.size(), 2);
    EXPECT_EQ(shown.entries[0], QStringLiteral("Remarks: ours"));
    EXPECT_TRUE(shown.entries[1].startsWith(QStringLiteral("Delivery Information, row 1: Baby Number: Baby #1, Sex: Male, ")));
    const QStringList kept = testsupport::clipboardText().split('\n');
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0], QStringLiteral("Remarks: ours"));
    EXPECT_TRUE(kept[1].startsWith(QStringLiteral("Delivery Information, row 1: Baby Number: Baby #1, Sex: Male, ")));
    EXPECT_TRUE(kept[1].endsWith(QStringLiteral(", Remarks: ours"))) << kept[1].toStdString();
    EXPECT_EQ(deliveriesOf(castro.posting), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbDRMasterFile WHERE DeliveryNum = 6001")).toString(),
              QStringLiteral("theirs"));
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = 6001")), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE TRANSNUM = 6001 AND REMARKS = 'theirs'")), 1);
    // Shown as they stored it: a normal delivery now, their girl.
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("theirs"));
    EXPECT_TRUE(w->opt[1]->isChecked());
    EXPECT_FALSE(w->opt[0]->isChecked());
    EXPECT_TRUE(w->txtSurgeon[0]->text().isEmpty());
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("Female"));
    EXPECT_EQ(w->txtTrans->text(), QStringLiteral("6001"));
}

// Every write of the save refused in turn: the delivery, its babies and the
// log row are stored together or not at all.
TEST_F(DeliveryTwoWorkstations, AFaultAnywhereInTheSaveLeavesTheDatabaseAsItWas)
{
    const auto alpha = testsupport::alphasPosting();
    testsupport::FaultInjection faults(conn(), {QStringLiteral("STATION.tbDRMasterFile"),
                                                QStringLiteral("STATION.TBDELIVERYBABYINFO"),
                                                QStringLiteral("STATION.tbStationLogs")});
    const QStringList before = faults.snapshot();
    std::unique_ptr<frmDelivery> w;
    const int runs = faults.failEachWriteInTurn(
        [&] {
            prompts->clear();
            w = open(alpha, QStringLiteral("0"));
            enterOneBoy(*w);
            w->mshflexEntry->setRows(3);   // twins: a second boy
            w->mshflexEntry->setTextMatrix(2, 1, QStringLiteral("Baby #2"));
            w->mshflexEntry->setTextMatrix(2, 2, QStringLiteral("Male"));
            w->mshflexEntry->setTextMatrix(2, 15, QStringLiteral("Breech Extraction"));
            w->cmdOption_Click(0);
        },
        [&] {
            EXPECT_EQ(faults.snapshot(), before);
            EXPECT_FALSE(prompts->contains(QStringLiteral("Data Successfully Saved!")));
            EXPECT_EQ(w->deliveryNumber(), 0);
        },
        [&] { return !prompts->contains(QStringLiteral("Data Successfully Saved!")); });
    EXPECT_EQ(runs, 5) << "the delivery, the log row and two babies refused in turn, then stored";
    EXPECT_EQ(deliveriesOf(alpha.posting), 1);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE IDNUM = '600011'")), 2);
}

// Two workstations, each in a process of its own, save the delivery of one
// posting that both read as not yet recorded, at the same moment.
TEST_F(DeliveryTwoWorkstations, TwoWorkstationsSavingOneNewDeliveryAtOnceStoreItOnce)
{
    std::vector<testsupport::StationCommand> commands;
    for (const char *user : {"N001", "N002"})
        commands.push_back({QStringLiteral("delivery_station_process"),
                            {testsupport::scriptsFolder(), database->dataFolder(), QLatin1String(user)}});
    QStringList saved, told;
    for (const testsupport::StationRun &station : testsupport::runStationsAtOnce(commands)) {
        testsupport::expectDone(station);
        saved += station.printed("saved ");
        told += station.printed("changed: ");
    }
    ASSERT_EQ(saved.size(), 1) << "stored by one workstation only";
    ASSERT_EQ(told.size(), 1) << "the other told";
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("ALPHA's delivery for DR600011A was saved meanwhile on another "
                                                  "workstation by ")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral(". The window now shows it."))) << told[0].toStdString();
    const auto alpha = testsupport::alphasPosting();
    EXPECT_EQ(deliveriesOf(alpha.posting), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DeliveryNum FROM STATION..tbDRMasterFile WHERE IDNum = '600011'")).toString(),
              saved[0]);
    EXPECT_EQ(count(QStringLiteral("STATION..TBDELIVERYBABYINFO WHERE IDNUM = '600011'")), 1);
}

} // namespace
