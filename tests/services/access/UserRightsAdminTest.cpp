/*
 * Exercises the user rights window: finding a user, showing her rights as ticks, and storing the
 * ticked codes as text such as |1|3|13. Most tests follow one path: choose a user, set the ticks,
 * save, then compare the prompts with the row read straight from the database. The rest is about
 * when a save must not happen or must not go astray, as when rights changed meanwhile, a write
 * failed or another code stands in the box. The supervisor N010 is logged in for most of it; a
 * last fixture logs in a nurse without the right.
 */
#include "support/KeptEntries.h"
#include "support/services/AccessFixtures.h"

#include "platform/ui/FlexGrid.h"
#include "services/access/UserAdministration.h"
#include "services/access/frmUserRights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kDiscard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

// Types `password` into the user-settings check and reports whether the
// rights window opened (it is closed again at once).
bool openUserSettings(const QString &password)
{
    // Two modal windows may follow each other within one call: the password box, answered by the
    // onNextModal handler, and then the rights window, which the timer looks for.
    bool rightsShown = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The timer also fires while the password box is up. The cast gives null for that one, so
        // it is left alone until its own handler has answered it.
        if (auto *rights = qobject_cast<frmUserRights *>(QApplication::activeModalWidget())) {
            rightsShown = true;
            rights->close();
        }
    });
    closer.start();
    // Handler and timer must both be ready before OpenUserSettings is called, since it returns
    // when the modal windows are done.
    testsupport::onNextModal([&](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(input, nullptr);
        input->setTextValue(password);
        input->accept();
    });
    OpenUserSettings();
    return rightsShown;
}

// The rights are administered by the demo's nurse supervisor, who holds "29".
class UserRightsAdmin : public AccessTest {
protected:
    QString userCode() const override { return QStringLiteral("N010"); }
    void SetUp() override
    {
        AccessTest::SetUp();
        window = std::make_unique<frmUserRights>();
        // The window must be the active one because several tests ask hasFocus(), and Qt gives
        // keyboard focus to widgets of the active window.
        showActive(window.get());
    }
    // Searches and chooses the listed user with this code; her whole code
    // as the search chooses her at once, as Enter in the box does.
    void choose(const QString &search, const QString &code)
    {
        window->txtEmployeeID->setText(search);
        QTest::keyClick(window->txtEmployeeID, Qt::Key_Return);
        // Return has already chosen the user when the whole code was typed; picking a row as well
        // would choose her twice.
        if (search == code)
            return;
        // Column 1 holds the employee code and row 0 the headers, so a user who was found has a
        // row above 0. The ASSERT leaves just this helper, and the test goes on with the user
        // shown before.
        const int row = window->grdUsers->findRow(1, code);
        ASSERT_GT(row, 0) << code.toStdString();
        window->grdUsers->setRow(row);
        window->grdUsers_DblClick();
    }
    // Gives the codes in the order of the list, whatever order they were ticked in, so expected
    // values must be written in list order.
    QStringList selectedCodes() const
    {
        QStringList codes;
        for (int i = 0; i < window->lstRights->count(); ++i)
            if (window->lstRights->item(i)->isSelected())
                codes << frmUserRights::itemCode(window->lstRights->item(i)->text());
        return codes;
    }
    // Sets every item, not just the named ones: a right missing from `codes` is unticked. A code
    // the list does not have is passed over without notice.
    void select(const QStringList &codes)
    {
        for (int i = 0; i < window->lstRights->count(); ++i) {
            QListWidgetItem *item = window->lstRights->item(i);
            item->setSelected(codes.contains(frmUserRights::itemCode(item->text())));
        }
    }
    // Reads the table itself, so a save is judged by what was stored and not by what the window
    // shows afterwards.
    QString storedRights(const QString &employee)
    {
        return scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                      {employee}).toString();
    }
    std::unique_ptr<frmUserRights> window;
};

} // namespace

