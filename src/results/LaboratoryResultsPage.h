#pragma once

#include "results/ResultListPage.h"
#include "results/clsLaboratoryTabularFormat.h"

#include <array>

class QPushButton;

namespace results {

// The "&Laboratory" result tab: the result list mshflexLab, one row per
// examination coloured by its section, and in its place on demand the table
// of examinations by date (mshflexLabTabular, clsLaboratoryTabularFormat).
// Commands: cmdLabView 0 "View Result Per Exam" and 1 "View Result Per
// ChargeSlip" (enabled by a row click), cmdTabular "View Tabular Format"
// (the switch between the two views), cmdExitResultL 0 "Exit", 1 "Refresh".
class LaboratoryResultsPage : public ResultListPage {
    Q_OBJECT
public:
    explicit LaboratoryResultsPage(ChartContext &chart);

    ui::FlexGrid *mshflexLab = nullptr;
    ui::FlexGrid *mshflexLabTabular = nullptr;
    std::array<QPushButton *, 2> cmdLabView{};
    QPushButton *cmdTabular = nullptr;
    std::array<QPushButton *, 2> cmdExitResultL{};

    // The trimmed "Reference" (charge slip) of the row clicked last.
    QString SelectedLabChargeSlip;

public slots:
    void mshflexLab_Click() { rowClicked(); }
    void cmdTabular_Click();
    void cmdExitResultL_Click(int index);

protected:
    void clearDetails() override;
    void afterFill(const db::Recordset &rs, int records) override;
    void rowClicked() override;

private:
    // The table is read with the list (the same moment, a failure reported
    // with the load) and laid out when it is first shown: most loads never
    // show it.
    void layOutTabular();
    clsLaboratoryTabularFormat::Results m_tabular;
    bool m_tabularDue = false;
};

} // namespace results
