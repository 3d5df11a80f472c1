// The send-requests tab's initialisation: the order list laid out empty and
// the examination lists filled from the station's catalogues.

#include "orders/SendRequestsPage.h"
#include "platform/ui/FlexGrid.h"

#include "support/TestSupport.h"
#include "support/chart/ChartFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QSignalBlocker>

#include <functional>
#include <map>
#include <memory>

using namespace orders;
using namespace testsupport;

namespace {

// Checks the send-requests page from its first filling to the removal of an order row.
// Form_Initialize fills the lists and pickers from the catalogues, and because catalogues and list
// widgets are shared between charts, many tests open a second page or call it again and compare.
// Changes to a catalogue are made from this connection, from another one and from another process.
// Later tests set up order rows by hand, and the last ones call patientLoaded to see which lists
// and buttons an admission may use.
class SendRequestsPageTest : public DemoStationTest {
protected:
    QStringList texts(const QListWidget &list) const
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result.append(list.item(i)->text());
        return result;
    }
    FakeChart chart;
};

TEST_F(SendRequestsPageTest, TheListsHoldTheActiveExamsTheChartAndThePickersShow)
{
    SendRequestsPage page(chart);
    page.Form_Initialize();
    page.Form_Initialize();   // a second run leaves one item per row

    const QStringList lab = texts(*page.lstListLaboratory);
    // The description fills fifty characters, 20 of text and 30 blanks. The section of four
    // letters is kept whole, and "CBC" is set to the right in four places.
    EXPECT_TRUE(lab.contains(QStringLiteral("Complete blood count") + QString(30, QLatin1Char(' ')) + QStringLiteral("LBHEMA CBC")));
    EXPECT_EQ(lab.filter(QStringLiteral("Oral glucose")).size(), 0) << "not common";
    EXPECT_EQ(lab.filter(QStringLiteral("Erythrocyte")).size(), 0) << "not active";
    EXPECT_EQ(lab.filter(QStringLiteral("Complete blood count")).size(), 1);
    // The order is that of a plain, case-sensitive text comparison, the same that is_sorted uses.
    EXPECT_TRUE(std::is_sorted(lab.begin(), lab.end()));
    EXPECT_EQ(page.lstListLaboratory->item(0)->checkState(), Qt::Unchecked);

    EXPECT_EQ(texts(*page.lstListXray).filter(QStringLiteral("Abdomen")).size(), 0) << "not common";
    EXPECT_EQ(texts(*page.lstListUltra).filter(QStringLiteral("Obstetric ultrasound")).size(), 1);
    EXPECT_EQ(page.lstListOthers->count(), 9);
    EXPECT_TRUE(texts(*page.lstListOthers).contains(QStringLiteral("HEART STATION") + QString(100, QLatin1Char(' ')) + QStringLiteral("HS")));

    EXPECT_EQ(page.pickerItems(Picker::PT).size(), 2) << "the inactive exam is left out";
    // The 18 characters of the description and 32 blanks make fifty. One blank stands for the
    // section, then comes the code of four characters.
    EXPECT_TRUE(page.pickerItems(Picker::CT).contains(QStringLiteral("Ct scan head plain") + QString(32, QLatin1Char(' ')) + QStringLiteral("CT CT01")));
    EXPECT_EQ(page.pickerItems(Picker::Nuclear).size(), 2);

    EXPECT_TRUE(page.orders().isEmpty());
    // An order list without orders has two rows, the heading and one blank row.
    EXPECT_EQ(page.mshflexOrders->Rows(), 2);
    EXPECT_EQ(page.mshflexOrders->Cols(), 18);
}

TEST_F(SendRequestsPageTest, AnUnreadableCatalogueLeavesOnlyItsListEmpty)
{
    // The table is dropped before the page is made. The failed reading must stay with the X-ray
    // list and not keep the lists filled after it from being read.
    conn().execute(QStringLiteral("DROP TABLE STATION..XrayExams"));
    SendRequestsPage page(chart);
    page.Form_Initialize();
    EXPECT_EQ(page.lstListXray->count(), 0);
    EXPECT_GT(page.lstListUltra->count(), 0);
    EXPECT_GT(page.lstListOthers->count(), 0);
}