TEST_F(UserRightsAdmin, TheCatalogueIsListedWithTheCodeFarRight)
{
    ASSERT_EQ(window->lstRights->count(), 22);
    const QString first = window->lstRights->item(0)->text();
    // An item is the right's name, 120 blanks and the code in a single text. itemCode has to find
    // the code behind the blanks, and the ticks are matched to stored rights through it.
    EXPECT_EQ(first, QStringLiteral("Request medicines, supplies and examinations") + QString(120, QLatin1Char(' ')) + QStringLiteral("1"));
    EXPECT_EQ(frmUserRights::itemCode(first), QStringLiteral("1"));
    // Until a user is chosen there is nobody whose rights could be ticked or saved, so both stay
    // disabled.
    EXPECT_FALSE(window->Frame2->isEnabled());
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_FALSE(window->fmeUsers->isVisible());
}

TEST_F(UserRightsAdmin, ChoosingAUserShowsExactlyThatUsersRights)
{
    // "N00" is part of several codes, so this goes through the result list and a double-click, not
    // through the whole-code shortcut.
    choose(QStringLiteral("N00"), QStringLiteral("N002"));
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_EQ(selectedCodes(), (QStringList{"1", "3", "6", "10", "11", "12"}));
    EXPECT_FALSE(window->fmeUsers->isVisible());
    EXPECT_TRUE(window->Frame2->isEnabled());
    EXPECT_TRUE(window->cmdSave->isEnabled());

    // A second user chosen without saving replaces the first one's ticks.
    choose(QStringLiteral("DELA"), QStringLiteral("N003"));
    EXPECT_EQ(selectedCodes(), (QStringList{"3", "10", "36"}));
}

TEST_F(UserRightsAdmin, SaveWritesTheSelectedCodesForTheChosenUser)
{
    struct Case { QStringList ticked; QString stored; };
    // No tick at all is a valid choice and stores an empty text. The last case is given as 29, 1
    // and stored as |1|29, because the text is built from the list and not from the order of
    // ticking.
    const Case cases[] = {
        {{"1", "3", "13"}, QStringLiteral("|1|3|13")},
        {{}, QString(QLatin1String(""))},
        {{"29", "1"}, QStringLiteral("|1|29")},   // in list order
    };
    for (const Case &c : cases) {
        // A successful save hides the window, so each pass has to show it again.
        window->show();
        choose(QStringLiteral("N002"), QStringLiteral("N002"));
        select(c.ticked);
        // The code box stays editable; the save still goes to the user chosen.
        window->txtEmployeeID->setText(QStringLiteral("N003"));
        prompts->clear();
        window->cmdSave->click();
        EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("User rights updated.\nREYES, ANA LOPEZ (N002)")});
        EXPECT_EQ(storedRights(QStringLiteral("N002")), c.stored);
        // N003's code stood in the box when Save was clicked, so an unchanged row proves that the
        // save follows the chosen user.
        EXPECT_EQ(storedRights(QStringLiteral("N003")), QStringLiteral("|3|10|36"));
        EXPECT_FALSE(window->isVisible());
    }
    // One log row for each of the three saves, the one without ticks included. Idnum holds the
    // user whose rights changed and UserID the one who changed them.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Idnum = 'N002' AND UserID = 'N010'")), 3);
}

TEST_F(UserRightsAdmin, RightsChangedMeanwhileOnAnotherWorkstationAreNotSavedOver)
{
    choose(QStringLiteral("N002"), QStringLiteral("N002"));
    // N002 starts with 1, 3, 6, 10, 11 and 12. This lets go of five rights and ticks one, which
    // gives the six lines expected below; right 1 did not change and is not listed.
    select({"1", "29"});
    // SANTOS saves REYES's rights on her own workstation first.
    const std::unique_ptr<db::Connection> otherWorkstation = database->open();
    otherWorkstation->call(QStringLiteral("STATION..spNurse_SaveUserRights"),
                           {QStringLiteral("N002"), QStringLiteral("|1|3|4"), QStringLiteral("N001")});
    prompts->clear();
    // Emptied first, so that the text found there afterwards must come from this refusal.
    testsupport::emptyClipboard();
    window->cmdSave_Click();
    // Each right she ticked or let go, within her reach, as the list shows it.
    const QStringList typed{"Post charges: not ticked",         "Post new diet and send clearance: not ticked",
                            "View results: not ticked",        "Update patient profile: not ticked",
                            "Schedule operation: not ticked", "Supervisor: ticked"};
    EXPECT_EQ(prompts->texts(), QStringList{testsupport::refusalKeeping(
                                    QStringLiteral("REYES, ANA LOPEZ's user rights were changed meanwhile on "
                                                   "another workstation by SANTOS. The window now shows it."),
                                    typed)});
    EXPECT_EQ(testsupport::clipboardText(), typed.join('\n'));
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|3|4"));
    // A refused save must not leave a log row that says N010 changed anything.
    EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs WHERE Idnum = 'N002' AND UserID = 'N010'")), 0);
    EXPECT_TRUE(window->isVisible());
    // The window now holds the other workstation's rights, and the ticks of the refused save are
    // gone from it; they live on in the message and on the clipboard.
    EXPECT_EQ(selectedCodes(), (QStringList{"1", "3", "4"}));

    // What she now sees is hers to change.
    select({"1", "3", "4", "29"});
    prompts->clear();
    // This save goes through because the refusal also renewed what the window compares against.
    // Were the old rights still its basis, each further save would be refused again.
    window->cmdSave_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("User rights updated.\nREYES, ANA LOPEZ (N002)")});
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|3|4|29"));
}

