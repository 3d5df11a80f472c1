#pragma once

#include "services/StationWindows.h"

#include <array>

class ChartContext;
class QLabel;
class QPushButton;

// The request menu of one supplying department for the chart's patient:
// the pharmacy ("PH": medicines) or, for any other revenue, the central
// supply. Request entry, posting returned items, reprinting request forms
// and Close; the transcription command (index 0) is never offered.
class frmPharmacyRequest : public StationDialog {
    Q_OBJECT
public:
    explicit frmPharmacyRequest(QWidget *parent = nullptr);

    // Set by the opener before showing.
    void SetRevenue(const QString &revenue) { m_revenue = revenue; }
    void setChart(ChartContext *chart) { m_chart = chart; }
    bool medicineMenu() const { return m_revenue == QLatin1String("PH"); }

    QLabel *lblPharmacy = nullptr;
    std::array<QPushButton *, 5> cmdRequest{};

public slots:
    void cmdRequest_Click(int index);

protected:
    void Form_Load() override;
    void changeEvent(QEvent *event) override;

private:
    QString m_revenue;
    ChartContext *m_chart = nullptr;
};

// Shows the menu of `revenue` modally for the chart's patient.
void showRequestMenu(const QString &revenue, ChartContext &chart);
