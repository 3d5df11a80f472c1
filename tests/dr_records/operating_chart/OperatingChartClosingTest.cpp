// "&Close" of the operating chart asks about unsaved entries before its own
// question; saved entries are not asked about.

#include "support/dr_records/OperatingChartFixtures.h"

namespace {

// Both texts are compared whole and in order, so a reworded or swapped question fails these tests.
const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
const QString kClose = QStringLiteral("Are you sure to close this window?");

using OperatingChartClosing = testsupport::OperatingChartTest;

TEST_F(OperatingChartClosing, UnsavedEntriesAreAskedAboutBeforeTheClosingQuestion)
{
    auto w = openStored();
    w->show();
    w->txtRemarks->setPlainText(QStringLiteral("Blood loss 300 mL"));

    // No to the first question must end the close there: a second question would add another text
    // to the list.
    prompts->answers = {prompts::Answer::No};
    w->cmdOption_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_TRUE(w->isVisible());

    prompts->clear();
    // Answers are used in order, one per question. Yes to discarding leads on to the closing
    // question, and No there must still leave the typed remarks in place.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    w->cmdOption_Click(1);
    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, kClose}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("Blood loss 300 mL"));

    // The close box asks about them as well.
    prompts->clear();
    prompts->answers = {prompts::Answer::No};
    // This goes through the window's own close handling instead of the button's handler.
    w->close();
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OperatingChartClosing, AfterASaveOnlyTheClosingQuestionIsAsked)
{
    auto w = openNew();
    w->show();
    fillValid(*w);
    ASSERT_TRUE(w->SaveOperationChart());
    // Whatever the save itself said is dropped, so the list holds the closing question alone.
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    w->cmdOption_Click(1);
    EXPECT_EQ(prompts->texts(), QStringList{kClose});
    EXPECT_FALSE(w->isVisible());
}

} // namespace
