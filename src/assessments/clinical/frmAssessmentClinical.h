#pragma once

#include "assessments/clinical/ClinicalCellRules.h"
#include "charges/ChargeDialogs.h"
#include "services/StationWindows.h"
#include "services/charging/ChargeEntryGrid.h"
#include "services/charging/ChargeItemPricing.h"
#include "services/charging/ChargeLookups.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct ChartExtensions;
class ChartContext;
namespace charging { class ChargeGridBinding; }
namespace ui { class FlexGrid; }

namespace assessments {

// What the chart's "Clinical Assessment" hands the window.
struct ClinicalAssessmentOpening {
    QList<std::pair<QString, QString>> departments;   // (RevenueID, ItemName)
    QString departmentCode;                           // lblDeptCode
    QList<std::pair<QString, QString>> headerBoxes;   // the chart's sixteen boxes, by name
};

// "Assessment Entry For Clinical Department": the examinations and services
// of the examining departments that the chart's patient pays at the cashier.
// Rows are entered on the shared charge grid and priced as a cash assessment
// (stat surcharge on every unit); each examination asks its remarks and, for
// the laboratory, its specimen. The list below shows the clinical
// assessments entered for the patient.
class frmAssessmentClinical : public StationWidget {
    Q_OBJECT
public:
    explicit frmAssessmentClinical(QWidget *parent = nullptr);
    ~frmAssessmentClinical() override;

    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtDob = nullptr, *txtAge = nullptr,
              *txtSex = nullptr, *txtStatus = nullptr, *txtRoom = nullptr, *txtAdiet = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr,
              *txtBloodType = nullptr, *txtDiagnosis = nullptr;
    QLabel *lblDeptCode = nullptr;

    QTreeWidget *lvwDepartments = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;   // "No Assessment Entered"
    QLabel *lblNote = nullptr;
    // 0 "&Save", 1 "&Ignore", 2 "E&xit", 3 "&Refresh", 4 "&Delete"
    std::array<QPushButton *, 6> Command1{};
    std::array<QPushButton *, 2> cmdOption{};   // 0 "Reprint", 1 "Revoke"

    charging::ChargeEntryGrid &entryGrid() { return m_grid; }
    charging::ChargeItemPricing &pricing() { return m_pricing; }
    // Tests answer the remarks dialog through this.
    void setRemarksAsker(AskClinicalRemarks ask);

    // Fills the department list, lblDeptCode and the header, then shows the
    // window modally (returns when it is closed).
    void open(const ClinicalAssessmentOpening &opening, bool modal = true);

    void Form_Load() override;
    void LoadClinicalAssessments();
    void Ignore();

public slots:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void mshflexList_Click();
    void mshflexList_DblClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint();
    charging::ChargePatient chargePatient() const;

    charging::ChargeLookups m_lookups;
    charging::ChargeEntryGrid m_grid{m_lookups};
    charges::ChargeDialogs m_dialogs;
    charging::ChargeItemPricing m_pricing{m_grid, m_dialogs};
    std::unique_ptr<ClinicalCellRules> m_cellRules;
    std::unique_ptr<charging::ChargeGridBinding> m_binding;
};

// Registers the chart's button 9 "Clinical Assessment" (no right tested).
void registerClinicalAssessment(ChartExtensions &chart);
// The chart's side: the departments for the patient, then the window.
void OpenClinicalAssessment(ChartContext &chart);

}   // namespace assessments
