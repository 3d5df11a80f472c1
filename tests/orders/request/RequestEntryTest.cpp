// The request-entry popup: typed codes looked up, priced, checked, given
// their remarks and accepted into the chart's order list.

#include "orders/SendRequestsPage.h"
#include "orders/frmRemarks.h"
#include "orders/request/frmRequest.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"

#include "orders/OrdersFixture.h"
#include "support/Components.h"
#include "support/HospitalRows.h"
#include "support/chart/ChartFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace orders;
using namespace testsupport;

namespace {

// Drives the request-entry popup by keystrokes and buttons, then checks the grid cells, the
// prompts raised and the lines that reach the page's order list. SetUp stocks the database and
// initialises a page; open() builds a popup that writes into that page's own grids; type() feeds
// keys to the popup's editor and answers a remarks dialog raised by a key. The order matters:
// type(), cell() and row() need the popup open() made, and a change to the header or the tables
// must come before the step that reads it. Tests look at the popup while it is visible and at
// page->orders() once rows were accepted or refused.
class RequestEntryTest : public orderstest::DemoMotherTest {
protected:
    void SetUp() override
    {
        DemoMotherTest::SetUp();
        components.install(conn());
        // The class letter of the room picks the rate column, so one exam can be priced in RB at
        // its class-B rate and tried in RG at class G.
        addRoom(conn(), {.roomId = QStringLiteral("RB"), .roomClass = QStringLiteral("B")});
        addRoom(conn(), {.roomId = QStringLiteral("RG"), .roomClass = QStringLiteral("G")});
        // No class-B rate is given for MI01: in RG it costs 9100, while in RB its amount is 0,
        // which the last rate case relies on.
        conn().execute(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, RateA, RateF, RateG) "
            "VALUES ('MI01', 'MI', 'MRI OF THE PELVIS', 7000, 6000, 9100)"));
        header.txtRoom = QStringLiteral("RB");
        // The chart gets its header before the page is built on it and initialised.
        chart.shown = header;
        page = std::make_unique<SendRequestsPage>(chart);
        page->Form_Initialize();
    }

    // The popup as a search button opens it, shown without its own event
    // loop so the test can type into it.
    frmRequest &open(const QString &dept)
    {
        // The header is copied again here, so a test may change it, as the rate cases change the
        // room, any time before open().
        chart.shown = header;
        popup = std::make_unique<frmRequest>();
        RequestTarget target;
        // The target carries the page's own grids and laboratory list, not copies, so rows
        // accepted in the popup show up in page->orders() and the profile list.
        target.orders = page->mshflexOrders;
        target.profiles = &page->mshflexProfileList();
        target.laboratoryList = page->lstListLaboratory;
        target.header = header;
        target.patient = chart.chartPatient();
        popup->prepare(QStringLiteral("Laboratory Request Entry"), dept, target);
        popup->show();
        return *popup;
    }

    // Types keys into the popup: characters, or <Enter>, <Home>, <Up>, ...
    // Every remarks dialog that opens meanwhile is answered by `remarks`.
    void type(const QString &keys, std::function<void(frmRemarks &)> remarks = enter)
    {
        // A name missing from this table would be sent as key 0, so a new <Name> in a test needs
        // its entry here.
        static const QHash<QString, Qt::Key> named = {{QStringLiteral("Enter"), Qt::Key_Return},
                                                      {QStringLiteral("Home"), Qt::Key_Home},
                                                      {QStringLiteral("End"), Qt::Key_End},
                                                      {QStringLiteral("Up"), Qt::Key_Up},
                                                      {QStringLiteral("Down"), Qt::Key_Down}};
        // The bracketed form is tried first, so "y<Enter>2" splits into y, Return and 2; any other
        // character is a key click of its own.
        static const QRegularExpression token(QStringLiteral("<(\\w+)>|(.)"));
        for (auto it = token.globalMatch(keys); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!m.hasCaptured(1)) {
                QTest::keyClicks(popup->txtEntry, m.captured(2));
                continue;
            }
            // A remarks dialog opens inside the key's handling, if at all.
            QTimer answer;
            // While a dialog is up, keyClick() does not return, so the answer has to come from a
            // timer started beforehand. The timer is local to one key: if no dialog opens, it ends
            // with the loop pass and the callback is not called.
            answer.setInterval(10);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto *d = qobject_cast<frmRemarks *>(QApplication::activeModalWidget())) {
                    // Stopped before the callback runs, because the callback may process events
                    // and a further tick would answer the same dialog twice.
                    answer.stop();
                    remarks(*d);
                }
            });
            answer.start();
            QTest::keyClick(popup->txtEntry, named.value(m.captured(1)));
        }
    }
    // Takes the dialog as it opened. It is static so that it can serve as the default argument of
    // type().
    static void enter(frmRemarks &d) { d.Command1->click(); }

    QString cell(int row, int col) const { return popup->mshflexEntry->TextMatrix(row, col); }
    // The eight cells from the row number to the remarks: number, code, name, quantity, amount,
    // section, stat, remarks. Columns after the remarks are left out.
    QStringList row(int r) const { return popup->mshflexEntry->rowData(r).mid(ReqNumber, ReqRemarks + 1); }

    RegistryComponents components;
    FakeChart chart;
    std::unique_ptr<SendRequestsPage> page;
    // Members are destroyed in reverse order: the popup goes before the page whose grids it was
    // given, and the page before the chart it was built on.
    std::unique_ptr<frmRequest> popup;
};

