/*
 * Drives the requesting-doctor prompt the way a user does, by typing, Enter and clicks, and checks
 * what it leaves in requestPrompts(). CurrentDoctors() supplies the proposal when the prompt
 * opens, and only an accepted OK stores a code and a name. Lookups go through the code-search
 * component, whose modal picker is answered by a handler set beforehand. The last tests cover
 * NeedsRequestingDoctor(), which decides from a grid's rows whether a doctor is needed, and the
 * yes-or-no message box.
 */
#include "support/services/AccessFixtures.h"

#include "support/Components.h"

#include "platform/ui/FlexGrid.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/CurrentDoctors.h"
#include "services/access/NeedsRequestingDoctor.h"
#include "services/access/frmMessage.h"
#include "services/access/frmRequestingDoctor.h"
#include "wider/CodeSearchPicker.h"
#include "wider/clsCodeSearch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// CurrentDoctors() is shared by the whole program, so it is emptied both before and after a test;
// a leftover code would be proposed in the next prompt.
class RequestingDoctor : public AccessTest {
protected:
    void SetUp() override
    {
        AccessTest::SetUp();
        components.install(conn());
        CurrentDoctors().clear();
    }
    void TearDown() override
    {
        CurrentDoctors().clear();
        AccessTest::TearDown();
    }
    // The proposal is made while the prompt opens, so a test must fill CurrentDoctors() before
    // this call. The prompt is shown as the active window because the focus checks need one.
    frmRequestingDoctor &open()
    {
        prompt = std::make_unique<frmRequestingDoctor>();
        showActive(prompt.get());
        return *prompt;
    }
    // Index 1 is the code box and index 0 the name box, the reverse of the order in which they are
    // filled.
    QLineEdit *code() const { return prompt->txtRequestingDoctor[1]; }
    QLineEdit *name() const { return prompt->txtRequestingDoctor[0]; }

    testsupport::RegistryComponents components;
    std::unique_ptr<frmRequestingDoctor> prompt;
};

// Picks the listed row whose code is `code` in the code-search picker.
void pickInList(QWidget *w, const QString &code)
{
    auto *picker = qobject_cast<CodeSearchPicker *>(w);
    ASSERT_NE(picker, nullptr);
    const int row = picker->grdList->findRow(0, code);
    // Row 0 holds the headings, so a listed doctor must be in a later row.
    ASSERT_GT(row, 0) << code.toStdString();
    picker->grdList->setRow(row);
    picker->cmdOK->click();
}

} // namespace