TEST_F(UserRightsAdmin, ChoosingAnotherUserWithChangedRightsAsksOnce)
{
    choose(QStringLiteral("N00"), QStringLiteral("N002"));
    select({"1", "29"});
    // No must undo the whole move: user, name, unsaved ticks and the enabled Save button all stay
    // with N002.
    prompts->answers = {prompts::Answer::No};
    choose(QStringLiteral("N00"), QStringLiteral("N003"));
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(window->chosenEmployee(), QStringLiteral("N002"));
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_EQ(selectedCodes(), (QStringList{"1", "29"}));
    EXPECT_TRUE(window->cmdSave->isEnabled());

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    choose(QStringLiteral("N00"), QStringLiteral("N003"));
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(window->chosenEmployee(), QStringLiteral("N003"));
    EXPECT_EQ(selectedCodes(), (QStringList{"3", "10", "36"}));
    // Yes discards and does not save: N002's row still holds what it held before the ticks were
    // changed.
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|3|6|10|11|12"));
}

// A whole code typed in the code box and Enter turns the window to that
// user as her row of the list does: asked first when ticks were changed,
// No keeping the user shown (her code back in the box); then her name and
// rights, and the save writes hers and names her.
TEST_F(UserRightsAdmin, TypingAnotherUsersCodeTurnsTheWindowToHer)
{
    // Selects the old text first, so the typed code replaces what the box holds and is not added
    // to it.
    const auto typeCode = [this](const QString &code) {
        window->txtEmployeeID->selectAll();
        typeInto(window->txtEmployeeID, code);
        QTest::keyClick(window->txtEmployeeID, Qt::Key_Return);
    };
    typeCode(QStringLiteral("N002"));
    ASSERT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(window->chosenEmployee(), QStringLiteral("N002"));
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_FALSE(window->fmeUsers->isVisible());
    EXPECT_TRUE(window->lstRights->hasFocus()) << "the rights are next";
    select({"1", "3", "4", "6", "10", "11", "12"});   // "Discharge patients" ticked

    prompts->answers = {prompts::Answer::No};
    typeCode(QStringLiteral("N003"));
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(window->chosenEmployee(), QStringLiteral("N002"));
    EXPECT_EQ(window->txtEmployeeID->text(), QStringLiteral("N002")) << "the box back to the user shown";
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_FALSE(window->fmeUsers->isVisible()) << "no list naming another user";
    EXPECT_EQ(selectedCodes(), (QStringList{"1", "3", "4", "6", "10", "11", "12"}));

    prompts->clear();
    prompts->answers = {prompts::Answer::Yes};
    typeCode(QStringLiteral("n003 "));   // the code as the nurse may type it
    EXPECT_EQ(prompts->texts(), QStringList{kDiscard});
    EXPECT_EQ(window->chosenEmployee(), QStringLiteral("N003"));
    // The box shows the code as stored, not as typed: "n003 " is matched without regard to case or
    // the trailing blank.
    EXPECT_EQ(window->txtEmployeeID->text(), QStringLiteral("N003"));
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("DELA CRUZ, JOSE RAMOS"));
    EXPECT_EQ(selectedCodes(), (QStringList{"3", "10", "36"}));

    select({"3", "4", "10", "36"});
    prompts->clear();
    window->cmdSave->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("User rights updated.\nDELA CRUZ, JOSE RAMOS (N003)")});
    EXPECT_EQ(storedRights(QStringLiteral("N003")), QStringLiteral("|3|4|10|36"));
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|3|6|10|11|12")) << "nothing of hers saved";
}

