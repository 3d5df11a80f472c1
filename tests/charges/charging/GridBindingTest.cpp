// The grid shown in a window: the editor laid over the current cell, the
// nurse's keys and clicks handed to the grid, and how many statements a
// full grid of 50 priced rows costs.

#include "ChargingFixture.h"

#include "platform/ui/FlexGrid.h"
#include "services/charging/ChargeGridBinding.h"
#include "support/TypedKeys.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

using namespace chargetest;

namespace {

// Counts the statements SQLite runs on the test's connection.
class StatementCounter {
public:
    // Finds the connection with the highest number behind the common prefix and traces that one. A
    // matching connection must already exist when the counter is made, because last() needs a list
    // that is not empty.
    StatementCounter()
    {
        QStringList names = QSqlDatabase::connectionNames();
        names.removeIf([](const QString &n) { return !n.startsWith(QStringLiteral("dr_embedded_")); });
        // The prefix is 12 characters long, and what follows it is compared as a number. Compared
        // as text, connection 10 would come before connection 9 and the wrong one would be last.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return a.mid(12).toInt() < b.mid(12).toInt();
        });
        // Passing false keeps the lookup from opening the connection. The driver's handle is a
        // QVariant that holds a sqlite3 pointer, so constData() gives the address of that pointer
        // and has to be dereferenced once more.
        const QVariant handle = QSqlDatabase::database(names.last(), false).driver()->handle();
        m_db = *static_cast<sqlite3 *const *>(handle.constData());
        // SQLite keeps this address and passes it to each callback, so the counter must stay where
        // it is for as long as the trace is on.
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    // An empty mask and a null callback end the trace. Without this, the next statement on the
    // connection would call into a destroyed counter. As a local of the test it goes before the
    // fixture does.
    ~StatementCounter() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int count = 0;
    QStringList statements;

private:
    // A plain C callback has no object of its own, so the counter comes back through the second
    // argument.
    static int traced(unsigned, void *self, void *, void *text)
    {
        auto *counter = static_cast<StatementCounter *>(self);
        const QString sql = QString::fromUtf8(static_cast<const char *>(text));
        // A trigger's own statements are part of one; transaction control is
        // no question asked.
        static const QRegularExpression control(QStringLiteral("^(BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // SQLite reports a statement run by a trigger as a comment beginning with "--", which is
        // how it is told apart here.
        if (!sql.startsWith(QStringLiteral("--")) && !control.match(sql).hasMatch()) {
            ++counter->count;
            counter->statements << sql.simplified().left(90);
        }
        return 0;
    }
    sqlite3 *m_db = nullptr;
};

class BoundGrid : public PricingTest {
protected:
    void SetUp() override
    {
        PricingTest::SetUp();
        window.resize(1200, 500);
        // The view and the editor are children of the window, which deletes them. The binding
        // refers to both, and as the last member it is destroyed first, while they still exist.
        view = new ui::FlexGrid(&window);
        view->setGeometry(0, 0, 1200, 500);
        editor = new QLineEdit(&window);
        binding = std::make_unique<charging::ChargeGridBinding>(grid, *view, *editor);
        binding->layOut();
        grid.FormatEntryGrid();
        window.show();
        // A line edit can hold the keyboard focus only in the active window, and later tests check
        // that it does.
        QApplication::setActiveWindow(&window);
    }
    void enterKeys(const QString &keys)
    {
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QWidget window;
    ui::FlexGrid *view = nullptr;
    QLineEdit *editor = nullptr;
    std::unique_ptr<charging::ChargeGridBinding> binding;
};

} // namespace

TEST_F(BoundGrid, TheEditorLiesOverTheCurrentCellAndTakesTheNursesKeys)
{
    EXPECT_EQ(view->Cols(), 22);
    EXPECT_EQ(view->TextMatrix(0, col::Description), QStringLiteral(" Item   Description    "));
    EXPECT_EQ(view->TextMatrix(1, col::Number), QStringLiteral("1"));
    // These columns are given no width instead of being left out: the grid still has 22 columns
    // and can keep data in them.
    for (int c = col::Location; c < 22; ++c)
        EXPECT_EQ(view->ColWidth(c), 0) << c;
    ASSERT_TRUE(editor->isVisible());
    // The model does not count the heading row, so its row 0 is the grid's row 1. The same offset
    // of one applies to the other geometry checks.
    EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(0, col::Department)));

