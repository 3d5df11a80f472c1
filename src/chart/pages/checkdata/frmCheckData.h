#pragma once

#include "services/StationWindows.h"

#include <QString>

#include <array>

class ChartContext;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Please Enter the Missing Information": completes the diet, the admitting
// diagnosis and the chief complaints of the chart patient's admission
// (STATION..Nurse_UpdatePatientHistory, in its own transaction) and copies
// them into the chart header. Modal; each showing starts from the stored
// admission and the chart header.
//
//   auto &w = ui::window<frmCheckData>();
//   w.setChart(&chart);   // a ChartContext: reads txtId and txtAdiet; a save shows
//   w.exec();             // the diet, the admitting diagnosis and chief complaints
//   w.setChart(nullptr);
class frmCheckData : public StationDialog {
    Q_OBJECT
public:
    explicit frmCheckData(QWidget *parent = nullptr);

    // The chart whose header the window reads and a save writes (null: none).
    void setChart(ChartContext *chart) { m_chart = chart; }
    // Without a chart: the admission number and the diet name shown.
    void setPatient(const QString &idNum, const QString &dietName);

    // 0 the diet's name, 1 (hidden) its code.
    std::array<QLineEdit *, 2> txtDiet{};
    QToolButton *cmdDiet = nullptr;
    // 0 admitting diagnosis, 1 chief complaints.
    std::array<QPlainTextEdit *, 2> txtEntry{};
    // 0 "&Save", 1 "&Close".
    std::array<QPushButton *, 2> cmdOption{};

public slots:
    void cmdDiet_Click();
    void cmdOption_Click(int index);

private:
    void Form_Load() override;
    void SearchDiet();
    void Save();

    // The window shows again what is stored now (after a save that found
    // her record changed by another workstation).
    void showAsStored();

    ChartContext *m_chart = nullptr;
    QString m_idNum;
    QString m_dietName;
    QString m_name;   // how a message names her
    bool m_patientGiven = false;
    // Her record as the window read it: what a save writes over.
    QString m_readDietId;
    QString m_readDiagnosis;
    QString m_readComplaints;
    bool m_readAsAdmitted = true;
};