TEST_F(RequestEntryTest, ATypedExamIsPricedForTheRoomClassAndAcceptAddsItToTheOrderList)
{
    frmRequest &d = open(QStringLiteral("LB"));
    type(QStringLiteral("cbc<Enter>"));
    // 400 is the class-B rate of the room in the header. The first row shows no number yet;
    // numbering is seen from row 2, which Enter adds.
    EXPECT_EQ(row(1), (QStringList{"", "CBC", "COMPLETE BLOOD COUNT", "1", "400", "HEMA", "N", ""}));
    EXPECT_EQ(cell(2, ReqNumber), QStringLiteral("2"));   // the next entry row
    EXPECT_EQ(d.entry().Col(), ReqStat);                  // a maximum of one skips QTY
    // The first Enter stores STAT and moves on to the remarks, the second stores those and moves
    // to the code of row 2. Both texts arrive in capitals.
    type(QStringLiteral("y<Enter>urgent<Enter>"));
    EXPECT_EQ(d.entry().Row(), 2);
    EXPECT_EQ(d.entry().Col(), ReqCode);

    d.cmdOption[0]->click();
    EXPECT_FALSE(d.isVisible());
    const QList<OrderLine> lines = page->orders().lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].dept, QStringLiteral("LB"));
    EXPECT_EQ(lines[0].code, QStringLiteral("CBC"));
    EXPECT_EQ(lines[0].amount, QStringLiteral("400"));
    EXPECT_EQ(lines[0].section, QStringLiteral("HEMA"));
    EXPECT_EQ(lines[0].stat, QStringLiteral("Y"));
    EXPECT_EQ(lines[0].remarks, QStringLiteral("URGENT"));
    EXPECT_EQ(lines[0].specimen, QStringLiteral("WB"));
    EXPECT_EQ(lines[0].amPickUp, QStringLiteral("0"));
    EXPECT_TRUE(lines[0].list.isEmpty() && lines[0].string.isEmpty() && lines[0].index.isEmpty());
}

