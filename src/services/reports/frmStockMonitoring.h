#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

// Prints the station's stock-monitoring report ("StockMonitoring.RPT") for
// the station's medicines ("DF") or supplies ("VS") in the modal preview.
class frmStockMonitoring : public QDialog {
    Q_OBJECT
public:
    explicit frmStockMonitoring(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // "Revenue Selection"
    std::array<QRadioButton *, 2> optLocations{};   // 0 "Station Medicines", 1 "Station Supplies"
    std::array<QPushButton *, 2> cmdBtn{};          // 0 "View", 1 "Close"

public slots:
    void cmdBtn_Click(int index);

protected:
    void done(int result) override;
};