// The catalogues are read once for every chart of the program: a change
// shows in the next chart opened and in an open chart initialised again,
// whoever made it and however.
TEST_F(SendRequestsPageTest, EveryChangeOfACatalogueShowsAtTheNextOpening)
{
    const QString bloodCount = QStringLiteral("Complete blood count") + QString(30, QLatin1Char(' ')) + QStringLiteral("LBHEMA CBC");
    const QString headScan = QStringLiteral("Ct scan head plain") + QString(32, QLatin1Char(' ')) + QStringLiteral("CT CT01");
    // A second connection to the same data stands for the other workstation, so its changes do not
    // pass through the connection the pages read with.
    std::unique_ptr<db::Connection> otherWorkstation = database->open();
    // Lives outside the table of cases because one case begins the transaction and the next one
    // ends it.
    std::unique_ptr<db::Transaction> open;
    // Returns a function that runs the statement later. The statements must not run while the
    // table is being built, but one by one as the loop reaches their case.
    const auto on = [](db::Connection &c, const char *sql) { return [&c, sql] { c.execute(QString::fromLatin1(sql)); }; };
    struct Case {
        const char *label;
        std::function<void()> change;
        // What is expected after the change, given all the changes before it. The cases build on
        // each other: the head scan, once retired, stays away to the end.
        bool bloodCountListed, headScanListed, othersListed;
    };
    const Case cases[] = {
        {"unchanged", [] {}, true, true, true},
        {"retired by this workstation", on(conn(), "UPDATE STATION..LaboratoryExams SET Status = 'I' WHERE Code = 'CBC'"),
         false, true, true},
        {"back in use by another workstation",
         on(*otherWorkstation, "UPDATE STATION..LaboratoryExams SET Status = 'A' WHERE Code = 'CBC'"), true, true, true},
        {"a picker's exam retired by another workstation",
         on(*otherWorkstation, "UPDATE STATION..CTExams SET Status = 'I' WHERE Code = 'CT01'"), true, false, true},
        {"retired in a transaction not yet ended",
         [&] {
             // The transaction is begun before the update, on the connection the pages read with.
             // The lists must therefore show the change although it is not committed, and the next
             // case takes it back by destroying the transaction.
             open = std::make_unique<db::Transaction>(conn());
             conn().execute(QStringLiteral("UPDATE STATION..LaboratoryExams SET Status = 'I' WHERE Code = 'CBC'"));
         },
         false, false, true},
        {"that transaction rolled back", [&] { open.reset(); }, true, false, true},
        {"the other departments dropped after they were read", on(conn(), "DROP TABLE STATION..OtherExams"), true, false, false},
    };
    // This page stays open through all cases and is initialised again in each, while the other is
    // made new each time. Both must show the same state.
    SendRequestsPage kept(chart);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.change();
        SendRequestsPage opened(chart);
        for (SendRequestsPage *page : {&kept, &opened}) {
            page->Form_Initialize();
            EXPECT_EQ(texts(*page->lstListLaboratory).contains(bloodCount), c.bloodCountListed);
            EXPECT_EQ(page->pickerItems(Picker::CT).contains(headScan), c.headScanListed);
            // When the table is gone the list must be empty. The nine entries read earlier must
            // not be shown from memory.
            EXPECT_EQ(page->lstListOthers->count(), c.othersListed ? 9 : 0);
            EXPECT_GT(page->lstListXray->count(), 0);
        }
    }
}

