#pragma once

#include "services/StationWindows.h"

#include <array>

class ChartContext;
class QPushButton;
namespace ui { class FlexGrid; }

// The chart patient's transcription notes with their status; a note the
// pharmacy has not processed can be revoked.
class frmTranscriptionStatus : public StationDialog {
    Q_OBJECT
public:
    explicit frmTranscriptionStatus(QWidget *parent = nullptr);

    void setChart(ChartContext *chart) { m_chart = chart; }

    static constexpr int ColCode = 3, ColDescription = 4, ColAssessment = 5, ColStatus = 7;

    ui::FlexGrid *MSHFlexAssess = nullptr;
    std::array<QPushButton *, 2> cmdOption{};   // 0 "&Revoke", 1 "&Exit"

public slots:
    // A click picks a note; a double-click on one, or "&Revoke" on the
    // picked one, revokes it.
    void MSHFlexAssess_Click();
    void MSHFlexAssess_DblClick();
    void cmdRevoke_Click();

protected:
    void Form_Load() override;

private:
    QString idNum() const;
    void revokePicked();
    ChartContext *m_chart = nullptr;
};

void showTranscriptionStatus(ChartContext &chart);
