// The laboratory results laid out as examinations by date.
#include "ResultsFixture.h"

#include "platform/ui/FlexGrid.h"
#include "results/clsLaboratoryTabularFormat.h"

#include <QPalette>

using testsupport::ResultTabsTest;

namespace {

// Each test gets its own fixture object and so a new grid. Tests add their rows first and then
// call load, which fills the grid once.
class TabularLaboratory : public ResultTabsTest {
protected:
    void SetUp() override
    {
        ResultTabsTest::SetUp();
        // Removes the laboratory lines of the base fixture, since the tests count rows and date
        // columns exactly.
        exec("DELETE FROM LABORATORY..tbLabResult");
    }

    ui::FlexGrid &load()
    {
        clsLaboratoryTabularFormat &table = results::LabTabularFormat();
        // The blanks around the number check that the table still finds the admission. The number
        // has to be set before Load_Results, which takes only the grid.
        table.AdmissionNumber = QStringLiteral(" ") + Admission + QStringLiteral(" ");
        table.Load_Results(grid);
        return grid;
    }
    // The visible cells of a row, columns 0 to the last date column.
    QStringList row(int r) const
    {
        // The loop stops before the last column, which holds the examination codes. Hidden date
        // columns are skipped, so positions in the returned list can differ from the grid's column
        // numbers.
        QStringList cells;
        for (int c = 0; c < grid.Cols() - 1; ++c) {
            if (!grid.ColHidden(c))
                cells << grid.TextMatrix(r, c);
        }
        return cells;
    }
    QStringList visibleHeadings() const { return row(0); }

    const QDateTime day1{QDate(2026, 3, 8), QTime(7, 0)};
    ui::FlexGrid grid;
};

} // namespace

TEST_F(TabularLaboratory, SectionsExaminationsAndDaysMakeTheTable)
{
    // The dates run from March 8 (day1) to March 11 (day4). The value 115 is added after the one
    // of March 10 but is dated March 8 at 09:00, so it must still join the 07:00 and 08:00 values
    // in the first date cell.
    const QDateTime day2 = day1.addDays(1), day3 = day1.addDays(2), day4 = day1.addDays(3);
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hemoglobin", "105", "120 - 160", day1);
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hemoglobin", " 110 ", " 120 - 160 ", day1.addSecs(3600));
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hemoglobin", "112", "120 - 160", day3);
    addLabResult("HEMATOLOGY", "CBC", "COMPLETE BLOOD COUNT", "Hemoglobin", "115", "120 - 160", day1.addSecs(7200));
    addLabResult("HEMATOLOGY", "PLT", "PLATELET COUNT", "Platelets", QVariant(), QVariant(), day1);
    // A new section whose first examination has the name of the last one before it.
    addLabResult(" SEROLOGY", "PLT2", "PLATELET ANTIBODY", "Platelets", "NEGATIVE", "NEGATIVE", day4);
    load();

    EXPECT_EQ(visibleHeadings(),
              (QStringList{"             EXAMINATION", "NORMAL VALUES", "03/08/26", "03/10/26", "03/11/26"}))
        << "a day without results is hidden";
    // One heading row, two section titles and three examinations make six rows. The four
    // Hemoglobin results share a single row.
    ASSERT_EQ(grid.Rows(), 6);
    EXPECT_EQ(row(1), (QStringList{"HEMATOLOGY", "", "", "", ""}));
    EXPECT_EQ(row(2), (QStringList{" Hemoglobin", "120 - 160", "105, 110, 115", "112", ""}));
    EXPECT_EQ(row(3), (QStringList{" Platelets", "", "", "", ""}));
    EXPECT_EQ(row(4), (QStringList{"SEROLOGY", "", "", "", ""})) << "the title keeps its own row";
    EXPECT_EQ(row(5), (QStringList{" Platelets", "NEGATIVE", "", "", "NEGATIVE"}));
    EXPECT_EQ(grid.TextMatrix(2, grid.Cols() - 1), "CBC") << "the examination's code, for its graph";
    EXPECT_EQ(grid.TextMatrix(5, grid.Cols() - 1), "PLT2");
    EXPECT_TRUE(grid.ColHidden(grid.Cols() - 1));
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(255, 192, 192));
}

TEST_F(TabularLaboratory, WithoutResultsTheTableIsEmpty)
{
    load();
    // Even without results the grid keeps three columns and three rows, with blank text in the
    // cells checked here.
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), "");
    EXPECT_EQ(grid.TextMatrix(2, 0), "");
}

TEST_F(TabularLaboratory, ResultsWithNullFieldsShowAsEmptyText)
{
    addLabResult("BLOOD BANK", "BT", "BLOOD TYPING", "ABO group", QVariant(), QVariant(), day1);
    addLabResult("BLOOD BANK", "BT", "BLOOD TYPING", "ABO group", "O", QVariant(), day1.addSecs(60));
    load();
    // Heading, section title and one examination make three rows. The Null result of 07:00 adds
    // nothing to the cell, so it reads "O" with no comma before it.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(row(2), (QStringList{" ABO group", "", "O"}));
}