// A search that names no one user by her whole code leaves the user shown
// as she is: her code in the box, her name, her ticks, and the save is hers.
TEST_F(UserRightsAdmin, ASearchTextKeepsTheUserShown)
{
    choose(QStringLiteral("N002"), QStringLiteral("N002"));
    select({"1", "4"});
    prompts->clear();
    window->txtEmployeeID->selectAll();
    typeInto(window->txtEmployeeID, QStringLiteral("N00"));
    QTest::keyClick(window->txtEmployeeID, Qt::Key_Return);
    // No question about unsaved ticks, although they were changed: a search that chooses nobody
    // puts nothing at risk.
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();
    EXPECT_TRUE(window->fmeUsers->isVisible());
    // One header row and three users, N001 to N003.
    EXPECT_EQ(window->grdUsers->Rows(), 1 + 3) << "what the search found";
    // The typed "N00" has served the search and is replaced at once, so the box does not disagree
    // with the name and ticks beside it.
    EXPECT_EQ(window->txtEmployeeID->text(), QStringLiteral("N002")) << "the box names the user shown";
    EXPECT_EQ(window->chosenEmployee(), QStringLiteral("N002"));
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_EQ(selectedCodes(), (QStringList{"1", "4"}));
    window->cmdSave->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("User rights updated.\nREYES, ANA LOPEZ (N002)")});
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|4"));
}

// A code nobody has is said so; the box goes back to the user shown, whose
// rights stay and are the ones saved. Typed and not searched for, a code is
// not whose rights Save stores either.
TEST_F(UserRightsAdmin, ACodeNobodyHasNamesNobodyElsesRights)
{
    // With `search` false the text is left in the box without Return, as when a nurse types a code
    // and goes straight to Save.
    const auto typeCode = [this](const QString &code, bool search) {
        window->txtEmployeeID->selectAll();
        typeInto(window->txtEmployeeID, code);
        if (search)
            QTest::keyClick(window->txtEmployeeID, Qt::Key_Return);
    };
    typeCode(QStringLiteral("N099"), true);
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("No user found for \"N099\".")});
    // With no user shown before, the failed search leaves nobody chosen.
    EXPECT_TRUE(window->chosenEmployee().isEmpty());
    EXPECT_FALSE(window->cmdSave->isEnabled()) << "nobody's rights to save";

    choose(QStringLiteral("N003"), QStringLiteral("N003"));
    select({"3", "4", "10", "36"});
    prompts->clear();
    typeCode(QStringLiteral("N099"), true);
    // This is the one message, although ticks were changed: an unknown code moves the window to
    // nobody, so there is nothing to discard.
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("No user found for \"N099\".")});
    EXPECT_EQ(window->txtEmployeeID->text(), QStringLiteral("N003"));
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("DELA CRUZ, JOSE RAMOS"));
    EXPECT_EQ(selectedCodes(), (QStringList{"3", "4", "10", "36"}));

    typeCode(QStringLiteral("N098"), false);
    prompts->clear();
    window->cmdSave->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("User rights updated.\nDELA CRUZ, JOSE RAMOS (N003)")});
    EXPECT_EQ(storedRights(QStringLiteral("N003")), QStringLiteral("|3|4|10|36"));
    // Neither the code searched for nor the one merely typed may end up with a rights row of its
    // own.
    EXPECT_EQ(count(QStringLiteral("STATION..tbNurseUserRights WHERE EmployeeID IN ('N098', 'N099')")), 0);
}

