#pragma once

#include "results/ResultListPage.h"

#include <array>

class QLabel;
class QPushButton;
class QTextEdit;
struct ChartExtensions;

namespace results {

// The "&X-ray", "&Ultrasound" and "CT-Scan" result tabs: the list
// (mshflexXray, mshflexUltra, mshflexCT), the chosen row's details in the
// value labels of lblXrayInfo (X-ray 6 to 11, ultrasound 17 down to 12, CT
// 29 down to 24: transaction number, transaction date, result date, exam
// name, number of films, reading doctor), its interpretation read again from
// the radiology department's result table (txtXrayInterp, txtUltraInterp,
// txtCTInterp), and the commands 0 "Refresh", 1 "Exit", 2 "View" (cmdResultX,
// cmdResultU, cmdCTExit).
class RadiologyResultsPage : public ResultListPage {
    Q_OBJECT
public:
    RadiologyResultsPage(ChartContext &chart, ResultTab tab);

    // What the details show, in this order.
    enum Detail { TransNo, TransDate, ResultDate, ExamName, Films, Doctor };

    std::array<QLabel *, 6> values{};     // by Detail
    std::array<QLabel *, 6> captions{};   // by Detail
    QTextEdit *txtInterp = nullptr;
    std::array<QPushButton *, 3> cmdResult{};

    // The label of the chart's lblXrayInfo array with that index, when this tab holds it.
    QLabel *lblXrayInfo(int index) const;
    // Empties the value labels (the number of films too).
    void clearValues();

    // Get_XrayResults, Get_UltraResults, Get_CTResults.
    void Form_Initialize() override;

public slots:
    void mshflexXray_Click() { rowClicked(); }
    void cmdResult_Click(int index);

protected:
    void clearDetails() override;
    void rowClicked() override;

private:
    QString interpretationStatement() const;
};

} // namespace results
