// Closing the diet window after a diet was picked asks before it is dropped.

#include "support/chart/ChartFixtures.h"

#include "chart/pages/diet/frmPostDiet.h"
#include "platform/ui/WindowRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The fixture only adds the unloading of the window that the test opens.
class DietClosing : public testsupport::MotherWithHistoryTest {
protected:
    void TearDown() override
    {
        // ui::window hands out a reference, so the test doesn't own the window and it outlasts the
        // body. Unloading comes before the base teardown, while what the fixture set up still
        // exists.
        ui::unload<frmPostDiet>();
        MotherWithHistoryTest::TearDown();
    }
};

TEST_F(DietClosing, ClosingAfterAPickAsksAndNoKeepsIt)
{
    auto &window = ui::window<frmPostDiet>();
    window.setPatient(Admission, HospNum, QStringLiteral("REGULAR"));
    window.show();
    window.Command1_Click(1);   // nothing changed: closes at once
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty());

    window.show();
    // Changed remarks alone count as an unsaved entry; no diet is searched for here.
    window.txtRemarks->setPlainText(QStringLiteral("LOW SALT"));
    // Queued before the click, because the question is asked and answered inside it.
    prompts->answers = {prompts::Answer::No};
    window.Command1_Click(1);
    EXPECT_EQ(prompts->texts(),
              QStringList{QStringLiteral("There are entries in this window that were not saved. Discard them?")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtRemarks->toPlainText(), QStringLiteral("LOW SALT"));
}

} // namespace
