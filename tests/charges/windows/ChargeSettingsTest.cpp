// The charge settings of the main window: the charge-slip sequence dialog
// and the mark-up table, and how the mark-up dialog reads a stored value
// that is not a number.

#include "support/KeptEntries.h"
#include "support/TestSupport.h"

#include "charges/frmChargeSlipVerification.h"
#include "charges/frmMarkUp.h"
#include "charges/frmMarkupSettings.h"
#include "charges/support/WriteFaults.h"
#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"
#include "services/charging/ChargingValues.h"
#include "services/ProgramState.h"
#include "services/numbering/SlipNumbering.h"
#include "wider/clsCodeSearch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using charging::chargingValues;

namespace {

// Works the charge settings windows as a user would, with clicks and keys, and compares three
// things: what the window shows, which prompts came up and what the tables hold. The slip-number
// dialog is tested first, then the mark-up table, and last the dialog that applies a mark-up.
// Replies are laid out in prompts->answers before the step that asks, and prompts->clear()
// separates the prompts of one step from those before. Each fixture seeds its own rows, and
// expected numbers and grid rows follow from them.
class ChargeSlipSetting : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        conn().execute("INSERT INTO STATION..tbDRChargeSlip (Chargeslip, IChargeSlip, OChargeSlip, AssessNum) VALUES (500, 1, 1, 1)");
        conn().execute("INSERT INTO STATION..tbCLChargeSlip (Chargeslip) VALUES (1)");
        // The used numbers are in the stock card here, not in a bill, and still count as used, so
        // a search from 500 ends at 502.
        for (const char *used : {"C500D", "C501D"})
            conn().execute("INSERT INTO INVENTORY..tbInvStockcard (RefNum) VALUES (?)", {QString::fromLatin1(used)});
    }
    qint64 counter() { return numbering::counterValue(conn(), numbering::SlipCounter::Chargeslip); }
    // The logged-in N001 works for every station; the station search picks
    // "OB WARD" (until session().CodeSearch is cleared).
    void pickOBAsUserOfEveryStation()
    {
        // The station ALL is what makes N001 a user of every station. The row has to be there
        // before user->attach, which reads the station at log-in.
        conn().execute("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Station) "
                       "VALUES ('N001', 'SANTOS', 'MARIA', '82', 'ALL')");
        conn().execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('OB', 'OB WARD')");
        user->attach(database->open(), QStringLiteral("N001"));
        stations.setConnection(&conn());
        stations.SearchMode = false;
        session().CodeSearch = &stations;
        pickers->pickCode(10, QStringLiteral("OB"));
    }
    void TearDown() override
    {
        // The session holds a plain pointer to the fixture's own search object, so it is cleared
        // before that object goes, also when a test stopped early.
        session().CodeSearch = nullptr;
        StationTest::TearDown();
    }
    clsCodeSearch stations;
};

TEST_F(ChargeSlipSetting, AKeySearchesSaveStoresTheFreeNumber)
{
    frmChargeSlipVerification dialog;
    dialog.show();
    EXPECT_EQ(dialog.txtChargeSlip->text(), "500");
    EXPECT_EQ(dialog.lblStation[0]->text(), "DR");
    EXPECT_EQ(dialog.lblStation[1]->text(), "Delivery Room");
    EXPECT_FALSE(dialog.imgSearch->isEnabled()) << "only a user of every station searches stations";

    // A letter is not entered in the box but starts the search, which passes the used 500 and 501.
    QTest::keyClick(dialog.txtChargeSlip, Qt::Key_A);   // not typed: it searches
    EXPECT_EQ(dialog.txtChargeSlip->text(), "502");
    EXPECT_EQ(counter(), 500) << "a search stores nothing";
    EXPECT_TRUE(prompts->shown.isEmpty());

    // lblExit[1] is Save: it stores the number, names it in a prompt and closes the dialog.
    // lblExit[0], used in the next test, closes without storing.
    dialog.lblExit[1]->click();
    EXPECT_EQ(counter(), 502);
    EXPECT_EQ(prompts->last(), "Available Charge Slip Number : 502");
    EXPECT_FALSE(dialog.isVisible());

}

