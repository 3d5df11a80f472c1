// The cash assessment's rows: what its pricing does differently from charge
// entry (the stat surcharge of one unit, the unit-price floor, the
// laboratory quantity limit, its AR codes), and the window as the chart's
// command opens it.

#include "ChargingFixture.h"

#include "assessments/frmCashAssessment.h"
#include "orders/OpenCashAssessment.h"
#include "platform/ui/WindowRegistry.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace chargetest;

namespace {

// Works a charge entry grid cell by cell: a test sets or types a row, types into the cell under
// the editor, then reads back the cells, the messages shown and the shared charging values. Set-up
// lays cash options and cash rules over the base fixture, and a test that needs another rule
// installs it before typing, because the amount is worked out as the quantity or price is taken.
// Two tests go through the registered opener and the real window instead, and give both back at
// the end.
class CashAssessmentEntryTest : public PricingTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, so that the cash options and rules below are laid
        // over it and not the other way round.
        PricingTest::SetUp();
        grid.setOptions(charging::ChargeEntryGrid::Options::cashAssessment());
        grid.addDepartment(QStringLiteral("LB"), QStringLiteral("LABORATORY"));
        // An empty change still matters: it installs the plain cash rules with the amount shown.
        useCashRules([](charging::PricingRules &) {});
    }
    // Each call starts again from the cash defaults, so a change made by an earlier call, or an
    // earlier pass of a loop, does not carry over. The change is applied last and can therefore
    // override the amount setting too. It is captured by reference, so the rules function must run
    // before this call returns.
    void useCashRules(const std::function<void(charging::PricingRules &)> &change)
    {
        useRules([&](charging::PricingRules &r) {
            r = charging::PricingRules::cashAssessment();
            r.showAmount = true;
            change(r);
        });
    }
    // A row as the item cell leaves it, the editor then on its quantity.
    void itemRow(const QString &department, const QString &item, const QString &price)
    {
        // The cells of row 1 are written directly, without the item lookup, so an item need not be
        // in any catalogue and an earlier pass's row is simply overwritten. The amount is not
        // written here; a test that needs one beforehand sets it itself.
        grid.setTextMatrix(1, col::Department, department);
        grid.setTextMatrix(1, col::ItemCode, item);
        grid.setTextMatrix(1, col::Description, QStringLiteral("ITEM ") + item);
        grid.setTextMatrix(1, col::Quantity, QStringLiteral("1"));
        grid.setTextMatrix(1, col::UnitPrice, price);
        // The same price goes in as the looked-up price, which is what a typed unit price is later
        // held against.
        grid.setTextMatrix(1, col::LookedUpPrice, price);
        go(1, col::Quantity);
    }
};

} // namespace

// Three units at 100 make 300, and a rate of 25 percent on one unit adds 25, giving 325. A
// surcharge on all three units would give 375.
TEST_F(CashAssessmentEntryTest, TheStatSurchargeIsOneUnitsPercentageAddedOnce)
{
    struct Case {
        const char *name;
        prompts::Answer answer;
        const char *amount;
        const char *statAnswer;
    };
    const Case cases[] = {{"stat", prompts::Answer::Yes, "325", "Y"}, {"not stat", prompts::Answer::No, "300", "N"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The stat rule is on in both cases, so it is the answer to the question, not the rule,
        // that decides between 325 and 300.
        useCashRules([](charging::PricingRules &r) {
            r.isStat = true;
            r.cashStatRate = Decimal(25);
        });
        prompts->clear();
        // The answer is queued before the quantity is typed, because typing the quantity is what
        // raises the question.
        prompts->answers = {c.answer};
        itemRow(QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("100"));
        type(QStringLiteral("3"));
        EXPECT_EQ(messages(), QStringList{"Is it Stat/Holiday?"});
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
        EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("100")) << "the unit price keeps the price without surcharge";
        // The answer is also kept in the charging values outside the grid, as Y or N.
        EXPECT_EQ(charging::chargingValues().StatHolidayAnswer, QLatin1String(c.statAnswer));
    }
}

