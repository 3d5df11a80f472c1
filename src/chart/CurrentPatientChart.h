#pragma once

// A chart page on its own, outside the chart: the chosen patient (patient())
// stands in the header, read again from the registry; Exit asks and closes
// the window given, if any. There are no request lists, progress meter or
// other pages.
//
//   CurrentPatientChart chart;
//   NurseNotesPage notes(chart);

#include "chart/ChartContext.h"

#include <QPointer>
#include <QWidget>

class CurrentPatientChart : public ChartContext {
public:
    explicit CurrentPatientChart(QWidget *window = nullptr);

    // The window Exit closes.
    void setWindow(QWidget *window) { m_window = window; }

    ChartHeader header() const override { return m_header; }
    ChartPatient chartPatient() const override { return m_patient; }
    bool inPatientChart() const override;
    void reloadPatient() override;
    void exitChart() override;
    void reloadRequestLists() override {}
    ui::FlexGrid *requestList(int) const override { return nullptr; }
    QProgressBar *progressMeter() const override { return nullptr; }
    AdmittingBoxes admittingBoxes() const override { return {}; }
    void showDiet(const QString &diet) override { m_header.txtAdiet = diet; }
    void showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints) override;
    void setActionEnabled(int, bool) override {}
    ChartPage *page(ChartSlot) const override { return nullptr; }

private:
    QPointer<QWidget> m_window;
    ChartHeader m_header;
    ChartPatient m_patient;
};
