#pragma once

#include "dr_records/RowsAsRead.h"
#include "platform/ui/UnsavedEntries.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QVariantList>

#include <array>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db { class Connection; }

// "Operation Procedures Entry": the operating or delivery chart of one
// procedure posted to a patient (a row of STATION..tbDRChart).
//
// The opener sets patient().HospNum, IDNum and OperatingNum ("0" for a
// procedure without a chart) and the three properties, calls Form_Load and,
// when it succeeded, shows the window modally (OpenOperatingChart does this).
class frmChart : public QDialog {
    Q_OBJECT
public:
    explicit frmChart(QWidget *parent = nullptr);

    QString RefNum() const { return m_refNum; }
    void setRefNum(const QString &value) { m_refNum = value; }
    QString ProcedureID() const { return m_procedureID; }
    void setProcedureID(const QString &value) { m_procedureID = value; }
    QString ProcedureName() const { return m_procedureName; }
    void setProcedureName(const QString &value) { m_procedureName = value; }

    // Builds the chart: defaults, patient header, rooms, then the stored row.
    // False (after the common error message) when the opening failed; the
    // window must then not be shown.
    bool Form_Load();

    // The name and value boxes by their index (0 to 13 and 15); null for an
    // index the window does not have.
    QLabel *lblInfo(int index) const;

    // The checks the save runs on the code boxes.
    bool CheckSurgeons();
    bool CheckAnesthesiologists();
    bool CheckAnesthesiaType();
    bool CheckProcedure();

    // Checks, validates and stores the chart in one transaction; true when saved.
    bool SaveOperationChart();

    // The 47 values STATION..Save_DRChart receives for the current entries,
    // with the category and count codes derived from the controls now.
    QVariantList chartArguments(const QString &validatedUser) const;
    // "1" Medium, "2" Minor, "3" Major, "4" Open Heart; "" for anything else.
    QString categoryCode() const;

    // Patient header ("Patient Info").
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;

    QTabWidget *SSTab2 = nullptr;   // 0 "Operation Details", 1 "Others", 2 "Complete/Incomplete"
    QTabWidget *SSTab1 = nullptr;   // the ten texts of tab 1

    // Tab 0.
    std::array<QLineEdit *, 3> txtSurgeon{};
    QLineEdit *txtOtherSurgeons = nullptr;
    QLineEdit *txtAnesthesiologist = nullptr;
    std::array<QLineEdit *, 2> txtAnesth{};
    QLineEdit *txtAnesthesia = nullptr;
    std::array<QLineEdit *, 3> txtSNurse{};   // 2: "Nurse" of the procedure frame
    QLineEdit *txtSOthers = nullptr;
    std::array<QLineEdit *, 2> txtCNurse{};
    QLineEdit *txtCOthers = nullptr;
    QDateEdit *dtpOp = nullptr;
    QDateEdit *dtpOut = nullptr;
    // 0 (hidden) the opening's date, 1 cutting, 2 closing, 3 (hidden) the
    // opening's time, 4 anesthesia, 7 time in, 8 time out; 5 and 6 unused.
    std::array<QDateTimeEdit *, 9> dtpOperation{};
    QDateTimeEdit *dtpAnesDone = nullptr;
    QLineEdit *txtOPerformed = nullptr;
    QComboBox *cboORRoom = nullptr;
    QComboBox *cboCategory = nullptr;
    std::array<QRadioButton *, 2> optSponge{};
    QPlainTextEdit *txtRemarks = nullptr;
    QLineEdit *txtProphylaxis = nullptr;
    QGroupBox *fraAROD = nullptr;
    QLineEdit *txtAROD = nullptr;

    // Tab 1.
    QLineEdit *txtPhicCode = nullptr;
    QPlainTextEdit *txtRVSDescription = nullptr;
    std::array<QPlainTextEdit *, 10> txtEntry{};

    // Tab 2: 0 "Complete", 1 "Incomplete".
    std::array<QRadioButton *, 2> optInstruments{};
    std::array<QRadioButton *, 2> optSutures{};
    std::array<QRadioButton *, 2> optSpongeCount{};

    // 0 "&Save", 1 "&Close", 2 "&Print".
    std::array<QPushButton *, 3> cmdOption{};
    QPushButton *cmdReset = nullptr;

    // Captions the switches colour or hide.
    QLabel *lblProcedure = nullptr;
    QLabel *lblORRoom = nullptr;
    QLabel *lblAnesthesiaType = nullptr;
    QLabel *lblCategory = nullptr;
    QLabel *lblSpongeCount = nullptr;
    QLabel *lblNurse = nullptr;
    QLabel *lblAnesDone = nullptr;
    QLabel *lblRVSCode = nullptr;
    QLabel *lblRVSDescription = nullptr;
    QLabel *lblRVSPoints = nullptr;

    // The date a time picker holds for a time of day alone.
    static const QDate ZeroDate;

    // The caption colours of the window.
    static const QColor RequiredColor;   // red
    static const QColor PlainColor;      // black
    static const QColor NurseColor;      // dark blue

public slots:
    void cmdOption_Click(int index);
    void cmdReset_Click();
    // The close box: asks first when entries were changed and not saved.
    void reject() override;

    void txtSurgeon_KeyPress(int index);
    void txtAnesthesiologist_KeyPress();
    void txtAnesth_KeyPress(int index);
    void txtCNurse_KeyPress(int index);
    void txtSNurse_KeyPress(int index);
    void txtAnesthesia_KeyPress();
    void txtOPerformed_KeyPress();
    // Enter in the RVS box (every other key only empties the description and points).
    void txtPhicCode_KeyPress();
    void lblInfo_MouseMove(int index);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *buildDetailsTab();
    QWidget *buildOthersTab();
    QWidget *buildCountsTab();

    void applySiteRules();
    void ResetChartEntry();
    void LoadChartPatient();
    void LoadOperatingRooms();
    void loadRecord();
    void applySwitches();

    void doctorLookup(QLineEdit *box, QLabel *label);
    void staffLookup(QLineEdit *box, QLabel *label);

    bool runChecks();
    bool refuse(const QString &text, bool error, int tab, QWidget *focus = nullptr);
    void storeChart(const QString &user);
    // The chart's row as stored now; none for number 0 or a chart gone.
    static QStringList chartRows(db::Connection &conn, qint64 number, dr_records::ReadFor purpose);
    // The number of the posting's chart (the latest); 0 when it has none.
    qint64 chartOfPosting(db::Connection &conn, dr_records::ReadFor purpose, QString *savedBy = nullptr) const;
    // Inside the save's (or the reset's) transaction: the chart is still
    // what the window read; otherwise db::ChangedMeanwhile.
    void requireChartAsRead(db::Connection &conn);
    // After another workstation saved or reset the chart: the window shows it as stored.
    void showAsStored();
    void UpdateChartField(qint64 operatingNum, const QString &column, const QVariant &value);

    void printChart();
    void closeChart();

    QString m_refNum;
    QString m_procedureID;
    QString m_procedureName;
    std::array<QLabel *, 16> m_lblInfo{};
    ui::EntrySnapshot m_entries;   // as loaded or last saved
    QStringList m_asRead;          // the stored chart as loaded or last saved; empty for a new one
    QString m_motherLastName;
    bool m_dropConfirmed = false;  // "&Close" has asked about them
};

namespace dr_records {

// Opens the chart of a posted procedure modally, as the patient index does
// in its clinical-operations mode; patient() holds the patient and the
// operating number.
void OpenOperatingChart(const QString &procedureId, const QString &procedureName, const QString &refNum);

} // namespace dr_records
