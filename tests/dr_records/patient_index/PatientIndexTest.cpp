// The patient index: finding a mother, her posted procedures, opening the
// delivery record or the operating chart of a posting.

#include "support/Components.h"
#include "support/TestSupport.h"
#include "support/dr_records/OtherWorkstationDelivery.h"

#include "dr_records/DeliveryRecord.h"
#include "dr_records/DrRecords.h"
#include "dr_records/frmChart.h"
#include "dr_records/frmDelivery.h"
#include "dr_records/frmPatientIndex.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class PatientIndexTest : public testsupport::DemoStationTest {
protected:
    void SetUp() override
    {
        DemoStationTest::SetUp();
        components.install(conn());
        session().ServerDate = QDateTime(QDate(2026, 12, 12), QTime(9, 0, 0));
    }
    void TearDown() override
    {
        dr_records::operatingChartOpener() = dr_records::OpenOperatingChart;
        DemoStationTest::TearDown();
    }

    bool lookUp(frmPatientIndex &w, const QString &text)
    {
        w.txtHospNum->setText(text);
        bool cancel = false;
        w.txtHospNum_Validate(cancel);
        return !cancel;
    }

    // The index in delivery mode on `hospNum`'s postings, shown and active.
    void showLookedUp(frmPatientIndex &w, const QString &hospNum)
    {
        w.setMode(0);
        ASSERT_TRUE(lookUp(w, hospNum));
        w.show();
        QApplication::setActiveWindow(&w);
    }

    testsupport::RegistryComponents components;

    void enableChartEntry(bool on)
    {
        conn().execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = 'DREnableChartEntry'"),
                       {on ? QStringLiteral("1") : QStringLiteral("0")});
        Parameters().LoadParameters();
    }
};

TEST_F(PatientIndexTest, ANameFindsThePatientAndTheBoxThenHoldsHerNumber)
{
    frmPatientIndex w;
    w.setMode(0);
    ASSERT_TRUE(lookUp(w, QStringLiteral("ALPHA, BETA")));
    EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("600001"));
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("ALPHA, BETA, C"));
    EXPECT_EQ(w.txtBirthDate->text(), QStringLiteral("03/12/1994"));
    EXPECT_EQ(w.txtAge->text(), QStringLiteral("32"));
    EXPECT_EQ(w.txtSex->text(), QStringLiteral("F"));
    EXPECT_EQ(w.txtBloodType->text(), QStringLiteral("O+"));
    EXPECT_EQ(w.txtAddress[0]->text(), QStringLiteral("12 Mango Street"));
    EXPECT_EQ(w.txtAddress[1]->text(), QStringLiteral("Lahug"));
    EXPECT_EQ(w.txtAddress[2]->text(), QStringLiteral("Cebu City, Cebu"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Update Patient Delivery Procedure"));
    EXPECT_EQ(w.tabAdmissions->tabText(0), QStringLiteral("List of Delivery Procedures Done"));

    ASSERT_TRUE(w.grdAdmissionList->isEnabled());
    ASSERT_EQ(w.grdAdmissionList->Rows(), 2);
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 0), QStringLiteral("600011"));
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 2), QStringLiteral("DR600011A"));
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 3), QStringLiteral("DR001"));
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 4), QStringLiteral("NORMAL SPONTANEOUS DELIVERY"));
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 6), QStringLiteral("0"));   // no record yet
    EXPECT_EQ(w.grdAdmissionList->ColWidth(6), 0);

    // A later refresh looks her up by the number now in the box.
    w.cmdRefresh_Click();
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("ALPHA, BETA, C"));

    // An empty box cancels without a message.
    EXPECT_FALSE(lookUp(w, QString()));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// A search that finds nobody leaves nothing of the mother found before: no
