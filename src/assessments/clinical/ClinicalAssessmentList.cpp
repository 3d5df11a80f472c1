/*
 * Carries out reprint and revoke for the clinical window's assessment list by handing the list,
 * the admission in txtId and this window's wording to the shared assessment functions. Both pass a
 * callback that reads the list again. Reprint also passes a function that rebuilds the slip's
 * remarks from the listed rows, since the entry grid no longer holds them.
 */
#include "assessments/clinical/ClinicalAssessmentList.h"

#include "assessments/AssessmentStatus.h"
#include "assessments/clinical/frmAssessmentClinical.h"
#include "platform/ui/FlexGrid.h"
#include "services/Globals.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessments {

// The cell is trimmed but `number` is not, so the caller must pass it trimmed. Rows LB with
// "fasting" and XR with no remarks give "FOR LB: fasting, FOR XR: ", and a number that is not
// listed gives an empty string.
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
        // The remarks are trimmed here, which drops the space left behind when the last row has
        // none.
        reprintListedAssessment(list, window.txtId->text(), charges::slipHeading(window),
                                QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."),
                                [&window] { window.LoadClinicalAssessments(); },
                                [&list](const QString &number) { return clinicalReprintRemarks(list, number).trimmed(); },
                                true);
    });
}

void RevokeClinicalAssessment(frmAssessmentClinical &window)
{
    guarded([&] {
        RevokeTexts texts{QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                          QStringLiteral("Can't revoke this asssessment! It is already been REVOKED."),
                          QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"),
                          QStringLiteral("Selected Assessment(s) were not revoked! ") + QStringLiteral("\r\n")
                              + QStringLiteral("Are you sure you want to revoke this Assessment(s)?"),
                          ClinicalListColumn::Examination};
        // The admission is read from the header at the time of the click, so it belongs to the
        // patient now shown.
        revokeListedAssessment(*window.mshflexList, *window.cmdOption[1], window.txtId->text(), texts,
                               [&window] { window.LoadClinicalAssessments(); });
    });
}

} // namespace assessments