TEST_F(CashAssessmentEntryTest, AUnitPriceBelowTheLookedUpPriceIsRefusedAndRestored)
{
    struct Case {
        const char *typed;
        const char *price;
        const char *amount;
        bool refused;
    };
    // The floor includes the looked-up price itself: 400 is refused and the cell goes back to 500,
    // 500 is taken without a message, and 650 is taken and reprices the two units to 1300.
    const Case cases[] = {{"400", "500", "1000", true}, {"500", "500", "1000", false}, {"650", "650", "1300", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        itemRow(QStringLiteral("MD"), QStringLiteral("D9001"), QStringLiteral("500"));
        // The helper leaves a quantity of 1 and no amount, so both are set here to agree with two
        // units at 500. A refused price must then leave the 1000 standing.
        grid.setTextMatrix(1, col::Quantity, QStringLiteral("2"));
        grid.setTextMatrix(1, col::Amount, QStringLiteral("1000"));
        go(1, col::UnitPrice);
        // Stops the test if the editor is elsewhere, since the typed price would otherwise land in
        // another cell.
        ASSERT_EQ(grid.editorCol(), col::UnitPrice) << "an MD row's price is typed";
        type(QLatin1String(c.typed));
        EXPECT_EQ(cell(1, col::UnitPrice), QLatin1String(c.price));
        EXPECT_EQ(cell(1, col::Amount), QLatin1String(c.amount));
        if (c.refused) {
            EXPECT_EQ(messages(), QStringList{"Unit Price should be greater >= 500"});
            EXPECT_EQ(prompts->shown.back().title, QStringLiteral("Notification"));
        } else {
            EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        }
    }
}

// The cash assessment takes any whole quantity of a laboratory exam; the
// limit to the exam's largest quantity is the clinical assessment's rule.
TEST_F(CashAssessmentEntryTest, WithTheLaboratoryLimitARowTakesAtMostTheExaminationsLargestQuantity)
{
    // LB001 has no largest quantity and LB002 has 3. Under the limit, the first is held to one
    // unit, as is an examination with no row at all.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description, IsProcedure, OpenQuantity, MaxQty) VALUES "
                        "('LB001', 'CBC', 0, 0, NULL), ('LB002', 'BLOOD TYPING', 1, 1, 3)"));
    // Runs first under the rules from set-up, where two units of LB001 pass and cost 200; the same
    // entry is refused once the limit is on.
    itemRow(QStringLiteral("LB"), QStringLiteral("LB001"), QStringLiteral("100"));
    type(QStringLiteral("2"));
    EXPECT_TRUE(messages().isEmpty()) << "the cash assessment has no laboratory limit";
    EXPECT_EQ(cell(1, col::Amount), QStringLiteral("200"));

    useCashRules([](charging::PricingRules &r) { r.labQuantityLimit = true; });
    struct Case {
        const char *item;
        const char *typed;
        const char *shown;   // "" when taken
    };
    // The cases sit on both sides of each limit: 1 and 2 for LB001, 3 and 4 for LB002.
    const Case cases[] = {
        {"LB001", "1", ""},
        {"LB001", "2", "Quantity should be > 0 and <= 1!"},
        {"LB002", "3", ""},
        {"LB002", "4", "Quantity should be > 0 and <= 3!"},
        {"LB009", "2", "Quantity should be > 0 and <= 1!"},   // not in the catalogue
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " x" + c.typed);
        prompts->clear();
        // Puts the quantity back to 1 for each case, which is the value a refusal must leave in
        // the cell.
        itemRow(QStringLiteral("LB"), QLatin1String(c.item), QStringLiteral("100"));
        type(QLatin1String(c.typed));
        // An empty text has only its terminating zero, so this is false for the cases where the
        // quantity is taken.
        if (*c.shown) {
            EXPECT_EQ(messages(), QStringList{QLatin1String(c.shown)});
            EXPECT_EQ(cell(1, col::Quantity), QStringLiteral("1")) << "the quantity is kept as it was";
            // The editor stays on the quantity, ready for another try.
            EXPECT_EQ(grid.editorCol(), col::Quantity);
        } else {
            EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
            EXPECT_EQ(cell(1, col::Amount), QString::number(100 * QByteArray(c.typed).toInt()));
        }
    }
}

TEST_F(CashAssessmentEntryTest, ServiceAndStockRowsTakeTheirARCodesUnderERM)
{
    // The two rows differ only in revenue department and code, so a code taken from the wrong row
    // would show.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES "
                        "('OR', 'ERM', '1', 'AR-ERM-OR'), ('PH', 'ERM', '1', 'AR-ERM-PH')"));
    // This row is typed cell by cell rather than set, so that the item lookup fills in the code
    // and the price.
    type(QStringLiteral("OR"));
    type(QStringLiteral("OR002"));
    EXPECT_EQ(cell(1, col::ARCode), QStringLiteral("AR-ERM-OR"));
    EXPECT_EQ(cell(1, col::UnitPrice), QStringLiteral("500")) << "the room's class A rate";
    // The quantity completes row 1 and moves entry on to row 2, where the next department is
    // typed.
    type(QStringLiteral("1"));
    type(QStringLiteral("PH"));
    type(QStringLiteral("2002"));
    EXPECT_EQ(cell(2, col::ARCode), QStringLiteral("AR-ERM-PH"));
    EXPECT_EQ(cell(2, col::UnitPrice), QStringLiteral("98.5"));
}