TEST_F(RequestingDoctor, TheAttendingDoctorIsProposedAndOkAcceptsIt)
{
    CurrentDoctors() = {QStringLiteral("D001"), QStringLiteral("D003")};
    // A leftover answer, to show that opening the prompt clears it and that a prompt left without
    // OK cannot pass on an older doctor.
    requestPrompts().RequestingDoctorCode = QStringLiteral("old");
    open();
    EXPECT_EQ(code()->text(), QStringLiteral("D001"));
    EXPECT_EQ(name()->text(), QStringLiteral("ABELLA, RAMON"));
    EXPECT_TRUE(requestPrompts().RequestingDoctorCode.isEmpty());
    EXPECT_TRUE(prompt->cmdOption->hasFocus());
    // The focus is already on OK, so Enter alone accepts the proposed doctor.
    QTest::keyClick(prompt->cmdOption, Qt::Key_Return);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(requestPrompts().RequestingDoctorCode, QStringLiteral("D001"));
    EXPECT_EQ(requestPrompts().RequestingDoctorName, QStringLiteral("ABELLA, RAMON"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(RequestingDoctor, ADoctorPickedFromTheListIsStored)
{
    open();
    EXPECT_TRUE(code()->text().isEmpty());
    // Set before the click, because the picker is modal and click() does not return until it has
    // closed.
    testsupport::onNextModal([](QWidget *w) { pickInList(w, QStringLiteral("D002")); });
    prompt->cmdReqDoc->click();
    EXPECT_EQ(code()->text(), QStringLiteral("D002"));
    EXPECT_EQ(name()->text(), QStringLiteral("BAUTISTA, LIZA"));
    prompt->cmdOption->click();
    EXPECT_EQ(requestPrompts().RequestingDoctorCode, QStringLiteral("D002"));
    EXPECT_EQ(requestPrompts().RequestingDoctorName, QStringLiteral("BAUTISTA, LIZA"));
}

TEST_F(RequestingDoctor, ADoctorTypedByHandIsStoredWithCodeZero)
{
    open();
    // Code 0 stands for a doctor outside the list: Enter opens the name box, moves the focus there
    // and asks for the name.
    typeInto(code(), QStringLiteral("0"));
    QTest::keyClick(code(), Qt::Key_Return);
    EXPECT_TRUE(name()->isEnabled());
    EXPECT_TRUE(name()->hasFocus());
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please Enter the Name of the requesting Doctor!")});
    EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Exclamation);
    typeInto(name(), QStringLiteral("dr. o'neil santos"));   // upper case, no apostrophe
    EXPECT_EQ(name()->text(), QStringLiteral("DR. ONEIL SANTOS"));
    prompt->cmdOption->click();
    EXPECT_EQ(requestPrompts().RequestingDoctorCode, QStringLiteral("0"));
    EXPECT_EQ(requestPrompts().RequestingDoctorName, QStringLiteral("DR. ONEIL SANTOS"));
}

TEST_F(RequestingDoctor, CodeZeroWithoutANameIsRefusedByOk)
{
    open();
    typeInto(code(), QStringLiteral("0"));
    QTest::keyClick(code(), Qt::Key_Return);
    // Enter has already shown the same text; clearing it makes sure that the message checked next
    // is the one from OK.
    prompts->clear();
    prompt->cmdOption->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please Enter the Name of the requesting Doctor!")});
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(requestPrompts().RequestingDoctorCode.isEmpty());
}

// With SearchMode on, an unknown code first opens the picker and the refusal follows when it is
// closed without a choice; with it off, the refusal comes at once.
TEST_F(RequestingDoctor, AnUnknownCodeIsRefused)
{
    struct Case { bool searchMode; bool pickerShown; };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        components.codeSearch.SearchMode = c.searchMode;
        open();
        prompts->clear();
        bool pickerShown = false;
        // A handler is set only where a picker is expected, so that none is left waiting for some
        // later window.
        if (c.pickerShown)
            testsupport::onNextModal([&](QWidget *w) {
                pickerShown = qobject_cast<CodeSearchPicker *>(w) != nullptr;
                w->close();
            });
        typeInto(code(), QStringLiteral("zz9"));
        EXPECT_EQ(code()->text(), QStringLiteral("ZZ9"));
        QTest::keyClick(code(), Qt::Key_Return);
        EXPECT_EQ(pickerShown, c.pickerShown);
        EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Doctor code not exist!")});
        EXPECT_EQ(prompt->focusWidget(), code());   // the focus stays in the code box
        prompt->reject();
    }
}

TEST_F(RequestingDoctor, EnterInTheCodeClearsTheEarlierNameFirst)
{
    CurrentDoctors() = {QStringLiteral("D001")};
    open();
    code()->setText(QStringLiteral("D003"));
    QTest::keyClick(code(), Qt::Key_Return);
    EXPECT_EQ(name()->text(), QStringLiteral("CRUZ, ANTONIO"));
    // A doctor found by code keeps the name box locked; only code 0 opens it.
    EXPECT_FALSE(name()->isEnabled());
    // An inactive doctor is not found: the name left from D003 is gone.
    components.codeSearch.SearchMode = false;
    code()->setText(QStringLiteral("D009"));
    QTest::keyClick(code(), Qt::Key_Return);
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_EQ(prompts->last(), QStringLiteral("Doctor code not exist!"));
}

TEST_F(RequestingDoctor, ClosingWithoutOkLeavesNoDoctorAndOkNeedsBothBoxes)
{
    open();
    // With no doctor proposed both boxes are empty, so OK must refuse and leave the prompt open.
    prompt->cmdOption->click();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please provide requesting doctor.")});
    EXPECT_TRUE(prompt->isVisible());
    prompt->close();
    EXPECT_TRUE(requestPrompts().RequestingDoctorCode.isEmpty());
    EXPECT_TRUE(requestPrompts().RequestingDoctorName.isEmpty());
}

TEST_F(RequestingDoctor, TheSearchButtonSaysSoWhenNothingIsPicked)
{
    open();
    testsupport::onNextModal([](QWidget *w) { w->close(); });
    prompt->cmdReqDoc->click();
    // The wording differs from the "Doctor code not exist!" shown after Enter in the code box, so
    // the two refusals can be told apart.
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Doctor code does not exist!")});
}

TEST(NeedsRequestingDoctor, RowsOfTheStationOrTheFlaggedDepartmentNeedADoctor)
{
    // Parameters() is not loaded here: RevenueForRequestingDoctor is empty.
    struct Case { QStringList departments; bool needs; };
    const Case cases[] = {
        {{}, false},
        {{"LB", "PH"}, false},
        {{"LB", " DR ", "PH"}, true},
        // With the flag empty, a row without department (a blank line at
        // the grid's end) needs no doctor.
        {{"LB", ""}, false},
        {{"", "  "}, false},
        {{"", " DR"}, true},
    };
    for (const Case &c : cases) {
        ui::FlexGrid grid;
        grid.setCols(3);
        // One row more than there are departments, for the headings in row 0. The departments go
        // into column 1, and an empty list leaves the headings alone.
        grid.setRows(1 + int(c.departments.size()));
        for (int r = 0; r < c.departments.size(); ++r)
            grid.setTextMatrix(r + 1, 1, c.departments[r]);
        EXPECT_EQ(NeedsRequestingDoctor(&grid), c.needs) << c.departments.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(RequestingDoctor, TheFlaggedDepartmentNeedsADoctorToo)
{
    // The demo flag DRRevenueForRequestingDoctor is "OR".
    ASSERT_EQ(Parameters().RevenueForRequestingDoctor(), QStringLiteral("OR"));
    ui::FlexGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(1, 1, QStringLiteral("LB"));
    // An empty department needs no doctor when the flag is set, just as when it is empty.
    grid.setTextMatrix(2, 1, QStringLiteral(""));
    EXPECT_FALSE(NeedsRequestingDoctor(&grid));
    grid.setTextMatrix(2, 1, QStringLiteral("OR"));
    EXPECT_TRUE(NeedsRequestingDoctor(&grid));
}

TEST_F(RequestingDoctor, TheImportantMessageLeavesTheAnswer)
{
    frmMessage message;
    EXPECT_EQ(message.windowTitle(), QStringLiteral("IMPORTANT MESSAGE"));
    message.show();
    // The first button leaves true and the second false. The answer is kept in requestPrompts(),
    // so it outlives the window and stands until another button is clicked.
    message.cmdOption[0]->click();
    EXPECT_TRUE(requestPrompts().SendRequestsNow);
    EXPECT_FALSE(message.isVisible());
    message.show();
    message.close();   // the close box keeps the last answer
    EXPECT_TRUE(requestPrompts().SendRequestsNow);
    message.show();
    message.cmdOption[1]->click();
    EXPECT_FALSE(requestPrompts().SendRequestsNow);
}