// The blank row Enter leaves is no order; a row typed into without an
// examination is named and nothing is accepted until it is finished or gone.
TEST_F(RequestEntryTest, ARowTypedIntoWithoutAnExaminationIsNamed)
{
    frmRequest &d = open(QStringLiteral("LB"));
    type(QStringLiteral("cbc<Enter>y<Enter>urgent<Enter>"));
    ASSERT_EQ(d.entry().Row(), 2);
    // End goes to STAT although row 2 has no code, which is how a row can hold an entry without an
    // examination.
    type(QStringLiteral("<End>"));
    ASSERT_EQ(d.entry().Col(), ReqStat);
    type(QStringLiteral("y<Enter>"));
    ASSERT_EQ(cell(2, ReqStat), QStringLiteral("Y"));
    d.cmdOption[0]->click();
    EXPECT_EQ(prompts->texts(), QStringList{"Please complete or delete row 2."});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.entry().Row(), 2);
    EXPECT_TRUE(page->orders().isEmpty());

    // The answer must be set before Delete is clicked, since the question is raised inside the
    // click.
    prompts->answers = {prompts::Answer::Yes};
    d.cmdOption[2]->click();   // "&Delete" on row 2
    d.cmdOption[0]->click();
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(page->orders().lines().size(), 1) << "the exam, and no row for the blank one";
    EXPECT_EQ(page->orders().lines()[0].code, QStringLiteral("CBC"));
}

TEST_F(RequestEntryTest, AnInternationalPatientPaysTenPerCentMoreOnEveryUnit)
{
    // The old row is deleted first so that the field has a single value, and the parameters are
    // loaded again because the change is made after set-up.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'DRAllowInternationalRate'"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('DRAllowInternationalRate', '1', '1')"));
    Parameters().LoadParameters();
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET IsInternational = 'Y' WHERE HospNum = '400001'"));
    open(QStringLiteral("LB"));
    type(QStringLiteral("ogtt<Enter>"), [](frmRemarks &r) {
        r.txtRemarks->setPlainText(QStringLiteral("after breakfast\nfasting"));
        r.Command1->click();
    });
    // One unit: 1000 plus ten per cent is 1100. The quantity then multiplies the raised price, so
    // 2 gives 2200.
    EXPECT_EQ(cell(1, ReqAmount), QStringLiteral("1100"));   // rate B 1000
    // The dialog takes several lines but a grid cell holds one. The next check squeezes blanks and
    // ignores case, so it does not fix what stands in place of the line break.
    EXPECT_FALSE(cell(1, ReqRemarks).contains(QLatin1Char('\n')));
    EXPECT_EQ(cell(1, ReqRemarks).simplified().toUpper(), QStringLiteral("AFTER BREAKFAST FASTING"));
    type(QStringLiteral("2<Enter>"));
    EXPECT_EQ(cell(1, ReqAmount), QStringLiteral("2200"));
}

