#pragma once

#include "results/ResultListPage.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace results {

// The "Pulmonary" result tab: mshflexPulmo under "List of Examinations"
// (lblHead 10), its hidden column 9 holding the reading's form type while
// pulmonary printing (EnablePulmoResultPrint) is on; beside it, under
// "Interpretation" (lblHead 11), the frame fraPulmo with the chosen row in
// lblPulmoInfo 5 to 9 ("Trans. No.", "Trans. Date", "Result Date", "Exam
// Name", "Doctor") and txtPulmoInterpretation; cmdPulmo 0 "Refresh", 1
// "Exit", 2 "View". With pulmonary printing on, each activation of the chart
// shows "View" and gives the list the whole width in place of the frame.
class PulmonaryResultsPage : public ResultListPage {
    Q_OBJECT
public:
    explicit PulmonaryResultsPage(ChartContext &chart);

    std::array<QLabel *, 10> lblPulmoInfo{};
    std::array<QLabel *, 2> lblHead{};   // 0: lblHead(10), 1: lblHead(11)
    QGroupBox *fraPulmo = nullptr;
    QTextEdit *txtPulmoInterpretation = nullptr;
    std::array<QPushButton *, 3> cmdPulmo{};

    // Get_PulmoResults.
    void Get_PulmoResults() { loadList(); }
    // The chart's Form_Activate: the layout for pulmonary printing.
    void chartActivated() override;

public slots:
    void mshflexPulmo_Click() { rowClicked(); }
    void cmdPulmo_Click(int index);

protected:
    void clearDetails() override;
    void afterFill(const db::Recordset &rs, int records) override;
    void rowClicked() override;
};

} // namespace results
