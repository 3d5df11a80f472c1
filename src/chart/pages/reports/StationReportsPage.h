#pragma once

// The station's report list on the chart's "Nurses Activity Request" tab
// (mshflexReports): filled from STATION..tbNurse_ReportList when the chart
// loads; a double-click opens the report of the row's type in a preview of
// its own.

#include "chart/ChartPage.h"

#include <QIcon>

struct ChartExtensions;
namespace ui { class FlexGrid; }

class StationReportsPage : public ChartPage {
    Q_OBJECT
public:
    explicit StationReportsPage(ChartContext &chart);

    // Columns: 0 fixed, 1 the report type (hidden), 2 a picture, 3 the name.
    ui::FlexGrid *mshflexReports = nullptr;
    QIcon imgListReports;   // the picture each row shows

    // Fills the list (the chart's Form_Initialize); an empty list is disabled.
    void Form_Initialize() override;

public slots:
    // Opens the report of the current row's type. Always sets the station
    // code back to "DR" first.
    void mshflexReports_DblClick();

private:
    void openReport(const QString &type);
};

// Supplies the chart's station-report list.
void registerStationReportsPage(ChartExtensions &chart);
