/*
 * Checks signing in with a user ID and access code, the reason demanded for cancellations, the
 * picker of ready-made remarks, and the loop that asks again when nobody validated. The fixture
 * builds a dialog and types into it; the outcome is then read from the shared validation() state,
 * the recorded prompts and the dialog's visibility. That shared state outlives a dialog, so the
 * loops over sign-in cases put an old value there and clear the prompts before signing in. Without
 * this, a result left by one case could pass for the result of the next.
 */
#include "support/services/AccessFixtures.h"

#include "platform/ui/FlexGrid.h"
#include "services/ProgramState.h"
#include "services/access/frmCMRemarks.h"
#include "services/access/UserValidation.h"
#include "services/access/frmTransaction_UserValidation.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Wrong code, unknown user and wrong department share this text, so the message does not tell
// which check failed.
const QString Unauthorized = QStringLiteral("Unauthorized User for this department(DR-Delivery Room)");

// Owns the dialog under test, so its widgets can still be examined after it has closed.
class UserValidation : public AccessTest {
protected:
    // Shows the dialog (its load runs) and signs in as the user would.
    frmTransaction_UserValidation &open(int postOrCancel = 0)
    {
        // Assigning here destroys the dialog of an earlier open(), so pointers to its widgets must
        // not be kept from one case to the next.
        dialog = std::make_unique<frmTransaction_UserValidation>();
        // Has to come before the showing, because the load that runs then needs to know whether a
        // cancellation is being validated.
        dialog->setPostOrCancel(postOrCancel);
        showActive(dialog.get());
        return *dialog;
    }
    void signIn(const QString &user, const QString &code, const QString &reason = {})
    {
        typeInto(dialog->txtUserID, user);
        typeInto(dialog->txtAccessCode, code);
        // Null means that the reason box is not touched; an empty but non-null string is written
        // into it.
        if (!reason.isNull())
            dialog->txtRemarks->setPlainText(reason);
        // The handler is called directly because the OK button is hidden when postOrCancel is 0.
        dialog->cmdOK_Click();
    }
    std::unique_ptr<frmTransaction_UserValidation> dialog;
};

} // namespace

