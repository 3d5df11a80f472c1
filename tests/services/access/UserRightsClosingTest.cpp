// Closing the user-rights window with changed, unsaved rights asks first.

#include "support/services/AccessFixtures.h"

#include "platform/ui/FlexGrid.h"
#include "services/access/frmUserRights.h"

#include <QListWidget>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

class UserRightsClosing : public AccessTest {
protected:
    // Only a holder of the supervisor right chooses users in this window.
    QString userCode() const override { return QStringLiteral("N010"); }
    // Each test starts with N002 already chosen: the code goes into the search box, the search
    // runs, the row whose column 1 holds N002 becomes the current one, and the double-click picks
    // that row. The search has to come before findRow, which looks through the rows the grid holds
    // at that moment.
    void SetUp() override
    {
        AccessTest::SetUp();
        showActive(&window);
        window.txtEmployeeID->setText(QStringLiteral("N002"));
        window.cmdSearch_Click();
        window.grdUsers->setRow(window.grdUsers->findRow(1, QStringLiteral("N002")));
        window.grdUsers_DblClick();
    }
    frmUserRights window;
};

TEST_F(UserRightsClosing, CloseAfterChoosingAUserWithoutChangesAsksNothing)
{
    ASSERT_EQ(window.chosenEmployee(), QStringLiteral("N002"));
    window.cmdClose_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(UserRightsClosing, CloseWithChangedRightsAsksAndNoKeepsTheSelection)
{
    // Read before the selection changes, so that the last check can show that discarding left the
    // stored rights alone.
    const QString before = scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N002'")).toString();
    QListWidgetItem *item = window.lstRights->item(0);
    // Toggling instead of selecting makes a real change whichever state the first right was loaded
    // in.
    item->setSelected(!item->isSelected());
    const bool selected = item->isSelected();

    prompts->answers = {prompts::Answer::No};
    window.cmdClose_Click();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(item->isSelected(), selected);

    // The changed selection survived the No, so this close meets the same unsaved state, and Yes
    // lets it through.
    prompts->answers = {prompts::Answer::Yes};
    window.cmdClose_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N002'")).toString(),
              before);
}

} // namespace
