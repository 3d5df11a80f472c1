// The return window: the pick of an issued line, the quantity returned
// against what was issued, refused picks that leave the line as it was,
// Clear Row and the questions on leaving.

#include "ReturnFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace wardtest;
using F = frmReturn;

namespace {

// The tests drive the return window as a nurse would: a scripted pick fills a line, a typed or
// spun quantity is confirmed with Enter, and the line is then priced, cleared or posted. Picks are
// queued in `issued` and answers in `prompts` before the action that uses them, since both are
// taken while the handler runs. Expected amounts follow from the fixture's issues: 5 of item 10001
// for 250 make 50 each, and 2 of item 10004 for 760 make 380 each. The shared editor moves from
// cell to cell, so many checks read where it stands as well as what the grid holds.
class ReturnEntry : public ReturnTest {};

}   // namespace

TEST_F(ReturnEntry, OpensOnThePatientWithTheNextCreditMemoNumber)
{
    frmReturn &window = openReturn();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Post Returned Medicines"));
    EXPECT_EQ(window.lblPatInfo[0]->text(), QStringLiteral(" 400101"));
    EXPECT_EQ(window.lblPatInfo[1]->text(), QStringLiteral(" 400001"));
    // The number is only shown here. The adjustment test reads the credit memo counter and finds
    // the same 5001 there.
    EXPECT_EQ(window.lblPatInfo[5]->text(), QStringLiteral(" 5001"));
    EXPECT_EQ(window.lblCaption[0]->text(), QStringLiteral("Admission No.")) << "no ampersand shown";
    EXPECT_EQ(window.cmdPosted->text(), QStringLiteral("List of Posted Medicines"));
    // Every shown column reads its caption whole.
    const ui::FlexGrid &grid = *window.flexMSEntry;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.ColHidden(c))
            continue;
        // A column may have no header item, and the null check turns that into an empty caption
        // instead of a crash.
        const QString caption = grid.horizontalHeaderItem(c) ? grid.horizontalHeaderItem(c)->text() : QString();
        SCOPED_TRACE(caption.toStdString());
        EXPECT_GT(grid.ColWidth(c), grid.horizontalHeader()->fontMetrics().horizontalAdvance(caption));
    }
    EXPECT_FALSE(window.cmdPrintSave->isEnabled());
    // The charge slip before the code; the editor waits on the code.
    QStringList captions;
    for (int c = 1; c <= F::ColRemarks; ++c)
        captions << grid.horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions, (QStringList{"Charge Slip", "Code", "Product Description", "Qty. Issued", "Qty. Returned", "Stock",
                                     "Amount", "Remarks/Reason"}));
    // The editor skips the charge slip although that column comes first, because picking the code
    // fills in the slip as well.
    EXPECT_EQ(window.entry().Col(), F::ColCode);
    EXPECT_EQ(window.cmdClearRow->toolTip(), QStringLiteral("Cancel Request"));
    EXPECT_EQ(window.cmdPosted->toolTip(), QStringLiteral("Posted Mediciines"));
    EXPECT_EQ(window.cmdPrintSave->toolTip(), QStringLiteral("Print/Save Entry"));
    EXPECT_EQ(window.cmdClose->toolTip(), QStringLiteral("Close this Window"));
    ui::unload<frmReturn>();

    frmReturn &supplies = openReturn(true);
    EXPECT_EQ(supplies.windowTitle(), QStringLiteral("Post Returned Supplies"));
    ui::unload<frmReturn>();

    // Opened without openReturn, so neither the supplies flag nor the return mode is set here. For
    // a visit that is not found the grid is disabled and no memo number is shown.
    frmReturn &nobody = ui::window<frmReturn>();
    nobody.PatientID = QStringLiteral("999999");
    nobody.show();
    EXPECT_FALSE(nobody.flexMSEntry->isEnabled());
    EXPECT_TRUE(nobody.lblPatInfo[5]->text().isEmpty());
}

