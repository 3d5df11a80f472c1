// The six department pickers and the other-department list that opens them.

#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "orders/request/frmRequest.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"
#include "services/Parameters.h"
#include "services/UserRights.h"

#include "orders/OrdersFixture.h"
#include "support/chart/ChartFixtures.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace orders;
using namespace testsupport;

namespace {

// Ticks exams in the department pickers of a send-requests page and checks the order lines, prices
// and ticks that result. SetUp builds the page over a fake chart and a demo patient in room class
// B. A tick opens a modal window, so each test queues the handler that answers it with onNextModal
// before ticking, and reads page->orders() or the item's state afterwards. Changes to the patient,
// the rights or the hospital's switches go into the database before the tick that is meant to meet
// them.
class PickersTest : public orderstest::DemoMotherTest {
protected:
    void SetUp() override
    {
        DemoMotherTest::SetUp();
        patient().RoomClass = QStringLiteral("B");
        chart.shown = header;
        chart.shown.txtRoom = QStringLiteral("DR-01");
        // The chart's header and room are filled in before this, so the page is built and
        // initialised over a complete chart.
        page = std::make_unique<SendRequestsPage>(chart);
        page->Form_Initialize();
    }
    static QListWidgetItem *item(QListWidget &list, const QString &code)
    {
        // The code is looked for at the end of the entry's text. The last four characters serve
        // codes such as CT01 and, once trimmed, shorter ones padded with blanks; the last two
        // serve an entry like CT with other text right before it. Callers use the result at once,
        // so the code must be in the list.
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().right(4).trimmed() == code || list.item(i)->text().right(2) == code)
                return list.item(i);
        ADD_FAILURE() << "no item " << code.toStdString();
        return nullptr;
    }
    // Ticks an exam in a picker; the remarks dialog is entered or, with
    // `cancel`, left with Escape.
    void tick(DepartmentPicker &picker, const QString &code, bool cancel = false)
    {
        onNextModal([cancel](QWidget *w) {
            auto *remarks = qobject_cast<frmRemarks *>(w);
            ASSERT_NE(remarks, nullptr) << w->metaObject()->className();
            if (cancel)
                QTest::keyClick(remarks, Qt::Key_Escape);
            else
                remarks->Command1->click();
        });
        // The item must be unticked before this: setting a state it already has signals no change
        // in Qt, and no dialog would open.
        item(*picker.list, code)->setCheckState(Qt::Checked);
    }

    FakeChart chart;
    // Declared after the chart it was built on, so it is destroyed first.
    std::unique_ptr<SendRequestsPage> page;
};

TEST_F(PickersTest, EachPickerAddsAPricedRowOfItsDepartment)
{
    struct Case { Picker picker; const char *window, *code, *dept, *amount, *list; };
    // The amounts are compared as text, leading blank included. The department is that of the
    // order line, not of the window: the RTS picker's PA02 is filed under PA. The audio exam has
    // neither an amount nor a priority.
    const Case cases[] = {
        {Picker::CT, "frmCTfile", "CT01", "CT", " 5000", "lstListCT"},
        {Picker::PT, "frmPTFile", "PT01", "PT", " 500", "lstListPT"},
        {Picker::HS, "frmHeart", "HS01", "HS", " 390", "lstListHS"},
        {Picker::Nuclear, "frmNuclear", "NU01", "NU", " 3300", "lstListNuclear"},
        {Picker::RTS, "frmRTfile", "PA02", "PA", " 1320", "lstListRTS"},
        {Picker::Audio, "frmAudio", "AU01", "AU", "", "lstListAudio"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        DepartmentPicker &picker = page->picker(c.picker);
        EXPECT_EQ(picker.objectName(), QString::fromLatin1(c.window));
        tick(picker, QString::fromLatin1(c.code));
        // find() gives a grid row counted from 1, or -1 when the exam is not there, while lines()
        // counts from 0: row 1 is lines().at(0). The assertion below keeps -1 from being used as
        // an index.
        const int row = page->orders().find(QString::fromLatin1(c.dept), QString::fromLatin1(c.code));
        ASSERT_GT(row, 0) << prompts->last().toStdString();
        const OrderLine line = page->orders().lines().at(row - 1);
        EXPECT_EQ(line.amount, QString::fromLatin1(c.amount));
        EXPECT_EQ(line.qty, QStringLiteral("1"));
        EXPECT_EQ(line.list, QString::fromLatin1(c.list));
        EXPECT_EQ(line.stat, c.picker == Picker::Audio ? QString() : QStringLiteral("N"));
    }
    EXPECT_EQ(page->orders().lines().size(), 6);

    // Unticking in the picker takes the row out; removing the row in the
    // order list unticks the picker's item.
    DepartmentPicker &ct = page->picker(Picker::CT);
    item(*ct.list, QStringLiteral("CT01"))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(page->orders().find(QStringLiteral("CT"), QStringLiteral("CT01")), -1);
    DepartmentPicker &heart = page->picker(Picker::HS);
    // The row is looked up afresh because CT01, added before HS01, has just left the list. The
    // click handler then takes up the selected row, and the delete acts on it.
    page->mshflexOrders->setRow(page->orders().find(QStringLiteral("HS"), QStringLiteral("HS01")));
    page->mshflexOrders_Click();
    page->cmdDelete_Click();
    EXPECT_EQ(item(*heart.list, QStringLiteral("HS01"))->checkState(), Qt::Unchecked);
}

TEST_F(PickersTest, APatientOfRateFIsPricedFromTheDepartmentsRateFColumn)
{
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPatientClass (PatientClassID, Description, isSpecial) VALUES ('ZF', 'SPECIAL', 1)"));
    // The special class must be on the admission before the tick, as the price is taken then: CT01
    // costs 3500 here and 5000 for the unchanged demo patient.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET PatientClassID = 'ZF' WHERE IDNum = '400101'"));
    tick(page->picker(Picker::CT), QStringLiteral("CT01"));
    EXPECT_EQ(page->orders().lines().value(0).amount, QStringLiteral(" 3500"));
}

TEST_F(PickersTest, AnInternationalPatientPaysTenPerCentMoreWhenTheHospitalSaysSo)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET IsInternational = 'Y' WHERE HospNum = '400001'"));
    // The patient is already international here, but the hospital's switch is not yet set, so the
    // plain price stands.
    tick(page->picker(Picker::HS), QStringLiteral("HS01"));   // 390 without the surcharge
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRAllowInternationalRate', '1', '1')"));
    // The new setting counts once the parameters are loaded again. CT01 then costs 5000 + 500 =
    // 5500, while the HS01 line added earlier keeps its 390.
    Parameters().LoadParameters();
    tick(page->picker(Picker::CT), QStringLiteral("CT01"));   // 5000
    EXPECT_EQ(page->orders().lines().value(0).amount, QStringLiteral(" 390"));
    EXPECT_EQ(page->orders().lines().value(1).amount, QStringLiteral("5500"));
}