// Another user chosen starts from her own rights only: "Select All" ticked
// for the first is cleared, and a refused choice leaves no name behind nor
// a question at the next choice.
TEST_F(UserRightsAdmin, NothingOfTheFirstUserStaysWithTheNext)
{
    choose(QStringLiteral("N002"), QStringLiteral("N002"));
    // Ticking everything changes N002's rights in the window, which is why the next choice has to
    // ask first.
    window->chkSelectAll->click();
    prompts->answers = {prompts::Answer::Yes};
    choose(QStringLiteral("N010"), QStringLiteral("N010"));   // herself: refused
    // The order matters: the question about unsaved ticks comes first, and the new user is refused
    // after the answer.
    EXPECT_EQ(prompts->texts(), (QStringList{kDiscard, QStringLiteral("Sorry, you cannot change your own user rights.")}));
    // Having said Yes, she does not get N002 back. The window is left with no user, so it cannot
    // show one person's name over another's rights.
    EXPECT_TRUE(window->txtEmployee->text().isEmpty());
    EXPECT_FALSE(window->chkSelectAll->isChecked());
    EXPECT_TRUE(selectedCodes().isEmpty());

    prompts->clear();
    choose(QStringLiteral("N003"), QStringLiteral("N003"));
    // No question this time: the refused choice left no ticks behind that could count as unsaved.
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(window->txtEmployee->text(), QStringLiteral("DELA CRUZ, JOSE RAMOS"));
    EXPECT_EQ(selectedCodes(), (QStringList{"3", "10", "36"}));
}

TEST_F(UserRightsAdmin, CodesOutsideTheActiveCatalogueAreKept)
{
    // Takes 38 out of the active catalogue while N003 still holds it. Code 77, given to her next,
    // is not among the listed rights either.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserSettings SET Status = 'I' WHERE ItemID = '38'"));
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|3|77|38|10' WHERE EmployeeID = 'N003'"));
    // The window was loaded before these changes; hiding and showing it makes it read the
    // catalogue again.
    window->hide();
    window->show();
    choose(QStringLiteral("N003"), QStringLiteral("N003"));
    EXPECT_EQ(selectedCodes(), (QStringList{"3", "10"}));
    select({"1", "10"});
    window->cmdSave_Click();
    // The ticked codes come first in list order, then the codes the list could not show, in their
    // stored order: 1 and 10, then 77 and 38. Right 3 was shown and unticked, so it goes. Dropping
    // the unlisted codes would take away rights nobody had decided on.
    EXPECT_EQ(storedRights(QStringLiteral("N003")), QStringLiteral("|1|10|77|38"));
}

TEST_F(UserRightsAdmin, AUserWithoutARightsRowIsShownWithNothingTickedAndGetsOne)
{
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N003'"));
    choose(QStringLiteral("N003"), QStringLiteral("N003"));
    EXPECT_TRUE(selectedCodes().isEmpty());
    // One click ticks all 22 rights and the next clears them; this user starts with none, so both
    // steps can be seen.
    window->chkSelectAll->click();
    EXPECT_EQ(selectedCodes().size(), 22);
    window->chkSelectAll->click();
    EXPECT_TRUE(selectedCodes().isEmpty());
    select({"3"});
    window->cmdSave_Click();
    // There was no row to update, so the save has to create one.
    EXPECT_EQ(storedRights(QStringLiteral("N003")), QStringLiteral("|3"));
}

