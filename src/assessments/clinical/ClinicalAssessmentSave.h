#pragma once

// Saving a clinical assessment: the checks before anything is written (a
// blank grid, a row without quantity, rows begun but not complete, each
// named), then one transaction that takes the number and writes every
// complete row with its remarks and specimen, and the oxygen readings. The
// slip's remarks name each saved row's department and remarks.

#include "assessments/CashAssessmentSave.h"

#include <QString>

#include <optional>

namespace charging { class ChargeEntryGrid; }
namespace db { class Connection; }

namespace assessments {

class frmAssessmentClinical;

// Why the save is refused before writing (nothing: it may go on).
std::optional<AssessmentRefusal> checkClinicalBeforeSaving(charging::ChargeEntryGrid &grid);

struct ClinicalSaved {
    QString number;    // empty: the station has no counter row, nothing written
    QString remarks;   // "FOR LB: R, FOR XR: " for the slip
};

// "FOR " or ", FOR " + department + ": " + remarks, for every complete row.
QString clinicalSlipRemarks(charging::ChargeEntryGrid &grid);

// Writes every complete row under one new number in one transaction.
// Database failures are thrown with nothing written.
ClinicalSaved saveClinicalRows(db::Connection &connection, charging::ChargeEntryGrid &grid,
                               const AssessmentContext &context);

// "&Save" of the window.
void SaveClinicalAssessment(frmAssessmentClinical &window);

} // namespace assessments
