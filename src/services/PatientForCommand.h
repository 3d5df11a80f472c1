#pragma once

#include "services/ProgramState.h"

#include <optional>

// The patient a command of the main window prints or opens records for: the
// chosen patient (patient(), chosen last in the patient list or the
// late-charge search) when she is one patient throughout
// (PatientContext::coherent()). Otherwise the nurse is told "Please select
// patient." and nothing is returned, so no document names a blank number or
// two mothers.
std::optional<PatientContext> patientForCommand();
