// The RVS component's picker through ShowRvsList, and the next charge-slip label.

#include "support/services/ChecksFixtures.h"

#include "services/checks/CatalogueLookups.h"
#include "services/checks/SlipNumbers.h"
#include "wider/RVS.h"
#include "wider/RvsPicker.h"
#include "platform/db/LikePattern.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Drives the RVS picker as a user would and checks what the lookup component keeps afterwards,
// then checks how the next charge-slip number reaches a label. The session points to the fixture's
// own lookup object; ShowRvsList opens the dialog for it, and a handler set beforehand searches,
// picks or cancels. The slip tests need no dialog, just a counter row and a label.
class RvsListTest : public ChecksTest {
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        exec("INSERT INTO MEDICARE..tbMedRVS (node_key, description, Unit) VALUES "
             "('59400', 'Routine obstetric care', 10), ('59510', 'Cesarean delivery', 16.5), "
             "('59409', 'Vaginal delivery only', 8), ('10060', 'Incision and drainage 100% abscess', 2)");
        // Spelled differently from the scale's own "Cesarean", so a search for "caesarean" can
        // match through this table alone.
        exec("INSERT INTO MEDICARE..tbMed_Procedures (RVSCode, Description) VALUES ('59510', 'Caesarean section')");
        session().RVSLookup = &lookup;
    }
    void TearDown() override
    {
        // The session holds a plain pointer to a member of this fixture, so it is cleared before
        // that member is destroyed.
        session().RVSLookup = nullptr;
        ChecksTest::TearDown();
    }

    RVS lookup;
};

TEST_F(RvsListTest, PickingACodeKeepsCodeDescriptionAndPoints)
{
    QStringList listed;
    // Set before ShowRvsList, which does not return until the modal dialog closes. The handler
    // runs meanwhile and fills the local list by reference.
    testsupport::onNextModal([&](QWidget *dialog) {
        auto *search = testsupport::child<QLineEdit>(dialog, "txtSearch");
        auto *list = testsupport::child<QTableWidget>(dialog, "lvwRVS");
        EXPECT_EQ(list->rowCount(), 4);   // the whole scale at first
        search->setText("caesarean");     // the linked procedure's description counts
        testsupport::child<QPushButton>(dialog, "cmdSearch")->click();
        for (int row = 0; row < list->rowCount(); ++row)
            listed << list->item(row, 0)->text();
        list->selectRow(0);
        testsupport::child<QPushButton>(dialog, "cmdOK")->click();
    });
    ShowRvsList();
    EXPECT_EQ(listed, QStringList({"59510"}));
    EXPECT_EQ(lookup.RVSCode, "59510");
    // Comes from the linked procedure, not the scale, and is put in capitals.
    EXPECT_EQ(lookup.RVSDescription, "CAESAREAN SECTION");
    EXPECT_EQ(lookup.RVSPoints, "16.5");
    EXPECT_EQ(lookup.connection(), &conn());   // handed the shared connection
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(RvsListTest, WildcardsAndApostrophesAreSearchedLiterally)
{
    int rows = -1;
    testsupport::onNextModal([&](QWidget *dialog) {
        auto *list = testsupport::child<QTableWidget>(dialog, "lvwRVS");
        testsupport::child<QLineEdit>(dialog, "txtSearch")->setText("100%");
        testsupport::child<QPushButton>(dialog, "cmdSearch")->click();
        EXPECT_EQ(list->rowCount(), 1);
        testsupport::child<QLineEdit>(dialog, "txtSearch")->setText("o'b");
        testsupport::child<QPushButton>(dialog, "cmdSearch")->click();
        rows = list->rowCount();
        testsupport::child<QPushButton>(dialog, "cmdCancel")->click();
    });
    // A leftover from an earlier pick, to show that cancelling empties the fields and does not
    // keep the old code.
    lookup.RVSCode = "OLD";
    ShowRvsList();
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(lookup.RVSCode, "");   // closed without a pick
    EXPECT_EQ(lookup.RVSPoints, "");
    // The underscore and the bracket are escaped with a backslash; the outer percent signs are the
    // real wildcards for a "contains" search.
    EXPECT_EQ(db::likePattern("a_b[c", db::LikeMatch::Contains), "%a\\_b\\[c%");
}

TEST_F(RvsListTest, AMissingComponentShowsTheCommonMessage)
{
    session().RVSLookup = nullptr;
    ShowRvsList();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith("\n\nPlease notify your IT department."));
    EXPECT_EQ(prompts->shown[0].icon, prompts::Icon::Information);
}

class SlipCounterTest : public ChecksTest {};

TEST_F(SlipCounterTest, NextChargeSlipInTheMainWindowsLabel)
{
    QLabel label("unchanged");
    // Without a counter row the label keeps its text and is not blanked or set to 0.
    RefreshNextChargeSlip(&label);   // no counter row
    EXPECT_EQ(label.text(), "unchanged");

    exec("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) VALUES (1042, 1, 1, 1)");
    RefreshNextChargeSlip(&label);
    EXPECT_EQ(label.text(), "1042");

    QLabel registered;
    setNextChargeSlipLabel(&registered);
    RefreshNextChargeSlip();
    EXPECT_EQ(registered.text(), "1042");
    // The label is a local variable, so it is unregistered before it goes out of scope; a later
    // refresh would otherwise write to a destroyed widget.
    setNextChargeSlipLabel(nullptr);
}

} // namespace
