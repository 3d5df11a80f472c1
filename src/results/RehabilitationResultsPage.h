#pragma once

#include "results/ResultListPage.h"

#include <array>

class QGroupBox;
class QTextEdit;

namespace results {

// The "Rehabilitation Medicine" result tab: mshflexPT and, for the chosen
// row, its result, initial evaluation and endorsement in txtPT 0 to 2
// (frames fraPT "Result", "Initial Evaluation", "Endorsement"). No commands.
class RehabilitationResultsPage : public ResultListPage {
    Q_OBJECT
public:
    explicit RehabilitationResultsPage(ChartContext &chart);

    std::array<QGroupBox *, 3> fraPT{};
    std::array<QTextEdit *, 3> txtPT{};

    // Get_PTResults.
    void Get_PTResults() { loadList(); }

public slots:
    void mshflexPT_Click() { rowClicked(); }

protected:
    void clearDetails() override;
    void rowClicked() override;
};

} // namespace results
