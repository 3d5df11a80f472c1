#pragma once

#include "results/ResultListPage.h"

#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

namespace results {

// The "Nuclear" result tab: mshflexNuclear, the chosen row in
// lblNuclearInfo 5 to 9 beside "Trans. No.", "Exam Name", "Trans. Date",
// "Attending Dr.", "Result Date", its interpretation in txtNucInterp, and
// cmdNuclear 0 "Refresh", 1 "Exit".
class NuclearResultsPage : public ResultListPage {
    Q_OBJECT
public:
    explicit NuclearResultsPage(ChartContext &chart);

    std::array<QLabel *, 10> lblNuclearInfo{};
    QTextEdit *txtNucInterp = nullptr;
    std::array<QPushButton *, 2> cmdNuclear{};

    // Get_NuclearResults.
    void Get_NuclearResults() { loadList(); }

public slots:
    void mshflexNuclear_Click() { rowClicked(); }
    void cmdNuclear_Click(int index);

protected:
    void clearDetails() override;
    void rowClicked() override;
};

} // namespace results