TEST_F(ChargeSlipSetting, LeavingATypedNumberAsksAndNoKeepsIt)
{
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    frmChargeSlipVerification dialog;
    dialog.show();
    // The number as shown is nothing typed.
    dialog.reject();
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();

    // All four ways out must end in the same question. Escape is sent to the number box, so it has
    // to work while the user is typing there.
    const struct {
        const char *name;
        std::function<void(frmChargeSlipVerification &)> leave;
    } ways[] = {
        {"close box", [](frmChargeSlipVerification &d) { d.close(); }},
        {"Escape", [](frmChargeSlipVerification &d) { QTest::keyClick(d.txtChargeSlip, Qt::Key_Escape); }},
        {"Close", [](frmChargeSlipVerification &d) { d.lblExit[0]->click(); }},
        {"Exit", [](frmChargeSlipVerification &d) { d.imgLegend->click(); }},
    };
    // Each way is tried twice on the same typed number: No must leave the dialog open with 610 in
    // it, then Yes must close it. The next round shows the dialog again and types afresh.
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        dialog.show();
        dialog.txtChargeSlip->selectAll();
        QTest::keyClicks(dialog.txtChargeSlip, "610");
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        way.leave(dialog);
        EXPECT_EQ(prompts->texts(), QStringList{discard});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.txtChargeSlip->text(), "610");
        prompts->answers = {prompts::Answer::Yes};
        way.leave(dialog);
        EXPECT_FALSE(dialog.isVisible());
    }
    // 610 was given up four times and never reached the counter.
    EXPECT_EQ(counter(), 500);
}

TEST_F(ChargeSlipSetting, OnlyAUserOfEveryStationSearchesAnotherStation)
{
    // The logged-in user's station comes from the user's row at log-in.
    struct Case {
        const char *station;   // nullptr: the row names none
        bool searches;
    };
    // Having no station and having the dialog's own station DR both leave the search disabled; ALL
    // enables it.
    const Case cases[] = {{nullptr, false}, {"DR", false}, {"ALL", true}};
    conn().execute("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment) "
                   "VALUES ('N001', 'SANTOS', 'MARIA', '82')");
    conn().execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('OB', 'OB WARD')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.station ? c.station : "none");
        conn().execute("UPDATE PASSWORD..tbPasswordMain SET Station = ? WHERE EmployeeID = 'N001'",
                       {c.station ? QVariant(QString::fromLatin1(c.station)) : QVariant()});
        // Changing the row alone would not reach a user already logged in, so each case logs in
        // again and opens a new dialog.
        user->attach(database->open(), QStringLiteral("N001"));
        frmChargeSlipVerification dialog;
        dialog.show();
        EXPECT_EQ(dialog.imgSearch->isEnabled(), c.searches);
        if (!c.searches)
            continue;
        // A picked station changes the labels; the number is the station's own counter.
        stations.setConnection(&conn());
        stations.SearchMode = false;   // the code picked, no list
        session().CodeSearch = &stations;
        pickers->pickCode(10, QStringLiteral("OB"));
        // The pick also runs a search from the station's counter: it reads 500, steps past the two
        // used numbers and shows 502.
        dialog.imgSearch->click();
        session().CodeSearch = nullptr;
        EXPECT_EQ(dialog.lblStation[0]->text(), "OB");
        EXPECT_EQ(dialog.lblStation[1]->text(), "OB WARD");
        EXPECT_EQ(dialog.txtChargeSlip->text(), "502");
        EXPECT_EQ(counter(), 500) << "a picked station searches, it stores nothing";
    }
}

