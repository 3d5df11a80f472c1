/*
 * Checks how the patient list is filled, filtered, coloured and painted. The fixture seeds
 * admissions and visits, openList() runs the first search, and the tests then read the grid, the
 * record label and the patient context, which a search updates together. One parameterised test
 * covers the search boxes, and single tests cover row colours, Null values, key filtering and rows
 * that count as no result. The last test compares images of the grid to show that its cached cell
 * drawing matches the standard one.
 */
#include "support/chart/ChartFixtures.h"

#include "platform/ui/Look.h"
#include "services/reports/frmReport.h"

#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>

using testsupport::FakePrompts;

namespace {

// Returns the numbers in row order, starting below the header row. Blank rows are skipped because
// an empty result still leaves one in the grid, and this then gives an empty list.
QStringList idNumbers(frmSearch &list)
{
    QStringList ids;
    for (int r = 1; r < list.mshflexList->Rows(); ++r) {
        if (!list.mshflexList->TextMatrix(r, frmSearch::ColIDNum).isEmpty())
            ids << list.mshflexList->TextMatrix(r, frmSearch::ColIDNum);
    }
    return ids;
}

} // namespace

// The admissions are entered out of name order, so a sorted list shows as 500103 (CABRERA), 500101
// (DELA ROSA), 500102 (VILLAREAL). Each of these three has a different cash-basis or billing state
// for the colour test.
class PatientListTest : public testsupport::PatientChartTest {
protected:
    void SetUp() override
    {
        PatientChartTest::SetUp();
        addPatient("500001", "DELA ROSA", "MARICEL", "BAUTISTA");
        addPatient("500002", "VILLAREAL", "JOCELYN", "MERCADO", "C1");
        addPatient("500003", "CABRERA", "ROWENA", "DIMAGIBA");
        addPatient("500004", "ALCANTARA", "REGINA", "SY");
        addAdmission("500101", "500001", "DR-01", 20, "500001");
        // The time one hour ago is what makes this stay a billed one; its cash-basis flag is set
        // as well, so the two compete for the colour.
        addAdmission("500102", "500002", "DR-02", 30, "C1", now.addSecs(-3600));
        addAdmission("500103", "500003", "DR-01", 10);
        addAdmission("500104", "500004", "OB-01", 10);   // another station's patient
        setCashBasis("500101", 0, QVariant());
        setCashBasis("500102", 1, "LETTER OF AUTHORITY PENDING;");   // billed wins
        // The note ends in a full stop and a semicolon; the legend drops only the semicolon and
        // shows "SETTLE THE DEPOSIT FIRST."
        setCashBasis("500103", 1, "SETTLE THE DEPOSIT FIRST.;");
        addVisit("500201B", "500004", 2, "P");
        // The A marks the visit expected in the cash-basis colour; 500201B has P instead.
        addVisit("500202B", "500003", 5, "A");
    }
};

TEST_F(PatientListTest, OpensOnTheStationsInPatientsWithTheRecordLabel)
{
    frmSearch &list = openList();
    EXPECT_TRUE(list.optPatientType[0]->isChecked());
    EXPECT_EQ(idNumbers(list), (QStringList{"500103", "500101", "500102"}));   // by name; OB-01 left out
    EXPECT_EQ(list.lblRecNum->text(), "1  out of  3");
    EXPECT_EQ(patient().PatientType, "I");
    // The first row is the current patient after a search.
    EXPECT_EQ(patient().IDNum, "500103");
    EXPECT_EQ(patient().HospNum, "500003");
    EXPECT_EQ(patient().ListRow, 1);
    // The grid is usable and its first row is current, yet the links stay disabled until a patient
    // is actually chosen.
    EXPECT_TRUE(list.mshflexList->isEnabled());
    for (QLabel *link : list.lblProcedures)
        EXPECT_FALSE(link->isEnabled());
    EXPECT_EQ(list.mshflexList->TextMatrix(0, frmSearch::ColHospNum), "Hospital #");
    EXPECT_EQ(list.mshflexList->TextMatrix(1, frmSearch::ColName), "CABRERA, ROWENA DIMAGIBA");
    // The cash-basis columns hold their values out of sight.
    for (int c : {int(frmSearch::ColCashBasis), int(frmSearch::ColCashNote)})
        EXPECT_TRUE(list.mshflexList->isColumnHidden(c)) << c;
    EXPECT_FALSE(list.mshflexList->isColumnHidden(frmSearch::ColBilled));
}

