// Two workstations on the demo hospital's data: while this workstation's
// window shows a patient, another one (a second connection to the same
// databases) clears, discharges or sends for her. This window's save then
// stores nothing, says who did what, and shows the record as stored; its
// lists read again when the nurse comes back to them.

#include "discharge/DischargeFixture.h"
#include "support/KeptEntries.h"

#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/frmDischargeNotice.h"
#include "discharge/frmHBPS.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/HospitalSettings.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The demo's mothers: IBANEZ with a final notice not cleared yet, VILLAREAL
// whose processing sheet Billing has printed (in the discharge list), and
// ARANETA with a preliminary discharge order.
const QString Ibanez = QStringLiteral("300109");
const QString Villareal = QStringLiteral("400102");
const QString Araneta = QStringLiteral("300101");

class TwoWorkstations : public testsupport::DemoDischargeTest {
protected:
    void SetUp() override
    {
        DemoDischargeTest::SetUp();
        otherWorkstation = database->open();
    }
    void TearDown() override
    {
        ui::unload<frmClearPatient>();
        ui::unload<frmDischargeNotice>();
        ui::unload<frmDischargeComm>();
        ui::unload<frmHBPS>();
        otherWorkstation.reset();
        DemoDischargeTest::TearDown();
    }

    template <class W>
    W &showFresh()
    {
        ui::unload<W>();
        W &window = ui::window<W>();
        window.show();
        return window;
    }

    // The nurse comes back to a window she had left.
    static void leaveAndComeBack(QWidget &window)
    {
        QEvent left(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window, &left);
        QEvent back(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &back);
    }

    // VILLAREAL chosen in the discharge list, her discharge typed: a
    // diagnosis, the result of option `result`, "Discharged".
    static void chooseVillarealAndType(frmDischargeComm &list, int result)
    {
        const int row = list.mshFlexDcrList->findRow(1, Villareal);
        ASSERT_GT(row, 0);
        list.mshFlexDcrList->setRow(row);
        list.mshFlexDcrList_DblClick();
        ASSERT_EQ(list.tabDcr->currentIndex(), 1);
        list.txtFinalDiagnosis->setPlainText(QStringLiteral("DISCHARGED BY B"));
        list.optResults[std::size_t(result)]->click();
        list.optDisposition[0]->click();
    }

    std::unique_ptr<db::Connection> otherWorkstation;
};

TEST_F(TwoWorkstations, AClearanceSavedMeanwhileKeepsTheFirstOneAndShowsIt)
{
    ui::unload<frmClearPatient>();
    frmClearPatient &window = ui::window<frmClearPatient>();
    window.IDNum = Ibanez;
    window.show();
    ASSERT_EQ(window.txtClearDate->text(), QStringLiteral("For clearing"));
    // REYES clears her first on her own workstation.
    otherWorkstation->call(QStringLiteral("STATION..spDR_ClearPatientForDischarge"),
                           {Ibanez, QStringLiteral("N002"), QStringLiteral("CLEARED BY A")});

    window.txtClearRemarks->setPlainText(QStringLiteral("CLEARED BY B"));
    testsupport::emptyClipboard();
    window.cmdSave->click();

    ASSERT_EQ(prompts->shown.size(), 1);
    const testsupport::RefusalShown shown = testsupport::refusalShown(prompts->last());
    EXPECT_TRUE(shown.refusal.startsWith(QStringLiteral("IBANEZ, KAREN was cleared for discharge on ")))
        << prompts->last().toStdString();
    EXPECT_TRUE(shown.refusal.endsWith(QStringLiteral(" meanwhile on another workstation by REYES. The window now shows it.")))
        << prompts->last().toStdString();
    // Her remarks, which the window now shows as REYES wrote them, within her reach.
    EXPECT_EQ(shown.entries, QStringList{"Clearing Information, Remarks: CLEARED BY B"});
    EXPECT_EQ(testsupport::clipboardText(), "CLEARED BY B");
    EXPECT_FALSE(prompts->contains(QStringLiteral("Patient has been cleared for discharge.")));
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseDepartmentClearance WHERE IDNum = ? AND RevenueID = 'DR'"), {Ibanez}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..tbNurseDepartmentClearance WHERE IDNum = ? AND RevenueID = 'DR'"),
                     {Ibanez}).toString(),
              QStringLiteral("CLEARED BY A"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtClearRemarks->toPlainText(), QStringLiteral("CLEARED BY A"));
    EXPECT_TRUE(window.txtClearRemarks->isReadOnly());
    EXPECT_EQ(window.txtClearedBy->text(), QStringLiteral("N002"));
    EXPECT_FALSE(window.cmdSave->isEnabled());
    EXPECT_EQ(window.cmdIgnore->text(), QStringLiteral("&Close"));
    window.cmdIgnore->click();
    EXPECT_FALSE(window.isVisible()) << "nothing typed is left to lose";
}

