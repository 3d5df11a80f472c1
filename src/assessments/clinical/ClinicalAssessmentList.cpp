#include "assessments/clinical/ClinicalAssessmentList.h"

#include "assessments/AssessmentSlip.h"
#include "assessments/AssessmentStatus.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/UserValidation.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessments {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

int currentRow(const ui::FlexGrid &list)
{
    const int row = list.Row();
    return row >= list.FixedRows() && row < list.Rows() && !list.TextMatrix(row, ListColumn::Key).trimmed().isEmpty()
        ? row
        : -1;
}

} // namespace

QString clinicalReprintRemarks(const ui::FlexGrid &list, const QString &number)
{
    QString text;
    for (int r = list.FixedRows(); r < list.Rows(); ++r) {
        if (list.TextMatrix(r, ListColumn::Number).trimmed() != number)
            continue;
        text += text.trimmed().isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ");
        text += list.TextMatrix(r, ClinicalListColumn::Department) + QStringLiteral(": ")
                + list.TextMatrix(r, ClinicalListColumn::Remarks);
    }
    return text;
}

void ReprintClinicalAssessment(frmAssessmentClinical &window)
{
    guarded([&] {
        const ui::FlexGrid &list = *window.mshflexList;
        const int row = currentRow(list);
        if (row < 0)
            return;
        if (list.TextMatrix(row, ListColumn::Status).trimmed() == QLatin1String("REVOKED")) {
            prompts::exclamation(QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."), Notification);
            return;
        }
        if (!validateOrAskAgain(QStringLiteral("Can't reprint this assessment! ") + QStringLiteral("\r\n")
                                    + QStringLiteral("Are you sure you want to reprint this assessment?"),
                                Confirmation))
            return;
        if (!settings().IsPrintChargeSlip)
            return;
        const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
        charges::ChargeSlipHeading heading = charges::slipHeading(window);
        heading.postedAt = db::parseDateTime(list.TextMatrix(row, ListColumn::AssessedAt).trimmed());
        printAssessmentSlip(number, heading, validation().ValidatedUserCode, validation().ValidatedUserName,
                            SlipCopy::Reprint, clinicalReprintRemarks(list, number).trimmed());
    });
}

void RevokeClinicalAssessment(frmAssessmentClinical &window)
{
    guarded([&] {
        const ui::FlexGrid &list = *window.mshflexList;
        const int row = currentRow(list);
        if (row < 0)
            return;
        const QString status = list.TextMatrix(row, ListColumn::Status).trimmed();
        if (status == QLatin1String("Given")) {
            prompts::exclamation(QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                                 Notification);
            return;
        }
        if (status == QLatin1String("REVOKED")) {
            prompts::exclamation(QStringLiteral("Can't revoke this asssessment! It is already been REVOKED."), Notification);
            return;
        }
        if (!prompts::question(QStringLiteral("Are you sure you want to revoke ")
                                   + list.TextMatrix(row, ClinicalListColumn::Named) + QStringLiteral("?"),
                               Confirmation, prompts::Icon::Information))
            return;
        // A fresh validation: the reason recorded is the one typed for this revoke.
        if (!validateOrAskAgain(QStringLiteral("Selected Assessment(s) were not revoked! ") + QStringLiteral("\r\n")
                                    + QStringLiteral("Are you sure you want to revoke this Assessment(s)?"),
                                Confirmation, ValidationFor::Cancellation))
            return;
        const QString userCode = validation().ValidatedUserCode;
        if (!HasUserRight(QStringLiteral("22"), userCode)) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"), Notification);
            return;
        }
        const QString number = list.TextMatrix(row, ListColumn::Number).trimmed();
        const int changed = revokeAssessment(sqlconnection(), window.txtId->text(), list.TextMatrix(row, ListColumn::Key),
                                             userCode, validation().ValidationRemarks);
        window.cmdOption[1]->setEnabled(false);
        window.LoadClinicalAssessments();
        if (changed > 0)
            prompts::information(QStringLiteral("%1 row(s) of assessment %2 revoked.").arg(changed).arg(number), Notification);
        else
            prompts::information(QStringLiteral("Nothing was revoked: assessment %1 has been processed or revoked meanwhile.")
                                     .arg(number),
                                 Notification);
    });
}

} // namespace assessments