struct SearchCase {
    const char *name;
    int category;        // 0 in-patients, 1 out-patients
    // Box 0 takes the last name, 1 the hospital number and 2 the admission or visit number.
    int box;             // the search box typed into
    const char *text;
    // Compared in list order; an empty list stands for a search that finds nobody.
    QStringList expected;
};

// Each case runs with its own SetUp, so no search sees the state left by another.
class PatientListSearch : public PatientListTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PatientListSearch, FiltersByOneCriterion)
{
    const SearchCase &c = GetParam();
    frmSearch &list = openList();
    if (c.category == 1) {
        list.optPatientType[1]->setChecked(true);
        list.optPatientType_Click(1);
    }
    // Entering a box empties the other two: one criterion at a time.
    for (QLineEdit *box : list.txtSearch)
        box->setText("X");
    // The handler is called directly, so the test does not depend on the window getting the focus.
    // The X put in every box beforehand shows that the other two were really emptied.
    list.txtSearch_GotFocus(c.box);
    list.txtSearch[c.box]->setText(QString::fromUtf8(c.text));
    for (int i = 0; i < 3; ++i) {
        if (i != c.box) {
            EXPECT_TRUE(list.txtSearch[i]->text().isEmpty());
        }
    }
    // The button needs some text, but Return also searches with an empty box: the "all
    // in-patients" case gets its three rows that way.
    EXPECT_EQ(list.Command1->isEnabled(), !QString::fromUtf8(c.text).isEmpty());
    QTest::keyClick(list.txtSearch[c.box], Qt::Key_Return);
    EXPECT_EQ(idNumbers(list), c.expected) << c.name;
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(list.mshflexList->isEnabled());
        // An empty result keeps two rows, the header and one blank row, with the grid disabled.
        EXPECT_EQ(list.mshflexList->Rows(), 2);
        EXPECT_TRUE(list.lblRecNum->text().isEmpty());
        EXPECT_TRUE(patient().IDNum.isEmpty());
    } else {
        EXPECT_EQ(list.lblRecNum->text(), QString("1  out of  %1").arg(c.expected.size()));
    }
}

// VILLA finds VILLAREAL, so a name matches by its beginning. The visit number 500202 finds
// 500202B, so its final letter may be left off.
INSTANTIATE_TEST_SUITE_P(
    Modes, PatientListSearch,
    ::testing::Values(SearchCase{"all in-patients", 0, 0, "", {"500103", "500101", "500102"}},
                      SearchCase{"last name prefix", 0, 0, "VILLA", {"500102"}},
                      SearchCase{"last name, case ignored", 0, 0, "cab", {"500103"}},
                      SearchCase{"hospital number", 0, 1, "500001", {"500101"}},
                      SearchCase{"admission number", 0, 2, "500103", {"500103"}},
                      SearchCase{"nobody", 0, 0, "ZZZ", {}},
                      SearchCase{"out-patients", 1, 0, "", {"500201B", "500202B"}},
                      SearchCase{"out-patient by visit number", 1, 2, "500202", {"500202B"}}),
    [](const ::testing::TestParamInfo<SearchCase> &info) {
        QString name = QString::fromUtf8(info.param.name);
        // Test names may hold only letters, digits and underscores. Each other character becomes
        // one underscore, so "last name, case ignored" turns into last_name__case_ignored.
        name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
        return name.toStdString();
    });