// A station picked reads the number from the counter again: a number typed
// would be lost, so the dialog asks first; No keeps the station and the number.
TEST_F(ChargeSlipSetting, PickingAStationWithANumberTypedAsksFirst)
{
    pickOBAsUserOfEveryStation();
    frmChargeSlipVerification dialog;
    dialog.show();
    dialog.txtChargeSlip->selectAll();
    QTest::keyClicks(dialog.txtChargeSlip, "610");

    // No comes first because it leaves DR and 610 in place, so the second round starts from the
    // same typed number. Yes then gives OB and 502.
    for (const auto answer : {prompts::Answer::No, prompts::Answer::Yes}) {
        prompts->clear();
        prompts->answers = {answer};
        dialog.imgSearch->click();
        EXPECT_EQ(prompts->texts(), QStringList{"There are entries in this window that were not saved. Discard them?"});
        const bool kept = answer == prompts::Answer::No;
        EXPECT_EQ(dialog.lblStation[0]->text(), kept ? "DR" : "OB");
        EXPECT_EQ(dialog.txtChargeSlip->text(), kept ? "610" : "502");
    }
    session().CodeSearch = nullptr;
    EXPECT_EQ(counter(), 500);
}

// Each showing starts from the station's own labels and counter: a station
// picked and a number typed at the last showing are gone.
TEST_F(ChargeSlipSetting, EachShowingStartsFromTheStationsOwnCounter)
{
    pickOBAsUserOfEveryStation();
    frmChargeSlipVerification dialog;
    dialog.show();
    dialog.imgSearch->click();
    session().CodeSearch = nullptr;
    // Were no other station picked here, finding DR at the next showing would prove nothing, so
    // the test stops.
    ASSERT_EQ(dialog.lblStation[0]->text(), "OB");
    dialog.txtChargeSlip->selectAll();
    QTest::keyClicks(dialog.txtChargeSlip, "610");
    prompts->answers = {prompts::Answer::Yes};
    dialog.lblExit[0]->click();
    ASSERT_FALSE(dialog.isVisible());

    prompts->clear();
    dialog.show();
    EXPECT_EQ(dialog.lblStation[0]->text(), "DR");
    EXPECT_EQ(dialog.lblStation[1]->text(), "Delivery Room");
    EXPECT_EQ(dialog.txtChargeSlip->text(), "500");
    // 500 was put in the box by the showing and not by the user, so leaving asks nothing.
    dialog.reject();
    EXPECT_TRUE(prompts->texts().isEmpty()) << "nothing typed at this showing";
    EXPECT_EQ(counter(), 500);
}