    QTest::keyClicks(editor, QStringLiteral("or'x"));
    EXPECT_EQ(editor->text(), QStringLiteral("OR'")) << "capitals; three characters at most";
    editor->clear();
    enterKeys(QStringLiteral("or"));
    EXPECT_EQ(view->TextMatrix(1, col::Department), QStringLiteral("OR"));
    EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(0, col::ItemCode)));
    enterKeys(QStringLiteral("or002"));
    EXPECT_EQ(view->TextMatrix(1, col::Description), QStringLiteral("RECOVERY ROOM"));
    EXPECT_EQ(view->TextMatrix(1, col::Amount), QStringLiteral("500"));
    EXPECT_EQ(view->Col(), col::Quantity);
    QTest::keyClicks(editor, QStringLiteral("2a-,"));
    EXPECT_EQ(editor->text(), QStringLiteral("2")) << "letters, minus and comma are dropped";
    // The amount is 2 times the price of 500. The row is now complete, so the grid gains an empty
    // row and the editor lies over its department, which is row 1 in the model.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view->TextMatrix(1, col::Amount), QStringLiteral("1000"));
    EXPECT_EQ(view->Rows(), 3);
    EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(1, col::Department)));

    // A value typed without Enter is entered as Enter enters it when the
    // nurse clicks another cell; the click then goes where it was aimed.
    grid.click(1, col::Quantity);
    QTest::keyClicks(editor, QStringLiteral("7"));
    // The target is the department of grid row 2. Its position is taken before the click, and the
    // 7 must first go into row 1, where it makes the amount 7 * 500 = 3500.
    const QRect other = view->visualRect(view->model()->index(1, col::Department));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), col::Department);
    EXPECT_EQ(view->TextMatrix(1, col::Quantity), QStringLiteral("7"));
    EXPECT_EQ(view->TextMatrix(1, col::Amount), QStringLiteral("3500"));
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(editor->text(), QStringLiteral("OR"));
}

TEST_F(BoundGrid, FiftyPricedRowsCostABoundedNumberOfStatementsAndMovingCostsNone)
{
    // 50 distinct services of the department.
    for (int i = 0; i < 50; ++i)
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherSectionID, OtherRevenue, SectionID, RateA) "
                            "VALUES (?, 'OR', ?, 'SRV', ?)"),
             {QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("SERVICE %1").arg(i), 100 + i});
    // The counter is made after the inserts, so they are not part of the count.
    StatementCounter counter;
    for (int i = 0; i < 50; ++i) {
        enterKeys(QStringLiteral("OR"));
        enterKeys(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
        enterKeys(QStringLiteral("1"));
    }
    // The heading, 50 priced rows and the empty row that follows the last complete one.
    ASSERT_EQ(grid.Rows(), 52);
    // The last service was inserted with a rate of 100 + 49.
    EXPECT_EQ(cell(50, col::Amount), QStringLiteral("149"));
    // A question would mean that some row took another path through the pricing, and the count
    // below would then not measure 50 plain entries.
    EXPECT_EQ(messages(), QStringList());
    // Per row: the service's code search, the posted-today check, the
    // patient's rate letter (classification and room class), the procedure
    // test and the AR code; the department's facts once for the grid.
    EXPECT_LE(counter.count, 50 * 6 + 2) << counter.statements.mid(0, 40).join('\n').toStdString();

    // Walking the grid and drawing it again asks the database nothing.
    counter.count = 0;
    counter.statements.clear();
    // The editor starts on the empty row 51, so 50 presses reach row 1 and one more tries the
    // edge. The way down does the same at the other end.
    for (int i = 0; i < 51; ++i)
        QTest::keyClick(editor, Qt::Key_Up);
    for (int i = 0; i < 51; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    // Rows 1, 8, 15 and so on up to 50, which all have a description, so the editor opens on each
    // quantity.
    for (int r = 1; r < 51; r += 7)
        grid.click(r, col::Quantity);
    binding->layOut();
    view->viewport()->repaint();
    EXPECT_EQ(counter.count, 0) << counter.statements.join('\n').toStdString();
}

namespace {

// However the nurse leaves a cell, what she typed goes through the cell's
// rule first, as Enter sends it (support/TypedKeys.h writes the keys).
struct LeavingCase {
    // The name becomes part of the test's name, so it must be unique and made of letters and
    // digits without blanks.
    const char *name;
    const char *keys;
    QStringList rows;         // columns 1 to 6 of each data row
    int row, col;             // where the editor is afterwards
    const char *editorText;
    QStringList said;
};

// GoogleTest finds this function through the type's namespace and prints the case by its name.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const LeavingCase &c, std::ostream *os) { *os << c.name; }

class LeavingACell : public BoundGrid, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingACell, KeepsWhatWasTyped)
{
    const LeavingCase &c = GetParam();
    testsupport::typeKeys(QString::fromLatin1(c.keys), [this] { return editor; }, *view);
    QStringList rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        // The variable has the same name as the namespace. This compiles because a name in front
        // of "::" is looked up only among namespaces and types.
        for (int col = col::Department; col <= col::Amount; ++col)
            cells << view->TextMatrix(r, col);
        rows << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(grid.Row(), c.row);
    EXPECT_EQ(grid.Col(), c.col);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), view->visualRect(view->model()->index(c.row - 1, c.col)));
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.editorText));
    // By default Tab hands the focus to the next widget. The editor must keep it, or the nurse's
    // next keys would go elsewhere.
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(messages(), c.said);
}