// delivery can be opened for her under the number typed for another.
TEST_F(PatientIndexTest, AnUnknownPatientEmptiesThePreviousMothersBoxesAndListAndSaysSo)
{
    frmPatientIndex w;
    w.setMode(0);
    ASSERT_TRUE(lookUp(w, QStringLiteral("600001")));
    ASSERT_TRUE(w.grdAdmissionList->isEnabled());
    ASSERT_FALSE(w.txtPatientName->text().isEmpty());

    EXPECT_FALSE(lookUp(w, QStringLiteral("NOBODY, AT ALL")));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("No records found.")});
    for (QLineEdit *box : {w.txtPatientName, w.txtAddress[0], w.txtAddress[1], w.txtAddress[2], w.txtBirthDate, w.txtAge,
                           w.txtSex, w.txtBloodType})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << ": " << box->text().toStdString();
    EXPECT_FALSE(w.grdAdmissionList->isEnabled());
    EXPECT_EQ(w.grdAdmissionList->Rows(), 1) << "none of her deliveries is left to open";
}

// Another mother's postings that cannot be read leave the index on the
// mother it showed, her header and her list together: what a record window
// is handed (her number, birth date and age) is never one mother's beside
// another's postings.
TEST_F(PatientIndexTest, AListThatCannotBeReadLeavesTheMotherShownWithHerOwnPostings)
{
    frmPatientIndex w;
    w.setMode(0);
    ASSERT_TRUE(lookUp(w, QStringLiteral("600001")));
    {
        testsupport::ProcedureOverride broken(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"),
                                              [](db::Connection &, const QVariantList &) -> db::Recordset {
                                                  throw db::DbError(QStringLiteral("The postings cannot be read."));
                                              });
        lookUp(w, QStringLiteral("600003"));   // CASTRO
    }
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("The postings cannot be read."))) << prompts->last().toStdString();
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("ALPHA, BETA, C"));
    EXPECT_EQ(w.txtBirthDate->text(), QStringLiteral("03/12/1994"));
    EXPECT_EQ(w.txtAge->text(), QStringLiteral("32"));
    EXPECT_EQ(w.txtAddress[0]->text(), QStringLiteral("12 Mango Street"));
    ASSERT_EQ(w.grdAdmissionList->Rows(), 2);
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 0), QStringLiteral("600011"));

    // Her posting opens as hers, named, dated and aged as the header shows her.
    QStringList opened;
    testsupport::onNextModal([&](QWidget *modal) {
        if (auto *delivery = qobject_cast<frmDelivery *>(modal))
            opened << delivery->PatientIDNum() << delivery->PatientHospNum() << delivery->lblInfo(7)->text()
                   << delivery->lblInfo(15)->text() << delivery->lblInfo(9)->text();
        modal->close();
    });
    w.grdAdmissionList->setRow(1);
    w.grdAdmissionList_DblClick();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("600011"), QStringLiteral("600001"), QStringLiteral("ALPHA, BETA C"),
                                   QStringLiteral("03/12/1994"), QStringLiteral("32")}));
}

// A number typed over the mother shown, then a double-click on one of her
// postings: the click takes the keyboard from the box, whose lookup turns
// the list to the mother typed. The double-click was aimed at the first
// mother's posting and opens nothing; a double-click of her own on the
// list now shown opens that mother's posting.
TEST_F(PatientIndexTest, ADoubleClickAimedAtThePreviousMothersListOpensNothing)
{
    frmPatientIndex w;
    showLookedUp(w, QStringLiteral("600001"));
    QWidget *list = w.grdAdmissionList->viewport();
    const QPoint posting =
        w.grdAdmissionList->visualRect(w.grdAdmissionList->model()->index(w.grdAdmissionList->tableRow(1), 4)).center();

    QStringList opened;   // the admission of every record window that opened
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *delivery = qobject_cast<frmDelivery *>(QApplication::activeModalWidget())) {
            opened << delivery->PatientIDNum();
            delivery->close();
        }
    });
    closer.start();
    auto typeInTheBox = [&](const QString &number) {
        w.txtHospNum->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w.txtHospNum->hasFocus());
        w.txtHospNum->selectAll();
        QTest::keyClicks(w.txtHospNum, number);
    };
    auto doubleClick = [&] {
        QTest::mouseClick(list, Qt::LeftButton, {}, posting);
        QTest::mouseDClick(list, Qt::LeftButton, {}, posting);
    };

    typeInTheBox(QStringLiteral("600003"));
    doubleClick();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("CASTRO, ROWENA, DIAZ"));
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 0), QStringLiteral("600013"));

    doubleClick();
    QTRY_COMPARE(opened, QStringList{QStringLiteral("600013")});

    // A plain click on the list that turned it, then a double-click: hers.
    typeInTheBox(QStringLiteral("600001"));
    QTest::mouseClick(list, Qt::LeftButton, {}, posting);
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("ALPHA, BETA, C"));
    doubleClick();
    QTRY_COMPARE(opened, (QStringList{QStringLiteral("600013"), QStringLiteral("600011")}));
    closer.stop();
}

