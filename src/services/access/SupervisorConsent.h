#pragma once

// The one way a window asks a supervisor's consent: the supervisor's dialog
// (frmSupervisorAccessCode) behind a small service, so that tests can
// script which supervisor answers, or that none does.
//
//   if (!askSupervisorConsent())
//       return;   // nobody consented
//
// The verdict is in validation().SupervisorCode (empty: no consent).

#include <QString>

// Who consents: the dialog. A test installs a subclass that answers from a
// script (and may fall back on this one).
class SupervisorConsentService {
public:
    virtual ~SupervisorConsentService() = default;
    // Leaves the verdict in validation().SupervisorCode, empty when called.
    // Shows the dialog modally.
    virtual void askConsent();
};

// Installs `service` (not owned); nullptr puts the program's own back.
void installSupervisorConsent(SupervisorConsentService *service);

// Asks a supervisor's consent. True when a supervisor consented.
bool askSupervisorConsent();
