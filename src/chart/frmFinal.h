#pragma once

#include "chart/ChartPage.h"
#include "platform/ui/ActivationReads.h"
#include "platform/ui/KeptEntries.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QProgressBar;
class RequestStatusPage;

namespace ui { class FlexGrid; }

// "Clinical Procedures": the patient chart. A header with the patient's
// identity and stay, the main tab strip with the chart's pages, the action
// buttons and the function keys. One modeless instance, opened only from the
// patient list, which writes txtPno, txtId and the main tab first (setPatient,
// setMainTab). The patient itself is loaded by the one-shot Timer1 once the
// window is up (ShowPatient).
//
// Its pages, action buttons and keys come from chartExtensions() as it is
// when the chart is built; they reach the chart only as a ChartContext.
class frmFinal : public QWidget, public ChartContext {
    Q_OBJECT
public:
    explicit frmFinal(QWidget *parent = nullptr);
    ~frmFinal() override;

    RequestStatusPage *requestStatus() const;

    // --- ChartContext --------------------------------------------------------
    // Her header as the chart loaded it from her record (the boxes only show it).
    ChartHeader header() const override;
    ChartPatient chartPatient() const override { return m_patient; }
    bool inPatientChart() const override { return openedForInPatient(); }
    // Loads the same mother again; nothing typed on a page is dropped.
    void reloadPatient() override { ShowPatient(); }
    void exitChart() override { cmdExit_Click(); }
    void reloadRequestLists() override;
    ui::FlexGrid *requestList(int index) const override;
    QProgressBar *progressMeter() const override { return ProgressBarMeter; }
    AdmittingBoxes admittingBoxes() const override { return {txtADMDiagnosis, txtChiefComplaints}; }
    void showDiet(const QString &diet) override;
    void showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints) override;
    void setActionEnabled(int index, bool enabled) override;
    void setActionShown(int index, bool shown) override;
    bool closeChart() override;
    // Builds the page first when it has not been shown yet.
    ChartPage *page(ChartSlot slot) const override { return const_cast<frmFinal *>(this)->ensurePage(slot); }
    QString accountNumber() const override { return ChartAccountNumber; }
    bool patientMovedRoom(const ui::TypedEntries &kept) override;
    void showPage(ChartSlot slot) override;

    // --- Opening from the patient list ---------------------------------------
    // Writes the hospital and admission numbers. When the chart already shows
    // another patient it first turns from her (turnToAnotherPatient); then its
    // header is emptied at once and the patient is loaded again (Timer1), so
    // one mother's header never stands over another's numbers. False, and
    // nothing changed, when the nurse keeps the typed work of the chart's patient.
    bool setPatient(const QString &hospNum, const QString &idNum);
    // Every change of the chart's patient goes through here first, whatever
    // window asks for it: when any page holds typed, ticked or chosen work
    // not saved, "... Discard them?"; No keeps the chart and its work as they
    // are (false). Yes, or nothing typed, empties every page (true), so nothing
    // of one mother is shown, saved or sent for the next.
    bool turnToAnotherPatient();
    // Selects a main tab, running its tab handling (rights, loaders).
    void setMainTab(int tab);

    // --- Header -----------------------------------------------------------------
    // Display only: read-only, out of the keyboard's way. What the chart and
    // every window it opens print or check is header(), never a box's text.
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtPxAccount = nullptr;
    std::array<QLabel *, 2> lblPhilhealth{};   // 0 "PHIC TYPE ", 1 the membership label

    // Admission texts the profile page shows; the header fills them. The
    // profile page takes them into its own layout (admittingBoxes()).
    QLineEdit *txtADMDiagnosis = nullptr;
    QLineEdit *txtChiefComplaints = nullptr;
    QLineEdit *txtImpression = nullptr;
    QLineEdit *txtMannerOfAdmission = nullptr;

    QTabWidget *tabSSTab1 = nullptr;   // main tab strip, tabs 0 to 7
    QTabWidget *tabSSTab2 = nullptr;   // result tab strip, tabs 0 to 8 (on tab 2)
    // Request lists 0 to 2 (tab 1); element 3 is the vital-sign list, placed on
    // the vital-signs page (its page takes it into its layout, requestList(3)).
    // Each is null until made: read them through requestList().
    std::array<ui::FlexGrid *, 4> mshflexProcessed{};
    // cmdNextPatient(1..9); element 0 is unused.
    std::array<QPushButton *, 10> cmdNextPatient{};
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdPrecautions = nullptr;
    QProgressBar *ProgressBarMeter = nullptr;
    QLabel *lblProgress = nullptr;     // "Loading Patient Records"
    QTimer *Timer1 = nullptr;
    QTimer *tmrPrecautions = nullptr;

    // Chart-level values.
    QString ChartAccountNumber;
    bool RoomChanged = false;
    // The in-patient list was shown when the chart loaded (its buttons follow it).
    bool openedForInPatient() const { return m_inPatient; }

    // Loads the patient of txtId/txtPno into the header and the chart's pages.
    // Loading the same mother again keeps what the nurse typed on the pages.
    void ShowPatient();
    // F5: the patient loaded again. Typed, ticked or chosen work on any page
    // is asked about once: No keeps the chart as it stands; Yes drops it and
    // the chart shows her, and the page in front, as stored.
    void loadPatientAgain();
    // True (and the message) when the admission is no longer in txtRoom's room.
    void CheckPatientRoom(const ui::TypedEntries &kept = ui::TypedEntries());
    // Reloads the request-status lists (building their page if need be).
    void Get_CanPenProc();