TEST_F(ChargeSlipSetting, RefusalsKeepTheDialogOpenAndTheCounterAsItWas)
{
    frmChargeSlipVerification dialog;
    dialog.show();
    struct Case {
        const char *typed;
        const char *before;   // a statement run before Save
        const char *message;  // how the message begins
        const char *shown;    // the box afterwards
        const char *kept;     // her number, named under a refusal that shows another one
    };
    // The order matters, because each statement stays in force for the cases after it. The last
    // case runs with the counter at 505 and no stepping row: 500 is used and cannot be stepped
    // past, so it is refused and stays in the box.
    const Case cases[] = {
        {"12.5", "", "Please enter the charge slip number as a positive whole number.", "12.5", ""},
        {"", "", "Please enter the charge slip number as a positive whole number.", "", ""},
        // Another workstation moved the counter: the box shows it as it now stands.
        {"510", "UPDATE STATION..tbDRChargeSlip SET Chargeslip = 505",
         "The next charge slip number was changed to 505 meanwhile on another workstation. The window now shows it.", "505",
         "Charge Slip #: 510"},
        {"500", "DELETE FROM STATION..tbCLChargeSlip", "Charge slip number 500 is already used", "500", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (*c.before)
            conn().execute(QString::fromLatin1(c.before));
        // Read after the case's own statement, so that the counter moved to 505 is the value the
        // refused save must leave alone.
        const qint64 before = counter();
        dialog.txtChargeSlip->setText(QString::fromLatin1(c.typed));
        // Emptied first, so that a number found on the clipboard afterwards was put there by this
        // refusal.
        testsupport::emptyClipboard();
        dialog.lblExit[1]->click();
        EXPECT_TRUE(prompts->last().startsWith(QLatin1String(c.message))) << prompts->last().toStdString();
        // When the box changes to 505, the user's 510 would be lost, so the prompt names it and
        // the clipboard holds it.
        if (*c.kept) {
            EXPECT_EQ(prompts->last(), testsupport::refusalKeeping(QLatin1String(c.message), {QLatin1String(c.kept)}));
            EXPECT_EQ(testsupport::clipboardText(), QLatin1String(c.typed));
        }
        EXPECT_EQ(counter(), before);
        EXPECT_EQ(dialog.txtChargeSlip->text(), QLatin1String(c.shown));
        EXPECT_TRUE(dialog.isVisible());
    }
    // After being told, the user saves again over the counter as it now stands.
    dialog.txtChargeSlip->setText("510");
    // The stepping row is still deleted from the last case; 510 is free, so the save does not need
    // it.
    dialog.lblExit[1]->click();
    EXPECT_EQ(counter(), 510);
}

// Seeds two active mark-ups and an inactive one. They get the ids 1 to 3 in the order of the
// insert and are listed in that order, so grid row 1 is STAT, row 2 FLAT and row 3 STANDBY until a
// search or a save changes the list.
class MarkUpTable : public testsupport::StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        conn().execute("INSERT INTO STATION..tbDRMarkUp (Description, MarkUp, Operation, Status) VALUES "
                       "('STAT', 0.3, '*', 'A'), ('FLAT', 150, '+', 'A'), ('STANDBY', 0.1, '*', 'I')");
    }
    // One text per stored row, in the order id, value, description, status, operation. Sorting by
    // id puts the newest row last, so rows().last() is the row just added.
    QStringList rows()
    {
        return chargetest::rowTexts(conn().query(
            "SELECT MarkupID, Markup, Description, Status, Operation FROM STATION..tbDRMarkUp ORDER BY MarkupID"));
    }
    // Column 3 holds the description. Row 0 is the heading, so the count starts at 1.
    static QStringList listed(const frmMarkupSettings &window)
    {
        QStringList all;
        for (int r = 1; r < window.grdListing->Rows(); ++r)
            all << window.grdListing->TextMatrix(r, 3);
        return all;
    }
};

