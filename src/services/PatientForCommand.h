#pragma once

#include "services/ProgramState.h"

#include <optional>

// The patient a command of the main window prints or opens records for: the
// patient list's chosen patient (or the one another window hands over, `p`)
// when she is one patient throughout (PatientContext::coherent()). Otherwise
// the nurse is told "Please select patient." and nothing is returned, so no
// document names a blank number or two mothers.
std::optional<PatientContext> patientForCommand(const PatientContext &p = patient());