TEST_F(RequestEntryTest, AProfileTakesItsMembersOutAndOnlyAFinishedRowIsAccepted)
{
    frmRequest &d = open(QStringLiteral("LB"));
    // CBC takes three Enters (code, STAT, remarks) to finish row 1, so the profile code is typed
    // into row 2. Once the CBC row is removed, the profile moves up to row 1.
    type(QStringLiteral("cbc<Enter><Enter><Enter>pre<Enter>"));
    // The profile holds CBC: its row goes, and the profile's row waits.
    EXPECT_EQ(prompts->last(), QStringLiteral("The Exam COMPLETE BLOOD COUNT in the ORDER LIST is included in this Profile(PRENATAL PANEL)"));
    EXPECT_EQ(cell(1, ReqCode), QStringLiteral("PRE"));
    EXPECT_EQ(d.txtEntry->text(), QStringLiteral("PRE"));

    // Accept is all or nothing: one unfinished row keeps the popup open and the order list empty.
    d.cmdOption[0]->click();   // its remarks were never given
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(prompts->last().startsWith(QStringLiteral("The examination PRE has no remarks yet.")));
    EXPECT_TRUE(page->orders().isEmpty());

    type(QStringLiteral("<Enter>"));   // the second Enter finishes it
    d.cmdOption[0]->click();
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(page->orders().lines().size(), 1);
    EXPECT_EQ(page->orders().lines()[0].code, QStringLiteral("PRE"));
    // The members are copied once, however often the profile was entered.
    QStringList members;
    // Row 0 holds the column titles. Column 1 is the member's code and column 3 the profile's,
    // giving pairs such as CBC/PRE.
    for (int r = 1; r < page->mshflexProfileList().Rows(); ++r)
        members << page->mshflexProfileList().TextMatrix(r, 1) + QLatin1Char('/') + page->mshflexProfileList().TextMatrix(r, 3);
    EXPECT_EQ(members, (QStringList{"CBC/PRE", "BT/PRE", "UA/PRE", "HBSAG/PRE"}));

    // The tab's next initialisation (after a send) empties it, its columns kept.
    page->Form_Initialize();
    // Two rows mean the titles and one blank row, which is the grid's empty state.
    EXPECT_EQ(page->mshflexProfileList().Rows(), 2);
    EXPECT_EQ(page->mshflexProfileList().Cols(), 5);
    EXPECT_TRUE(page->mshflexProfileList().TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(page->mshflexProfileList().TextMatrix(0, 4), QStringLiteral("ProfileName"));
}

TEST_F(RequestEntryTest, TheQuantityIsLimitedByTheExamAndMultipliesTheUnitPrice)
{
    frmRequest &d = open(QStringLiteral("LB"));
    type(QStringLiteral("ogtt<Enter>"));
    ASSERT_EQ(d.entry().Col(), ReqQty);   // a maximum of 3
    // Above the maximum of 3, zero, not a number, and a fraction: .5 lies between 0 and 3 but is
    // refused as well.
    for (const char *refused : {"4", "0", "x", ".5"}) {
        // Every refusal has the same text, so a prompt left from the previous pass would hide a
        // missing one.
        prompts->clear();
        d.txtEntry->clear();
        type(QString::fromLatin1(refused) + QStringLiteral("<Enter>"));
        EXPECT_EQ(prompts->last(), QStringLiteral("Quantity should be > 0 and <=  3!")) << refused;
        EXPECT_EQ(d.entry().Col(), ReqQty);
        EXPECT_EQ(cell(1, ReqQty), QStringLiteral("1"));
        EXPECT_EQ(d.txtEntry->text(), QStringLiteral("1"));   // the cell shown again
    }
    type(QStringLiteral("2<Enter>"));
    EXPECT_EQ(cell(1, ReqAmount), QStringLiteral("2000"));
    EXPECT_EQ(d.entry().Col(), ReqStat);
    // Another quantity starts from the price of one again.
    type(QStringLiteral("<Home>3<Enter>"));
    // 3 times the unit price of 1000 is 3000; multiplying the amount already in the cell would
    // give 6000.
    EXPECT_EQ(cell(1, ReqQty), QStringLiteral("3"));
    EXPECT_EQ(cell(1, ReqAmount), QStringLiteral("3000"));
}

struct RateCase {
    const char *dept;
    const char *code;
    const char *room;
    const char *amount;   // "" when refused
};

// Inherits the popup fixture, so each case gets its own page, popup and set-up.
class RequestRateTest : public RequestEntryTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RequestRateTest, TheRateLetterPicksThePriceOrRefusesAnUnpricedExam)
{
    const RateCase &c = GetParam();
    // Set before open(), which hands the header to the chart and the popup.
    header.txtRoom = QString::fromLatin1(c.room);
    open(QString::fromLatin1(c.dept));
    type(QString::fromLatin1(c.code) + QStringLiteral("<Enter>"));
    const QString amount = QString::fromLatin1(c.amount);
    EXPECT_EQ(cell(1, ReqAmount), amount);
    // An empty amount marks a refusal; "0" is not empty, so a price of zero takes the other
    // branch.
    if (amount.isEmpty()) {
        EXPECT_EQ(prompts->last(), QStringLiteral("Cannot charge examination with Zero(0) amount."));
        EXPECT_EQ(row(1), QStringList(ReqRemarks + 1, QString()));   // the row number too
    } else {
        EXPECT_EQ(cell(1, ReqCode), QString::fromLatin1(c.code).toUpper());
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, RequestRateTest,
                         ::testing::Values(RateCase{"LB", "cbc", "RB", "400"},
                                           RateCase{"LB", "cbc", "RG", ""},      // G is beyond the laboratory's F
                                           RateCase{"XR", "cxr", "RG", ""},
                                           RateCase{"MI", "mi01", "RG", "9100"}, // other departments price up to H
                                           RateCase{"MI", "mi01", "RB", "0"}));  // a rate of 0 is a price

TEST_F(RequestEntryTest, RefusedCodesEmptyTheirRowAndEscapeInTheRemarksAbandonsIt)
{
    // Department and code alone are enough for the popup to recognise the exam as already ordered.
    OrderLine sent;
    sent.dept = QStringLiteral("LB");
    sent.code = QStringLiteral("UA");
    page->orders().add(sent);
    frmRequest &d = open(QStringLiteral("LB"));

    type(QStringLiteral("ua<Enter>"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Examination is already in the Orders List!"));
    EXPECT_EQ(row(1), (QStringList{"", "", "", "", "", "", "", ""}));

    type(QStringLiteral("cbc<Enter><Enter><Enter>cbc<Enter>"));
    EXPECT_EQ(prompts->last(), QStringLiteral("Can't Request the Same Examination!"));
    // A refused row loses its entries but keeps its number, as it remains the entry row.
    EXPECT_EQ(row(2), (QStringList{"2", "", "", "", "", "", "", ""}));

    type(QStringLiteral("ogtt<Enter>"), [](frmRemarks &r) { QTest::keyClick(&r, Qt::Key_Escape); });
    EXPECT_EQ(row(2), (QStringList{"2", "", "", "", "", "", "", ""}));
    EXPECT_EQ(d.entry().Col(), ReqCode);

    d.cmdOption[0]->click();
    // The UA added beforehand and the CBC. The emptied row 2 neither becomes an order nor holds up
    // Accept.
    ASSERT_EQ(page->orders().lines().size(), 2);
    EXPECT_EQ(page->orders().lines()[1].code, QStringLiteral("CBC"));
}

TEST_F(RequestEntryTest, ExitDropsTheRowsOnlyWhenTheNurseAgrees)
{
    frmRequest &d = open(QStringLiteral("XR"));
    type(QStringLiteral("cxr<Enter>"));
    // No leaves the popup as it was, so the same row can be dropped by the second click.
    prompts->answers = {prompts::Answer::No};
    d.cmdOption[1]->click();
    EXPECT_TRUE(d.isVisible());
    prompts->answers = {prompts::Answer::Yes};
    d.cmdOption[1]->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(page->orders().isEmpty());
}

TEST_F(RequestEntryTest, DeleteAsksAndRenumbersTheRowsBelow)
{
    frmRequest &d = open(QStringLiteral("XR"));
    d.cmdOption[2]->click();
    EXPECT_EQ(prompts->last(), QStringLiteral("Row cannot be deleted because there are no entries yet."));
    type(QStringLiteral("cxr<Enter><Enter><Enter>pelv<Enter><Enter><Enter><Enter>"));
    // The title row counts too: 1 + 2 exams + 1 entry row = 4.
    ASSERT_EQ(popup->mshflexEntry->Rows(), 4);   // CXR, PELV and the entry row
    // Delete works on the current row, which is the blank row 3 after typing, so the cursor is put
    // on CXR first.
    d.entry().moveTo(1, ReqStat);
    prompts->answers = {prompts::Answer::No};
    d.cmdOption[2]->click();
    EXPECT_EQ(cell(1, ReqCode), QStringLiteral("CXR"));
    d.cmdOption[2]->click();   // Yes
    EXPECT_EQ(prompts->last(), QStringLiteral("Are you sure to delete the request?\nCHEST PA"));   // names the line
    EXPECT_EQ(row(1).mid(0, 2), (QStringList{"1", "PELV"}));
    // The blank entry row was number 3 and moves up with PELV.
    EXPECT_EQ(cell(2, ReqNumber), QStringLiteral("2"));
    EXPECT_EQ(d.txtEntry->text(), QStringLiteral("N"));   // the cell now under the editor
}

}   // namespace
