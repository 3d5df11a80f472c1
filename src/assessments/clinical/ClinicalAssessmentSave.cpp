/*
 * Takes a clinical assessment from the entry grid to stored rows and a slip. The window's checks
 * come first, then the requesting doctor if the parameters ask for one, then user validation, and
 * only then the write. Writing is left to the cash assessment's saveAssessmentRows, with remarks
 * and specimen added to each row. The grid must stay filled until the slip's remarks have been
 * built from it.
 */
#include "assessments/clinical/ClinicalAssessmentSave.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/clinical/ClinicalCellRules.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargePosting.h"
#include "services/numbering/AssessmentNumbering.h"

#include <QLineEdit>

namespace assessments {

namespace col = charging::col;

std::optional<AssessmentRefusal> checkClinicalBeforeSaving(charging::ChargeEntryGrid &grid)
{
    // Two rows are the heading and one entry row, so this is a grid in which not even a department
    // was chosen. The -1 stands for no row to name.
    if (grid.Rows() == 2 && grid.TextMatrix(1, col::Department).trimmed().isEmpty())
        return AssessmentRefusal{true, QStringLiteral("Can't save a blank charge! Please enter charges."), -1};
    QString descriptions;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString description = grid.TextMatrix(r, col::Description);
        if (!description.isEmpty() && grid.TextMatrix(r, col::Quantity).isEmpty())
            return AssessmentRefusal{false, QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral("."), r};
        descriptions += description.trimmed();
    }
    // The joined text is empty only if no row has a description, which catches grids where
    // departments were chosen but no item.
    if (descriptions.isEmpty())
        return AssessmentRefusal{true, QStringLiteral("Can't save a blank data! Please enter charges first."), -1};
    // Rows begun but not complete would drop silently out of what the patient pays.
    return checkBeforeSaving(grid);
}

QString clinicalSlipRemarks(charging::ChargeEntryGrid &grid)
{
    QString text;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.IsRowComplete(r))
            continue;
        // The first part gets "FOR ", later ones ", FOR ": complete rows LB with "R" and XR
        // without remarks give "FOR LB: R, FOR XR: ".
        text += text.trimmed().isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ");
        text += grid.TextMatrix(r, col::Department) + QStringLiteral(": ") + grid.TextMatrix(r, clinicalcol::Remarks);
    }
    return text;
}

ClinicalSaved saveClinicalRows(db::Connection &connection, charging::ChargeEntryGrid &grid, const AssessmentContext &context)
{
    // Remarks before specimen is the order in which these values follow the twelve common ones, so
    // the two must not be swapped.
    const QString number = saveAssessmentRows(connection, grid, context, [&grid](int r) {
        return QVariantList{grid.TextMatrix(r, clinicalcol::Remarks), grid.TextMatrix(r, clinicalcol::Specimen)};
    });
    if (number.isEmpty())
        return {};
    // Built only after the rows are stored, and from the same complete rows that were written.
    return {number, clinicalSlipRemarks(grid)};
}

void SaveClinicalAssessment(frmAssessmentClinical &window)
{
    guarded([&] {
        charging::ChargeEntryGrid &grid = window.entryGrid();
        if (const auto refusal = checkClinicalBeforeSaving(grid)) {
            showRefusal(*refusal, grid, *window.mshflexEntry);
            return;
        }
        if (Parameters().ClinAssessRequireDx())
            ui::window<frmRequestingDoctor>().exec();
        // Validation stands between the doctor's window and the context because assessmentContext
        // takes the validated user and the doctor as they are at that moment. Ending it without a
        // valid user writes nothing and keeps the grid.
        if (!validateOrAskAgain(QStringLiteral("You have entered invalid user information. Entered charges were not saved! ")
                                    + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to save these charges?"),
                                QStringLiteral("Confirmation")))
            return;
        LoadServerDate();

        const AssessmentContext context =
            assessmentContext(window, numbering::clinicalAssessmentForm(Parameters().NewCSlipFormat()));
        // Declared outside the lambda because runAssessmentSave hands back only the number, and
        // the remarks have to reach finishSave too. An empty number still gets there, and
        // finishSave treats it as the refusal for a station without a counter row.
        ClinicalSaved saved;
        // Nothing stored keeps the rows for another try.
        if (runAssessmentSave(window, [&] {
                saved = saveClinicalRows(sqlconnection(), grid, context);
                return saved.number;
            }))
            finishSave(window, saved.number, saved.remarks, true);
    });
}

} // namespace assessments
