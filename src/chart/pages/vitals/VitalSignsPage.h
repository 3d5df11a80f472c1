#pragma once

#include "chart/ChartPage.h"

#include <QSet>

#include <optional>
#include <vector>

#include <array>

struct ChartExtensions;

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; }

// The chart's "Vita&L Signs" page (tab 3): the vital signs recorded for the
// chart's admission or visit (from the ward-activity component, list "4")
// and the entry of a new set, saved through STATION..Nurse_UpdateVitalSigns
// with the monitoring profile it is taken under. The list is the chart's own
// mshflexProcessed(3) when the chart has one; Get_VitalSigns runs on every
// selection of the tab.
class VitalSignsPage : public ChartPage {
    Q_OBJECT
public:
    explicit VitalSignsPage(ChartContext &chart);
    ~VitalSignsPage() override;

    // The monitoring profiles in list order; the code of entry i is i + 1.
    static const std::array<const char *, 6> MonitoringProfiles;
    // The number at the start of a text, read as a decimal ("120" 120,
    // "37.5" 37.5, "9/6" 9, "" 0).
    static double leadingNumber(const QString &text);

    ui::FlexGrid *mshflexProcessed3 = nullptr;   // the list (element 3 of the chart's request grids)
    std::array<QLineEdit *, 2> txtBloodPressure{};   // 0 systolic, 1 diastolic
    QLineEdit *txtTemperature = nullptr;
    QLineEdit *txtRespiratoryrate = nullptr;
    QLineEdit *txtPulserate = nullptr;
    QLineEdit *txtO2Sat = nullptr;
    QComboBox *cmbProfile = nullptr;
    QPushButton *cmdSaveVitalSign = nullptr;     // "&Save"
    QPushButton *cmdPrintVitalSigns = nullptr;   // "Print &Vital Signs"
    std::array<QPushButton *, 2> cmdVitalExit{};   // 0 "&Exit", 1 "&Refresh"

    // The monitoring profile matched at the last save (empty before one).
    QString LastMonitoringProfile;

    // The tab's loader: Get_VitalSigns.
    void loadPage() override;

    // The list loader: empties every measurement box (the oxygen saturation
    // too: a reading left from before is no part of the next set) and lists
    // the recorded sets.
    void Get_VitalSigns();
    // The recorded sets read again, the boxes as typed.
    void readAgain() override;

    // Key handling of the numeric boxes: returns the key to pass on (0: dropped).
    // Enter (13) runs the box's range check and moves on.
    int txtBloodPressure_KeyPress(int index, int keyAscii);
    int txtTemperature_KeyPress(int keyAscii);
    int txtRespiratoryrate_KeyPress(int keyAscii);
    int txtPulserate_KeyPress(int keyAscii);
    // Oxygen saturation: above 100 is refused, below 90 asked about.
    int txtO2Sat_KeyPress(int keyAscii);

    // A measurement typed and not saved yet.
    bool hasUnsavedEntries() const override;
    // Every measurement (oxygen saturation too), the profile chosen and the
    // last save's profile, the list of recorded sets.
    void emptyForAnother() override;

    static const QString O2SatRefusal;   // "Invalid entry. Oxygen saturation must not be higher than 100."

public slots:
    void cmdSaveVitalSign_Click();
    void cmdPrintVitalSigns_Click();
    void cmdVitalExit_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // The chart's own list grid replaces the page's.
    void adoptListGrid(ui::FlexGrid *grid);
    void setupListGrid();
    void listRecordedSets();
    // The six boxes of a set, the oxygen saturation last.
    std::array<QLineEdit *, 6> measurementBoxes() const;
    // The range and question of each measurement box.
    struct Range {
        QLineEdit *box;
        double low;
        double high;
        QString question;
        QString title;
    };
    std::vector<Range> ranges() const;
    std::optional<Range> rangeOf(const QLineEdit *box) const;
    // Whether a box's value passes its range, asking when it does not; a
    // value passed or answered Yes is remembered until her No, a new value
    // in the box, a Refresh or a save, so the save does not ask again.
    bool confirmRange(QLineEdit *box);
    // The save's checks of the values, before the access code is asked.
    bool checkValuesBeforeSave();
    bool o2SatTooHigh() const;
    void refuseO2Sat();
    void moveOn(QLineEdit *from);
    bool diastolicAboveSystolic() const;
    void refuseDiastolic();

    QSet<const QLineEdit *> m_accepted;   // the boxes whose value now passed or was answered Yes for
};

// Supplies the chart's "Vita&L Signs" tab.
void registerVitalSignsPage(ChartExtensions &chart);
