// The walk-in assessment: one department label per department received, the
// walk-in pricing (services at their "A" rate, medicines at the out-patient
// price saved as quantity 1 at 1 x price, doctors' fees typed), its save
// under "CASH" on the charge slips' counter with its refusals, a fault at
// any write, the slip, reprint and revoke.

#include "AssessmentFixture.h"

#include "assessments/WalkInAssessment.h"
#include "assessments/frmAssessmentEntry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/checks/SlipNumbers.h"
#include "services/numbering/AssessmentNumbering.h"
#include "shell/MenuHooks.h"
#include "support/FaultInjection.h"
#include "support/HospitalRows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace assesstest;
namespace col = charging::col;

namespace {

// Takes the walk-in window through opening, pricing, item entry, saving, reprint and revoke.
// openWalkIn gives it three departments and a name; the tests then fill the entry grid, mostly
// through setEditorText and keyEnter, and with real key and mouse events where focus matters. A
// save draws its number from the Chargeslip counter, which SetUp puts at 1500, so the first
// assessment is C1500D and the counter moves on to 1501. The window is unloaded before the base
// fixture is torn down, and between the item entry cases, so that no entries carry over.
class WalkInAssessmentTest : public AssessmentTest {
protected:
    void SetUp() override
    {
        AssessmentTest::SetUp();
        // Gives OR and PH an AR code for ERM; the pricing test expects exactly these texts in the
        // rows of the two departments.
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoARCode (RevenueID, DepartmentID, TransType, ARCode) VALUES "
                            "('OR', 'ERM', '1', 'AR-ERM-OR'), ('PH', 'ERM', '1', 'AR-ERM-PH')"));
        exec(QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1500"));
    }
    void TearDown() override
    {
        ui::unload<frmAssessmentEntry>();
        AssessmentTest::TearDown();
    }
    frmAssessmentEntry &openWalkIn(const QString &name = QStringLiteral("DELA CRUZ, ANA"))
    {
        frmAssessmentEntry &window = ui::window<frmAssessmentEntry>();
        // These codes are the ones item entry accepts. A test that needs another department calls
        // setDepartments again, which replaces the list.
        window.setDepartments({{QStringLiteral("OR"), QStringLiteral("OPERATING ROOM")},
                               {QStringLiteral("PH"), QStringLiteral("PHARMACY")},
                               {QStringLiteral("MD"), QStringLiteral("DOCTORS FEES")}});
        window.show();
        window.txtName->setText(name);
        return window;
    }
};

} // namespace

TEST_F(WalkInAssessmentTest, TheCommandLabelsEveryDepartmentItReceives)
{
    // More departments than the window ever had labels for.
    for (const char *code : {"DR", "OX", "LB", "XR", "US", "CT", "HS", "PT", "NU", "RT", "SN"})
        exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP, LocationID, DRActive) "
                            "SELECT ?, ?, 'D', NULL, '', 'y' WHERE NOT EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?)"),
             {QLatin1String(code), QStringLiteral("DEPT ") + QLatin1String(code), QLatin1String(code)});
    // Counted from the stored procedure and not written down as a number, because codes already on
    // file are skipped by the inserts above.
    const int departments = conn().call(QStringLiteral("STATION..sp_DR_ChargingCodes")).rowCount();
    ASSERT_GT(departments, 9);
    // The second pass opens the command again without unloading the window. Labels added to the
    // old ones instead of replacing them would double the count.
    for (int opened = 1; opened <= 2; ++opened) {
        SCOPED_TRACE(opened);
        assessments::OpenAssessmentEntry();
        frmAssessmentEntry &window = ui::window<frmAssessmentEntry>();
        EXPECT_EQ(window.lblDepartment.size(), departments) << "one label per row, every opening alike";
        EXPECT_EQ(window.entryGrid().departments().size(), departments);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("ASSESSMENT ENTRY"));
        EXPECT_EQ(window.lblDeptCode->text(), QStringLiteral("DR"));
        // Checks the last label, the one that would be left without text if the window stopped at
        // some fixed number of labels.
        EXPECT_TRUE(window.lblDepartment.value(departments - 1)->text().contains(QStringLiteral(" - ")));
    }
}

