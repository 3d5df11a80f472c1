#include "assessments/clinical/ClinicalAssessmentSave.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/clinical/ClinicalCellRules.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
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

namespace {
const QString Notification = QStringLiteral("Notification");
}

std::optional<AssessmentRefusal> checkClinicalBeforeSaving(charging::ChargeEntryGrid &grid)
{
    if (grid.Rows() == 2 && grid.TextMatrix(1, col::Department).trimmed().isEmpty())
        return AssessmentRefusal{true, QStringLiteral("Can't save a blank charge! Please enter charges."), -1};
    QString descriptions;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString description = grid.TextMatrix(r, col::Description);
        if (!description.isEmpty() && grid.TextMatrix(r, col::Quantity).isEmpty())
            return AssessmentRefusal{false, QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral("."), r};
        descriptions += description.trimmed();
    }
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
        text += text.trimmed().isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ");
        text += grid.TextMatrix(r, col::Department) + QStringLiteral(": ") + grid.TextMatrix(r, clinicalcol::Remarks);
    }
    return text;
}

ClinicalSaved saveClinicalRows(db::Connection &connection, charging::ChargeEntryGrid &grid, const AssessmentContext &context)
{
    db::Transaction save(connection);
    const QString number = numbering::takeAssessmentNumber(connection, context.form).trimmed();
    if (number.isEmpty())
        return {};
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.IsRowComplete(r))
            continue;
        connection.call(QStringLiteral("STATION..sp_DR_AssessmentEntry"),
                        {context.HospNum, context.IDNum, context.PatientName, context.ServerDate,
                         grid.TextMatrix(r, col::ItemCode), grid.TextMatrix(r, col::Quantity), number,
                         grid.TextMatrix(r, col::Amount), context.UserCode, grid.TextMatrix(r, col::Department),
                         context.RequestingDoctorCode, context.RequestingDoctorName,
                         grid.TextMatrix(r, clinicalcol::Remarks), grid.TextMatrix(r, clinicalcol::Specimen)});
        charging::saveOxygenReading(connection, grid, r, context.IDNum, number, context.UserCode);
    }
    save.commit();
    return {number, clinicalSlipRemarks(grid)};
}

void SaveClinicalAssessment(frmAssessmentClinical &window)
{
    guarded([&] {
        charging::ChargeEntryGrid &grid = window.entryGrid();
        if (const auto refusal = checkClinicalBeforeSaving(grid)) {
            if (refusal->blank) {
                prompts::exclamation(refusal->text, Notification);
                window.mshflexEntry->setFocus();
            } else {
                prompts::information(refusal->text, Notification);
                grid.setCurrentCell(refusal->row, col::Department);
            }
            return;
        }
        if (Parameters().ClinAssessRequireDx())
            ui::window<frmRequestingDoctor>().exec();
        if (!validateOrAskAgain(QStringLiteral("You have entered invalid user information. Entered charges were not saved! ")
                                    + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to save these charges?"),
                                QStringLiteral("Confirmation")))
            return;
        LoadServerDate();

        AssessmentContext context;
        context.HospNum = window.txtPno->text();
        context.IDNum = window.txtId->text();
        context.PatientName = window.txtPatient->text();
        context.UserCode = validation().ValidatedUserCode;
        context.RequestingDoctorCode = requestPrompts().RequestingDoctorCode;
        context.RequestingDoctorName = requestPrompts().RequestingDoctorName;
        context.ServerDate = session().ServerDate;
        context.form = numbering::clinicalAssessmentForm(Parameters().NewCSlipFormat());
        const ClinicalSaved saved = saveClinicalRows(sqlconnection(), grid, context);
        if (saved.number.isEmpty()) {
            prompts::critical(QStringLiteral("The assessment was not saved: the station has no slip counter. "
                                             "Please contact EDP for further assistance."),
                              Notification);
            return;
        }

        const charges::ChargeSlipHeading heading = charges::slipHeading(window);
        const QString userCode = validation().ValidatedUserCode;
        const QString userName = validation().ValidatedUserName;
        window.Form_Load();
        window.txtEntry->setFocus();
        window.LoadClinicalAssessments();
        if (settings().IsPrintChargeSlip)
            printAssessmentSlip(saved.number, heading, userCode, userName, SlipCopy::Original, saved.remarks);
    });
}

} // namespace assessments
