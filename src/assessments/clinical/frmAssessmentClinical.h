#pragma once

#include "assessments/ChartAssessmentWindow.h"
#include "assessments/clinical/ClinicalCellRules.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class QLabel;
class QLineEdit;
class QTreeWidget;
struct ChartExtensions;
class ChartContext;

namespace assessments {

// What the chart's "Clinical Assessment" hands the window.
struct ClinicalAssessmentOpening {
    QList<std::pair<QString, QString>> departments;   // (RevenueID, ItemName)
    QString departmentCode;                           // lblDeptCode
    QList<std::pair<QString, QString>> headerBoxes;   // the chart's sixteen boxes, by name
    ChartPatient patient;                             // the chart's patient
};

// "Assessment Entry For Clinical Department": the examinations and services
// of the examining departments that the chart's patient pays at the cashier.
// Rows are entered on the shared charge grid and priced as a cash assessment
// (stat surcharge on every unit); each examination asks its remarks and, for
// the laboratory, its specimen. The list below shows the clinical
// assessments entered for the patient.
class frmAssessmentClinical : public ChartAssessmentWindow {
    Q_OBJECT
public:
    explicit frmAssessmentClinical(QWidget *parent = nullptr);
    ~frmAssessmentClinical() override;

    // Tests answer the remarks dialog through this.
    void setRemarksAsker(AskClinicalRemarks ask);

    // Fills the department list, lblDeptCode and the header, then shows the
    // window modally (returns when it is closed).
    void open(const ClinicalAssessmentOpening &opening, bool modal = true);

    void Form_Load() override;
    void LoadAssessmentList() override;
    // The list's rows: the clinical assessments of the admission.
    void LoadClinicalAssessments();

public slots:
    void mshflexList_Click() override;

protected:
    QString hintFor(int column) const override;
    void save() override;
    void reprint() override;
    void revoke() override;

private:
    std::unique_ptr<ClinicalCellRules> m_cellRules;
};

// Registers the chart's button 9 "Clinical Assessment" (no right tested).
void registerClinicalAssessment(ChartExtensions &chart);
// The chart's side: the departments for the patient, then the window.
void OpenClinicalAssessment(ChartContext &chart);

}   // namespace assessments