TEST_F(UserValidation, ADemoUserWithTheRightCodePasses)
{
    open();
    // The blanks around the ID are typed on purpose: the validated code must come out as N002
    // without them.
    typeInto(dialog->txtUserID, QStringLiteral(" N002 "));
    typeInto(dialog->txtAccessCode, QStringLiteral("nurse2"));
    QTest::keyClick(dialog->txtAccessCode, Qt::Key_Return);   // Enter in the code validates
    EXPECT_EQ(validation().ValidatedUserCode, QStringLiteral("N002"));
    EXPECT_EQ(validation().ValidatedUserName, QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(UserValidation, WrongCodesUnknownUsersAndOtherDepartmentsAreRefused)
{
    struct Case { const char *user; const char *code; };
    const Case cases[] = {
        {"N002", "nurse1"},   // another user's code
        {"N002", ""},         // enciphered to "5B" and tested like any code
        {"N999", "nurse2"},
        {"L001", "nurse1"},   // a laboratory employee: right code, wrong department
    };
    for (const Case &c : cases) {
        // An old user is put in place so that a refusal has to empty the code, not merely leave it
        // unset.
        validation().ValidatedUserCode = QStringLiteral("before");
        open();
        prompts->clear();
        signIn(QLatin1String(c.user), QLatin1String(c.code));
        EXPECT_EQ(prompts->texts(), QStringList{Unauthorized}) << c.user << "/" << c.code;
        EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Information);
        EXPECT_EQ(prompts->shown.value(0).title, QStringLiteral("Notification"));
        EXPECT_TRUE(validation().ValidatedUserCode.isEmpty());
        EXPECT_TRUE(validation().ValidatedUserName.isEmpty());
        EXPECT_FALSE(dialog->isVisible()) << "no second try inside the dialog";
    }
}

TEST_F(UserValidation, TheReasonIsDemandedOnlyForCancellationsWhenTheHospitalAsks)
{
    struct Case {
        int postOrCancel;
        bool reasonSetting;
        QString typed;
        bool staysOpen;
        QString remarks;
    };
    // In the first row the line break becomes two blanks and the blanks at the end go. A reason of
    // nothing but blanks and line breaks counts as none. In the last two rows no reason is asked
    // for, and what was typed is dropped, not stored.
    const Case cases[] = {
        {1, true, QStringLiteral("Wrong entry\nby the nurse  "), false, QStringLiteral("Wrong entry  by the nurse")},
        {1, true, QStringLiteral("  \n \n "), true, QString()},
        {1, true, QString(), true, QString()},
        {1, false, QStringLiteral("typed but not asked for"), false, QString()},
        {0, true, QStringLiteral("typed but not a cancellation"), false, QString()},
    };
    for (const Case &c : cases) {
        settings().IsAllowEntryOfReasonForCancellation = c.reasonSetting;
        // The earlier reason must vanish in every row, also in those where no reason is demanded.
        validation().ValidationRemarks = QStringLiteral("an earlier transaction's reason");
        open(c.postOrCancel);
        EXPECT_EQ(dialog->fraRemarks->isVisible(), c.postOrCancel != 0);
        EXPECT_EQ(dialog->cmdOK->isVisible(), c.postOrCancel != 0);
        prompts->clear();
        signIn(QStringLiteral("N002"), QStringLiteral("nurse2"), c.typed.isNull() ? QStringLiteral("") : c.typed);
        EXPECT_EQ(dialog->isVisible(), c.staysOpen) << c.typed.toStdString();
        EXPECT_EQ(validation().ValidationRemarks, c.remarks) << c.typed.toStdString();
        // The user is validated even while the reason is still missing, which is why leaving with
        // Escape has to take the code back.
        EXPECT_EQ(validation().ValidatedUserCode, QStringLiteral("N002"));
        if (c.staysOpen) {
            EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Please enter reason of cancellation!")});
            EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Critical);
            // Leaving with Escape takes the validation back.
            QTest::keyClick(dialog->txtRemarks, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_TRUE(validation().ValidatedUserCode.isEmpty());
        } else {
            EXPECT_TRUE(prompts->shown.isEmpty());
        }
    }
}

TEST_F(UserValidation, PostOrCancelLastsForOneShowing)
{
    open(1);
    EXPECT_EQ(dialog->PostOrCancel(), 1);
    // Closing sets the value back to 0, so a caller has to set it again before each showing that
    // needs a reason. The second show() below therefore comes up low and without the reason frame.
    QTest::keyClick(dialog->txtUserID, Qt::Key_Escape);
    EXPECT_EQ(dialog->PostOrCancel(), 0);
    dialog->show();
    EXPECT_FALSE(dialog->fraRemarks->isVisible());
    EXPECT_LT(dialog->height(), 200);
}

TEST_F(UserValidation, ApostrophesNeverReachTheBoxesAndEnterMovesFromTheUserId)
{
    open(1);
    typeInto(dialog->txtUserID, QStringLiteral("N0'02"));
    EXPECT_EQ(dialog->txtUserID->text(), QStringLiteral("N002"));
    QTest::keyClick(dialog->txtUserID, Qt::Key_Return);
    EXPECT_TRUE(dialog->txtAccessCode->hasFocus());
    EXPECT_TRUE(dialog->isVisible());
    // The reason box drops the apostrophe as well, and keeps the letters on both sides of it.
    typeInto(dialog->txtRemarks, QStringLiteral("patient's request"));
    EXPECT_EQ(dialog->txtRemarks->toPlainText(), QStringLiteral("patients request"));
}

TEST_F(UserValidation, EscapeEmptiesTheValidatedUserAfterAPassedCheck)
{
    settings().IsAllowEntryOfReasonForCancellation = true;
    open(1);
    // The empty reason holds the dialog open after ID and code have passed, so Escape meets a user
    // who is already validated.
    signIn(QStringLiteral("N001"), QStringLiteral("nurse1"), QStringLiteral(""));
    EXPECT_EQ(validation().ValidatedUserCode, QStringLiteral("N001"));
    QTest::keyClick(dialog->txtRemarks, Qt::Key_Escape);
    EXPECT_TRUE(validation().ValidatedUserCode.isEmpty());
    // Escape empties the code but not the name, so the code is what tells whether somebody
    // validated.
    EXPECT_EQ(validation().ValidatedUserName, QStringLiteral("SANTOS, MARIA CRUZ"));
}

TEST_F(UserValidation, PickedRemarksAreAddedToTheReasonOnce)
{
    struct Case { QString before; int pickRow; QString after; };
    // The picker lists the active type-3 remarks by text: row 1 "DOCTOR
    // CANCELLED THE ORDER", row 2 "DUPLICATE REQUEST", ...
    const Case cases[] = {
        {QString(), 2, QStringLiteral("DUPLICATE REQUEST")},
        {QStringLiteral("Ordered twice"), 2, QStringLiteral("Ordered twice, DUPLICATE REQUEST")},
        {QStringLiteral("DUPLICATE REQUEST by Dr. Cruz"), 2, QStringLiteral("DUPLICATE REQUEST by Dr. Cruz")},
        {QStringLiteral("   "), 1, QStringLiteral("   DOCTOR CANCELLED THE ORDER")},
    };
    // A pick is joined to existing text with a comma and a blank, and is not added when the text
    // already contains it. Text of blanks alone gets no comma but keeps its blanks: three blanks
    // and row 1 give three blanks followed by the remark.
    for (const Case &c : cases) {
        open(1);
        dialog->txtRemarks->setPlainText(c.before);
        // Must be registered before Command1_Click, which opens the picker as a modal window and
        // goes on only after it has closed.
        testsupport::onNextModal([&](QWidget *w) {
            auto *picker = qobject_cast<frmCMRemarks *>(w);
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(picker->mshFlexCMRemarks->isEnabled());
            picker->mshFlexCMRemarks->setRow(c.pickRow);
            QTest::keyClick(picker->mshFlexCMRemarks, Qt::Key_Return);
        });
        dialog->Command1_Click();
        EXPECT_EQ(dialog->txtRemarks->toPlainText(), c.after);
        dialog->reject();
    }
}

TEST_F(UserValidation, TheRemarksPickerListsTheActiveRemarksAndKeepsItsLastPick)
{
    frmCMRemarks picker;
    picker.show();
    ui::FlexGrid *grid = picker.mshFlexCMRemarks;
    // One heading row and six remarks, so the remarks start at row 1.
    ASSERT_EQ(grid->Rows(), 1 + 6);   // the inactive remark and the other type are left out
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("DOCTOR CANCELLED THE ORDER"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("CM03"));
    EXPECT_EQ(grid->ColWidth(0), 0);
    grid->setRow(3);
    picker.mshFlexCMRemarks_DblClick();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.SelectedRemarks(), QStringLiteral("ITEM NOT USED"));
    picker.show();
    picker.imgLegend_Click();   // closed without a pick: the last pick stays
    // A newly built picker reports the same pick, so the pick is shared between instances and not
    // kept in one window.
    EXPECT_EQ(frmCMRemarks().SelectedRemarks(), QStringLiteral("ITEM NOT USED"));
}