TEST_F(UserRightsAdmin, RightsThatCannotBeReadAreNotSavedOver)
{
    choose(QStringLiteral("N002"), QStringLiteral("N002"));
    ASSERT_TRUE(window->cmdSave->isEnabled());
    // With the table renamed, reading the next user's rights fails as it would on a database
    // error.
    conn().execute(QStringLiteral("ALTER TABLE STATION..tbNurseUserRights RENAME TO tbNurseUserRightsAway"));
    prompts->clear();
    choose(QStringLiteral("N003"), QStringLiteral("N003"));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->last().endsWith(QStringLiteral("Please notify your IT department."))) << prompts->last().toStdString();
    // No ticks here means "not known", not "no rights". If Save stayed enabled, it would wipe out
    // rights that could not be read.
    EXPECT_TRUE(selectedCodes().isEmpty());
    EXPECT_FALSE(window->Frame2->isEnabled());
    EXPECT_FALSE(window->cmdSave->isEnabled());
    // The table is back before the save, so a write would now succeed, and the window's own state
    // is all that can stop it.
    conn().execute(QStringLiteral("ALTER TABLE STATION..tbNurseUserRightsAway RENAME TO tbNurseUserRights"));
    // The handler is called directly because a click on a disabled button does nothing in Qt, and
    // the handler must refuse by itself.
    window->cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N003")), QStringLiteral("|3|10|36"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(UserRightsAdmin, TheSearchListsOnlyNurseUsersAndTheDownArrowNeedsAResult)
{
    typeInto(window->txtEmployeeID, QStringLiteral("GARCIA"));   // a laboratory employee
    QTest::keyClick(window->txtEmployeeID, Qt::Key_Return);
    // With nothing found, the list is shown but cannot be used, so the Down arrow must leave the
    // focus in the code box.
    EXPECT_FALSE(window->grdUsers->isEnabled());
    EXPECT_TRUE(window->fmeUsers->isVisible());
    EXPECT_FALSE(window->fmeUsers->isEnabled());
    QTest::keyClick(window->txtEmployeeID, Qt::Key_Down);
    EXPECT_TRUE(window->txtEmployeeID->hasFocus());

    window->txtEmployeeID->clear();
    // The apostrophe is dropped while typing, so the box holds N00 before any search is made.
    typeInto(window->txtEmployeeID, QStringLiteral("N0'0"));
    EXPECT_EQ(window->txtEmployeeID->text(), QStringLiteral("N00"));
    window->cmdSearch_Click();
    EXPECT_EQ(window->grdUsers->Rows(), 1 + 3);   // N001 to N003, not N010
    EXPECT_EQ(window->grdUsers->headers(),
              (QStringList{QString(), "Employee Code", "Employee Name", "Position"}));
    window->txtEmployeeID->setFocus();
    QTest::keyClick(window->txtEmployeeID, Qt::Key_Down);
    EXPECT_TRUE(window->grdUsers->hasFocus());
}

TEST_F(UserRightsAdmin, UserSettingsOpensTheRightsWindowOnlyAfterThePassword)
{
    // The fixture's own window is removed, so a rights window that turns up must be the one
    // OpenUserSettings opened.
    window.reset();
    struct Case { const char *password; bool opens; };
    // "admin" is N010's own password. "nurse2" is a real one too, but it belongs to N002, so it
    // must be the logged-in user's password that counts.
    for (const Case c : {Case{"admin", true}, Case{"nurse2", false}}) {
        prompts->clear();
        EXPECT_EQ(openUserSettings(QLatin1String(c.password)), c.opens) << c.password;
        if (c.opens) {
            EXPECT_TRUE(prompts->shown.isEmpty());
        } else {
            ASSERT_EQ(prompts->texts(), QStringList{QStringLiteral("Invalid Password.")});
            EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Critical);
            EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Warning"));
        }
    }
}

