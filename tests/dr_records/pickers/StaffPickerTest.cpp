// The staff picker (frmStaff).

#include "support/TestSupport.h"

#include "dr_records/frmStaff.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class StaffPickerTest : public testsupport::DemoStationTest {
protected:
    QStringList listedCodes(frmStaff &w)
    {
        QStringList codes;
        for (int r = 1; r < w.MSHFlexGrid1->Rows(); ++r)
            codes << w.MSHFlexGrid1->TextMatrix(r, 1);
        return codes;
    }
};

TEST_F(StaffPickerTest, AnEmptyKeyListsTheWholeDepartmentAndTypingNarrowsIt)
{
    frmStaff w;
    w.setSearchKey(QString());
    w.Form_Load();
    const QStringList all = listedCodes(w);
    EXPECT_TRUE(all.contains(QStringLiteral("N601")));
    EXPECT_TRUE(all.contains(QStringLiteral("N001")));
    EXPECT_FALSE(all.contains(QStringLiteral("L001")));   // another department
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(0, 2), QStringLiteral("OR STAFF                            "));

    QTest::keyClicks(w.Text1, QStringLiteral("ra"));   // typed in upper case, searched at every key
    EXPECT_EQ(w.Text1->text(), QStringLiteral("RA"));
    EXPECT_EQ(listedCodes(w), (QStringList{QStringLiteral("N602"), QStringLiteral("N601")}));
    // Names read "SURNAME, GIVEN MIDDLE"; a missing middle name leaves no blank behind.
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("RAMIREZ, JOAN"));
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(2, 2), QStringLiteral("RAMOS, TERESA UY"));

    // A key with an apostrophe is only a search text.
    w.Text1->setText(QStringLiteral("O'"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(StaffPickerTest, APickHandsBackCodeAndNameAndExitLeavesBothEmpty)
{
    frmStaff w;
    w.setSearchKey(QStringLiteral("SAL"));
    w.Form_Load();
    ASSERT_EQ(w.MSHFlexGrid1->Rows(), 2);
    w.MSHFlexGrid1->setRow(1);
    w.MSHFlexGrid1_DblClick();
    EXPECT_EQ(PickedStaffCode(), QStringLiteral("N603"));
    EXPECT_EQ(PickedStaffName(), QStringLiteral("SALAZAR, MARK ONG"));

    // Loading again empties the results; "&Exit" picks nothing.
    w.Form_Load();
    EXPECT_TRUE(PickedStaffCode().isEmpty());
    w.cmdExit_Click();
    EXPECT_TRUE(PickedStaffCode().isEmpty());
    EXPECT_TRUE(PickedStaffName().isEmpty());
}

TEST_F(StaffPickerTest, TypedWildcardsAreSearchedAsText)
{
    frmStaff w;
    for (const char *typed : {"%", "_", "R_M", "[R-T]"}) {
        w.setSearchKey(QLatin1String(typed));
        w.Form_Load();
        EXPECT_EQ(listedCodes(w), QStringList{QString()}) << typed;   // the one blank row
    }
    conn().execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET LastName = 'RAMOS_100%' WHERE EmployeeID = 'N601'"));
    w.setSearchKey(QStringLiteral("RAMOS_1"));
    w.Form_Load();
    EXPECT_EQ(listedCodes(w), QStringList{QStringLiteral("N601")});
}

// The staff are found by last name: a code typed in a nurse box, or a name
// nobody in the department has, finds nobody, and the picker says why: in a
// message for a search asked for (the opening's, Enter, the search button),
// beside the list while the nurse types.
TEST_F(StaffPickerTest, ASearchThatFindsNobodySaysWhy)
{
    const QString none = QStringLiteral("Sorry, no DR staff's last name begins with \"N002\". The staff are searched by "
                                        "last name: type its first letters.");
    frmStaff w;
    w.setSearchKey(QStringLiteral("N002"));
    w.Form_Load();
    EXPECT_EQ(listedCodes(w), QStringList{QString()});
    EXPECT_EQ(prompts->texts(), QStringList{none});
    EXPECT_EQ(w.lblNotFound->text(), none);

    // Typed letters search without a message; the label follows the list.
    prompts->clear();
    w.Text1->clear();
    QTest::keyClicks(w.Text1, QStringLiteral("sal"));
    EXPECT_EQ(listedCodes(w), QStringList{QStringLiteral("N603")});
    EXPECT_TRUE(w.lblNotFound->text().isEmpty());
    QTest::keyClicks(w.Text1, QStringLiteral("x"));
    EXPECT_EQ(w.lblNotFound->text(),
              QStringLiteral("Sorry, no DR staff's last name begins with \"SALX\". The staff are searched by last "
                             "name: type its first letters."));
    EXPECT_TRUE(prompts->shown.isEmpty());

    // Enter asks for the search: the message too.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_EQ(prompts->texts(), QStringList{w.lblNotFound->text()});
}

} // namespace
