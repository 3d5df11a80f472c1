#pragma once

#include "services/ProgramState.h"

#include <functional>
#include <optional>

class QObject;

namespace latecharges {

// Opens "Receivable Update" (modeless; an open one is brought to the front).
// `closed` runs once when the window closes, `patientChosen` each time a
// late-charge patient is chosen in it, unless `context` has gone.
void OpenReceivableUpdate(QObject *context = nullptr, const std::function<void()> &closed = {},
                          const std::function<void()> &patientChosen = {});

// The patient the main window's patient menus ("Patient's Ledger",
// "Request Status") act on while "Receivable Update" shows one
// (frmRecievable::menuPatient); none otherwise.
std::optional<PatientContext> menuPatient();

} // namespace latecharges