TEST_F(PatientIndexTest, AnEmptyOrUnknownBoxKeepsTheFocusButCloseStillWorks)
{
    frmPatientIndex w;
    showLookedUp(w, QStringLiteral("600001"));
    for (const QString &text : {QString(), QStringLiteral("699999")}) {
        w.txtHospNum->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w.txtHospNum->hasFocus());
        w.txtHospNum->setText(text);
        w.cmdRefresh->setFocus();   // leaving the box validates it
        QApplication::processEvents();
        EXPECT_TRUE(w.txtHospNum->hasFocus()) << text.toStdString();
    }
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("No records found.")}) << "the unknown number only";

    // On the way to "&Close" the box is not validated.
    w.txtHospNum->clear();
    w.cmdClose->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w.cmdClose->hasFocus());
    w.cmdClose_Click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PatientIndexTest, TheApostropheIsDroppedAndEscapeCloses)
{
    frmPatientIndex w;
    w.show();
    w.txtHospNum->setFocus();
    QTest::keyClicks(w.txtHospNum, QStringLiteral("o'brien"));
    EXPECT_EQ(w.txtHospNum->text(), QStringLiteral("OBRIEN"));
    QTest::keyClick(w.txtHospNum, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PatientIndexTest, AgeCountsCalendarYearsOnly)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, BirthDate, Sex) "
                                  "VALUES ('600009', 'ZAMORA', 'BABY GIRL', '2025-12-31 00:00:00', 'F')"));
    frmPatientIndex w;
    session().ServerDate = QDateTime(QDate(2026, 1, 1), QTime(0, 5));
    ASSERT_TRUE(lookUp(w, QStringLiteral("600009")));
    EXPECT_EQ(w.txtAge->text(), QStringLiteral("1"));
    EXPECT_EQ(w.txtPatientName->text(), QStringLiteral("ZAMORA, BABY GIRL"));   // no middle name, no comma

    // No posted procedures: the list is empty and cannot be opened.
    EXPECT_FALSE(w.grdAdmissionList->isEnabled());
    EXPECT_EQ(w.grdAdmissionList->Rows(), 1);

    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthDate = NULL WHERE HospNum = '600009'"));
    ASSERT_TRUE(lookUp(w, QStringLiteral("600009")));
    EXPECT_TRUE(w.txtAge->text().isEmpty());
    EXPECT_TRUE(w.txtBirthDate->text().isEmpty());
}

TEST_F(PatientIndexTest, TheModeArgumentIsSentOnlyWithChartEntry)
{
    // 600003's cesarean section has delivery record 6001.
    struct Case {
        bool chartEntry;
        int mode;
        const char *recordNumber;
    };
    const Case cases[] = {{false, 0, "6001"}, {false, 1, "6001"}, {true, 0, "6001"}, {true, 1, "0"}};
    for (const Case &c : cases) {
        enableChartEntry(c.chartEntry);
        frmPatientIndex w;
        w.setMode(c.mode);
        ASSERT_TRUE(lookUp(w, QStringLiteral("600003")));
        ASSERT_EQ(w.grdAdmissionList->Rows(), 2);
        EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 6), QString::fromLatin1(c.recordNumber))
            << "chart entry " << c.chartEntry << " mode " << c.mode;
        EXPECT_EQ(w.windowTitle(), c.mode ? QStringLiteral("Update Clinical Operations")
                                          : QStringLiteral("Update Patient Delivery Procedure"));
    }
}

