#pragma once

// "Reprint" and "Revoke" on the clinical assessment window's list, by the
// row's status: "Given" may be reprinted, not revoked; "REVOKED" neither.
// A revoke needs right "22" of the user who validated it, changes only the
// open rows and says how many changed.

#include <QString>

namespace ui { class FlexGrid; }

namespace assessments {

class frmAssessmentClinical;

// The list's columns beyond those the cash list shares (ListColumn). The
// revoke question names the examination by its description (column 5 is
// the row's amount, which names nothing).
namespace ClinicalListColumn {
enum : int { Department = 3, Examination = 8, Remarks = 12 };
}

// "FOR " or ", FOR " + department + ": " + remarks for every listed row of
// the assessment `number`, in list order.
QString clinicalReprintRemarks(const ui::FlexGrid &list, const QString &number);

void ReprintClinicalAssessment(frmAssessmentClinical &window);
void RevokeClinicalAssessment(frmAssessmentClinical &window);

} // namespace assessments