// A chart's lists serve the next chart: they come to it as new lists would,
// with the catalogue's entries, unticked, nothing chosen, at their top,
// enabled.
TEST_F(SendRequestsPageTest, TheNextChartGetsItsListsAsNew)
{
    QStringList fresh;
    // Kept beyond the first page only to compare the address with that of the next page's list.
    const QListWidget *firstList = nullptr;
    {
        SendRequestsPage first(chart);
        first.Form_Initialize();
        fresh = texts(*first.lstListLaboratory);
        firstList = first.lstListLaboratory;
        // The window is kept low so that the laboratory list has something to scroll; a check
        // below makes sure that it did.
        first.resize(700, 300);
        first.show();
        QCoreApplication::processEvents();
        {
            // With its signals blocked the list takes the tick without the page hearing it, so no
            // order is started and no dialog opens.
            const QSignalBlocker asIfOrdered(first.lstListXray);
            first.lstListXray->item(0)->setCheckState(Qt::Checked);
        }
        // From here on each list is left in a state that a new one would not have: a chosen row, a
        // scrolled view, a disabled list and an extra entry.
        first.lstListLaboratory->setCurrentRow(3);
        first.lstListLaboratory->scrollToBottom();
        ASSERT_GT(first.lstListLaboratory->verticalScrollBar()->value(), 0);
        first.lstListUltra->setEnabled(false);
        first.lstListOthers->addItem(QStringLiteral("PUT BACK AT THE END"));
    }
    // The first page is destroyed at the end of the block above. Only then are its lists free to
    // be taken by this one.
    SendRequestsPage next(chart);
    next.Form_Initialize();
    next.resize(700, 300);
    next.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.lstListLaboratory, firstList) << "the first chart's list, taken again";
    EXPECT_EQ(texts(*next.lstListLaboratory), fresh);
    // Nine again: the entry added to the first page's list must be gone.
    EXPECT_EQ(next.lstListOthers->count(), 9);
    for (QListWidget *list : {next.lstListLaboratory, next.lstListXray, next.lstListUltra, next.lstListOthers}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_TRUE(list->isEnabled());
        // A row of -1 means that no entry is current; the selection is checked apart from it
        // because the two can differ in a list widget.
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked) << i;
    }
}

TEST_F(SendRequestsPageTest, AnExamRetiredByAnotherWorkstationProcessLeavesTheNextChart)
{
    // The helper program is looked for beside the test program, so both have to be built into the
    // same folder.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orders_station_process"));
    SendRequestsPage before(chart);
    before.Form_Initialize();
    ASSERT_EQ(texts(*before.lstListLaboratory).filter(QStringLiteral("LBHEMA CBC")).size(), 1);

    QProcess other;
    // The other process works on the same data folder, retires CBC and ends. Its exit code is
    // checked before the new chart is opened, so a failed start is not taken for a list that was
    // not refreshed.
    other.start(program, {scriptsFolder(), database->dataFolder(), QStringLiteral("retire"), QStringLiteral("CBC")});
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    SendRequestsPage after(chart);
    after.Form_Initialize();
    EXPECT_EQ(texts(*after.lstListLaboratory).filter(QStringLiteral("LBHEMA CBC")).size(), 0);
    // The first page is still open and was not initialised again, so it holds its old entries and
    // the new page must have exactly one fewer.
    EXPECT_EQ(after.lstListLaboratory->count(), before.lstListLaboratory->count() - 1);
}

}   // namespace