TEST_F(PatientIndexTest, OpeningAPostingInDeliveryModeShowsItsDeliveryRecord)
{
    validations->always(QStringLiteral("N001"));
    patient().HospNum = QStringLiteral("600001");
    patient().IDNum = QStringLiteral("600011");

    frmPatientIndex w;
    w.setMode(0);
    ASSERT_TRUE(lookUp(w, QStringLiteral("600001")));
    w.grdAdmissionList->setRow(1);

    QString idNum, refNum, procedure, age, trans;
    QStringList numbersWhileOpen;
    testsupport::onNextModal([&](QWidget *modal) {
        auto *delivery = qobject_cast<frmDelivery *>(modal);
        if (!delivery) {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
            modal->close();
            return;
        }
        numbersWhileOpen << patient().HospNum << patient().IDNum << patient().OperatingNum;
        idNum = delivery->PatientIDNum();
        refNum = delivery->RefNum();
        procedure = delivery->ProcedureID();
        age = delivery->lblInfo(9)->text();
        trans = delivery->txtTrans->text();
        delivery->opt[1]->setChecked(true);
        delivery->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("Male"));
        delivery->mshflexEntry->setTextMatrix(1, 15, QStringLiteral("Spontaneous"));
        delivery->cmdOption_Click(0);   // saves and closes
        if (delivery->isVisible())
            delivery->reject();
    });
    w.grdAdmissionList_DblClick();

    EXPECT_EQ(idNum, QStringLiteral("600011"));
    EXPECT_EQ(refNum, QStringLiteral("DR600011A"));
    EXPECT_EQ(procedure, QStringLiteral("DR001"));
    EXPECT_EQ(age, QStringLiteral("32"));
    EXPECT_TRUE(trans.isEmpty());
    EXPECT_EQ(prompts->last(), QStringLiteral("Data Successfully Saved!"));
    // The list is read again and shows the record just made.
    const QString made = scalar(QStringLiteral("SELECT DeliveryNum FROM STATION..tbDRMasterFile WHERE IDNum = '600011'")).toString();
    EXPECT_FALSE(made.isEmpty());
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 6), made);
    // While it was open the record read the numbers the index gives it (none
    // of the chosen patient's, the posting's record number); closed, the
    // chosen patient is back.
    EXPECT_EQ(numbersWhileOpen, (QStringList{QString(), QString(), QStringLiteral("0")}));
    EXPECT_EQ(patient().HospNum, QStringLiteral("600001"));
    EXPECT_EQ(patient().IDNum, QStringLiteral("600011"));
    EXPECT_TRUE(patient().OperatingNum.isEmpty());
}

TEST_F(PatientIndexTest, OpeningAPostingInClinicalModeCallsTheChart)
{
    // The patient list's chosen patient is another mother.
    patient().HospNum = QStringLiteral("600001");
    patient().IDNum = QStringLiteral("600011");
    QStringList opened;
    dr_records::operatingChartOpener() = [&](const QString &id, const QString &name, const QString &ref) {
        opened << id << name << ref << patient().OperatingNum << patient().IDNum << patient().HospNum;
    };
    frmPatientIndex w;
    w.setMode(1);
    ASSERT_TRUE(lookUp(w, QStringLiteral("600003")));
    w.grdAdmissionList->setRow(1);
    w.grdAdmissionList_DblClick();
    // The chart read the posting's numbers while it was open; closed, the
    // chosen patient is back.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("DR601"), QStringLiteral("LOW TRANSVERSE CESAREAN SECTION"),
                                   QStringLiteral("DR600013A"), QStringLiteral("6001"), QStringLiteral("600013"),
                                   QStringLiteral("600003")}));
    EXPECT_EQ(patient().IDNum, QStringLiteral("600011"));
    EXPECT_EQ(patient().HospNum, QStringLiteral("600001"));
    EXPECT_TRUE(patient().OperatingNum.isEmpty());

    // Closing loads the chosen patient's admission back into the
    // patient-search component; one that is gone is reported.
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = '600011'"));
    w.cmdClose_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("No records found.")});
}

