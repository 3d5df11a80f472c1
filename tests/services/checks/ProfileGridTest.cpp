// The laboratory-profile routines on profile and order grids.

#include "support/services/ChecksFixtures.h"

#include "platform/ui/FlexGrid.h"
#include "services/checks/ProfileGrid.h"

#include <QListWidget>

namespace {

// Checks how a laboratory profile's member exams are loaded into one grid, removed from it, looked
// up in it, and struck from a second grid that holds orders. SetUp gives each test the same two
// profiles, LIPID with three members and PRE with two, and two grids with a heading row 0 and one
// blank row 1. The tests load the profile grid through LoadProfileList before they remove or match
// anything, because those routines work from what the grid then holds. Warnings are read back from
// the recorded prompts.
class ProfileGridTest : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        exec("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, Description) VALUES "
             "('LIPID', 'LIPID PROFILE'), ('CHOL', 'CHOLESTEROL'), ('TRIG', 'TRIGLYCERIDES'), ('HDL', 'HDL'), "
             "('PRE', 'PRENATAL PANEL'), ('CBC', 'COMPLETE BLOOD COUNT'), ('UA', 'URINALYSIS'), ('FBS', 'FASTING BLOOD SUGAR')");
        // SortOrder puts TRIG before HDL, which the alphabet would not, so a load sorted by exam
        // code would fail the first test.
        exec("INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID, SortOrder) VALUES "
             "('LIPID', 'CHOL', 1), ('LIPID', 'TRIG', 2), ('LIPID', 'HDL', 3), ('PRE', 'CBC', 1), ('PRE', 'UA', 2)");
        // Five columns because a loaded row uses 1 to 4: exam code, exam description, profile
        // code, profile description.
        profiles.setCols(5);
        profiles.setRows(2);
        orders.setCols(12);
        orders.setRows(2);
    }

    // Reads from row 1, past the heading. A blank row gives an empty string and is not dropped, so
    // comparing the list also checks the number of rows.
    QStringList column(const ui::FlexGrid &grid, int col) const
    {
        QStringList cells;
        for (int row = 1; row < grid.Rows(); ++row)
            cells << grid.TextMatrix(row, col);
        return cells;
    }
    // An order row of the chart's grid: department, code, and the lab list's text and index.
    void addOrder(const QString &code, const QString &listText = QString(), const QString &listIndex = QString())
    {
        // Row 1 counts as free while its department cell is empty. The first call fills it and
        // writes "LB" there, so the next one grows the grid from 2 rows to 3 and uses row 2.
        int row = 1;
        if (!orders.TextMatrix(1, 1).isEmpty()) {
            orders.setRows(orders.Rows() + 1);
            row = orders.Rows() - 1;
        }
        orders.setTextMatrix(row, 1, "LB");
        orders.setTextMatrix(row, 2, code);
        orders.setTextMatrix(row, 10, listText);
        orders.setTextMatrix(row, 11, listIndex);
    }

    ui::FlexGrid profiles;
    ui::FlexGrid orders;
};

TEST_F(ProfileGridTest, LoadingFillsTheBlankRowThenAppends)
{
    EXPECT_FALSE(LoadProfileList("CBC", profiles));   // not a profile
    EXPECT_EQ(profiles.Rows(), 2);

    EXPECT_TRUE(LoadProfileList(" PRE ", profiles));
    EXPECT_EQ(column(profiles, 1), QStringList({"CBC", "UA"}));
    EXPECT_TRUE(LoadProfileList("LIPID", profiles));   // after the members already there
    EXPECT_EQ(column(profiles, 1), QStringList({"CBC", "UA", "CHOL", "TRIG", "HDL"}));
    // CBC and UA hold rows 1 and 2, so row 3 is the first LIPID member.
    EXPECT_EQ(profiles.TextMatrix(3, 2), "CHOLESTEROL");
    EXPECT_EQ(profiles.TextMatrix(3, 3), "LIPID");
    EXPECT_EQ(profiles.TextMatrix(3, 4), "LIPID PROFILE");
}

TEST_F(ProfileGridTest, RemovingAProfileKeepsTheOthersAndTheBlankRow)
{
    LoadProfileList("PRE", profiles);
    LoadProfileList("LIPID", profiles);
    // The padded code still matches. Five members shrink to two, which leaves 3 rows with the
    // heading.
    RemoveProfileRows(" LIPID ", profiles);
    EXPECT_EQ(column(profiles, 1), QStringList({"CBC", "UA"}));
    RemoveProfileRows("FBS", profiles);   // nothing matches
    EXPECT_EQ(profiles.Rows(), 3);
    RemoveProfileRows("PRE", profiles);   // the last member is blanked, not removed
    EXPECT_EQ(profiles.Rows(), 2);
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(profiles.TextMatrix(1, col), "");
    RemoveProfileRows("PRE", profiles);   // an empty grid stays as it is
    EXPECT_EQ(profiles.Rows(), 2);
}

