#pragma once

#include "platform/ui/ActivationReads.h"
#include "platform/ui/EntryParts.h"
#include "platform/ui/StationWindow.h"
#include "platform/ui/UnsavedEntries.h"
#include "services/ProgramState.h"
#include "services/StationWindows.h"

#include <QDateTime>
#include <QString>

#include <array>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QButtonGroup;
namespace db { class Connection; }
namespace ui { class FlexGrid; }

// "Discharge Menu": the station's patients ready for discharge
// (STATION..sp_Nurse_Get_Patient_ForDischarge). A double-click chooses one;
// the second tab then takes the discharge date, the final diagnosis, the
// result and disposition (fixed options, or the admission tables' lists
// when the nursing settings ask for them) and the reason for HAMA. The save
// discharges the patient through the patient-search component and writes
// the final diagnosis, the HAMA reason and (AutoBillingDate) the billing
// date, all in one transaction, committed before its message shows. Where
// nurses only record the outcome (NurseResultDispositionOnly), the save
// writes diagnosis, result and disposition and discharges nobody. Either
// save first checks that the patient is as the choice read her (still
// admitted in the listed room; her outcome as stored). Another workstation
// discharges patients too: the list is read again whenever the nurse comes
// back to the window. Modal, opened by the main window's discharge button.
//
// One mother at a time: turning from the chosen patient to the list (or to
// another patient) asks about typed entries (ui::mayTurnToAnother) and then
// empties every box of the second tab, the HAMA reason included, so nothing
// typed for one mother is saved with the next.
class frmDischargeComm : public StationDialog, public ui::EntryPart {
    Q_OBJECT
public:
    explicit frmDischargeComm(QWidget *parent = nullptr);

    QLabel *lblInfo = nullptr;
    QLabel *lblPatient = nullptr;
    QLabel *imgPatient = nullptr;
    std::array<QToolButton *, 2> imgLegend{};   // 1 the exit picture; 0 unused
    QTabWidget *tabDcr = nullptr;
    ui::FlexGrid *mshFlexDcrList = nullptr;
    QGroupBox *fraDates = nullptr;
    std::array<QLabel *, 13> txtLastName{};     // 10, 11, 12 the date labels
    QLineEdit *txtADMDate = nullptr;
    QLineEdit *txtADMTime = nullptr;
    std::array<QDateTimeEdit *, 1> dtpDCR{};
    QGroupBox *fraFinaldiagnosis = nullptr;
    QPlainTextEdit *txtFinalDiagnosis = nullptr;
    QGroupBox *fraResult = nullptr;
    std::array<QRadioButton *, 5> optResults{};
    QGroupBox *fraDisposition = nullptr;
    std::array<QRadioButton *, 6> optDisposition{};
    QToolButton *pctHama = nullptr;
    QGroupBox *frmNewDisposition = nullptr;
    QComboBox *cboResult = nullptr;
    QComboBox *cboDisposition = nullptr;
    QGroupBox *frHama = nullptr;
    QPlainTextEdit *txtHamaReason = nullptr;
    QPushButton *cmdCloseHama = nullptr;
    std::array<QPushButton *, 2> lblExit{};     // 0 "Close", 1 "Discharge" or "Save"

    // The chosen row's admission, room and attending doctor (trimmed).
    QString SelectedIDNum;
    QString SelectedRoom;
    QString SelectedDoctor;
    QString StoredFinalDiagnosis;
    QString DischargeResultCode;
    QString DischargeDispositionCode;

    // Entries typed, ticked or chosen for the chosen patient and not saved.
    bool hasUnsavedEntries() const override;
    // Forgets the chosen patient: every box of the second tab emptied, the
    // HAMA reason hidden and empty, the options and lists cleared.
    void emptyForAnother() override;

public slots:
    void tabDcr_Click();
    void mshFlexDcrList_DblClick();
    void optDisposition_Click(int index);
    void optResults_Click(int index);
    void pctHama_Click();
    void cmdCloseHama_Click();
    void lblExit_Click(int index);
    // "Close", Escape and the close box ask before typed entries are dropped.
    void reject() override;

protected:
    bool event(QEvent *event) override;

private:
    void Form_Load() override;
    void LoadDischargeList();
    void ChoosePatient(int row);
    void Save();
    // False after a refusal, which has shown its message.
    bool CheckEntries();
    bool CheckResultAndDisposition();
    void SaveRecordOnly();
    // Inside a save's transaction: the stored final diagnosis, result,
    // disposition and HAMA reason are still as the choice read them, else
    // db::ChangedMeanwhile.
    void RequireOutcomeAsRead(db::Connection &conn) const;
    // The list read again with the chosen patient chosen again as stored.
    void ShowStoredPatient();
    void Discharge();
    void SaveHamaReason();
    void SaveFinalDiagnosis();
    bool IsValidDischargeDate(const QDateTime &date) const;
    bool GetShowNewResultSetting();
    QString GetResultID(const QString &idNum);
    QString GetDispositionID(const QString &idNum);
    // The stored HAMA reason ("" without a history row); the window does not show it.
    QString StoredHamaReason(const QString &idNum);
    QString GetResultText(const QString &id);
    QString GetDispositionText(const QString &id);
    void clearOptions();
    void selectOption(QRadioButton *option, bool checked);

    QButtonGroup *m_results = nullptr;
    QButtonGroup *m_dispositions = nullptr;
    // The chosen row's admission date and time, and the server's time when
    // it was chosen: the bounds of the discharge date.
    QDateTime m_admitted;
    QDateTime m_serverAtChoice;
    // The chosen patient's stored outcome as the choice read it.
    struct Outcome {
        QString resultId;
        QString dispositionId;
        QString finalDiagnosis;
        QString hamaReason;
    };
    Outcome m_outcomeRead;
    ui::Reentry m_resetting;
    ui::ActivationReads m_listReads{sqlconnection, {QStringLiteral("STATION"), QStringLiteral("PATIENT_DATA")},
                                    [] { return QString(); }};
    ui::EntrySnapshot m_entries;   // the chosen patient's entries as loaded
};

namespace discharge {
// The main window's discharge button: the discharge list, made afresh.
void OpenDischargeList();
} // namespace discharge
