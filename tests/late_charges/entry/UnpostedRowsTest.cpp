// Leaving "Receivable Update" with rows typed and not posted asks first;
// an empty or just saved grid closes without a question.

#include "LateChargeFixture.h"

#include "late_charges/frmRecievable.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace latetest;

namespace {

// Closing the window and choosing another patient ask this same question, and the tests compare
// the whole message list with it, so a second prompt would fail them too.
const QString Discard = QStringLiteral("There are entries in this window that were not saved. Discard them?");

class UnpostedLateCharges : public LateChargeTest {
protected:
    void SetUp() override
    {
        LateChargeTest::SetUp();
        showAmountsValidatingAs001(false);
    }
};

} // namespace

// Each case leaves twice: first by the Exit button, answered No, then by closing the window,
// answered Yes. Both ways out must ask.
TEST_F(UnpostedLateCharges, ClosingWithTypedRowsAsksAndNoKeepsThem)
{
    struct Case {
        const char *name;
        std::function<void(frmRecievable &)> type;
    };
    // The second case passes false to leave out Enter, so its text is still in the editor and not
    // yet confirmed into the grid. It must count as unsaved work all the same.
    const Case cases[] = {
        {"a priced row",
         [](frmRecievable &w) {
             key(w, QStringLiteral("OR"));
             key(w, QStringLiteral("OR002"));
             key(w, QStringLiteral("1"));
         }},
        {"a code typed, Enter not pressed", [](frmRecievable &w) { key(w, QStringLiteral("OR"), false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmRecievable &window = openWithPatient(Admission);
        c.type(window);
        // Remembered from the grid instead of written as a literal, because in the second case the
        // department has not been confirmed with Enter.
        const QString row1 = window.entryGrid().TextMatrix(1, charging::col::Department);
        prompts->clear();
        prompts->answers = {prompts::Answer::No};
        window.Command1[2]->click();   // "E&xit"
        EXPECT_EQ(messages(), QStringList{Discard});
        // An ASSERT, because the lines below go on using the reference to this window.
        ASSERT_TRUE(ui::isLoaded<frmRecievable>()) << "No keeps the window and its rows";
        EXPECT_EQ(window.entryGrid().TextMatrix(1, charging::col::Department), row1);

        prompts->clear();
        prompts->answers = {prompts::Answer::Yes};
        window.close();
        EXPECT_EQ(messages(), QStringList{Discard});
        EXPECT_FALSE(ui::isLoaded<frmRecievable>());
    }
}

TEST_F(UnpostedLateCharges, AnEmptyOrSavedGridClosesWithoutAQuestion)
{
    frmRecievable &window = openWithPatient(Admission);
    prompts->clear();
    window.close();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(ui::isLoaded<frmRecievable>());

    // The first window has been unloaded, so its reference is not used again and the second half
    // works on the one opened here.
    frmRecievable &again = openWithPatient(Admission);
    key(again, QStringLiteral("OR"));
    key(again, QStringLiteral("OR002"));
    key(again, QStringLiteral("1"));
    again.Command1[0]->click();
    // Without a posted row the grid would still hold unsaved work and a question on closing would
    // be right, so the test stops here if the save failed.
    ASSERT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002'"), 1) << messages().join('|').toStdString();
    prompts->clear();
    again.Command1[2]->click();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(ui::isLoaded<frmRecievable>());
}

// Rows typed for the admission, then "Search Patient" chooses the visit: the
// window never holds one account's rows under another's header.
TEST_F(UnpostedLateCharges, ChoosingAnotherPatientWithTypedRowsAsksAndNeverMixesThePatients)
{
    struct Case {
        const char *name;
        prompts::Answer answer;
        bool keepsAdmission;
    };
    // The two answers lead to opposite ends from the same start: No leaves the admission with its
    // row, Yes takes the visit with an empty grid.
    for (const Case &c : {Case{"No keeps the admission", prompts::Answer::No, true},
                          Case{"Yes takes the visit", prompts::Answer::Yes, false}}) {
        SCOPED_TRACE(c.name);
        frmRecievable &window = openWithPatient(Admission);
        key(window, QStringLiteral("OR"));
        key(window, QStringLiteral("OR002"));
        key(window, QStringLiteral("1"));
        ASSERT_EQ(window.entryGrid().TextMatrix(1, charging::col::ItemCode), QStringLiteral("OR002"))
            << messages().join('|').toStdString();
        prompts->clear();
        prompts->answers = {c.answer};
        searchAndChooseReceivable(window, QStringLiteral("LIMBAGA"), false, Visit);
        EXPECT_EQ(messages(), QStringList{Discard});
        // The menus' patient is the one the window goes on with.
        EXPECT_EQ(patient().IDNum, window.txtId->text());
        if (c.keepsAdmission) {
            EXPECT_EQ(window.txtId->text(), Admission);
            EXPECT_EQ(window.entryGrid().TextMatrix(1, charging::col::ItemCode), QStringLiteral("OR002"));
        } else {
            EXPECT_EQ(window.txtId->text(), Visit);
            EXPECT_FALSE(window.entryGrid().HasAnyEntry(1));
            EXPECT_FALSE(window.hasUnsavedEntries());
            prompts->clear();
            // Saving under the visit shows that no typed row was left behind out of sight: had
            // OR002 survived the change, it would now be posted to the wrong account.
            window.Command1[0]->click();
            EXPECT_EQ(count("BILLING..tbBillDailyBill WHERE ItemID = 'OR002'"), 0) << messages().join('|').toStdString();
        }
        // After No the admission's row is still typed, so closing asks once more and needs a Yes.
        // The next round opens its own window and depends on this one being gone.
        prompts->answers = {prompts::Answer::Yes};
        window.close();
        ASSERT_FALSE(ui::isLoaded<frmRecievable>());
    }
}