TEST_F(ProfileGridTest, MembershipWarnings)
{
    LoadProfileList("LIPID", profiles);
    EXPECT_TRUE(IsExamInProfileList("TRIG", profiles));
    // An assertion that ends the test here, since the lines below index the first prompt and must
    // not run on an empty list.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->last(), "This Exam TRIGLYCERIDES is included in this Profile(LIPID PROFILE)");
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Exclamation);
    EXPECT_EQ(prompts->shown[0].title, "Notification");
    EXPECT_FALSE(IsExamInProfileList("TRIG ", profiles));   // compared as passed
    EXPECT_FALSE(IsExamInProfileList("FBS", profiles));

    prompts->clear();
    addOrder("FBS");
    EXPECT_FALSE(IsOrderedExamInProfile(profiles, orders, 2));
    // Padded on purpose: the order's code is trimmed before it is compared, unlike the code passed
    // to IsExamInProfileList above.
    addOrder(" HDL ");
    EXPECT_TRUE(IsOrderedExamInProfile(profiles, orders, 2));
    EXPECT_EQ(prompts->last(), "The Exam HDL in the ORDER LIST is included in this Profile(LIPID PROFILE)");
    // A single prompt shows that the call with only FBS ordered was silent.
    EXPECT_EQ(prompts->shown.size(), 1);

    // Two empty grids hold no member.
    ui::FlexGrid emptyProfiles, emptyOrders;
    // Row 1 is blank in both grids, so its empty codes are equal; that must not count as a match.
    emptyProfiles.setCols(5);
    emptyProfiles.setRows(2);
    emptyOrders.setCols(12);
    emptyOrders.setRows(2);
    EXPECT_FALSE(IsOrderedExamInProfile(emptyProfiles, emptyOrders, 2));
    EXPECT_FALSE(IsExamInProfileList("", emptyProfiles));
}

TEST_F(ProfileGridTest, OrderedMembersAreRemovedAndTheirListEntriesRestored)
{
    QListWidget lab;
    // In each text the code starts at position 16, after the padded description. Giving the list
    // as parent inserts the item and hands over its ownership.
    for (const char *text : {"CHOLESTEROL     CHOL", "COMPLETE BLOOD  CBC ", "HDL             HDL "}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(text), &lab);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    LoadProfileList("LIPID", profiles);
    // The indexes follow the moves. Entry 0 taken out and put back at the end gives CBC, HDL,
    // CHOL, so HDL is then at 1; moving it the same way gives the CBC, CHOL, HDL order expected
    // below.
    addOrder("CHOL", "CHOLESTEROL     CHOL", "0");
    addOrder("FBS");
    addOrder("HDL", "HDL             HDL ", "1");   // the index after the first entry moved

    RemoveProfileExamsFromOrders(profiles, orders, ChartOrderCodeColumn, &lab);
    EXPECT_EQ(column(orders, 2), QStringList({"FBS"}));
    ASSERT_EQ(lab.count(), 3);
    EXPECT_EQ(lab.item(0)->text(), "COMPLETE BLOOD  CBC ");
    EXPECT_EQ(lab.item(1)->text(), "CHOLESTEROL     CHOL");
    EXPECT_EQ(lab.item(2)->text(), "HDL             HDL ");
    EXPECT_EQ(lab.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(lab.item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(lab.item(0)->checkState(), Qt::Checked);
}

TEST_F(ProfileGridTest, TheOnlyOrderRowIsBlankedNotRemoved)
{
    LoadProfileList("PRE", profiles);
    orders.setCols(16);
    addOrder("UA");
    // Filled after addOrder, which writes columns 10 and 11 itself, so that each column from 1 to
    // 15 holds something to clear.
    for (int col = 3; col <= 15; ++col)
        orders.setTextMatrix(1, col, QStringLiteral("v%1").arg(col));
    RemoveProfileExamsFromOrders(profiles, orders, ChartOrderCodeColumn);
    EXPECT_EQ(orders.Rows(), 2);
    for (int col = 1; col <= 15; ++col)
        EXPECT_EQ(orders.TextMatrix(1, col), "") << col;

    // The order dialog's entry grid: the code in column 1, no list to keep.
    ui::FlexGrid entry;
    entry.setCols(8);
    entry.setRows(4);
    // The two members stand on either side of FBS, so the removal has to cope with rows moving up
    // while it goes through the grid.
    entry.setTextMatrix(1, 1, "CBC");
    entry.setTextMatrix(2, 1, "FBS");
    entry.setTextMatrix(3, 1, "UA");
    RemoveProfileExamsFromOrders(profiles, entry, 1);
    EXPECT_EQ(column(entry, 1), QStringList({"FBS"}));
}

} // namespace