TEST_F(PickersTest, ACancelledRemarksDialogOrdersNothingInEveryPicker)
{
    for (Picker which : {Picker::CT, Picker::RTS}) {
        DepartmentPicker &picker = page->picker(which);
        const QString code = which == Picker::CT ? QStringLiteral("CT02") : QStringLiteral("PA01");
        tick(picker, code, true);
        EXPECT_EQ(item(*picker.list, code)->checkState(), Qt::Unchecked) << picker.objectName().toStdString();
    }
    EXPECT_TRUE(page->orders().isEmpty());
}

TEST_F(PickersTest, TheOtherDepartmentListOpensThePickerWhoseButtonUnticksTheEntry)
{
    QListWidgetItem *ct = item(*page->lstListOthers, QStringLiteral("CT"));
    onNextModal([](QWidget *w) {
        auto *picker = qobject_cast<DepartmentPicker *>(w);
        ASSERT_NE(picker, nullptr) << w->metaObject()->className();
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("CT Scan Examinations"));
        EXPECT_TRUE(picker->departmentBox->text().endsWith(QStringLiteral("CT")));
        EXPECT_EQ(picker->findChild<QWidget *>(QStringLiteral("lstListCT")), picker->list);
        picker->cmdExit->click();
    });
    // This returns after the picker has been closed by its own button, so the next line already
    // sees the entry unticked.
    ct->setCheckState(Qt::Checked);
    EXPECT_EQ(ct->checkState(), Qt::Unchecked);
    EXPECT_FALSE(page->picker(Picker::CT).isVisible());
}

TEST_F(PickersTest, OtherDepartmentRefusalsClearTheTickButAClosedAccountKeepsIt)
{
    // A null message means that some prompt must appear, whatever its words. As the changes add
    // up, the last case still has the heart station on cash basis and the account closed; that it
    // reports the missing right shows which refusal wins.
    struct Case { const char *what; const char *code; const char *arrange; const char *message; Qt::CheckState after; };
    // In this order: each case's change stays for the next.
    const Case cases[] = {
        {"heart station on cash basis", "HS", "UPDATE PATIENT_DATA..tbPatient SET OkeyHS = 0 WHERE IDNum = '400101'",
         "The patient's account has been placed under cash basis for ( Heart Station/Cardio Charges ) by the Billing Officer. "
         "Please advise the patient/watcher to see the Billing staff immediately for further instructions.", Qt::Unchecked},
        {"account closed", "MI", "UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '400101'",
         nullptr, Qt::Checked},
        {"no right to request", "HS", "UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|2|' WHERE EmployeeID = 'N001'",
         "Sorry, you don't have access right to request exams!", Qt::Unchecked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QString::fromLatin1(c.arrange));
        // Without this, a prompt left from the case before could pass for this one's.
        prompts->clear();
        QListWidgetItem *entry = item(*page->lstListOthers, QString::fromLatin1(c.code));
        entry->setCheckState(Qt::Checked);
        ASSERT_FALSE(prompts->shown.isEmpty());
        if (c.message) {
            EXPECT_EQ(prompts->last(), QString::fromLatin1(c.message));
        }
        EXPECT_EQ(entry->checkState(), c.after);
        EXPECT_TRUE(page->orders().isEmpty());
    }
}

TEST_F(PickersTest, ARequestEntryDepartmentOpensThePopupWithItsCaptionAndIsUntickedAfter)
{
    QStringList opened;
    onNextModal([&](QWidget *w) {
        auto *popup = qobject_cast<frmRequest *>(w);
        ASSERT_NE(popup, nullptr);
        opened << popup->windowTitle();
        popup->close();
    });
    QListWidgetItem *mri = item(*page->lstListOthers, QStringLiteral("MI"));
    mri->setCheckState(Qt::Checked);
    // Comparing the whole list also fails when no popup came up at all, since the checks inside
    // the handler would then never have run.
    EXPECT_EQ(opened, QStringList{QStringLiteral("MRI Request Entry")});
    ui::unload<frmRequest>();
    EXPECT_EQ(mri->checkState(), Qt::Unchecked);
}

}   // namespace