TEST_F(PatientListTest, ColoursBilledAndCashBasisRows)
{
    frmSearch &list = openList();
    ui::FlexGrid *grid = list.mshflexList;
    // In name order the cash row is 1, the plain row 2 and the billed row 3.
    const int billed = rowOf(list, "500102");
    const int cash = rowOf(list, "500103");
    const int plain = rowOf(list, "500101");

    EXPECT_EQ(grid->cellForeColor(billed, frmSearch::ColName), frmSearch::BilledColor);
    EXPECT_EQ(grid->TextMatrix(billed, frmSearch::ColCashBasis), "0");   // never cash basis once billed
    EXPECT_EQ(grid->cellForeColor(cash, frmSearch::ColName), frmSearch::CashBasisColor);
    EXPECT_NE(grid->cellForeColor(plain, frmSearch::ColName), frmSearch::CashBasisColor);
    EXPECT_NE(grid->cellForeColor(plain, frmSearch::ColName), frmSearch::BilledColor);
    // Odd rows white, even rows light blue.
    EXPECT_EQ(grid->cellBackColor(1, frmSearch::ColName), QColor(255, 255, 255));
    EXPECT_EQ(grid->cellBackColor(2, frmSearch::ColName), frmSearch::EvenRowColor);

    // The cash-basis note shows without its last character; a billed row's never.
    grid->setRow(cash);
    EXPECT_TRUE(list.lblLegend[1]->isVisibleTo(&list));
    EXPECT_EQ(list.lblLegend[1]->text(), "SETTLE THE DEPOSIT FIRST.");
    EXPECT_EQ(list.lblRecNum->text(), QString("%1  out of  3").arg(cash));
    // This row has a stored note too, "LETTER OF AUTHORITY PENDING;", so a hidden legend shows
    // that billing overrides it.
    grid->setRow(billed);
    EXPECT_FALSE(list.lblLegend[1]->isVisibleTo(&list));
}

TEST_F(PatientListTest, NullsInTheListShowAsEmpty)
{
    addPatient("500005", "QUIJANO", "MARY GRACE", "UY");
    addAdmission("500105", "500005", "DR-02", 3);   // no station data row: cash flag and note Null
    frmSearch &list = openList();
    const int row = rowOf(list, "500105");
    // Row 0 is the header, so anything not above it means the stay was not listed and the cell
    // checks would be pointless.
    ASSERT_GT(row, 0);
    // Empty, not "0": a stay without station data is kept apart from one whose flag is off.
    EXPECT_EQ(list.mshflexList->TextMatrix(row, frmSearch::ColCashBasis), "");
    EXPECT_EQ(list.mshflexList->TextMatrix(row, frmSearch::ColDischarged), "");
    EXPECT_EQ(list.mshflexList->TextMatrix(row, frmSearch::ColBilled), "");
    list.mshflexList->setRow(row);
    EXPECT_FALSE(list.lblLegend[1]->isVisibleTo(&list));
    EXPECT_NE(list.mshflexList->cellForeColor(row, frmSearch::ColName), frmSearch::CashBasisColor);
}

TEST_F(PatientListTest, SearchBoxesFilterKeys)
{
    frmSearch &list = openList();
    list.txtSearch[0]->setFocus();
    // Letters are capitalised and the space is kept, while the apostrophe and the digit are
    // dropped.
    QTest::keyClicks(list.txtSearch[0], "dela'1 r");
    EXPECT_EQ(list.txtSearch[0]->text(), "DELA R");
    list.txtSearch[1]->setFocus();
    // A number box drops only the apostrophe; the letter goes through and keeps its case.
    QTest::keyClicks(list.txtSearch[1], "50'0a");
    EXPECT_EQ(list.txtSearch[1]->text(), "500a");
}

TEST_F(PatientListTest, SwitchingToOutPatientsReloadsAtOnce)
{
    frmSearch &list = openList();
    list.optPatientType[1]->setChecked(true);
    list.optPatientType_Click(1);
    EXPECT_EQ(patient().PatientType, "O");
    // The visits are listed without Return or the search button being used.
    EXPECT_EQ(idNumbers(list), (QStringList{"500201B", "500202B"}));
    // A visit on OPD cash registration is a cash-basis row.
    EXPECT_EQ(list.mshflexList->cellForeColor(rowOf(list, "500202B"), frmSearch::ColName), frmSearch::CashBasisColor);
    for (QLabel *link : list.lblProcedures)
        EXPECT_FALSE(link->isEnabled());
}

