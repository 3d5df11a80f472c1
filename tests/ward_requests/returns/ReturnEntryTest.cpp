// The return window: the pick of an issued line, the quantity returned
// against what was issued, refused picks that leave the line as it was,
// Clear Row and the questions on leaving.

#include "ReturnFixture.h"

#include <QPushButton>

using namespace wardtest;
using F = frmReturn;

namespace {

class ReturnEntry : public ReturnTest {};

}   // namespace

TEST_F(ReturnEntry, OpensOnThePatientWithTheNextCreditMemoNumber)
{
    frmReturn &window = openReturn();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Post Returned Medicines"));
    EXPECT_EQ(window.lblPatInfo[0]->text(), QStringLiteral(" 400101"));
    EXPECT_EQ(window.lblPatInfo[1]->text(), QStringLiteral(" 400001"));
    EXPECT_EQ(window.lblPatInfo[5]->text(), QStringLiteral(" 5001"));
    EXPECT_EQ(window.cmdPosted->text(), QStringLiteral("List of Posted Medicines"));
    EXPECT_FALSE(window.cmdPrintSave->isEnabled());
    ui::unload<frmReturn>();

    frmReturn &supplies = openReturn(true);
    EXPECT_EQ(supplies.windowTitle(), QStringLiteral("Post Returned Supplies"));
    ui::unload<frmReturn>();

    frmReturn &nobody = ui::window<frmReturn>();
    nobody.PatientID = QStringLiteral("999999");
    nobody.show();
    EXPECT_FALSE(nobody.flexMSEntry->isEnabled());
    EXPECT_TRUE(nobody.lblPatInfo[5]->text().isEmpty());
}

TEST_F(ReturnEntry, APickFillsTheLineFromTheIssuedLine)
{
    frmReturn &window = openReturn();
    issued.picks << QStringLiteral("10001");
    window.cmdEntry_Click();
    EXPECT_EQ(issued.titles, QStringList{"List of Issued Medicines"});
    EXPECT_EQ(cell(window, 1, F::ColCode), QStringLiteral("10001"));
    EXPECT_EQ(cell(window, 1, F::ColChargeSlip), QStringLiteral("C900D"));
    EXPECT_EQ(cell(window, 1, F::ColDescription), QStringLiteral("OXYTOCIN 10 IU/ML AMPULE OXYTOCIN"));
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("5"));
    EXPECT_EQ(cell(window, 1, F::ColUnitAmount), QStringLiteral("50."));
    EXPECT_EQ(cell(window, 1, F::ColAmount), QStringLiteral(".")) << "nothing returned yet";
    EXPECT_EQ(window.entry().Col(), F::ColReturned);
}

TEST_F(ReturnEntry, TheQuantityReturnedIsRefusedAboveWhatWasIssued)
{
    struct Case {
        const char *typed;
        bool stored;
        const char *amount;
    };
    const Case cases[] = {{"6", false, "."}, {"5", true, "250.00"}, {"2", true, "100.00"}, {"", true, ".00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        frmReturn &window = openReturn();
        prompts->clear();
        pickAndReturn(window, QStringLiteral("10001"), QString::fromLatin1(c.typed));
        EXPECT_EQ(prompts->contains(QStringLiteral("Quantity returned is greater than quantity issued.")), !c.stored);
        EXPECT_EQ(cell(window, 1, F::ColReturned), c.stored ? QString::fromLatin1(c.typed) : QString());
        EXPECT_EQ(cell(window, 1, F::ColAmount), QString::fromLatin1(c.amount));
        EXPECT_EQ(window.HasCompleteRow(), c.stored && *c.typed);
        ui::unload<frmReturn>();
    }
}

TEST_F(ReturnEntry, ARefusedOrRepeatedPickLeavesEveryLineWhole)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("2"));
    ASSERT_EQ(window.entry().Row(), 2);

    // The same issued line again on line 2: refused, line 2 stays empty.
    issued.picks << QStringLiteral("10001");
    window.cmdEntry_Click();
    EXPECT_TRUE(prompts->contains(QStringLiteral("Drug code is already in line  1.")));
    EXPECT_TRUE(cell(window, 2, F::ColCode).isEmpty());
    EXPECT_TRUE(cell(window, 2, F::ColChargeSlip).isEmpty());

    // The list closed without a choice changes nothing.
    issued.picks << QString();
    window.cmdEntry_Click();
    EXPECT_TRUE(cell(window, 2, F::ColCode).isEmpty());

    // Line 1 picks another item of its slip: its quantity goes with the old item.
    window.entry().moveTo(1, F::ColCode);
    issued.picks << QStringLiteral("10004");
    window.cmdEntry_Click();
    EXPECT_EQ(cell(window, 1, F::ColCode), QStringLiteral("10004"));
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("2"));
    EXPECT_TRUE(cell(window, 1, F::ColReturned).isEmpty());
    EXPECT_EQ(cell(window, 1, F::ColUnitAmount), QStringLiteral("380."));
}

TEST_F(ReturnEntry, ClearRowAndLeavingAskFirst)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("1"));
    pickAndReturn(window, QStringLiteral("10004"), QStringLiteral("1"));
    EXPECT_EQ(window.lblTotal->text(), QStringLiteral(" 430.00"));

    window.entry().moveTo(1, F::ColReturned);
    prompts->answers = {prompts::Answer::Yes};
    window.cmdClearRow->click();
    EXPECT_TRUE(cell(window, 1, F::ColCode).isEmpty());
    EXPECT_EQ(cell(window, 2, F::ColCode), QStringLiteral("10004")) << "the lines below keep their places";
    EXPECT_EQ(window.RebuildReturnGrid().size(), 1);
    EXPECT_EQ(window.lblTotal->text(), QStringLiteral(" 380.00"));

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    window.cmdClose->click();
    EXPECT_EQ(prompts->texts(), (QStringList{"Are you sure to leave this window?",
                                             "You have unsaved entry.  Do you wish to exit?"}));
    EXPECT_TRUE(window.isVisible());
}