TEST_F(UserRightsAdmin, NobodyChangesHisOwnRights)
{
    choose(QStringLiteral("N010"), QStringLiteral("N010"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, you cannot change your own user rights.")});
    EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Notification"));
    EXPECT_TRUE(window->chosenEmployee().isEmpty());
    EXPECT_FALSE(window->Frame2->isEnabled());
    EXPECT_FALSE(window->cmdSave->isEnabled());
    // Called directly, past the disabled button: the handler must save nothing when no user is
    // chosen.
    window->cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N010")), QStringLiteral("|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|29|36|37|38"));

    // The code box does not redirect a save to the supervisor's own row.
    prompts->clear();
    choose(QStringLiteral("N002"), QStringLiteral("N002"));
    // Her own code, in small letters and with a blank, is put in the box without a search, so N002
    // stays the chosen user and hers is the row written.
    window->txtEmployeeID->setText(QStringLiteral("n010 "));
    select({"1"});
    window->cmdSave_Click();
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1"));
    EXPECT_EQ(storedRights(QStringLiteral("N010")), QStringLiteral("|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|29|36|37|38"));
}

TEST_F(UserRightsAdmin, ARightWithdrawnWhileTheWindowIsOpenStopsTheSave)
{
    choose(QStringLiteral("N002"), QStringLiteral("N002"));
    select({"1", "29"});
    // Another supervisor takes the right away meanwhile.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|3' WHERE EmployeeID = 'N010'"));
    prompts->clear();
    // The window was opened and N002 chosen while N010 still held 29. The save has to look at the
    // right again as it stands in the database, not as it stood at opening.
    window->cmdSave_Click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, you don't have access right to change user rights.")});
    EXPECT_EQ(storedRights(QStringLiteral("N002")), QStringLiteral("|1|3|6|10|11|12"));
    // The window stays open after the refusal; a successful save would have hidden it.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(UserRightsAdmin, AFailedWriteLeavesTheRightsAndTheLogAsTheyWere)
{
    // The save writes the rights row (an update, or an insert for a user
    // without one) and then its log row; each write in turn is refused.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N003'"));
    // N002 has a rights row, so her save updates it, while N003's was just deleted, so hers
    // inserts one. With the rights write and the log write refused for each of them, that makes
    // four cases.
    struct Case { const char *employee; const char *trigger; };
    const Case cases[] = {
        {"N002", "BEFORE UPDATE ON STATION.tbNurseUserRights"},
        {"N003", "BEFORE INSERT ON STATION.tbNurseUserRights"},
        {"N002", "BEFORE INSERT ON STATION.tbStationLogs"},
        {"N003", "BEFORE INSERT ON STATION.tbStationLogs"},
    };
    const int logsBefore = count(QStringLiteral("STATION..tbStationLogs"));
    for (const Case &c : cases) {
        const QString employee = QLatin1String(c.employee);
        const QString before = storedRights(employee);
        // The trigger makes SQLite abort the chosen write with "Disk full.", the text then looked
        // for in the prompt. A TEMP trigger belongs to this connection and leaves the stored
        // schema alone.
        conn().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_write %1 BEGIN SELECT RAISE(ABORT, 'Disk full.'); END")
                           .arg(QLatin1String(c.trigger)));
        // Hiding and showing starts each pass afresh, without the ticks that the failed save
        // before it left unsaved.
        window->hide();
        window->show();
        choose(employee, employee);
        select({"1", "9"});
        prompts->clear();
        window->cmdSave_Click();
        // Dropped before the checks: a failing ASSERT leaves the test at once, and the next pass
        // creates a trigger of the same name.
        conn().execute(QStringLiteral("DROP TRIGGER temp.refuse_write"));
        ASSERT_EQ(prompts->shown.size(), 1) << c.trigger;
        EXPECT_TRUE(prompts->last().contains(QStringLiteral("Disk full."))) << prompts->last().toStdString();
        // In the two log cases the rights had already been written when the log row failed, so an
        // unchanged row here means that write was rolled back.
        EXPECT_EQ(storedRights(employee), before) << c.trigger;
        // An empty result above would not tell a missing row from one with no rights, so the rows
        // themselves are counted.
        EXPECT_EQ(count(QStringLiteral("STATION..tbNurseUserRights WHERE EmployeeID = 'N003'")), 0);
        EXPECT_EQ(count(QStringLiteral("STATION..tbStationLogs")), logsBefore);
        // A transaction left open would keep the failed save pending and draw later statements on
        // this connection into it.
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_TRUE(window->isVisible());
    }
}

// The demo's staff nurse, without the supervisor right, who knows her password.
class StaffNurseSettings : public AccessTest {
protected:
    QString userCode() const override { return QStringLiteral("N002"); }
};

TEST_F(StaffNurseSettings, UserSettingsRefusesANurseWithoutTheSupervisorRight)
{
    const QString refusal = QStringLiteral("Sorry, you don't have access right to change user rights.");
    // The password is her own and correct, so the refusal must come from the missing right.
    EXPECT_FALSE(openUserSettings(QStringLiteral("nurse2")));
    EXPECT_EQ(prompts->texts(), QStringList{refusal});
    EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Information);
    EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Notification"));

    // Should the window open all the same, she can neither choose herself
    // nor save for anybody.
    frmUserRights window;
    showActive(&window);
    window.txtEmployeeID->setText(QStringLiteral("N00"));
    window.cmdSearch_Click();
    // N002 is the nurse herself and N003 somebody else. Both give the same message, so the missing
    // right is found before the rule against changing one's own rights has its say.
    for (const QString &code : {QStringLiteral("N002"), QStringLiteral("N003")}) {
        prompts->clear();
        window.grdUsers->setRow(window.grdUsers->findRow(1, code));
        window.grdUsers_DblClick();
        EXPECT_EQ(prompts->texts(), QStringList{refusal}) << code.toStdString();
        EXPECT_FALSE(window.cmdSave->isEnabled());
    }
    // Her row still holds the rights it started with after everything she tried.
    EXPECT_EQ(scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'N002'")).toString(),
              QStringLiteral("|1|3|6|10|11|12"));
}
