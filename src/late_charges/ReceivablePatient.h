#pragma once

// The patient late charges are posted for: chosen in the receivable search
// and kept by the "Receivable Update" window for its header, posts and
// cancellations. Choosing her also makes her the program's chosen patient
// (patient()), whom the main window's patient menus name.

#include "services/ProgramState.h"

#include <QString>

namespace latecharges {

struct ReceivablePatient : ChartPatient {
    // The guarantor the slip prints: an out-patient's only, empty for an
    // in-patient. The slip's membership and admission type are
    // SlipHeaderText and SlipAccountText.
    QString SlipGuarantor;

    // Both numbers given (an admission or visit of the search's list).
    bool chosen() const { return !HospNum.isEmpty() && !IDNum.isEmpty(); }
};

} // namespace latecharges