TEST_F(WalkInAssessmentTest, RowsArePricedAsForAWalkIn)
{
    frmAssessmentEntry &window = openWalkIn();
    charging::ChargeEntryGrid &g = window.entryGrid();
    enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(1, col::UnitPrice), QStringLiteral("500")) << "the A rate";
    // Quantity 2 at the rate of 500.
    EXPECT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("1000"));
    EXPECT_EQ(g.TextMatrix(1, col::ARCode), QStringLiteral("AR-ERM-OR"));

    // Only department and item are entered. The quantity of a medicine is filled in as 1 by the
    // item step, so the amount is there before anything is typed for it.
    for (const QString &text : {QStringLiteral("PH"), QStringLiteral("2002")}) {
        g.setEditorText(text);
        g.keyEnter();
    }
    EXPECT_EQ(g.TextMatrix(2, col::UnitPrice), QStringLiteral("110")) << "the out-patient price";
    EXPECT_EQ(g.TextMatrix(2, col::Quantity), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(2, col::Amount), QStringLiteral("110")) << "1 x price, never 0";
    EXPECT_EQ(g.TextMatrix(2, col::ARCode), QStringLiteral("AR-ERM-PH"));

    // A doctor's fee is typed into the unit price.
    g.setCurrentCell(3, col::Department);
    // The doctor is typed by name, which goes through a picker; its answer must be waiting before
    // the Enter that opens it.
    pickers->pickCode(1, QStringLiteral("D9001"));
    for (const QString &text : {QStringLiteral("MD"), QStringLiteral("SALVADOR")}) {
        g.setEditorText(text);
        g.keyEnter();
    }
    // A doctor has no price on file, so the row stays at 0 until the fee is typed.
    EXPECT_EQ(g.TextMatrix(3, col::UnitPrice), QStringLiteral("0"));
    g.click(3, col::UnitPrice);
    // Makes sure that the 1500 goes into the unit price; in another cell it could be taken for a
    // quantity or an amount.
    ASSERT_EQ(g.editorCol(), col::UnitPrice);
    g.setEditorText(QStringLiteral("1500"));
    g.keyEnter();
    EXPECT_EQ(g.TextMatrix(3, col::Amount), QStringLiteral("1500")) << messages().join('|').toStdString();
}

