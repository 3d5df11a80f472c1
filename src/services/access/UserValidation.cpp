/*
 * Sends each validation to the installed service or else to the built-in one with the dialog, and
 * judges the outcome by the user code left in validation(). The two asking functions are loops
 * around validateUser, so each new attempt starts from an emptied verdict.
 */
#include "UserValidation.h"

#include "frmTransaction_UserValidation.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QMdiArea>   // WindowRegistry.h returns one

namespace {

UserValidationService *&installed()
{
    static UserValidationService *service = nullptr;
    return service;
}

} // namespace

void UserValidationService::validate(ValidationFor kind)
{
    auto &dialog = ui::window<frmTransaction_UserValidation>();
    // Must be set before exec(): 1 marks a cancellation, 0 a save.
    dialog.setPostOrCancel(kind == ValidationFor::Cancellation ? 1 : 0);
    dialog.exec();
}

void installUserValidation(UserValidationService *service)
{
    installed() = service;
}

bool validateUser(ValidationFor kind)
{
    // A verdict belongs to the one validation that gave it.
    validation().ValidatedUserCode.clear();
    validation().ValidatedUserName.clear();
    validation().ValidationRemarks.clear();
    static UserValidationService dialog;
    (installed() ? installed() : &dialog)->validate(kind);
    return !validation().ValidatedUserCode.trimmed().isEmpty();
}

bool validateOrAskAgain(const QString &askAgain, const QString &title, ValidationFor kind, prompts::Icon icon)
{
    for (;;) {
        if (validateUser(kind))
            return true;
        // Yes starts the next round. No ends the loop with the verdict still without a user code.
        if (!prompts::question(askAgain, title, icon))
            return false;
    }
}

bool validateUntilDone(const QString &question)
{
    // Takes the default kind and icon, so the dialog is opened for a save.
    return validateOrAskAgain(QStringLiteral("Unable to continue this transaction! ") + QLatin1Char('\n') + question,
                              QStringLiteral("Confirmation"));
}

