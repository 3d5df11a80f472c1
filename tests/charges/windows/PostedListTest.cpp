// The posted list of "Post Charges", on the demo hospital: "&Refresh" reads
// the posted charges and the fund anew and leaves the rows and the cell
// being typed as they are (nothing is lost, so nothing is asked); the row
// picked in the list is forgotten, so "Reprint" and "Revoke" wait for the
// next click; Enter on the list revokes the row the nurse moved to with the
// arrow keys, as the note under the list says.

#include "charges/support/PostChargesDemoTest.h"

#include "services/charging/ChargeEntryGrid.h"

#include <QPushButton>

namespace {

namespace col = charging::col;

using PostedList = chargetest::PostChargesDemoTest;

} // namespace

TEST_F(PostedList, RefreshKeepsTheTypedWorkAndForgetsThePickedRow)
{
    frmCharge &w = posted();
    typeRecoveryRoom(w);
    key(w, QStringLiteral("CS"), false);   // the next row's department, typed without Enter
    pickTheSlip(w);
    ASSERT_TRUE(w.cmdOption[0]->isEnabled());
    prompts->clear();

    w.Command1[3]->click();   // "&Refresh"
    EXPECT_TRUE(prompts->texts().isEmpty()) << said();
    EXPECT_EQ(w.entryGrid().TextMatrix(1, col::ItemCode), QStringLiteral("OR010"));
    EXPECT_EQ(w.txtEntry->text(), QStringLiteral("CS")) << "the cell being typed keeps its text";
    EXPECT_TRUE(w.hasUnsavedEntries());
    EXPECT_FALSE(w.cmdOption[0]->isEnabled()) << "Reprint waits for a click on the list read again";
    EXPECT_FALSE(w.cmdOption[1]->isEnabled());

    // Pressed anyway (its Alt key, say): nothing is printed for the row the reload left the cursor on.
    w.cmdOption_Click(0);
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the charge slip to reprint first."});
    EXPECT_TRUE(reports->calls.empty());
}

TEST_F(PostedList, EnterRevokesTheRowTheNurseMovedToAndNoOther)
{
    frmCharge &w = posted();
    w.mshflexList->setFocus();
    // Straight after the list was read nothing is picked: Enter says so.
    QTest::keyClick(w.mshflexList, Qt::Key_Return);
    EXPECT_EQ(prompts->texts(), QStringList{"Please click the charge to revoke first."});

    // Moved to with the arrow keys, the recovery room is the one asked about.
    prompts->clear();
    prompts->answers = {prompts::Answer::No};
    w.mshflexList->setRow(1);
    while (w.mshflexList->Row() < w.mshflexList->findRow(6, Slip))
        QTest::keyClick(w.mshflexList, Qt::Key_Down);
    QTest::keyClick(w.mshflexList, Qt::Key_Return);
    EXPECT_EQ(prompts->texts(), QStringList{"Are you sure you want to revoke " + RecoveryRoom + "?"});
    // A question under the program's own title, none of its own.
    EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::Question);
    EXPECT_TRUE(prompts->shown.last().title.isEmpty()) << prompts->shown.last().title.toStdString();
    EXPECT_EQ(listed(w), QStringList{"OR010 585"}) << "answered No: nothing revoked";
}