// Other workstations make records and post procedures while the index is
// open: it opens a posting's record as stored now, and reads its list again
// when the nurse comes back to it.
TEST_F(PatientIndexTest, ThePostingsRecordIsOpenedAsStoredNowAndTheListReadAgainOnComingBack)
{
    validations->always(QStringLiteral("N001"));
    frmPatientIndex w;
    w.setMode(0);
    ASSERT_TRUE(lookUp(w, QStringLiteral("600001")));
    ASSERT_EQ(w.grdAdmissionList->TextMatrix(1, 6), QStringLiteral("0"));

    // Another workstation records ALPHA's delivery: the list still says none.
    auto other = database->open();
    const qint64 theirs = dr_records::saveDelivery(
        *other, testsupport::otherWorkstationsDelivery(testsupport::alphasPosting(), {}, QStringLiteral("N002"),
                                                       QStringLiteral("theirs")));
    ASSERT_EQ(w.grdAdmissionList->TextMatrix(1, 6), QStringLiteral("0"));
    QString trans, remarks;
    testsupport::onNextModal([&](QWidget *modal) {
        auto *delivery = qobject_cast<frmDelivery *>(modal);
        ASSERT_NE(delivery, nullptr);
        trans = delivery->txtTrans->text();
        remarks = delivery->mshflexEntry->TextMatrix(1, 16);
        delivery->reject();
    });
    w.grdAdmissionList->setRow(1);
    w.grdAdmissionList_DblClick();
    EXPECT_EQ(trans, QString::number(theirs));
    EXPECT_EQ(remarks, QStringLiteral("theirs"));
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 6), QString::number(theirs));

    // A procedure posted to her elsewhere shows when the index is active again.
    other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, Description, "
                                  "RefNum, TransDate, Quantity, Amount, UserID, StationID) VALUES ('600011', '600001', "
                                  "'DR', 'DR601', 'LOW TRANSVERSE CESAREAN SECTION', 'DR600011B', GETDATE(), 1, 28000, "
                                  "'N002', 'DR')"));
    ASSERT_EQ(w.grdAdmissionList->Rows(), 2);
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activated);
    ASSERT_EQ(w.grdAdmissionList->Rows(), 3);
    EXPECT_EQ(w.grdAdmissionList->TextMatrix(1, 2), QStringLiteral("DR600011B"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

// A posting cancelled on another workstation since the list was read opens
// nothing: the nurse is told, and the list shows what is posted now.
TEST_F(PatientIndexTest, APostingCancelledElsewhereMeanwhileOpensNothing)
{
    frmPatientIndex w;
    w.setMode(0);
    ASSERT_TRUE(lookUp(w, QStringLiteral("600001")));
    ASSERT_EQ(w.grdAdmissionList->Rows(), 2);
    database->open()->execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE RefNum = 'DR600011A'"));
    // A record window that opened would be closed (and noted) from its own event loop.
    bool opened = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    closer.start();
    w.grdAdmissionList->setRow(1);
    w.grdAdmissionList_DblClick();
    closer.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("DR600011A NORMAL SPONTANEOUS DELIVERY is no longer posted to "
                                                           "this patient. The list now shows the procedures posted to her.")});
    EXPECT_FALSE(w.grdAdmissionList->isEnabled());
    EXPECT_EQ(w.grdAdmissionList->Rows(), 1);
}

} // namespace