TEST_F(CashAssessmentEntryTest, TheChartsCommandOpensTheWindowWithItsListAndHeaderEveryTime)
{
    // Registration supplies the opener called below; without it there would be nothing to open the
    // window with.
    assessments::registerCashAssessmentWindow();
    orders::CashAssessmentOpening opening;
    opening.departments = {{QStringLiteral("OR"), QStringLiteral("OPERATING ROOM")}, {QStringLiteral("PH"), QStringLiteral("PHARMACY")}};
    opening.departmentCode = QStringLiteral("DR");
    opening.caption = QStringLiteral("Cash Assessment Entry");
    opening.headerBoxes = {{QStringLiteral("txtId"), Admission}, {QStringLiteral("txtPatient"), QStringLiteral("LIMBAGA, TERESA A")},
                           {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
    // The window is not unloaded between the passes, so the second opening meets the first one's
    // contents. Departments added rather than replaced would count 4.
    for (int opened = 1; opened <= 2; ++opened) {
        SCOPED_TRACE(opened);
        orders::cashAssessmentOpener()(opening);
        frmCashAssessment &window = ui::window<frmCashAssessment>();
        EXPECT_EQ(window.lvwDepartments->topLevelItemCount(), 2) << "the list is replaced, not added to";
        EXPECT_EQ(window.entryGrid().departments().size(), 2);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Cash Assessment Entry"));
        EXPECT_EQ(window.txtId->text(), Admission);
        EXPECT_EQ(window.txtPatient->text(), QStringLiteral("LIMBAGA, TERESA A"));
        EXPECT_EQ(window.entryGrid().Cols(), 15);
        // The heading row and one empty entry row.
        EXPECT_EQ(window.entryGrid().Rows(), 2);
        EXPECT_TRUE(window.isVisible());
    }
    // The window and the opener both outlive a test, so they are given back here and a later test
    // starts without them.
    ui::unload<frmCashAssessment>();
    orders::cashAssessmentOpener() = {};
}

// The window's own words for a medicine it cannot take, typed into its
// cell editor as a nurse does.
TEST_F(CashAssessmentEntryTest, TheWindowRefusesAMedicineInItsOwnWords)
{
    assessments::registerCashAssessmentWindow();
    orders::CashAssessmentOpening opening;
    opening.departments = {{QStringLiteral("PH"), QStringLiteral("PHARMACY")}};
    opening.departmentCode = QStringLiteral("DR");
    opening.caption = QStringLiteral("Cash Assessment Entry");
    opening.headerBoxes = {{QStringLiteral("txtId"), Admission}, {QStringLiteral("txtRoom"), QStringLiteral("R-A")}};
    orders::cashAssessmentOpener()(opening);
    frmCashAssessment &window = ui::window<frmCashAssessment>();
    // Selecting everything first makes the new text replace whatever a refused code left in the
    // editor; Return then hands it to the grid.
    const auto key = [&window](const QString &text) {
        window.txtEntry->selectAll();
        QTest::keyClicks(window.txtEntry, text);
        QTest::keyClick(window.txtEntry, Qt::Key_Return);
    };
    struct Case {
        const char *typed;
        const char *message;
        prompts::Icon icon;
    };
    const Case cases[] = {
        {"9999", "Code does not exist!", prompts::Icon::Information},
        {"2003", "Record is inactive. Please enter an active item.", prompts::Icon::Exclamation},
    };
    // The department is typed once only. After each refusal the editor must still be on the item
    // cell, or the next code would go astray.
    key(QStringLiteral("PH"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        key(QLatin1String(c.typed));
        // An assertion rather than an expectation, because the lines below read the last prompt
        // and need one to exist.
        ASSERT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(prompts->shown.last().icon, c.icon);
        EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Notification"));
        EXPECT_EQ(window.entryGrid().TextMatrix(1, col::ItemCode), QString());
    }
    // The same medicine typed on a second row.
    key(QStringLiteral("2002"));
    // Completes row 1 with the medicine, so that the next entry of the same code falls on row 2.
    key(QStringLiteral("1"));
    key(QStringLiteral("PH"));
    prompts->clear();
    key(QStringLiteral("2002"));
    EXPECT_EQ(messages(), QStringList{"Can't charge the same Medicine/Supply!"});
    ui::unload<frmCashAssessment>();
    orders::cashAssessmentOpener() = {};
}

TEST_F(CashAssessmentEntryTest, TheMostEntryRowsSettingStopsNewRows)
{
    // A limit of 3 gives the heading and three entry rows, 4 in all. Zero means no limit: four
    // items typed, the empty row after them and the heading make 6.
    for (auto [most, rows] : {std::pair{3, 4}, std::pair{0, 6}}) {
        SCOPED_TRACE(most);
        // Starts from the grid's present options, so that only the limit changes and the cash
        // settings stay.
        charging::ChargeEntryGrid::Options options = grid.options();
        options.maxEntryRows = most;
        grid.setOptions(options);
        // Empties the grid, or the second pass would count rows left by the first.
        grid.FormatEntryGrid();
        for (const char *item : {"OR002", "OR005", "DR002", "OX001"}) {
            // Typing goes to the last row. At the limit no further row was added, so the fourth
            // item goes to row 3 again.
            const int row = grid.Rows() - 1;
            grid.setCurrentCell(row, col::Department);
            // The first two letters of each item code are its department here, as OR for OR002.
            type(QLatin1String(item).left(2));
            type(QLatin1String(item));
            // The quantity is typed only when the editor waits for it; otherwise the 1 would go
            // into some other cell.
            if (grid.editorCol() == col::Quantity)
                type(QStringLiteral("1"));
        }
        EXPECT_EQ(grid.Rows(), rows) << "the heading row and " << rows - 1 << " entry rows";
    }
}