TEST_F(MarkUpTable, AddAndEditStoreTheRowAndTheListFollows)
{
    frmMarkupSettings window;
    window.show();
    EXPECT_EQ(listed(window), (QStringList{"STAT", "FLAT", "STANDBY"}));
    EXPECT_EQ(window.grdListing->TextMatrix(0, 1), "Code");
    EXPECT_FALSE(window.txtMarkup->isEnabled());

    // While a row is being added the list is disabled, so no other row can be picked over the one
    // being typed; a save enables it again.
    window.cmdAdd->click();
    EXPECT_EQ(window.txtCode->text(), "NEW");
    EXPECT_FALSE(window.grdListing->isEnabled());
    window.txtMarkup->setText("0.25");
    // Typed in small letters on purpose: the field turns them into capitals, and HOLIDAY is what
    // gets stored.
    QTest::keyClicks(window.txtDesc, "holiday");
    window.chkActive->setChecked(true);
    window.optMarkup[0]->setChecked(true);
    window.cmdSave->click();
    EXPECT_EQ(prompts->last(), "Mark up successfully saved.");
    // The new row gets the id 4 in place of the code NEW. optMarkup[0] is stored as "*" and
    // optMarkup[1] as "+"; Active ticked is stored as A, not ticked as I.
    EXPECT_EQ(rows().last(), "4|0.25|HOLIDAY|A|*");
    EXPECT_EQ(listed(window).last(), "HOLIDAY");
    EXPECT_TRUE(window.grdListing->isEnabled());
    EXPECT_FALSE(window.optMarkup[0]->isChecked() || window.optMarkup[1]->isChecked());

    window.grdListing->setRow(2);
    window.cmdEdit->click();
    EXPECT_EQ(window.txtDesc->text(), "FLAT");
    EXPECT_TRUE(window.optMarkup[1]->isChecked());
    window.txtMarkup->setText("175");
    window.chkActive->setChecked(false);
    window.cmdSave->click();
    // The grid counts from 1 below its heading and this list from 0, so grid row 2 is entry 1. The
    // edit changes FLAT in place, and the table still has four rows.
    EXPECT_EQ(rows().at(1), "2|175|FLAT|I|+");
    EXPECT_EQ(count("STATION..tbDRMarkUp"), 4);
    EXPECT_EQ(count("STATION..tbStationLogs"), 0) << "a save writes the mark-up only";

    // "st" finds STAT and STANDBY although typed in small letters; FLAT and HOLIDAY drop out of
    // the list.
    QTest::keyClicks(window.txtSearch, "st");
    window.tlbbtnSearch->click();
    EXPECT_EQ(listed(window), (QStringList{"STAT", "STANDBY"}));
    window.txtSearch->setText("NOTHING");
    window.tlbbtnSearch->click();
    EXPECT_EQ(listed(window), (QStringList{"STAT", "STANDBY"})) << "nothing found keeps the list";
}

TEST_F(MarkUpTable, SavingRefusesWhatCannotBeStored)
{
    frmMarkupSettings window;
    window.show();
    const QStringList before = rows();
    struct Case {
        const char *markup;
        const char *description;
        bool active, isDefault;
        const char *message;
    };
    // Each case breaks one rule and keeps the others, so its message belongs to one check. "0.2x"
    // shows that the whole text must be a number, not just its beginning.
    const Case cases[] = {
        {"0.2", "", true, false, "Can't save blank description."},
        {"abc", "ODD", true, false, "Please enter the mark up as a number."},
        {"0.2x", "ODD", true, false, "Please enter the mark up as a number."},
        {"", "ODD", true, false, "Please enter the mark up as a number."},
        {"0.2", "ODD", false, true, "Can't set as default value if item is inactive."},
    };
    // Add is clicked once for all cases: a refusal must leave the window adding, ready for the
    // next attempt.
    window.cmdAdd->click();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.markup);
        window.txtMarkup->setText(QString::fromLatin1(c.markup));
        window.txtDesc->setText(QString::fromLatin1(c.description));
        window.chkActive->setChecked(c.active);
        window.chkDefault->setChecked(c.isDefault);
        window.cmdSave->click();
        EXPECT_EQ(prompts->last(), QLatin1String(c.message));
        EXPECT_TRUE(window.txtMarkup->isEnabled()) << "still adding";
    }
    EXPECT_EQ(rows(), before);

    // hide() sends no close event, so the typed row is dropped without the question that close()
    // would ask.
    window.hide();
    window.show();
    window.grdListing->setRow(1);
    // Column 1 is the code, which Edit reads from the grid. Emptying the cell gives a selected row
    // with nothing to look up.
    window.grdListing->setTextMatrix(1, 1, QString());
    window.cmdEdit->click();
    EXPECT_EQ(prompts->last(), "Sorry, no code to edit.");
}