TEST_F(TwoWorkstations, TheNoticeListMarksAClearanceMadeElsewhereWhenTheNurseComesBack)
{
    frmDischargeNotice &list = showFresh<frmDischargeNotice>();
    const auto mark = [&list](const QString &idNum) {
        for (int i = 0; i < list.lvwRequest->topLevelItemCount(); ++i)
            if (list.lvwRequest->topLevelItem(i)->text(2) == idNum)
                return list.lvwRequest->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return QStringLiteral("not listed");
    };
    ASSERT_EQ(mark(Ibanez), QStringLiteral("open"));
    list.lvwRequest->setCurrentItem(list.lvwRequest->topLevelItem(0));
    const QString chosen = list.lvwRequest->currentItem()->text(2);

    otherWorkstation->call(QStringLiteral("STATION..spDR_ClearPatientForDischarge"),
                           {Ibanez, QStringLiteral("N002"), QStringLiteral("CLEARED BY A")});
    leaveAndComeBack(list);
    EXPECT_EQ(mark(Ibanez), QStringLiteral("clear"));
    ASSERT_NE(list.lvwRequest->currentItem(), nullptr);
    EXPECT_EQ(list.lvwRequest->currentItem()->text(2), chosen) << "the notice chosen stays chosen";
}

TEST_F(TwoWorkstations, AMotherDischargedElsewhereWhileTheNurseSignsIsDischargedOnce)
{
    frmDischargeComm &list = showFresh<frmDischargeComm>();
    ASSERT_NO_FATAL_FAILURE(chooseVillarealAndType(list, 1));

    const QVariant diagnosisBefore =
        scalar(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {Villareal});

    // REYES discharges her on her own workstation while this nurse signs.
    clsPatientSearch otherPatientSearch;
    otherPatientSearch.InitConnection(*otherWorkstation, QString());
    const QDateTime aMinuteAgo = QDateTime::currentDateTime().addSecs(-60);
    const QDateTime theirDischarge(aMinuteAgo.date(), QTime(aMinuteAgo.time().hour(), aMinuteAgo.time().minute()));
    validations->whileShown = [&] {
        ASSERT_TRUE(otherPatientSearch.Admission.DischargePatient(Villareal, theirDischarge, QStringLiteral("1"),
                                                                  QStringLiteral("1"), QStringLiteral("N002"),
                                                                  QStringLiteral("DR-03"), QString()));
    };
    validations->next(QStringLiteral("N001"));
    prompts->answers = {prompts::Answer::Yes};
    list.lblExit_Click(1);

    EXPECT_EQ(prompts->last(), testsupport::refusalKeeping(
                                   QStringLiteral("VILLAREAL, JOCELYN MERCADO was discharged on ")
                                       + theirDischarge.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                       + QStringLiteral(" meanwhile on another workstation by REYES. The window now shows it."),
                                   {"Final Diagnosis: DISCHARGED BY B", "Result: Improved", "Disposition: Discharged"}));
    EXPECT_FALSE(prompts->contains(QStringLiteral("Patient successfully discharged.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DischargedBy FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {Villareal}).toString(),
              QStringLiteral("N002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FinalDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {Villareal}),
              diagnosisBefore)
        << "nothing of this workstation's discharge is stored";
    EXPECT_EQ(list.tabDcr->currentIndex(), 0);
    EXPECT_EQ(list.mshFlexDcrList->findRow(1, Villareal), -1) << "the list read again";
}

// While the nurse signs, another workstation saves the mother's diagnosis,
// outcome or HAMA reason: the discharge would write over it, so nothing is
// stored and she is shown again as stored, still to be discharged.
TEST_F(TwoWorkstations, AnOutcomeSavedElsewhereWhileTheNurseSignsIsNotWrittenOver)
{
    struct Case {
        const char *name;
        const char *change;
    };
    const Case cases[] = {
        {"outcome", "UPDATE PATIENT_DATA..tbPatient SET ResultID = '2', DispositionID = '2' WHERE IDNum = ?"},
        {"diagnosis", "UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'SAVED ELSEWHERE' WHERE IDNum = ?"},
        {"HAMA reason", "UPDATE PATIENT_DATA..tbPatientHistory SET HAMAReason = 'WENT HOME' WHERE IDNum = ?"},
    };
    const auto history = [&](const char *column) {
        return scalar(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?").arg(QLatin1String(column)),
                      {Villareal});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        frmDischargeComm &list = showFresh<frmDischargeComm>();
        ASSERT_NO_FATAL_FAILURE(chooseVillarealAndType(list, 0));

        validations->whileShown = [&] {
            validations->whileShown = nullptr;   // once
            otherWorkstation->execute(QString::fromLatin1(c.change), {Villareal});
        };
        validations->next(QStringLiteral("N001"));
        prompts->answers = {prompts::Answer::Yes};
        testsupport::emptyClipboard();
        list.lblExit_Click(1);

        // What she typed and chose, within her reach while the window shows what is stored.
        const QStringList typed{"Final Diagnosis: DISCHARGED BY B", "Result: Recovered", "Disposition: Discharged"};
        EXPECT_EQ(prompts->last(),
                  testsupport::refusalKeeping(QStringLiteral("VILLAREAL, JOCELYN MERCADO's discharge information was saved "
                                                             "meanwhile on another workstation. The window now shows it."),
                                              typed));
        EXPECT_EQ(testsupport::clipboardText(), typed.join('\n'));
        EXPECT_FALSE(prompts->contains(QStringLiteral("Patient successfully discharged.")));
        EXPECT_TRUE(scalar(QStringLiteral("SELECT DcrDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {Villareal}).isNull())
            << "not discharged";
        EXPECT_NE(history("FinalDiagnosis").toString(), QStringLiteral("DISCHARGED BY B"));
        // Shown again as stored, chosen, to be discharged over what she now sees.
        EXPECT_EQ(list.tabDcr->currentIndex(), 1);
        EXPECT_EQ(list.SelectedIDNum, Villareal);
        EXPECT_EQ(list.txtFinalDiagnosis->toPlainText(), history("FinalDiagnosis").toString());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT ResultID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {Villareal}).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(history("HAMAReason").toString(), QStringLiteral("WENT HOME"));

    // Discharged over what she now sees.
    frmDischargeComm &list = ui::window<frmDischargeComm>();
    prompts->clear();
    validations->next(QStringLiteral("N001"));
    prompts->answers = {prompts::Answer::Yes};
    list.lblExit_Click(1);
    EXPECT_EQ(prompts->last(), QStringLiteral("Patient successfully discharged."));
    EXPECT_EQ(history("FinalDiagnosis").toString(), QStringLiteral("SAVED ELSEWHERE"));
}

TEST_F(TwoWorkstations, TheDischargeListDropsAMotherDischargedElsewhereWhenTheNurseComesBack)
{
    frmDischargeComm &list = showFresh<frmDischargeComm>();
    ASSERT_GT(list.mshFlexDcrList->findRow(1, Villareal), 0);
    otherWorkstation->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = GETDATE(), DischargedBy = 'N002' "
                                             "WHERE IDNum = ?"),
                              {Villareal});
    leaveAndComeBack(list);
    EXPECT_EQ(list.mshFlexDcrList->findRow(1, Villareal), -1);
}

TEST_F(TwoWorkstations, AnOrderSentElsewhereMeanwhileIsNotOverwritten)
{
    testsupport::FakeChart chart;
    chart.shown.txtId = Araneta;
    chart.shown.txtPatient = QStringLiteral("ARANETA, CLARISSA YAP");
    ui::unload<frmHBPS>();
    frmHBPS &window = ui::window<frmHBPS>();
    window.setChart(&chart);
    window.show();
    window.txtRemarks->setPlainText(QStringLiteral("SENT BY B"));
    validations->whileShown = [&] {
        otherWorkstation->call(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                               {Araneta, QStringLiteral("N002"), QDateTime::currentDateTime(), QDateTime::currentDateTime(),
                                QDateTime::currentDateTime(), QVariant(), QStringLiteral("G1P1"), QString(), QString(),
                                QStringLiteral("SENT BY A"), QStringLiteral("F"), QStringLiteral("ARANETA, CLARISSA YAP"),
                                QStringLiteral("I")});
    };
    validations->next(QStringLiteral("N001"));
    testsupport::emptyClipboard();
    window.Command1_Click(0);

    EXPECT_EQ(prompts->texts(), QStringList{testsupport::refusalKeeping(
                                    QStringLiteral("ARANETA, CLARISSA YAP's discharge order was sent to Billing "
                                                   "meanwhile on another workstation by REYES. The window now shows it."),
                                    {"Remarks: SENT BY B"})});
    EXPECT_EQ(testsupport::clipboardText(), "SENT BY B");
    EXPECT_EQ(count(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {Araneta}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {Araneta}).toString(),
              QStringLiteral("SENT BY A"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserID FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {Araneta}).toString(),
              QStringLiteral("N002"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtRemarks->toPlainText(), QStringLiteral("SENT BY A"));
    EXPECT_TRUE(window.cmdRevoke->isEnabled()) << "the stored final notice may be revoked";
    window.setChart(nullptr);
}

} // namespace