TEST_F(PatientListTest, ASingleRowWithoutHospitalNumberCountsAsNoResult)
{
    // The empty hospital number leaves this stay without a patient, and searching for its number
    // returns that row alone.
    addAdmission("500109", "", "DR-01", 2);
    frmSearch &list = openList();
    list.txtSearch_GotFocus(2);
    list.txtSearch[2]->setText("500109");
    list.Command1_Click();
    EXPECT_EQ(list.mshflexList->Rows(), 2);
    EXPECT_FALSE(list.mshflexList->isEnabled());
    EXPECT_TRUE(list.mshflexList->TextMatrix(1, frmSearch::ColIDNum).isEmpty());
    EXPECT_TRUE(list.mshflexList->TextMatrix(1, frmSearch::ColName).isEmpty());
    EXPECT_TRUE(list.lblRecNum->text().isEmpty());
    EXPECT_TRUE(patient().IDNum.isEmpty());
}

namespace {

// Counts the items the style draws for a list: a kept drawing copied draws none.
class ItemDrawCount : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the style passed in.
    explicit ItemDrawCount(QStyle *style) : QProxyStyle(style) {}
    // Mutable because drawControl() is const and still has to count.
    mutable int items = 0;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The comparison adds 1 for a list item and 0 for any other element; the call is then
        // passed on, so counting does not alter the picture.
        items += element == CE_ItemViewItem;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

// The list draws its cells once and copies them when it is painted again, as
// it is behind every dialog and report a command opens: in front and behind
// the period dialog it shows the standard drawing, the chosen row in its
// colours included.
TEST_F(PatientListTest, ShowsTheStandardDrawingOfItsCellsInFrontAndBehindADialog)
{
    ItemDrawCount counting(ui::makeHouseStyle());
    frmSearch &list = openList();
    ui::FlexGrid &grid = *list.mshflexList;
    grid.setStyle(&counting);
    QPalette house = grid.palette();
    // Setting a style on a single widget does not apply that style's palette, so the palette is
    // polished and set by hand.
    counting.polish(house);
    grid.setPalette(house);
    list.resize(1000, 400);
    list.show();
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(choose(list, rowOf(list, "500102")));   // billed: blue text on the chosen row
    QCoreApplication::processEvents();

    // Remembered so that the grid's own delegate can be put back after each comparison;
    // setItemDelegate() does not take ownership of either one.
    QAbstractItemDelegate *const kept = grid.itemDelegate();
    QStyledItemDelegate standard;
    const auto drawnAsStandard = [&](const char *moment) {
        SCOPED_TRACE(moment);
        // The first grab gives the grid the chance to draw and keep its cells. Only the second one
        // is counted, and it should copy them.
        const QImage made = grid.grab().toImage();
        counting.items = 0;
        const QImage copied = grid.grab().toImage();
        // The focused cell alone is drawn in place.
        EXPECT_EQ(counting.items, grid.hasFocus() ? 1 : 0) << "cells drawn again";
        // The same grid painted through a plain delegate is the reference for both earlier images.
        grid.setItemDelegate(&standard);
        const QImage drawn = grid.grab().toImage();
        grid.setItemDelegate(kept);
        EXPECT_TRUE(made == drawn);
        EXPECT_TRUE(copied == drawn);
    };
    // An active and an inactive window can paint the selected row differently, so the state is
    // asserted before each comparison.
    ASSERT_TRUE(grid.isActiveWindow());
    drawnAsStandard("the list in front");
    frmReport &period = ui::window<frmReport>();
    period.show();
    QApplication::setActiveWindow(&period);
    // Lets the change of active window reach the grid before its state is read.
    QCoreApplication::processEvents();
    ASSERT_FALSE(grid.isActiveWindow());
    drawnAsStandard("behind the period dialog");
    period.close();
}
