// Ordering exams by ticking them in the chart's laboratory, X-ray and
// ultrasound lists.

#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"

#include "orders/OrdersFixture.h"
#include "support/chart/ChartFixtures.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace orders;
using namespace testsupport;

namespace {

// Ticks examinations in the page's lists as a nurse would and follows each one into the order
// list. SetUp gives the page a chart and fills its lists; item then finds an entry by its code,
// and click changes its tick and answers the remarks dialog when one is expected. A tick either
// becomes an order line or is taken back, so the refusal tests look at the entry as well as at the
// order list.
class ChartListsTest : public orderstest::DemoMotherTest {
protected:
    void SetUp() override
    {
        DemoMotherTest::SetUp();
        // The price is taken for the room class, so this has to be set before an examination is
        // ticked.
        patient().RoomClass = QStringLiteral("B");
        // The page works on the patient shown by the chart, so the header is handed over before
        // the page is made.
        chart.shown = header;
        page = std::make_unique<SendRequestsPage>(chart);
        // The lists are filled here; before this call item would find nothing in them.
        page->Form_Initialize();
    }
    // Compares the last four characters of the entry, trimmed. "LBHEMA CBC" ends in " CBC" and so
    // matches "CBC", while a search for a code longer than four characters would match nothing.
    QListWidgetItem *item(QListWidget &list, const QString &code)
    {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->text().right(4).trimmed() == code)
                return list.item(i);
        ADD_FAILURE() << "no item " << code.toStdString();
        return nullptr;
    }
    // Ticks or unticks as the nurse does; `remarks` answers the dialog if it opens.
    void click(QListWidgetItem *it, Qt::CheckState state, std::function<void(frmRemarks &)> remarks = {})
    {
        // The answer has to be waiting before the tick is set, because the dialog opens and closes
        // inside setCheckState.
        if (remarks)
            onNextModal([remarks](QWidget *w) { remarks(*qobject_cast<frmRemarks *>(w)); });
        it->setCheckState(state);
    }
    static void enter(frmRemarks &d) { d.Command1->click(); }

    FakeChart chart;
    std::unique_ptr<SendRequestsPage> page;
};

TEST_F(ChartListsTest, ATickedExamIsOrderedPricedForTheRoomClassWithTheRemarksAnswers)
{
    QListWidgetItem *cbc = item(*page->lstListLaboratory, QStringLiteral("CBC"));
    click(cbc, Qt::Checked, enter);
    QListWidgetItem *cxr = item(*page->lstListXray, QStringLiteral("CXR"));
    click(cxr, Qt::Checked, [](frmRemarks &d) {
        // The second option turns the line into a STAT request: stat becomes "Y" and the remarks
        // read "STAT".
        d.Option1[1]->click();
        d.Command1->click();
    });
    const QList<OrderLine> lines = page->orders().lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].dept, QStringLiteral("LB"));
    EXPECT_EQ(lines[0].code, QStringLiteral("CBC"));
    EXPECT_EQ(lines[0].description, QStringLiteral("Complete blood count"));
    // The amount keeps a blank in the place of the sign, so the price of 400 for room class B is
    // stored as " 400".
    EXPECT_EQ(lines[0].amount, QStringLiteral(" 400"));
    EXPECT_EQ(lines[0].section, QStringLiteral("HEMA")) << "the section code whole, though longer than three";
    EXPECT_EQ(lines[0].specimen, QStringLiteral("WB"));
    // The line remembers the name of its list and, below, the full text of its entry, which leads
    // from an order row back to the entry that was ticked.
    EXPECT_EQ(lines[0].list, QStringLiteral("lstListLaboratory"));
    EXPECT_EQ(lines[0].string, cbc->text());
    // Portable has no value in a laboratory line, while the X-ray line carries "0" for a plain no.
    EXPECT_EQ(lines[0].portable, QString());
    EXPECT_EQ(lines[1].stat, QStringLiteral("Y"));
    EXPECT_EQ(lines[1].remarks, QStringLiteral("STAT"));
    EXPECT_EQ(lines[1].portable, QStringLiteral("0"));
    EXPECT_EQ(lines[1].amount, QStringLiteral(" 500"));

    // Unticking takes the row out again.
    click(cbc, Qt::Unchecked);
    // No answer was given for a dialog this time: unticking removes the line without asking for
    // remarks.
    ASSERT_EQ(page->orders().lines().size(), 1);
    EXPECT_EQ(page->orders().lines()[0].code, QStringLiteral("CXR"));
}

TEST_F(ChartListsTest, ACancelledRemarksDialogOrdersNothing)
{
    QListWidgetItem *obus = item(*page->lstListUltra, QStringLiteral("OBUS"));
    // Escape leaves the dialog without Command1, so no line is added and the tick is taken back.
    click(obus, Qt::Checked, [](frmRemarks &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_TRUE(page->orders().isEmpty());
    EXPECT_EQ(obus->checkState(), Qt::Unchecked);
}

TEST_F(ChartListsTest, AnExamAlreadyOnTheListIsRefused)
{
    // This line names no list and no entry. The department and the code are enough to recognise
    // the examination as ordered already.
    OrderLine fromPopup;
    fromPopup.dept = QStringLiteral("XR");
    fromPopup.code = QStringLiteral("CXR");
    page->orders().add(fromPopup);
    QListWidgetItem *cxr = item(*page->lstListXray, QStringLiteral("CXR"));
    click(cxr, Qt::Checked);
    EXPECT_EQ(prompts->last(), QStringLiteral("Examination is already in the Orders List!"));
    EXPECT_EQ(cxr->checkState(), Qt::Unchecked);
    EXPECT_EQ(page->orders().lines().size(), 1);
}

TEST_F(ChartListsTest, APendingRequestOfTheSameExamIsNotOrderedAgain)
{
    // The earlier request is in the table only, not in the page's order list, so this refusal must
    // come from the database.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, RequestDate) "
                                  "VALUES ('49999999', '400101', 'US', 'OBUS', GETDATE())"));
    QListWidgetItem *obus = item(*page->lstListUltra, QStringLiteral("OBUS"));
    click(obus, Qt::Checked);
    // Only the beginning is compared, since the text goes on after it.
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("The same exam had been requested at...")));
    EXPECT_EQ(obus->checkState(), Qt::Unchecked);
    EXPECT_TRUE(page->orders().isEmpty());
}

}   // namespace
