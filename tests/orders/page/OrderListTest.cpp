// The order list on its grid: rows found by department and code, blanked
// in every column when the last one leaves, every column of a new row written.

#include "orders/OrderLine.h"
#include "platform/ui/FlexGrid.h"

#include <gtest/gtest.h>

using namespace orders;

namespace {

// Checks the order list together with the grid that stores it. Rows are added, found by department
// and code, and removed, and after each step both the lines read back and the grid itself are
// compared. Row 0 of the grid is the heading, so orders begin at row 1, and an empty list still
// keeps row 1 as a blank. line builds an order with the usual columns filled and leaves portable,
// reason and list unset, which the tests about leftovers rely on.
OrderLine line(const QString &dept, const QString &code, const QString &amount = QStringLiteral(" 350"))
{
    OrderLine l;
    l.dept = dept; l.code = code; l.description = QStringLiteral("Exam ") + code; l.qty = QStringLiteral("1");
    l.amount = amount; l.stat = QStringLiteral("N"); l.specimen = QStringLiteral("WB"); l.amPickUp = QStringLiteral("0");
    return l;
}

class OrderListTest : public ::testing::Test {
protected:
    void SetUp() override { list.layOut(true); }
    ui::FlexGrid grid;
    // The list works on the grid it is given, so the grid has to be declared first: members are
    // made in the order of their declaration.
    OrderList list{grid};
};

TEST_F(OrderListTest, RowsAreFoundByDepartmentAndCodeTrimmed)
{
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.find(QStringLiteral("LB"), QStringLiteral("CBC")), -1);
    // The blank in front of this code must not hinder the search for "12", nor the blank after the
    // searched code in the X-ray row below.
    list.add(line(QStringLiteral("LB"), QStringLiteral(" 12")));
    list.add(line(QStringLiteral("XR"), QStringLiteral("12")));
    list.add(line(QStringLiteral("US"), QStringLiteral("OBUS")));
    // Three orders and the heading make four rows; the first order took the blank row instead of
    // adding one.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(list.find(QStringLiteral("LB"), QStringLiteral("12")), 1);
    EXPECT_EQ(list.find(QStringLiteral("XR"), QStringLiteral("12 ")), 2);
    EXPECT_EQ(list.find(QStringLiteral("US"), QStringLiteral("OBUS")), 3);
    // Both parts must match in the same row: "US" and "12" are each in the list, but not together.
    EXPECT_FALSE(list.contains(QStringLiteral("US"), QStringLiteral("12")));
    EXPECT_EQ(list.lines().size(), 3);
}

TEST_F(OrderListTest, RemovingTheLastRowBlanksEveryColumnAndANewRowWritesEveryColumn)
{
    OrderLine first = line(QStringLiteral("LB"), QStringLiteral("CBC"));
    // These columns are set on the first line only, so a leftover would show in the second one,
    // which does not set them.
    first.portable = QStringLiteral("1"); first.reason = QStringLiteral("labor"); first.list = QStringLiteral("lstListLaboratory");
    list.add(first);
    // The removed line is returned with its values as they were before the row was blanked.
    const OrderLine removed = list.removeRow(1);
    EXPECT_EQ(removed.reason, QStringLiteral("labor"));
    EXPECT_TRUE(list.isEmpty());
    // The last order's row is emptied and kept, so the grid still has its heading and one blank
    // row.
    EXPECT_EQ(grid.Rows(), 2);
    for (int col = 1; col < OrderColumnCount; ++col)
        EXPECT_TRUE(grid.TextMatrix(1, col).isEmpty()) << col;

    // An unpriced row from the popup reuses row 1 and carries nothing of the old one.
    list.add(line(QStringLiteral("MI"), QStringLiteral("MRI1"), QString()));
    const OrderLine reused = list.lines().value(0);
    EXPECT_EQ(reused.amount, QString());
    EXPECT_EQ(reused.portable, QString());
    EXPECT_EQ(reused.list, QString());
    EXPECT_EQ(list.removeRow(5).dept, QString()) << "no such row";
}

TEST_F(OrderListTest, RemovingOneOfSeveralRowsDeletesItOnly)
{
    list.add(line(QStringLiteral("LB"), QStringLiteral("CBC")));
    list.add(line(QStringLiteral("LB"), QStringLiteral("FBS")));
    list.add(line(QStringLiteral("XR"), QStringLiteral("CXR")));
    // The middle row goes and the one below moves up, so CXR is second afterwards. Row numbers
    // taken before a removal are no longer valid for the rows below it.
    EXPECT_EQ(list.removeRow(2).code, QStringLiteral("FBS"));
    ASSERT_EQ(list.lines().size(), 2);
    EXPECT_EQ(list.lines().at(1).code, QStringLiteral("CXR"));
}

}   // namespace
