#pragma once

#include "assessments/ChartAssessmentWindow.h"
#include "services/charging/modCDF.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace orders { struct CashAssessmentOpening; }

// "Cash Assessment Entry": a priced list of services and items that the
// chart's patient settles at the cashier. The chart's command opens it with
// its header and the departments; rows are entered and priced as in charge
// entry with the cash-assessment rules (PricingRules::cashAssessment,
// ChargeEntryGrid::Options::cashAssessment). The list below shows the
// assessments entered for the patient, to reprint or revoke them.
class frmCashAssessment : public ChartAssessmentWindow {
    Q_OBJECT
public:
    explicit frmCashAssessment(QWidget *parent = nullptr);
    ~frmCashAssessment() override;

    QPushButton *cmdCDF = nullptr;

    // What the chart's command hands over: the department list is replaced,
    // the header copied, the caption set.
    void open(const orders::CashAssessmentOpening &opening);

    // The layout and reset: one empty row, settings read again, the fund test.
    void Form_Load() override;
    void LoadAssessmentList() override;

public slots:
    void mshflexList_Click() override;
    void cmdCDF_Click();

protected:
    QString hintFor(int column) const override;
    void save() override;
    void reprint() override;
    void revoke() override;

private:
    void LoadFundBalance();

    modCDF::CDFFigures m_fund;
};

namespace assessments {
// Lets the chart's "CASH Assessment Entry" open the window.
void registerCashAssessmentWindow();
}
