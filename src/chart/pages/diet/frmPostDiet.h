#pragma once

#include "services/StationWindows.h"
#include "platform/ui/UnsavedEntries.h"

#include <QString>

#include <array>

class ChartContext;
struct ChartExtensions;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Post New Diet": a new diet order for the chart's patient, picked from the
// diet catalogue (the code search, kind 6), with remarks and an "Extra Meal"
// mark. After a user validation the diet (STATION..Nurse_AppendDiet) and
// its line of the station log (STATION..sp_Save_Station_Logs) are saved in
// one transaction. Modal; every showing reads the current diet again.
//
//   auto &w = ui::window<frmPostDiet>();
//   w.setChart(&chart);          // a ChartContext: reads txtId, txtPno, txtAdiet; a save shows the new diet
//   w.exec();
class frmPostDiet : public StationDialog {
    Q_OBJECT
public:
    explicit frmPostDiet(QWidget *parent = nullptr);

    // The chart whose header's txtId, txtPno and txtAdiet the window reads
    // when it is shown, and whose diet a save updates (null: none).
    void setChart(ChartContext *chart) { m_chart = chart; }
    // Without a chart: the visit number, hospital number and the diet name
    // shown as the old diet (by default the chosen patient's).
    void setPatient(const QString &idNum, const QString &hospNum, const QString &currentDiet);

    QLineEdit *txtOldDiet = nullptr;
    QLineEdit *txtNewDiet = nullptr;
    QToolButton *cmdSearchDiet = nullptr;
    QLineEdit *txtDietCode = nullptr;   // hidden: the code the save posts
    QPlainTextEdit *txtRemarks = nullptr;
    QCheckBox *chkExtraMeal = nullptr;
    std::array<QPushButton *, 2> Command1{};   // 0 "&Save", 1 "&Close"

    // "Y" when "Extra Meal" was ticked at the last save, else empty.
    QString ExtraMealFlag;
    // The remarks shown when the window opened (for the log).
    QString OldDietRemarks;

    // True once a diet was posted in this showing.
    bool posted() const { return m_posted; }

signals:
    // After the commit: the new diet's name for the chart header.
    void dietPosted(const QString &dietName);

public slots:
    void cmdSearchDiet_Click();
    void Command1_Click(int index);
    void reject() override;

private:
    void Form_Load() override;
    bool LoadCurrentDiet();
    void SearchDiet(const QString &searchText);
    void Save();
    // The current diet as stored now, shown as the old diet (and in the
    // chart's header): the diet a save replaces.
    void showCurrentDiet();
    // After a save refused because another workstation changed her diet or
    // discharged her: the window shows what is stored now.
    void showAsStored();

    ChartContext *m_chart = nullptr;
    QString m_idNum;
    QString m_hospNum;
    QString m_currentDiet;
    QString m_pickedDiet;   // the name that goes with the code picked last
    QString m_name;         // how a message names her
    // The diet row as the window read it: what a save replaces.
    QString m_readDietId;
    QString m_readRemarks;
    bool m_readAsAdmitted = true;   // her stay showed no discharge date
    bool m_patientGiven = false;
    bool m_posted = false;
    ui::EntrySnapshot m_entries;   // as opened
};

// The diet name of the admission or visit as the chart header shows it
// (PATIENT_DATA..tbPatient2 with BUILD_FILE..tbCoDiet); empty without a row
// or a diet.
QString CurrentDietName(const QString &idNum);

// The chart's "Change &Diet" command: without user right "6" the refusal;
// otherwise frmPostDiet for the chart's patient, then the chart's diet read
// again from the database.
void ChangeDiet(ChartContext &chart);

// Puts "Change &Diet" on the chart's action button cmdNextPatient(3).
void registerChangeDiet(ChartExtensions &chart);
