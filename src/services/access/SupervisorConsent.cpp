/*
 * Hands each request for consent to the installed service or, when there is none, to a built-in
 * one that shows the dialog. The answer travels through validation().SupervisorCode, cleared
 * before the service runs and read after it returns.
 */
#include "SupervisorConsent.h"

#include "frmSupervisorAccessCode.h"
#include "platform/ui/WindowRegistry.h"
#include "services/ProgramState.h"

#include <QMdiArea>   // WindowRegistry.h returns one

namespace {

SupervisorConsentService *&installed()
{
    static SupervisorConsentService *service = nullptr;
    return service;
}

} // namespace

void SupervisorConsentService::askConsent()
{
    ui::window<frmSupervisorAccessCode>().exec();
}

void installSupervisorConsent(SupervisorConsentService *service)
{
    // Only the pointer is kept, so the service must stay alive until another one or nullptr is
    // installed.
    installed() = service;
}

bool askSupervisorConsent()
{
    // A consent belongs to the one request that gave it.
    validation().SupervisorCode.clear();
    static SupervisorConsentService dialog;
    (installed() ? installed() : &dialog)->askConsent();
    return !validation().SupervisorCode.trimmed().isEmpty();
}
