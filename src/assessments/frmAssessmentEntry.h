#pragma once

#include "assessments/AssessmentWindow.h"

#include <QList>
#include <QString>

#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// "ASSESSMENT ENTRY": an assessment for a walk-in, known only by the name the
// nurse types; its rows are written under "CASH" and numbered on the charge
// slips' own counter. Rows are priced with the walk-in rules
// (walkInPricingRules: services at their "A" rate, medicines and supplies
// at the out-patient price, doctors' fees typed). The list below shows the
// walk-in assessments, to reprint or revoke them.
class frmAssessmentEntry : public AssessmentWindow {
    Q_OBJECT
public:
    explicit frmAssessmentEntry(QWidget *parent = nullptr);
    ~frmAssessmentEntry() override;

    QLineEdit *txtName = nullptr;           // the walk-in's name, in capitals
    QGroupBox *fraDept = nullptr;           // "Department Codes"
    QList<QLabel *> lblDepartment;          // one "code - name" label per department
    QLabel *lblDeptCode = nullptr;          // the station's code

    // The departments the walk-in may be assessed for: one label each,
    // however many there are (the list given replaces the one shown).
    void setDepartments(const QList<std::pair<QString, QString>> &departments);

    // One empty row, no name, settings read again.
    void Form_Load() override;
    void LoadAssessmentList() override;

public slots:
    void mshflexList_Click() override;

protected:
    QString hintFor(int column) const override;
    void save() override;
    void reprint() override;
    void revoke() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The walk-in's name comes before her rows.
    QWidget *firstBox() const override;

private:
    QVBoxLayout *m_departmentLabels = nullptr;
};

namespace assessments {
// The main window's "&Assessment Entry" (after its right "9"): the
// departments of STATION..sp_DR_ChargingCodes and the station, then the
// window, modeless.
void OpenAssessmentEntry();
}