const QString recovery = QStringLiteral("OR|OR002|RECOVERY ROOM|1|500|500");
// Five bars separate six empty cells.
const QString blankRow = QStringLiteral("|||||");
const QString unlisted = QStringLiteral("Department code does not exist. Please refer to the list of department codes.");

// In the keys, Click takes the grid row and then the column. A refused entry also cancels the
// move: after "zz" and a click on the item code, the editor is still on the department. Where the
// entry is accepted, its own effects come first: with Shift+Tab the 2 gives an amount of 1000 and
// a new row, and only then does the editor go back to the item code of row 1. In the last case,
// the third Enter accepts the quantity of 1 that the item lookup filled in.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LeavingACell,
    ::testing::Values(
        LeavingCase{"TabEntersTheDepartmentAsEnterDoes", "or<Tab>", {QStringLiteral("OR|||||")}, 1, col::ItemCode, "", {}},
        LeavingCase{"TabRefusesAnUnlistedDepartmentAndKeepsIt", "zz<Tab>", {blankRow}, 1, col::Department, "ZZ",
                    {unlisted}},
        LeavingCase{"TabOnTheItemCodeLooksItUp", "or<Enter>or002<Tab>", {recovery, blankRow}, 1, col::Quantity, "1", {}},
        LeavingCase{"TabEntersTheQuantityAndGoesToTheNextRow", "or<Enter>or002<Enter>2<Tab>",
                    {QStringLiteral("OR|OR002|RECOVERY ROOM|2|500|1000"), blankRow}, 2, col::Department, "", {}},
        LeavingCase{"ShiftTabEntersTheQuantityThenGoesBack", "or<Enter>or002<Enter>2<BackTab>",
                    {QStringLiteral("OR|OR002|RECOVERY ROOM|2|500|1000"), blankRow}, 1, col::ItemCode, "OR002", {}},
        LeavingCase{"TabWithNothingTypedStaysWhereTheNextCellTakesNoEditor", "<Tab>", {blankRow}, 1, col::Department,
                    "", {}},
        LeavingCase{"AClickOnAnotherCellLooksTheItemCodeUpFirst", "or<Enter>or002<Click:1:1>", {recovery, blankRow}, 1,
                    col::Department, "OR", {}},
        LeavingCase{"AClickAfterAnUnlistedDepartmentStaysOnIt", "zz<Click:1:2>", {blankRow}, 1, col::Department, "ZZ",
                    {unlisted}},
        LeavingCase{"UpEntersTheDepartmentFirst", "or<Enter>or002<Enter><Enter>or<Up>",
                    {recovery, QStringLiteral("OR|||||")}, 1, col::Department, "OR", {}}),
    [](const ::testing::TestParamInfo<LeavingCase> &info) { return std::string(info.param.name); });

} // namespace
