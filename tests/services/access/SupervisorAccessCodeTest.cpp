/*
 * Exercises the supervisor access code dialog: a user code and an access code are typed, and the
 * outcome is read from validation(), the prompts shown and the dialog's visibility. The tests vary
 * two people independently, the one logged in (through userCode) and the one who types the code.
 * validation() is shared state that outlives a dialog, so tests put values in it beforehand to see
 * which of them the dialog replaces, empties or leaves alone.
 */
#include "support/services/AccessFixtures.h"

#include "services/ProgramState.h"
#include "services/access/frmSupervisorAccessCode.h"

#include <QPushButton>

namespace {

class SupervisorCode : public AccessTest {
protected:
    // The dialog stays in the fixture after the second Return, so a test can still ask whether it
    // closed itself.
    void consent(const QString &user, const QString &code)
    {
        dialog = std::make_unique<frmSupervisorAccessCode>();
        dialog->show();
        typeInto(dialog->txtUserID, user);
        QTest::keyClick(dialog->txtUserID, Qt::Key_Return);
        typeInto(dialog->txtAccessCode, code);
        QTest::keyClick(dialog->txtAccessCode, Qt::Key_Return);
    }
    std::unique_ptr<frmSupervisorAccessCode> dialog;
};

// The logged-in user holds the supervisory right: a refusal then can only
// come from the user who typed the code.
class SupervisorCodeAsSupervisor : public SupervisorCode {
protected:
    QString userCode() const override { return QStringLiteral("N010"); }
};

} // namespace

TEST_F(SupervisorCode, AUserHoldingRight29GivesConsentWhoeverIsLoggedIn)
{
    // N001 is logged in and lacks right 29; N010 types the code and holds it.
    validation().ValidationRemarks = QStringLiteral("reason left by the validation dialog");
    // Consent must leave this field alone: the name below becomes N010's while this code stays
    // N001, and the consenting user goes into SupervisorCode.
    validation().ValidatedUserCode = QStringLiteral("N001");
    // The blanks around the code must be dropped, since SupervisorCode is compared with plain
    // N010.
    consent(QStringLiteral(" N010 "), QStringLiteral("admin"));
    EXPECT_TRUE(prompts->shown.isEmpty()) << prompts->last().toStdString();
    EXPECT_EQ(validation().SupervisorCode, QStringLiteral("N010"));
    EXPECT_EQ(validation().ValidationRemarks, QStringLiteral("Allowed "));
    EXPECT_EQ(validation().ValidatedUserName, QStringLiteral("VILLANUEVA, CARMEN DIAZ"));
    EXPECT_EQ(validation().ValidatedUserCode, QStringLiteral("N001"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SupervisorCodeAsSupervisor, AUserWithoutRight29IsRefusedEvenWhenTheLoggedInUserHoldsIt)
{
    consent(QStringLiteral("N002"), QStringLiteral("nurse2"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Sorry, you don't have supervisory rights.")});
    EXPECT_EQ(prompts->shown.value(0).icon, prompts::Icon::Information);
    EXPECT_TRUE(validation().SupervisorCode.isEmpty());
    EXPECT_TRUE(validation().ValidationRemarks.isEmpty());
    // The refused user's name is stored all the same, so a filled name is no sign of consent;
    // SupervisorCode is.
    EXPECT_EQ(validation().ValidatedUserName, QStringLiteral("REYES, ANA LOPEZ"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SupervisorCode, AFailedDepartmentCheckIsRefusedAtOnce)
{
    // Filled beforehand so that the check for an empty name proves it was cleared.
    validation().ValidatedUserName = QStringLiteral("someone");
    consent(QStringLiteral("N010"), QStringLiteral("wrong"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("Unauthorized User for this department(DR-Delivery Room)")});
    EXPECT_TRUE(validation().SupervisorCode.isEmpty());
    EXPECT_TRUE(validation().ValidationRemarks.isEmpty());
    EXPECT_TRUE(validation().ValidatedUserName.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SupervisorCode, ExitAndEscapeLeaveNoConsent)
{
    for (int way = 0; way < 2; ++way) {
        validation().SupervisorCode = QStringLiteral("N010");
        validation().ValidationRemarks = QStringLiteral("Allowed ");
        dialog = std::make_unique<frmSupervisorAccessCode>();
        dialog->show();
        EXPECT_TRUE(validation().SupervisorCode.isEmpty()) << "emptied when the dialog loads";
        // Loading has just emptied both fields. Without filling them again, the checks after Exit
        // or Escape would pass even if leaving the dialog cleared nothing.
        validation().SupervisorCode = QStringLiteral("N010");
        validation().ValidationRemarks = QStringLiteral("Allowed ");
        typeInto(dialog->txtUserID, QStringLiteral("N010"));
        if (way == 0)
            dialog->cmdOption[1]->click();
        else
            QTest::keyClick(dialog->txtUserID, Qt::Key_Escape);
        EXPECT_TRUE(validation().SupervisorCode.isEmpty());
        EXPECT_TRUE(validation().ValidationRemarks.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_TRUE(prompts->shown.isEmpty());
}
