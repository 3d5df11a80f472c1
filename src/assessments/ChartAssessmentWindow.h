#pragma once

#include "assessments/AssessmentWindow.h"
#include "platform/ui/ActivationReads.h"
#include "services/ProgramState.h"

#include <QList>
#include <QString>

#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

// An assessment window for the chart's patient (the cash and the clinical
// one): the chart's sixteen header boxes, the station's code, the list of
// departments the chart hands over, the patient the rows are priced for,
// and the list read again whenever the window is activated.
class ChartAssessmentWindow : public AssessmentWindow {
    Q_OBJECT
public:
    QLineEdit *txtPatient = nullptr, *txtId = nullptr, *txtPno = nullptr, *txtDob = nullptr, *txtAge = nullptr,
              *txtSex = nullptr, *txtStatus = nullptr, *txtRoom = nullptr, *txtAdiet = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr,
              *txtBloodType = nullptr, *txtDiagnosis = nullptr;
    QLabel *lblDeptCode = nullptr;   // the station's code
    QTreeWidget *lvwDepartments = nullptr;

    // The patient the chart opened the window for (the fund, the slips);
    // until a chart opens it, the list's chosen patient.
    void openFor(const ChartPatient &patient) { m_openedFor = patient; }
    const ChartPatient &openedFor() const { return m_openedFor; }
    // True when an opening for `patient` must load the window afresh: it
    // was loaded for another patient. Rows typed for that patient are asked
    // about first; false when the nurse keeps them (the window stays hers).
    bool mayTakePatient(const ChartPatient &patient, bool &another);
    // The stay's discharge as stored now, in the header (another workstation
    // discharged her since the chart handed the header over).
    void showStayAsStored();

protected:
    using AssessmentWindow::AssessmentWindow;

    struct ChartParts {
        QGroupBox *header = nullptr;
        QGroupBox *departments = nullptr;
    };
    // The header, lblDeptCode and the department list, in that order; the
    // rows are priced for the header's admission from here on.
    ChartParts makeChartParts();

    // What the chart hands over: the department list replaced (a list left
    // from an earlier opening would otherwise show every department twice),
    // the station's code, the header boxes copied by name.
    void takeChartOpening(const QList<std::pair<QString, QString>> &departments, const QString &departmentCode,
                          const QList<std::pair<QString, QString>> &headerBoxes);

    // The admission the rows are priced for: a visit ("B") out-patient.
    charging::ChargePatient chargePatient() const;

    bool event(QEvent *event) override;

private:
    QString listedAdmission() const;   // what the list is read for

    ChartPatient m_openedFor = chosenPatient();
    // The list of assessments (and who encoded them).
    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("STATION"), QStringLiteral("PASSWORD")},
                                    [this] { return listedAdmission(); }};
};
