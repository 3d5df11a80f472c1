#pragma once

#include "results/ResultListPage.h"

#include <array>

class QLabel;
class QPushButton;

namespace results {

// The "Heart Station" result tab: mshflexHeart (the reader's code in the
// unheaded column 8), the chosen row in lblHEart 6 to 11 beside "Request
// No.", "Exam Date", "Result Date", "Exam Name", "Attending Doctor",
// "Cardiologist", and cmdExitResultE 0 "Exit", 1 "Refresh", 2 "View".
class HeartResultsPage : public ResultListPage {
    Q_OBJECT
public:
    explicit HeartResultsPage(ChartContext &chart);

    std::array<QLabel *, 12> lblHEart{};
    std::array<QPushButton *, 3> cmdExitResultE{};

    // Get_HeartResults.
    void Get_HeartResults() { loadList(); }

public slots:
    void mshflexHeart_Click() { rowClicked(); }
    void cmdExitResultE_Click(int index);

protected:
    void clearDetails() override;
    void rowClicked() override;
};

} // namespace results
