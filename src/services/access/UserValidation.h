#pragma once

// The one way every window asks who answers for a transaction: the
// user-validation dialog (frmTransaction_UserValidation) behind a small
// service, so that tests can script who validates.
//
//   if (!validateUser())                          // a save
//       return;
//   if (!validateUser(ValidationFor::Cancellation))   // a revoke: the reason may be asked
//       return;
//   if (!validateUntilDone(QStringLiteral("Are you sure you want to save these Nurses Notes?")))
//       return;
//
// The verdict is in validation(): ValidatedUserCode (empty: nobody),
// ValidatedUserName and, for a cancellation, ValidationRemarks.

#include "platform/ui/Prompts.h"

#include <QString>

enum class ValidationFor {
    Transaction,    // a save
    Cancellation,   // a cancellation, revocation, return or reset: the hospital may ask for a reason
};

// Who validates: the dialog. A test installs a subclass that answers from a
// script (and may fall back on this one).
class UserValidationService {
public:
    virtual ~UserValidationService() = default;
    // Leaves the verdict in validation(); the code, name and remarks are
    // empty when called. Shows the dialog modally.
    virtual void validate(ValidationFor kind);
};

// Installs `service` (not owned); nullptr puts the program's own back.
void installUserValidation(UserValidationService *service);

// Asks for a validation. True when somebody was validated.
bool validateUser(ValidationFor kind = ValidationFor::Transaction);

// Asks for a validation; while nobody is validated asks `askAgain` (Yes and
// No, with `icon`, titled `title`): Yes asks for the validation again, No
// gives false.
bool validateOrAskAgain(const QString &askAgain, const QString &title, ValidationFor kind = ValidationFor::Transaction,
                        prompts::Icon icon = prompts::Icon::Information);

// The validation of a save in the chart's pages: asks again with
// "Unable to continue this transaction! " + line break + `question`,
// titled "Confirmation".
bool validateUntilDone(const QString &question);