namespace {

TEST_F(SendRequestsPageTest, RemovingARowUnticksTheEntryItCameFromAndBlanksTheLastRow)
{
    SendRequestsPage page(chart);
    page.Form_Initialize();
    QListWidgetItem *xray = page.lstListXray->item(0);
    {
        // Only the tick is wanted here. The matching order row is written by hand below, so the
        // page must not hear the tick and add one itself.
        const QSignalBlocker asIfOrdered(page.lstListXray);
        xray->setCheckState(Qt::Checked);
    }
    OrderLine fromList;
    // The code is read from the last four characters of the entry, as the entries are built with
    // the code at their end.
    fromList.dept = QStringLiteral("XR"); fromList.code = xray->text().right(4).trimmed();
    // The name of the list and the text of the entry tie the row to the entry that has to lose its
    // tick when the row goes.
    fromList.list = QStringLiteral("lstListXray"); fromList.string = xray->text(); fromList.index = QStringLiteral("0");
    fromList.amount = QStringLiteral(" 450"); fromList.portable = QStringLiteral("1");
    // Names no list, as it was not ticked anywhere, so removing it has nothing to untick.
    OrderLine fromPopup;
    fromPopup.dept = QStringLiteral("MI"); fromPopup.code = QStringLiteral("MRI1");
    page.orders().add(fromList);
    page.orders().add(fromPopup);

    // The popup's row goes first. The tick must outlast that removal, which shows that only the
    // removed row's own entry is touched.
    page.mshflexOrders->setRow(2);
    page.mshflexOrders_Click();
    page.cmdDelete_Click();   // the popup's row touches no list
    EXPECT_EQ(xray->checkState(), Qt::Checked);
    page.mshflexOrders->setRow(1);
    // A double click removes the row by itself, without the delete command. As this is the last
    // order, its row is blanked and kept.
    page.mshflexOrders_DblClick();
    EXPECT_EQ(page.lstListXray->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(page.orders().isEmpty());
    for (int col = 1; col < OrderColumnCount; ++col)
        EXPECT_TRUE(page.mshflexOrders->TextMatrix(1, col).isEmpty()) << col;
    page.mshflexOrders_DblClick();   // the blank row of an empty list: nothing changes
    EXPECT_EQ(page.mshflexOrders->Rows(), 2);
}

}   // namespace

namespace {

// A chart that remembers which of its action buttons are enabled.
class ActionsChart : public FakeChart {
public:
    // Holds only the buttons the page has set, so comparing the whole map also shows that no other
    // button was touched.
    std::map<int, bool> actions;
    void setActionEnabled(int index, bool enabled) override { actions[index] = enabled; }
};

// Uses the recording chart and calls patientLoaded directly. The lists are not filled, since only
// their enabled state matters here.
class DepartmentListsTest : public DemoStationTest {
protected:
    ActionsChart chart;
};

TEST_F(DepartmentListsTest, AnAdmissionUnderCashBasisForXrayLosesOnlyThatList)
{
    // One department's flag is cleared, so the three other lists must stay open.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET OkeyXray = 0 WHERE IDNum = '400101'"));
    chart.shown.txtId = QStringLiteral("400101");
    SendRequestsPage page(chart);
    page.patientLoaded();
    EXPECT_TRUE(page.lstListLaboratory->isEnabled());
    EXPECT_FALSE(page.lstListXray->isEnabled());
    EXPECT_TRUE(page.lstListUltra->isEnabled());
    EXPECT_TRUE(page.lstListOthers->isEnabled());
    // Losing the X-ray list does not take a button away: the three that the page sets are all
    // enabled.
    EXPECT_EQ(chart.actions, (std::map<int, bool>{{1, true}, {2, true}, {9, true}}));
}

TEST_F(DepartmentListsTest, AnOpdCashVisitRequestsOnlyWhenTheHospitalAllowsIt)
{
    chart.shown.txtId = QStringLiteral("400202B");
    SendRequestsPage page(chart);
    page.patientLoaded();
    for (QListWidget *list : {page.lstListLaboratory, page.lstListXray, page.lstListUltra, page.lstListOthers})
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
    // With all four lists closed, buttons 1 and 2 are closed as well, but 9 is left enabled.
    EXPECT_EQ(chart.actions, (std::map<int, bool>{{1, false}, {2, false}, {9, true}}));

    // The same page now gets another visit, so the lists and buttons closed for the first one must
    // be opened again.
    chart.shown.txtId = QStringLiteral("400201B");
    page.patientLoaded();
    for (QListWidget *list : {page.lstListLaboratory, page.lstListXray, page.lstListUltra, page.lstListOthers})
        EXPECT_TRUE(list->isEnabled()) << list->objectName().toStdString();
    // Button 9 goes the other way from 1 and 2: it is disabled for the visit that may request.
    EXPECT_EQ(chart.actions, (std::map<int, bool>{{1, true}, {2, true}, {9, false}}));
}

}   // namespace
