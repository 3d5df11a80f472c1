#pragma once

// The walk-in assessment's save, slip, reprint and revoke. The rows go under
// "CASH" with the typed name, numbered "C<n>D" on the charge slips' own
// counter, in one transaction; the slip is printed after every save.

#include "assessments/AssessmentSlip.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

class frmAssessmentEntry;
namespace charging { struct PricingRules; }

namespace assessments {

// The walk-in pricing (PricingRules::walkIn) with the walk-in's own words
// for its refusals ("Code Not Exists!", "Record is inactive...please
// reenter...", "Can't charge the same Medicine/Supply !", "Amoount should be
// greater than Zero!", ...), not the cash assessment's; an inactive item is
// refused whether typed or picked, a refused quantity hides the editor, and
// no stock is asked for, whatever AllowZeroOnHand says.
charging::PricingRules walkInPricingRules();

// The nine values of the walk-in slip, in the layout's order.
QVariantList walkInSlipValues(const QString &number, const QString &name, const QDateTime &at, const QString &stationName);
// Readies the rows of `number` and previews the walk-in slip (modeless);
// a reprint of a row listed as not revoked passes it (`listed`): revoked
// since, it is not printed (db::ChangedMeanwhile).
void printWalkInSlip(const QString &number, const QString &name, bool reprint,
                     const std::optional<ListedAssessment> &listed = std::nullopt);

// The name the walk-in assessment `number` was saved for.
QString walkInName(const QString &number);

void SaveWalkInAssessment(frmAssessmentEntry &window);
// No status test and no validation: any listed assessment is reprinted,
// except one revoked by another workstation since the list showed it open.
void ReprintWalkInAssessment(frmAssessmentEntry &window);
void RevokeWalkInAssessment(frmAssessmentEntry &window);

} // namespace assessments