public slots:
    void Timer1_Timer();
    void tabSSTab1_Click();
    // A result tab was chosen: tabs 1 to 8 load their list while its reload
    // flag is set (tab 0, X-ray, loads with the results tab itself).
    void tabSSTab2_Click();
    void Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void cmdNextPatient_Click(int index);
    void cmdExit_Click();
    void cmdPrecautions_Click();
    void tmrPrecautions_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Coming back to the chart reads again what other workstations change.
    bool event(QEvent *event) override;
    // A page holds typed entries that are not saved.
    bool hasUnsavedEntries() const;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void StatementOfAccount();
    // The list's links are off and its grid has the focus once the chart has gone.
    void returnToList();
    void buildHeader(class QBoxLayout *layout);
    void buildTabs(class QBoxLayout *layout);
    void buildButtons(class QBoxLayout *layout);
    ChartPage *makePage(ChartSlot slot);
    // The page of a slot, built, placed and brought up to date with the
    // chart (initialised, patient loaded, activated) the first time.
    ChartPage *ensurePage(ChartSlot slot);
    // The pages a main tab shows: its own, the station reports on tab 1,
    // the chosen result tab's on tab 2.
    void ensureTabPages(int tab);
    void ensureResultPage(int resultTab);
    std::vector<ChartPage *> builtPages() const;
    // The vital-sign list (requestList(3)), made when first asked for.
    ui::FlexGrid *vitalSignList();
    void clearHeader();
    // The nurse came back to the chart: another workstation may have
    // discharged her, changed her diet or written her notes meanwhile.
    void readAgainOnReturn();
    bool inFront() const;   // no other window of the main window's area in front of it
    // The chart became the active window (the main window's, or another
    // window of its area chosen and this one chosen again), or stopped being it.
    void windowActivation(bool active);
    // A value of her header, and the box that shows it.
    void showValue(QString ChartHeader::*value, const QString &text);
    // An admitting text of the header, whose box the profile's "&Edit" opens
    // for typing: a load of the same mother leaves what the nurse typed there.
    void showAdmittingBox(QString ChartHeader::*value, const QString &text);
    // The reload flags as an opening of the chart leaves them.
    static void setReloadFlags();
    void showAdmission();
    void showOutPatientVisit();
    void showMembership();
    // CurrentDoctors: the stay's doctor codes, in order.
    void setDoctors(const QStringList &codes);
    // Gives the list's chosen patient the values the chart loaded, while she
    // is the chart's patient.
    void shareWithChosenPatient();

    std::array<ChartPage *, chartSlotCount> m_pages{};   // null until built
    std::array<QWidget *, 8> m_tabHolders{};              // what each main tab holds
    std::array<QWidget *, 9> m_resultHolders{};          // what each result tab holds
    class QVBoxLayout *m_resultsBox = nullptr;           // tab 2: its page above tabSSTab2
    bool m_initialized = false;    // the pages built so far had Form_Initialize
    bool m_patientShown = false;   // ... and patientLoaded
    bool m_dropConfirmed = false;   // the leaving has asked about unsaved entries
    bool m_inPatient = true;
    QString m_shownIDNum;   // the admission/visit whose data the header holds
    QString m_roomRateText; // CurrentRoomRate as this chart loaded it
    ChartPatient m_patient; // the patient this chart was opened for, as it loaded her
    bool m_loadingAgain = false;    // ShowPatient for the mother the header shows
    bool m_reloadShownTab = false;  // F5 dropped typed work: the page in front loads too
    bool m_readingAgain = false;
    bool m_active = false;           // the active window, as last told
    ChartHeader m_header;   // as loaded: the numbers the list wrote, her record
    // What the header and the pages show of the stay, her notes and requests.
    ui::ActivationReads m_returnReads{sqlconnection,
                                      {QStringLiteral("PATIENT_DATA"), QStringLiteral("STATION"),
                                       QStringLiteral("SCHEDULE")},
                                      [this] { return m_shownIDNum; }};
};