// The walk-in's item entry refuses in its own words, not the cash
// assessment's, each in the box it is told in: the unknown department and
// the inactive item under "Notification", every other refusal (those the
// station's entry always had and the bounds this program adds) in a plain
// box, an OK button with no title and no icon.
TEST_F(WalkInAssessmentTest, ItemEntryRefusesInTheWalkInsOwnWords)
{
    struct Case {
        const char *name;
        // Brings the window to the point just before the refusal. It runs before the prompts are
        // cleared, so messages from the preparation do not count.
        std::function<void(frmAssessmentEntry &, charging::ChargeEntryGrid &)> arrange;
        // Entered one after another, each with Enter; the last text is the one refused and those
        // before it must pass in silence.
        QStringList typed;
        QString said;
        QString title;
        prompts::Icon icon;
    };
    const auto type = [](charging::ChargeEntryGrid &g, const QStringList &texts) {
        for (const QString &text : texts) {
            g.setEditorText(text);
            g.keyEnter();
        }
    };
    const auto noArrangement = [](frmAssessmentEntry &, charging::ChargeEntryGrid &) {};
    const QString notification = QStringLiteral("Notification");
    // A default-made QString is empty, which stands for a box without a title.
    const QString plain;
    const prompts::Icon none = prompts::Icon::None;
    const QString tooMuchMoney =
        QStringLiteral("Amount should not be more than 999,999,999.99. Please check the quantity and the price entered.");
    const Case cases[] = {
        {"a department not among the labels", noArrangement, {"XX"}, "Department code does not exist!", notification,
         prompts::Icon::Information},
        {"a listed department without services",
         [](frmAssessmentEntry &window, charging::ChargeEntryGrid &) {
             // Replaces the list from openWalkIn so that ZZ is a known label. The department is
             // then accepted, and it is the item ABC that fails.
             window.setDepartments({{QStringLiteral("OR"), QStringLiteral("OPERATING ROOM")},
                                    {QStringLiteral("ZZ"), QStringLiteral("NO SERVICES")}});
         },
         {"ZZ", "ABC"},
         "Department ZZ has no services to charge here: ABC was not found. Please refer to the list of department codes.",
         plain, none},
        {"a medicine code not on file", noArrangement, {"PH", "9999"}, "Code Not Exists!", plain, none},
        {"a medicine picked that is not on file",
         [this](frmAssessmentEntry &, charging::ChargeEntryGrid &) { pickers->pickItem(QStringLiteral("9999")); },
         {"PH", "SYN"}, "Code Not Exists!", plain, none},
        {"an inactive medicine typed", noArrangement, {"PH", "2003"}, "Record is inactive...please reenter...", notification,
         prompts::Icon::Exclamation},
        {"an inactive medicine picked",
         [this](frmAssessmentEntry &, charging::ChargeEntryGrid &) { pickers->pickItem(QStringLiteral("2003")); },
         {"PH", "OLD"}, "Record is inactive...please reenter...", notification, prompts::Icon::Exclamation},
        {"the same medicine again",
         [&](frmAssessmentEntry &, charging::ChargeEntryGrid &g) { type(g, {"PH", "2002", "1"}); },
         {"PH", "2002"}, "Can't charge the same Medicine/Supply !", plain, none},
        {"the same service again",
         [&](frmAssessmentEntry &, charging::ChargeEntryGrid &g) { type(g, {"OR", "OR002", "1"}); },
         {"OR", "OR002"}, "Can't charge the same Service !", plain, none},
        {"a quantity of zero", noArrangement, {"OR", "OR002", "0"}, "Quantity should be greater than Zero!", plain, none},
        {"a quantity above the bound", noArrangement, {"OR", "OR002", "100000"},
         "Quantity should not be more than 99,999. Please check the quantity entered.", plain, none},
        {"a doctor's fee above the bound",
         [&](frmAssessmentEntry &, charging::ChargeEntryGrid &g) {
             // The picker's answer comes first, then the doctor's row, then a click into its unit
             // price, so that the typed 1000000000 is taken as the fee; it lies just above the
             // bound of 999,999,999.99.
             pickers->pickCode(1, QStringLiteral("D9001"));
             type(g, {"MD", "SALVADOR"});
             g.click(1, col::UnitPrice);
         },
         {"1000000000"}, tooMuchMoney, plain, none},
        {"an amount of zero, typed before any department",
         [](frmAssessmentEntry &, charging::ChargeEntryGrid &g) { g.click(1, col::Amount); },
         {"0"}, "Amoount should be greater than Zero!", plain, none},
        {"an amount above the bound, typed before any department",
         [](frmAssessmentEntry &, charging::ChargeEntryGrid &g) { g.click(1, col::Amount); },
         {"1000000000"}, tooMuchMoney, plain, none},
        {"an amount on a row without a quantity",
         [](frmAssessmentEntry &, charging::ChargeEntryGrid &g) { g.click(1, col::Amount); },
         {"150"}, "Quantity should be greater than Zero!", plain, none},
        {"an amount below quantity times unit price",
         [](frmAssessmentEntry &, charging::ChargeEntryGrid &g) {
             // Set straight into the cells, past the entry's own checks: 2 x 100 is 200, so an
             // amount of 150 is too low.
             g.setTextMatrix(1, col::Quantity, QStringLiteral("2"));
             g.setTextMatrix(1, col::UnitPrice, QStringLiteral("100"));
             g.click(1, col::Amount);
         },
         {"150"}, "Total Amount should be greater than or equal to QTY * Unit Price!", plain, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmAssessmentEntry &window = openWalkIn();
        charging::ChargeEntryGrid &g = window.entryGrid();
        c.arrange(window, g);
        prompts->clear();
        type(g, c.typed);
        // One message and no more. It is an ASSERT because the checks below take the last prompt
        // shown, which needs the list not to be empty.
        ASSERT_EQ(messages(), QStringList{c.said});
        EXPECT_EQ(prompts->shown.last().title, c.title);
        EXPECT_EQ(prompts->shown.last().icon, c.icon);
        EXPECT_EQ(prompts->shown.last().buttons, prompts::Buttons::Ok);
        // The next case needs a blank grid and the usual departments. If an ASSERT leaves the loop
        // early, TearDown does this unload instead.
        ui::unload<frmAssessmentEntry>();
    }
}

TEST_F(WalkInAssessmentTest, ASaveWritesCashRowsUnderTheChargeSlipsCounterAndPrintsTheSlip)
{
    frmAssessmentEntry &window = openWalkIn();
    charging::ChargeEntryGrid &g = window.entryGrid();
    enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    for (const QString &text : {QStringLiteral("PH"), QStringLiteral("2002")}) {
        g.setEditorText(text);
        g.keyEnter();
    }
    g.setTextMatrix(2, col::Quantity, QStringLiteral("1"));   // as the stock row's item step left it
    // Plays the main window's label for the next slip number, which a save has to keep up to date.
    QLabel nextSlip;
    setNextChargeSlipLabel(&nextSlip);
    prompts->clear();
    window.Command1[0]->click();
    // Taken back right after the click and before the first ASSERT: a failing ASSERT returns from
    // the test and would leave the hook pointing at a label that no longer exists.
    setNextChargeSlipLabel(nullptr);
    EXPECT_EQ(nextSlip.text(), QStringLiteral("1501")) << "the main window shows the charge slips' next number";
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    // Both rows, the service and the medicine, share one number. IDNum and HospNum hold "CASH"
    // because a walk-in has no visit, and type W marks the row as one.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'C1500D' AND IDNum = 'CASH' AND HospNum = 'CASH' AND AssessType = 'W'"
                    " AND UserID = ?",
                    {userCode()}),
              2);
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'C1500D' AND ItemID = '2002' AND Quantity = 1 AND Amount = 110"), 1);
    // A save of two rows moves the counter by one: the number belongs to the assessment and not to
    // the row.
    EXPECT_EQ(numbering::counterValue(conn(), numbering::SlipCounter::Chargeslip), 1501);
    ASSERT_EQ(reports->calls.size(), 1u);
    const reportcalls::ReportCall &slip = reports->calls.front();
    EXPECT_EQ(slip.fileName(), QStringLiteral("Assessment_Slip.RPT"));
    EXPECT_EQ(slip.title, QStringLiteral("Print Assessment Slip"));
    ASSERT_EQ(slip.values.size(), 9);
    EXPECT_EQ(slip.values.value(0).toString(), QStringLiteral("C1500D"));
    EXPECT_EQ(slip.values.value(2).toString(), QStringLiteral("DELA CRUZ, ANA"));
    EXPECT_EQ(slip.values.value(5).toString(), QStringLiteral("ER/OPD"));
    // One print record for each of the two rows, although a single slip was printed.
    EXPECT_EQ(count("STATION..tbDRAssessPrint WHERE AssessNum = 'C1500D'"), 2);
    EXPECT_TRUE(window.txtName->text().isEmpty());
    // The heading and one blank row: the window is ready for the next walk-in.
    EXPECT_EQ(g.Rows(), 2);

    // Reprint and revoke from the list.
    window.Command1[3]->click();
    // The heading and the two saved rows, since the list shows rows and not whole assessments.
    ASSERT_EQ(window.mshflexList->Rows(), 3);
    // The walk-ins are told apart by their names.
    EXPECT_EQ(window.mshflexList->TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(window.mshflexList->TextMatrix(1, 2), QStringLiteral("DELA CRUZ, ANA"));
    EXPECT_EQ(window.mshflexList->TextMatrix(2, 2), QStringLiteral("DELA CRUZ, ANA"));
    window.mshflexList->setRow(1);
    window.mshflexList_Click();
    window.cmdOption[0]->click();
    EXPECT_EQ(reports->calls.back().title, QStringLiteral("Reprint Assessment Slip"));
    // The name box was emptied by the save, so this name can only come from the stored assessment.
    EXPECT_EQ(reports->calls.back().values.value(2).toString(), QStringLiteral("DELA CRUZ, ANA"))
        << "the name the assessment was saved for";

    testsupport::grantRights(conn(), QStringLiteral("N010"), QStringLiteral("|22|"));
    prompts->clear();
    // Two answers are queued. Nobody validates at first, so the window asks whether to go on; the
    // Yes below leads to a second validation, where N010 answers with a reason.
    validations->next(QString());
    validations->next(QStringLiteral("N010"), QStringLiteral("WRONG PATIENT"));
    prompts->answers = {prompts::Answer::Yes};
    window.cmdOption[1]->click();
    // The walk-in asks again when nobody validates a revoke, whereas the cash window says nothing
    // in the same case.
    EXPECT_EQ(messages(), (QStringList{"Selected Assessment(s) were not revoked! \r\nAre you sure you want to revoke this assessment?",
                                       "2 row(s) of assessment C1500D revoked."}));
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'C1500D' AND Status = 'REVOKED' AND Remarks = 'WRONG PATIENT'"), 2);
}

