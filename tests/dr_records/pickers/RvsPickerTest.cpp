// The RVS code picker (frmPHICRVS).

#include "support/TestSupport.h"

#include "dr_records/frmPHICRVS.h"
#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"

#include <QLineEdit>

namespace {

// Drives the picker through its own handlers: a key is set, the search fills the grid, and a row
// made current is selected into the result getters. Row 0 holds the headings and a blank row ends
// the grid, so two rows mean nothing was found. Each test builds its own form.
class RvsPickerTest : public testsupport::DemoStationTest {};

TEST_F(RvsPickerTest, TypedWildcardsAreSearchedAsText)
{
    frmPHICRVS w;
    // As a LIKE pattern, "59_14" would find 59514, a code the next test lists, so an empty grid
    // shows the underscore was matched literally.
    for (const char *typed : {"%", "_", "59_14", "[0-9]"}) {
        prompts->clear();
        w.SetKey(QLatin1String(typed));
        w.Form_Load();
        EXPECT_EQ(w.mshflexEntry->Rows(), 2) << typed;   // nothing listed
        EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, no match for code or description was found.")});
    }
}

TEST_F(RvsPickerTest, TheKeyMayStandAnywhereInTheCodeOrTheDescription)
{
    frmPHICRVS w;
    // "514" begins at the third character of 59514, so a search by prefix alone would miss it.
    w.SetKey(QStringLiteral("514"));
    w.Form_Load();
    ASSERT_EQ(w.mshflexEntry->Rows(), 3);   // one match and the trailing blank row
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 1), QStringLiteral("59514"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 2), QStringLiteral("CESAREAN DELIVERY ONLY"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 3), QStringLiteral("60"));

    // The lower-case key has to find an upper-case description, and three rows again means the
    // first match was replaced.
    w.txtKey->setText(QStringLiteral("previous cesarean"));
    w.cmdSearch_Click();
    ASSERT_EQ(w.mshflexEntry->Rows(), 3);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 1), QStringLiteral("59612"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, 3), QString());   // no unit in the scale for this code

    w.mshflexEntry->setRow(1);
    w.cmdSelect_Click();
    EXPECT_EQ(w.PHICCode(), QStringLiteral("59612"));
    EXPECT_EQ(w.PHICDescription(), QStringLiteral("VAGINAL DELIVERY AFTER PREVIOUS CESAREAN DELIVERY"));
}

TEST_F(RvsPickerTest, NoMatchKeepsTheBlankGridAndCloseEmptiesTheResults)
{
    frmPHICRVS w;
    w.SetKey(QStringLiteral("O'BRIEN"));
    w.Form_Load();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, no match for code or description was found.")});
    EXPECT_EQ(w.mshflexEntry->Rows(), 2);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(0, 1), QStringLiteral("PHIC Code"));

    // Select on the trailing blank row returns empty values.
    w.SetKey(QStringLiteral("59400"));
    w.Form_Load();
    w.mshflexEntry->setRow(w.mshflexEntry->Rows() - 1);
    w.cmdSelect_Click();
    EXPECT_TRUE(w.PHICCode().isEmpty());
    EXPECT_TRUE(w.Unit().isEmpty());

    // A real pick comes first; after the blank one the results would be empty whether or not
    // closing cleared them.
    w.mshflexEntry->setRow(1);
    w.cmdSelect_Click();
    EXPECT_EQ(w.PHICCode(), QStringLiteral("59400"));
    w.cmdClose_Click();
    EXPECT_TRUE(w.PHICCode().isEmpty());
    EXPECT_TRUE(w.PHICDescription().isEmpty());
    EXPECT_TRUE(w.Unit().isEmpty());
}

} // namespace