TEST_F(ReturnEntry, APickFillsTheLineFromTheIssuedLine)
{
    frmReturn &window = openReturn();
    // The pick button stands in the code's box, at its right edge.
    EXPECT_FALSE(window.cmdEntry->isHidden());
    EXPECT_EQ(window.cmdEntry->parentWidget(), window.txtEntry);
    EXPECT_EQ(window.cmdEntry->geometry().right(), window.txtEntry->rect().right());
    // The script is filled before the click, because chooseLine takes the next code while
    // cmdEntry_Click is still running. With an empty script the list would count as closed without
    // a choice.
    issued.picks << QStringLiteral("10001");
    window.cmdEntry_Click();
    EXPECT_EQ(issued.titles, QStringList{"List of Issued Medicines"});
    EXPECT_EQ(cell(window, 1, F::ColCode), QStringLiteral("10001"));
    EXPECT_EQ(cell(window, 1, F::ColChargeSlip), QStringLiteral("C900D"));
    EXPECT_EQ(cell(window, 1, F::ColDescription), QStringLiteral("OXYTOCIN 10 IU/ML AMPULE OXYTOCIN"));
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("5"));
    // The unit amount is derived from the issued line: 250 / 5 = 50. The format drops zero
    // decimals but keeps the point, hence "50.".
    EXPECT_EQ(cell(window, 1, F::ColUnitAmount), QStringLiteral("50."));
    EXPECT_EQ(cell(window, 1, F::ColAmount), QString()) << "nothing returned yet";
    EXPECT_EQ(window.entry().Col(), F::ColReturned);
    EXPECT_TRUE(window.cmdEntry->isHidden()) << "only the code is picked";
}

TEST_F(ReturnEntry, ScrollingKeepsATypedQuantityAndEscapeWaitsOnClose)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("2"));
    window.entry().moveTo(1, F::ColReturned);
    window.txtEntry->setText(QStringLiteral("7"));
    // Scrolling hides the editor and writes its text to the cell without the test that Enter
    // makes. 7 is above the 5 issued, yet no message appears; the line just loses its amount and
    // no longer counts as complete.
    window.flexMSEntry->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(cell(window, 1, F::ColReturned), QStringLiteral("7")) << "stored as typed, not tested";
    EXPECT_TRUE(prompts->texts().isEmpty());
    EXPECT_TRUE(cell(window, 1, F::ColAmount).isEmpty()) << "not priced until Enter confirms it";
    EXPECT_FALSE(window.HasCompleteRow());
    EXPECT_TRUE(window.txtEntry->isHidden());

    // A click brings the editor back; Escape there asks, and the nurse who stays is on Close.
    window.flexMSEntry->setCurrentCell(0, F::ColReturned);
    // setCurrentCell moves the current cell but is no mouse click, so the signal that brings the
    // editor back is emitted by hand.
    emit window.flexMSEntry->Click();
    ASSERT_FALSE(window.txtEntry->isHidden());
    // Escape is tried with the focus in the editor and then in the grid, since each widget
    // receives its own key events and both must lead to the same question.
    for (QWidget *where : {static_cast<QWidget *>(window.txtEntry), static_cast<QWidget *>(window.flexMSEntry)}) {
        SCOPED_TRACE(where->objectName().toStdString());
        where->setFocus();
        // Cleared in each round so that the exact list comparison below sees one question, not
        // those of the round before.
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        QTest::keyClick(where, Qt::Key_Escape);
        EXPECT_EQ(prompts->texts(), QStringList{"Are you sure to leave this window?"});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.focusWidget(), window.cmdClose);
    }
}