TEST_F(WalkInAssessmentTest, RefusalsWriteNothing)
{
    // Opened without a name, which is what the first case needs.
    frmAssessmentEntry &window = openWalkIn(QString());
    charging::ChargeEntryGrid &g = window.entryGrid();
    // Used here only to take snapshots; no fault is injected in this test. The counter table is
    // included, so a refused save that still drew a number would be noticed.
    testsupport::FaultInjection tables(conn(), {"STATION.tbDRChargeSlip", "STATION.tbDRAssessment"});
    const QStringList before = tables.snapshot();
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString shown;
    };
    // The cases build on one another in the same window, so their order matters: the name typed
    // for the second stays for the third. They also show the order of the checks, with the name
    // first, then the rows, then the quantity.
    const Case cases[] = {
        {"no name", [] {}, QStringLiteral("Please enter the patient`s name!")},
        {"blank", [&] { window.txtName->setText(QStringLiteral("ANA")); }, QStringLiteral("Can't save a blank charge! Please enter charges first.")},
        {"no quantity",
         [&] {
             // Written straight into the cells because item entry would not leave a described row
             // without going on to its quantity.
             g.setTextMatrix(1, col::Department, QStringLiteral("OR"));
             g.setTextMatrix(1, col::Description, QStringLiteral("RECOVERY ROOM"));
         },
         QStringLiteral("Please enter quantity to request for RECOVERY ROOM.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->clear();
        c.arrange();
        window.Command1[0]->click();
        EXPECT_EQ(messages(), QStringList{c.shown});
        EXPECT_EQ(tables.snapshot(), before);
        EXPECT_TRUE(reports->calls.empty());
    }
}

TEST_F(WalkInAssessmentTest, AFaultAtAnyWriteLeavesTheDatabaseAsItWas)
{
    frmAssessmentEntry &window = openWalkIn();
    charging::ChargeEntryGrid &g = window.entryGrid();
    enterRow(g, QStringLiteral("OR"), QStringLiteral("OR002"), QStringLiteral("1"));
    enterRow(g, QStringLiteral("OR"), QStringLiteral("OR005"), QStringLiteral("1"));
    testsupport::FaultInjection faults(conn(), {"STATION.tbDRChargeSlip", "STATION.tbDRAssessment", "STATION.tbDRAssessPrint"});
    const QStringList before = faults.snapshot();
    // Repeats the save with a different write failing in turn. The first function is the attempt,
    // which has to throw to count as failed; the second runs after a failure and compares the
    // tables with the snapshot.
    const int runs = faults.failEachWriteInTurn(
        [&] {
            prompts->clear();
            // The window catches the database error, so the result is read from the grid: heading,
            // two rows and a blank row make 4 after a failure, while a good save leaves 2. On 4 an
            // error is thrown again for the fault injection to see.
            window.Command1[0]->click();
            // The window reports the fault itself; the grid keeps its rows for another try.
            if (g.Rows() == 4)
                throw db::DbError(QStringLiteral("injected fault reported"));
        },
        [&] { EXPECT_EQ(faults.snapshot(), before); });
    EXPECT_GE(runs, 4) << "the counter and both rows each failed once (the print rows come after the save)";
    // The run without a fault still gets C1500D. Had a failed attempt kept its number, the
    // assessment would be stored under a later one.
    EXPECT_EQ(count("STATION..tbDRAssessment WHERE AssessNum = 'C1500D'"), 2);
}

// The quantity as the nurse types it: a quantity of 0 or one that is no
// whole number is refused in a plain box and the editor is hidden (she
// clicks the cell to type again; keys typed at the grid meanwhile take
// nothing); no stock is asked for, whatever AllowZeroOnHand says.
TEST_F(WalkInAssessmentTest, ARefusedQuantityHidesTheEditorAndNoStockIsAsked)
{
    // Set before the window opens. The medicine used below has none on hand, so a stock check, if
    // there were one, would show itself as a message.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET AllowZeroOnHand = 1"));
    frmAssessmentEntry &window = openWalkIn();
    // Key events depend on focus, and Qt gives focus to a widget only in the active window.
    QApplication::setActiveWindow(&window);
    charging::ChargeEntryGrid &g = window.entryGrid();
    const auto type = [&window](const QString &text) { typeIntoCell(window, text); };
    const auto clickQuantity = [&window](int row) {
        // Grid rows count the heading as 0 while the model counts from the first data row, so grid
        // row 1 is model row 0. Columns are the same in both.
        const QRect cell = window.mshflexEntry->visualRect(window.mshflexEntry->model()->index(row - 1, col::Quantity));
        // Sent to the viewport, since visualRect gives its position in viewport coordinates and
        // that is where an item view takes its mouse events.
        QTest::mouseClick(window.mshflexEntry->viewport(), Qt::LeftButton, {}, cell.center());
    };
    type(QStringLiteral("PH"));
    type(QStringLiteral("2004"));   // none on hand
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // The item was accepted and the editor moved on to the quantity, so the texts typed below are
    // quantities.
    ASSERT_EQ(g.editorCol(), col::Quantity);

    struct Case { const char *typed; const char *said; };
    // 0 is a whole number but too small, and 2.5 is large enough but not whole, so the two checks
    // are met separately.
    for (const Case c : {Case{"0", "Quantity should be greater than Zero!"},
                         Case{"2.5", "You are only allowed to enter whole number for quantity."}}) {
        SCOPED_TRACE(c.typed);
        prompts->clear();
        type(QLatin1String(c.typed));
        ASSERT_EQ(messages(), QStringList{QLatin1String(c.said)});
        EXPECT_EQ(prompts->shown.last().buttons, prompts::Buttons::Ok);
        EXPECT_EQ(prompts->shown.last().icon, prompts::Icon::None);
        EXPECT_EQ(prompts->shown.last().title, QString());
        EXPECT_FALSE(window.txtEntry->isVisible()) << "the editor is hidden";
        // The 1 was filled in by the item step; a refused text must not replace or clear it.
        EXPECT_EQ(g.TextMatrix(1, col::Quantity), QStringLiteral("1")) << "the row keeps its quantity";
        // A key typed ahead lands on the grid and takes nothing.
        QTest::keyClicks(window.mshflexEntry, QStringLiteral("3"));
        // Return on the grid with the editor hidden must neither enter the 3 nor move to another
        // row, as the two checks below confirm.
        QTest::keyClick(window.mshflexEntry, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(1, col::Quantity), QStringLiteral("1"));
        EXPECT_EQ(g.Row(), 1);
        // Opens the editor again. The next pass needs it, and after the last pass so does the
        // valid quantity below.
        clickQuantity(1);
    }
    prompts->clear();
    // A good quantity after two refusals, to show that the cell still takes entries once it is
    // clicked again.
    type(QStringLiteral("7"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(g.TextMatrix(1, col::Quantity), QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(1, col::Amount), QStringLiteral("385")) << "7 x 55, none on hand";
}
