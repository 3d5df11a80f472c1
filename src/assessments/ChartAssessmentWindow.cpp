/*
 * Binds an assessment window to the patient a chart opens it for. The header boxes are the shared
 * state: pricing, the list reads and the discharge refresh take the admission from txtId at the
 * moment they need it, while the room class comes from m_openedFor. makeChartParts has to run
 * before takeChartOpening, which fills the label and the department list made there.
 */
#include "assessments/ChartAssessmentWindow.h"

#include "platform/ui/UnsavedEntries.h"
#include "services/Globals.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "services/charging/ChargeWindowParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

ChartAssessmentWindow::ChartParts ChartAssessmentWindow::makeChartParts()
{
    ChartParts parts;
    parts.header = charging::makeChartHeader(*this);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    parts.departments = charging::makeDepartmentList(this, lvwDepartments);
    // Pricing gets a function rather than a patient, so a later change of the header boxes is seen
    // at the next call.
    m_pricing.setPatient([this] { return chargePatient(); });
    return parts;
}

bool ChartAssessmentWindow::mayTakePatient(const ChartPatient &patient, bool &another)
{
    // A new IDNum under the same HospNum also counts as another patient. The flag stays true when
    // the nurse declines to discard, so the caller must look at the return value first.
    another = isLoaded() && (patient.IDNum != m_openedFor.IDNum || patient.HospNum != m_openedFor.HospNum);
    // One patient's rows are never saved under another's header.
    return !another || !hasUnsavedEntries() || ui::confirmDiscard();
}

void ChartAssessmentWindow::showStayAsStored()
{
    guarded([this] { txtDateDischarged->setText(loadPatientHeader(txtId->text(), txtPno->text()).dischargedText()); });
}

charging::ChargePatient ChartAssessmentWindow::chargePatient() const
{
    return {txtId->text(), txtRoom->text(),
            IsOutPatientVisit(txtId->text()) ? QStringLiteral("O") : QStringLiteral("I"),
            m_openedFor.RoomClass};
}

void ChartAssessmentWindow::takeChartOpening(const QList<std::pair<QString, QString>> &departments,
                                             const QString &departmentCode,
                                             const QList<std::pair<QString, QString>> &headerBoxes)
{
    lvwDepartments->clear();
    m_grid.clearDepartments();
    for (const auto &[code, name] : departments) {
        new QTreeWidgetItem(lvwDepartments, {code, name});
        m_grid.addDepartment(code, name);
    }
    lblDeptCode->setText(departmentCode);
    // A name that matches no line edit of this window is passed over.
    for (const auto &[name, text] : headerBoxes)
        if (auto *box = findChild<QLineEdit *>(name))
            box->setText(text);
}

QString ChartAssessmentWindow::listedAdmission() const
{
    return txtId->text();
}

bool ChartAssessmentWindow::event(QEvent *event)
{
    // The list is read before the base class handles the event, and the event is passed on either
    // way.
    if (m_listReads.wanted(event))
        guarded([this] { LoadAssessmentList(); });
    return AssessmentWindow::event(event);
}