TEST_F(ReturnEntry, TheQuantityReturnedIsRefusedAboveWhatWasIssued)
{
    struct Case {
        const char *typed;
        bool stored;
        const char *amount;
    };
    // 6 is above the 5 issued and is refused. 5 is the limit and still accepted: 5 x 50 = 250.00,
    // and 2 gives 100.00. An empty quantity passes without the message, but has no amount.
    const Case cases[] = {{"6", false, ""}, {"5", true, "250.00"}, {"2", true, "100.00"}, {"", true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        frmReturn &window = openReturn();
        prompts->clear();
        pickAndReturn(window, QStringLiteral("10001"), QString::fromLatin1(c.typed));
        EXPECT_EQ(prompts->contains(QStringLiteral("Quantity returned is greater than quantity issued.")), !c.stored);
        EXPECT_EQ(cell(window, 1, F::ColReturned), c.stored ? QString::fromLatin1(c.typed) : QString());
        EXPECT_EQ(cell(window, 1, F::ColAmount), QString::fromLatin1(c.amount));
        // `*c.typed` is the first character, which is zero for the empty string: an empty quantity
        // is accepted but does not complete the line.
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
    // No issued line has an empty code, so chooseLine returns -1, as it does when the nurse closes
    // the list.
    window.cmdEntry_Click();
    EXPECT_TRUE(cell(window, 2, F::ColCode).isEmpty());

    // Line 1 picks another item of its slip: its quantity goes with the old item.
    window.entry().moveTo(1, F::ColCode);
    issued.picks << QStringLiteral("10004");
    window.cmdEntry_Click();
    EXPECT_EQ(cell(window, 1, F::ColCode), QStringLiteral("10004"));
    EXPECT_EQ(cell(window, 1, F::ColIssued), QStringLiteral("2"));
    EXPECT_TRUE(cell(window, 1, F::ColReturned).isEmpty());
    // 760 / 2 = 380 each. The old quantity of 2 would also have fitted the 2 issued here, so it is
    // emptied because the item changed, not because it was too high.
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
    // The cleared line stays in the grid as a gap, and the rebuilt list skips it, leaving only the
    // line with 10004.
    EXPECT_EQ(window.RebuildReturnGrid().size(), 1);
    EXPECT_EQ(window.lblTotal->text(), QStringLiteral(" 380.00"));

    // Leaving with lines not posted: the window's question, then its own
    // words for the unposted lines; No to either keeps the window.
    prompts->clear();
    // Answers are used in the order the questions come: Yes to leaving, then No to giving up the
    // unposted lines.
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    window.cmdClose->click();
    EXPECT_EQ(prompts->texts(), (QStringList{"Are you sure to leave this window?",
                                             "You have unsaved entry.  Do you wish to exit?"}));
    EXPECT_EQ(prompts->shown.last().title, QStringLiteral("Confirmation"));
    EXPECT_TRUE(window.isVisible());
    // The close box asks only about the lines.
    prompts->clear();
    prompts->answers = {prompts::Answer::No};
    window.close();
    EXPECT_EQ(prompts->texts(), QStringList{"You have unsaved entry.  Do you wish to exit?"});
    EXPECT_TRUE(window.isVisible());
    // A picked line still waiting for its quantity is asked about too.
    window.entry().moveTo(2, F::ColReturned);
    window.cmdClearRow->click();   // Yes
    // Both lines are cleared now, so the question asked further down can only come from the picked
    // line without a quantity.
    ASSERT_FALSE(window.HasCompleteRow());
    issued.picks << QStringLiteral("10001");
    window.entry().moveTo(3, F::ColCode);
    window.cmdEntry_Click();
    prompts->clear();
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    window.cmdClose->click();
    // value(1) gives an empty string when there is no second question, so the check fails cleanly
    // instead of reading past the end of the list.
    EXPECT_EQ(prompts->texts().value(1), QStringLiteral("You have unsaved entry.  Do you wish to exit?"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ReturnEntry, ANegativeQuantityIsRefused)
{
    frmReturn &window = openReturn();
    pickAndReturn(window, QStringLiteral("10001"), QStringLiteral("-1"));
    // A negative quantity has its own message, separate from the one for returning more than was
    // issued. The exact comparison also shows that only one message appears.
    EXPECT_EQ(prompts->texts(), QStringList{"Please enter the quantity to be returned."});
    EXPECT_TRUE(cell(window, 1, F::ColReturned).isEmpty());
    EXPECT_EQ(cell(window, 1, F::ColAmount), QString()) << "nothing returned yet";
    EXPECT_TRUE(window.lblTotal->text().trimmed().isEmpty()) << window.lblTotal->text().toStdString();
    EXPECT_EQ(window.entry().Col(), F::ColReturned) << "the box keeps the quantity";
    EXPECT_FALSE(window.cmdPrintSave->isEnabled());
}

TEST_F(ReturnEntry, TheSpinnerBesideTheQuantityRaisesAndLowersTheTypedNumber)
{
    frmReturn &window = openReturn();
    EXPECT_TRUE(window.UpDown->isHidden()) << "the code is picked, not counted";
    issued.picks << QStringLiteral("10001");
    window.cmdEntry_Click();
    ASSERT_EQ(window.entry().Col(), F::ColReturned);
    EXPECT_FALSE(window.UpDown->isHidden());
    EXPECT_EQ(window.UpDown->parentWidget(), window.txtEntry) << "inside the box, at its right edge";
    EXPECT_EQ(window.UpDown->geometry().right(), window.txtEntry->rect().right());

    struct Case {
        const char *box;
        bool up;
        const char *after;
    };
    // Up rounds to a whole number first, halves to the even one, then adds 1: 2.5 becomes 2 and
    // then 3, 3.5 becomes 4 and then 5. Down subtracts 1 without rounding, so 2.5 gives 1.5, and
    // leaves the number alone where the result would be negative, as with 0 and 0.4. An empty box
    // counts as 0, and 32767 is the top at which Up stops.
    const Case cases[] = {{"", true, "1"},      {"2.5", true, "3"},   {"3.5", true, "5"},  {"2.5", false, "1.5"},
                          {"1", false, "0"},    {"0", false, "0"},    {"0.4", false, "0.4"}, {"32767", true, "32767"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.up ? " up" : " down"));
        window.txtEntry->setText(QString::fromLatin1(c.box));
        (c.up ? window.UpDownUp : window.UpDownDown)->click();
        EXPECT_EQ(window.txtEntry->text(), QString::fromLatin1(c.after));
        EXPECT_TRUE(cell(window, 1, F::ColReturned).isEmpty()) << "only Enter stores the quantity";
    }
    window.txtEntry->setText(QString());
    window.UpDownUp->click();
    window.UpDownUp->click();
    // Two steps up from an empty box give 2, and Enter handles it like a typed number: stored,
    // priced at 2 x 50 = 100.00, and the entry moves on to a code cell, where the spinner is
    // hidden.
    window.txtEntry_KeyDown(Qt::Key_Return);
    EXPECT_EQ(cell(window, 1, F::ColReturned), QStringLiteral("2"));
    EXPECT_EQ(cell(window, 1, F::ColAmount), QStringLiteral("100.00"));
    EXPECT_EQ(window.entry().Col(), F::ColCode);
    EXPECT_TRUE(window.UpDown->isHidden());
}

TEST_F(ReturnEntry, TheAdjustmentModeNumbersAndPostsAnAdjustmentSlip)
{
    // Built by hand because openReturn would set PostReturned. The mode is set before show, since
    // the title and the slip number shown on opening depend on it.
    frmReturn &window = ui::window<frmReturn>();
    window.isCSRMode = true;
    window.PatientID = QStringLiteral("400101");
    window.ReturnOrAdjustment = F::AdjustPosted;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Adjust Posted Supplies"));
    EXPECT_EQ(window.lblCaption[5]->text(), QStringLiteral("Credit Memo"));
    EXPECT_EQ(window.lblPatInfo[5]->text(), QStringLiteral(" 8001")) << "the next adjustment slip";

    issued.picks << QStringLiteral("20001");
    window.cmdEntry_Click();
    EXPECT_FALSE(window.UpDown->isHidden()) << "the spinner in this mode too";
    window.UpDownUp->click();
    window.txtEntry_KeyDown(Qt::Key_Return);
    window.cmdPrintSave->click();
    ASSERT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join('|').toStdString();
    // The adjustment is a stock row under the slip number 8001. It keeps location 21 from the
    // issue, but its revenue code is CC where the issue had CS.
    EXPECT_EQ(count("INVENTORY..tbInvStockCard WHERE CreditMemoNum = '8001' AND ItemID = '20001' AND Quantity = 1 "
                    "AND RevenueID = 'CC' AND LocationID = '21'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseCreditMemoFile WHERE CreditMemoNum = '8001' AND QtyReturned = 1"), 1);
    ASSERT_EQ(reports->calls.size(), 1u);
    EXPECT_EQ(reports->calls.back().values.at(7).toString(), QStringLiteral("8001"));
    // Adjustment slips are numbered apart from credit memos: posting moves the shown number from
    // 8001 to 8002 and leaves this counter at 5001.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvCreditMemoCounter")).toInt(), 5001)
        << "the credit memos keep their number";
    EXPECT_EQ(window.lblPatInfo[5]->text(), QStringLiteral(" 8002")) << "started over on the next slip";
    // Starting over after the save keeps the adjustment mode, so the next entry is not posted as a
    // return.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Adjust Posted Supplies"));
}
