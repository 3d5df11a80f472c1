// Closing the labor window with changed entries asks before they are dropped.

#include "support/Components.h"
#include "support/TestSupport.h"

#include "platform/ui/DateBoxes.h"
#include "services/ProgramState.h"

#include "dr_records/frmLabor.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

class LaborClosing : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        conn().setFixedServerTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0)));
        window.setIDNum(QStringLiteral("300101"));
        window.lblHeading[0]->setText(QStringLiteral("Mother in Labor - CRUZ, ANA"));
        window.show();
    }

    frmLabor window;
};

TEST_F(LaborClosing, CloseWithoutChangesAsksNothing)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mother in Labor - CRUZ, ANA"));
    window.lblHeading_Click(3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
}

TEST_F(LaborClosing, CloseAfterAChangeAsksAndNoKeepsTheEntries)
{
    window.chkEnded->setChecked(true);
    window.DTPicker1[1]->setTime(QTime(9, 30));

    prompts->answers = {prompts::Answer::No};
    window.lblHeading_Click(3);
    ASSERT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(prompts->shown.first().title, QStringLiteral("Confirmation"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.chkEnded->isChecked());
    EXPECT_EQ(window.DTPicker1[1]->time(), QTime(9, 30));

    // The close box asks the same; Yes drops the entries, and nothing is written.
    prompts->answers = {prompts::Answer::Yes};
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, kDiscard}));
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
}

TEST_F(LaborClosing, ADateBeingTypedIsAskedForByEveryWayOut)
{
    // Typed into the start date, not yet taken by Enter or Tab: the close
    // box, "Close" and Escape each keep it on No.
    ui::acceptTypedDates();
    QTest::keyClicks(window.DTPicker1[0], QStringLiteral("02/28/20"));
    ASSERT_EQ(ui::typedDateText(window.DTPicker1[0]), QStringLiteral("02/28/20"));
    const struct {
        std::function<void()> leave;
        bool asks;   // Escape does not close this window at all
    } ways[] = {
        {[&] { window.close(); }, true},
        {[&] { window.lblHeading_Click(3); }, true},
        {[&] { QTest::keyClick(&window, Qt::Key_Escape); }, false},
    };
    for (const auto &way : ways) {
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        way.leave();
        EXPECT_EQ(prompts->texts(), way.asks ? QStringList{kDiscard} : QStringList());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(ui::typedDateText(window.DTPicker1[0]), QStringLiteral("02/28/20"));
    }
    EXPECT_EQ(count(QStringLiteral("STATION..TBMOTHERLABOR")), 0);
}

} // namespace