TEST_F(MarkUpTable, LeavingATypedRowAsksAndNoKeepsIt)
{
    const QString discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");
    frmMarkupSettings window;
    window.show();
    // A row looked at (clicked, or opened by Edit) is nothing typed.
    window.grdListing->setRow(2);
    // setRow moves the selection, and the click handler is called directly to bring that row into
    // the fields.
    window.grdListing_Click();
    window.cmdEdit->click();
    window.close();
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();

    const struct {
        const char *name;
        std::function<void(frmMarkupSettings &)> leave;
    } ways[] = {
        {"close box", [](frmMarkupSettings &w) { w.close(); }},
        {"Escape", [](frmMarkupSettings &w) { QTest::keyClick(w.txtDesc, Qt::Key_Escape); }},
        {"Close", [](frmMarkupSettings &w) { w.cmdExit->click(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        window.show();
        // Add has to be clicked anew each round, because a discarded row ends the adding and the
        // fields are disabled until then.
        window.cmdAdd->click();
        QTest::keyClicks(window.txtMarkup, "0.5");
        QTest::keyClicks(window.txtDesc, "night");
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        way.leave(window);
        EXPECT_EQ(prompts->texts(), QStringList{discard});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtDesc->text(), "NIGHT");
        prompts->answers = {prompts::Answer::Yes};
        way.leave(window);
        EXPECT_FALSE(window.isVisible());
    }
    // Neither the discarded rows nor FLAT, opened for editing and left, changed the number of
    // rows.
    EXPECT_EQ(count("STATION..tbDRMarkUp"), 3);
}

// The fields hold one row at a time: a row typed and discarded is gone at
// the next showing, Add starts a row of its own (the code "NEW", no
// description) from the value, operation and boxes shown, and neither a
// tick of Default nor an operation stays with the next row shown.
TEST_F(MarkUpTable, NothingOfOneRowStaysWithTheNext)
{
    frmMarkupSettings window;
    window.show();
    window.cmdAdd->click();
    QTest::keyClicks(window.txtMarkup, "0.5");
    QTest::keyClicks(window.txtDesc, "night");
    window.optMarkup[0]->setChecked(true);
    window.chkActive->setChecked(true);
    // The answer is laid out before close(), which asks while it runs.
    prompts->answers = {prompts::Answer::Yes};
    window.close();
    window.show();
    EXPECT_TRUE(window.txtCode->text().isEmpty());
    EXPECT_TRUE(window.txtDesc->text().isEmpty());
    prompts->clear();
    // The fields are blank after the new showing, so this save meets the check for a blank
    // description and not the old NIGHT.
    window.cmdSave->click();   // always enabled
    EXPECT_EQ(prompts->last(), "Can't save blank description.");
    EXPECT_EQ(count("STATION..tbDRMarkUp"), 3) << "the discarded row is not saved";

    // Add after looking at STAT (0.3, "*", active): a new row, its value,
    // operation and Active as STAT showed them.
    window.grdListing->setRow(1);
    window.grdListing_Click();
    window.cmdAdd->click();
    EXPECT_EQ(window.txtCode->text(), "NEW");
    EXPECT_TRUE(window.txtDesc->text().isEmpty());
    EXPECT_EQ(window.txtMarkup->text(), "0.3");
    EXPECT_TRUE(window.optMarkup[0]->isChecked());
    EXPECT_TRUE(window.chkActive->isChecked());
    EXPECT_FALSE(window.chkDefault->isChecked());
    EXPECT_TRUE(window.txtMarkup->isEnabled() && window.optMarkup[1]->isEnabled() && window.chkDefault->isEnabled());
    // Nothing typed yet: leaving asks nothing.
    prompts->clear();
    window.close();
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(count("STATION..tbDRMarkUp"), 3);
    window.show();
    // The same start as before, this time saved, to show that the values taken over from STAT go
    // into a new row with id 4 and not into STAT's own.
    window.grdListing->setRow(1);
    window.grdListing_Click();
    window.cmdAdd->click();
    QTest::keyClicks(window.txtDesc, "night");
    prompts->clear();
    window.cmdSave->click();
    EXPECT_EQ(prompts->last(), "Mark up successfully saved.");
    EXPECT_EQ(rows().last(), "4|0.3|NIGHT|A|*") << "a row of its own; STAT as it was";
    EXPECT_EQ(rows().first(), "1|0.3|STAT|A|*");

    // FLAT lends its "+" and its Active tick to the new row; the value 150 is replaced by 75 and
    // the description typed, which gives 5|75|HOLIDAY|A|+.
    window.grdListing->setRow(2);
    window.grdListing_Click();
    window.cmdAdd->click();
    window.txtMarkup->setText("75");
    QTest::keyClicks(window.txtDesc, "holiday");
    window.chkDefault->setChecked(true);
    prompts->clear();
    window.cmdSave->click();
    EXPECT_EQ(prompts->last(), "Mark up successfully saved.");
    EXPECT_EQ(rows().last(), "5|75|HOLIDAY|A|+");

    // Default ticked for HOLIDAY does not refuse the inactive STANDBY.
    window.grdListing->setRow(3);
    window.cmdEdit->click();
    EXPECT_FALSE(window.chkDefault->isChecked());
    window.txtMarkup->setText("0.15");
    prompts->clear();
    window.cmdSave->click();
    EXPECT_EQ(prompts->last(), "Mark up successfully saved.");
    // The new value is stored and the row stays inactive. With Default still ticked, the save
    // would have been refused, since an inactive item cannot be the default.
    EXPECT_EQ(rows().at(2), "3|0.15|STANDBY|I|*");

    // A stored operation other than "*" or "+" chooses neither option.
    conn().execute("UPDATE STATION..tbDRMarkUp SET Operation = '' WHERE MarkupID = 2");
    // STAT is shown first so that its "*" option is chosen; FLAT, now without an operation, then
    // has to clear it and not just leave it as found.
    window.grdListing->setRow(1);
    window.grdListing_Click();
    window.grdListing->setRow(2);
    window.grdListing_Click();
    EXPECT_EQ(window.txtDesc->text(), "FLAT");
    EXPECT_FALSE(window.optMarkup[0]->isChecked() || window.optMarkup[1]->isChecked());

    // A row removed meanwhile is not opened for editing: the fields keep
    // the row they show, disabled.
    conn().execute("DELETE FROM STATION..tbDRMarkUp WHERE MarkupID = 3");
    // The list was not read again, so row 3 still shows STANDBY although its record is gone. Edit
    // looks the record up and finds none.
    window.grdListing->setRow(3);
    prompts->clear();
    window.cmdEdit->click();
    EXPECT_EQ(prompts->texts(), QStringList{"No data found."});
    // Code 2 is FLAT, the row shown before the failed Edit.
    EXPECT_EQ(window.txtCode->text(), "2");
    EXPECT_FALSE(window.txtMarkup->isEnabled());
    EXPECT_TRUE(window.cmdAdd->isEnabled());
    EXPECT_TRUE(window.grdListing->isEnabled());
}

TEST_F(MarkUpTable, AStoredValueThatIsNoNumberIsNoMarkUp)
{
    // The seeded rows go first, so that GARBLED is the one mark-up and stands in grid row 1.
    conn().execute("DELETE FROM STATION..tbDRMarkUp");
    conn().execute("INSERT INTO STATION..tbDRMarkUp (Description, MarkUp, Operation, Status) VALUES ('GARBLED', '0.2x', '*', 'A')");
    conn().execute("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('UseNewDRMarkUp', '1', '1')");
    // The setting was just inserted, so the parameters are loaded again before the dialog is
    // opened.
    Parameters().LoadParameters();
    frmMarkUp dialog;
    dialog.show();
    dialog.chkMarkup->click();
    dialog.mshFlexMarkUp->setRow(1);
    dialog.cmdOption->click();
    // "0.2x" must not be read as 0.2: a value that is no number as a whole gives a mark-up of
    // zero, even with the row picked and confirmed.
    EXPECT_TRUE(chargingValues().MarkUpValue.isZero());
}

} // namespace
