#pragma once

#include "results/ResultListPage.h"

#include <array>

class QPushButton;

namespace results {

// The "Neurology" result tab: mshflexNeuro (the section and file number of
// each tracing in columns 6 and 7) and cmdNeuro 0 "Refresh", 1 "View"
// (enabled by a row click, disabled for an empty list), 2 "Exit".
class NeurologyResultsPage : public ResultListPage {
    Q_OBJECT
public:
    explicit NeurologyResultsPage(ChartContext &chart);

    std::array<QPushButton *, 3> cmdNeuro{};

    // Get_NeuroResults.
    void Get_NeuroResults() { loadList(); }

public slots:
    void mshflexNeuro_Click() { rowClicked(); }
    void cmdNeuro_Click(int index);

protected:
    void afterFill(const db::Recordset &rs, int records) override;
    void rowClicked() override;
};

} // namespace results
