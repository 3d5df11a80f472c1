#pragma once

#include "chart/ChartPage.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui { class FlexGrid; }

// The chart's tab "Nurses Activity Request": what became of the requests the
// station sent for the chart's patient (processed, pending, with result), the
// clinical assessments entered, and the revoke of a pending request by a
// double-click on the pending list.
class RequestStatusPage : public ChartPage {
    Q_OBJECT
public:
    explicit RequestStatusPage(ChartContext &chart);

    // The grids; the chart's mshflexProcessed(0..2) are these.
    std::array<ui::FlexGrid *, 3> mshflexProcessed{};
    std::array<QLabel *, 4> imgRequest{};   // 0 "Reports", 1..3 the list captions
    QGroupBox *fraList = nullptr;           // "List of Assessment Entered"
    ui::FlexGrid *mshflexList = nullptr;
    QLabel *txtMessage = nullptr;           // "No Assessment Entered"
    std::array<QPushButton *, 2> cmdView{}; // 0 "Refresh", 1 "&Exit"
    // Where the station-report list (its own page) sits.
    QVBoxLayout *reportsArea = nullptr;

    // Reloads the three request lists and the assessment list for the
    // chart's txtId. Failures are thrown to the caller.
    void Get_CanPenProc();
    // True when the lists were read for the chart's txtId and none of the
    // hospital's databases has changed since: they show what a reading would.
    bool listsAsRead();

public slots:
    void mshflexProcessed_DblClick(int index);
    void cmdView_Click(int index);

private:
    void prepareRequestGrid(ui::FlexGrid *grid, int columns);
    void showEmptyLayout(ui::FlexGrid *grid);
    void fillProcessedList(ui::FlexGrid *grid, const QString &listType);
    void fillPendingList();
    void fillAssessmentList();
    void revokeSelectedRequest();
    // Revokes the request in one transaction when it is still pending;
    // otherwise stores nothing and says who processed or revoked it
    // meanwhile. True when it was revoked.
    bool revoke(const QString &requestNum, const QString &description);

    std::optional<QList<quint64>> m_readMarks;   // the databases' marks as the lists were last read whole
    QString m_readFor;
};