TEST_F(UserValidation, WithoutRemarksThePickerShowsAnEmptyDisabledList)
{
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseCMRemarks"));
    frmCMRemarks picker;
    picker.show();
    EXPECT_FALSE(picker.mshFlexCMRemarks->isEnabled());
    // The grid still has two rows without any remark, so the row count cannot tell an empty list;
    // the disabled state does.
    EXPECT_EQ(picker.mshFlexCMRemarks->Rows(), 2);
}

TEST_F(UserValidation, AskingAgainRepeatsUntilSomebodyValidatesOrTheNurseGivesUp)
{
    const QString again = QStringLiteral("Labor data was not saved! \nAre you sure this mother is in labor?");
    // Nobody, Yes, nobody, No: given up after two validations.
    validations->script({QString(), QString()});
    prompts->answers = {prompts::Answer::Yes, prompts::Answer::No};
    EXPECT_FALSE(validateOrAskAgain(again, QStringLiteral("Confirmation"), ValidationFor::Transaction, prompts::Icon::Question));
    EXPECT_EQ(validations->asked, 2);
    ASSERT_EQ(prompts->shown.size(), 2);
    // The caller's text, icon and title must come back unchanged in every repeat of the question.
    for (const auto &shown : prompts->shown) {
        EXPECT_EQ(shown.text, again);
        EXPECT_EQ(shown.icon, prompts::Icon::Question);
        EXPECT_EQ(shown.title, QStringLiteral("Confirmation"));
    }

    // Nobody, Yes, N002: passes; the question has the information icon unless told.
    prompts->clear();
    validations->script({QString(), QStringLiteral("N002")});
    prompts->answers = {prompts::Answer::Yes};
    // The last two arguments are left out here, so the icon checked below is the default one.
    EXPECT_TRUE(validateOrAskAgain(again, QStringLiteral("Notification")));
    EXPECT_EQ(validation().ValidatedUserCode, QStringLiteral("N002"));
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown.first().icon, prompts::Icon::Information);
}
