#pragma once

#include "services/Globals.h"        // guarded(): the handlers report their errors
#include "services/ProgramState.h"   // the session and its component classes

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLockFile;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;

class AgentCharacter;
class clsDrugPicker;

// The main window: an MDI parent with the menus, the toolbar, the status bar,
// the next-slip label, the alert buttons and timers and the agent character.
// Loading it (startUp) is the program's start-up; closing it is the shut-down.
//
// Start-up:
//   mdiDRMenu w;
//   if (!w.startUp()) return 0;   // refused or failed; already shut down
//   w.showFillingScreen();
class mdiDRMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiDRMenu(QWidget *parent = nullptr);
    ~mdiDRMenu() override;

    // --- Start-up -----------------------------------------------------------

    // Runs the start-up. False when the program must end: a refusal or failure
    // was reported and the window has been unloaded (shut-down has run), or a
    // component could not be created (the program-end action has run).
    bool startUp();
    bool started() const { return m_started; }

    // Shows the window over the whole work area of the screen it starts on
    // (maximised where a window manager does that, its size set either way:
    // without one a maximised window keeps the size it had).
    void showFillingScreen();
    // Takes `area` (a screen's work area) as the window's place.
    void fillScreen(const QRect &area);

    // An already logged-in user to use instead of creating the login component
    // and showing its dialog (tests, tools). Set before startUp().
    void setLoggedInUser(std::shared_ptr<clsCurrentUser> user);
    // The folder holding "Main Menu1.jpg", "merlin.acs" and the Reports; the
    // program's folder unless set.
    void setProgramFolder(const QString &folder);
    QString programFolderPath() const;
    // Where the single-instance lock lives (the system's temporary folder
    // unless set); the lock file is named after the program and the user.
    void setInstanceLockFolder(const QString &folder);
    QString instanceLockPath() const;

    // "major.minor.revision" of this build.
    static QString ProgramVersion();

    // Opens the patient list (frmSearch) non-modal; connectSubsystems()
    // (Subsystems.h) sets it. Used by Timer1 after the splash and by the
    // Patient List command.
    std::function<void()> openPatientList;
    // Releases the chart's laboratory tabular-format object at shut-down
    // (between LabResultViewer and PatientInfo). Set by its owner; may be empty.
    std::function<void()> releaseLabTabularFormat;

    // --- Controls -----------------------------------------------------------

    QMdiArea *mdiArea = nullptr;
    QToolBar *Toolbar1 = nullptr;
    // Status bar StbEr, panels 1 to 8 (index 0 unused).
    QLabel *StbErPanel(int index) const { return m_panels.at(index); }
    QWidget *Picture2 = nullptr;
    std::array<QLabel *, 2> lblCS{};
    // The status bar's line telling that keys typed ahead were not used.
    QLabel *lblKeysNotUsed = nullptr;
    QPushButton *cmdCommunication = nullptr;
    QPushButton *cmdLabor = nullptr;
    QPushButton *cmdDischarge = nullptr;
    AgentCharacter *Agent1 = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *tmrComm = nullptr;
    QTimer *tmrLabor = nullptr;
    QTimer *tmrChkDischarge = nullptr;
    QTimer *tmrButton = nullptr;
    QTimer *tmrNotice = nullptr;
    QTimer *tmrMerlin = nullptr;
    int BlinkStep = 0;

    // Menu items, named as their controls (the objectName of each action, and
    // of the pop-up menu of each parent item).
    QAction *mnuFile = nullptr, *mnuOpen = nullptr, *mnuChargeSlip = nullptr, *mnuMarkUp = nullptr,
            *mnuUserLogs = nullptr, *mnuUser = nullptr;
    QAction *mnuReports = nullptr, *mnuEquipment = nullptr, *mnuDetailed = nullptr, *mnuSummary = nullptr,
            *mnuLedger = nullptr, *mnuAudit = nullptr, *mnuDRCensus = nullptr, *mnuCensusHMO = nullptr,
            *mnuCensusDetailed = nullptr, *mnuCensusSummary = nullptr, *mnuCensusAll = nullptr,
            *mnuCenssusAllDetailed = nullptr, *mnuCensusAllSummary = nullptr, *mnuStock = nullptr,
            *mnuDeliver = nullptr, *mnuDeliveryDaily = nullptr, *mnuCaesarean = nullptr, *mnuNormal = nullptr,
            *mnuDeliveryMonth = nullptr, *mnuMonthly = nullptr, *mnuDischargenoticeStatus = nullptr,
            *mnuAdmCensus = nullptr, *mnuCash = nullptr, *mnuDRLogbook = nullptr, *mnuMICU = nullptr,
            *mnuMICUMonthly = nullptr, *mnuPHCS = nullptr, *mnuProcedureSupplies = nullptr,
            *mnuPriceList = nullptr;
    QAction *mnuAssessment = nullptr;
    QAction *mnuInquiry = nullptr, *mnuAssessOB = nullptr, *mnuCF4 = nullptr, *mnuLabor = nullptr,
            *mnuMonitoringSheet = nullptr, *mnuLabChemistry = nullptr, *mnuLabHematology = nullptr,
            *mnuLabImmunoSerology = nullptr, *mnuLabMicrobiology = nullptr, *mnuLabMicroscopic = nullptr,
            *mnuRiskFactor = nullptr, *mnuInfo = nullptr, *mnuReprintLab = nullptr, *mnuRS = nullptr;
    QAction *mnuRUpdate = nullptr, *mnuDeliveryList = nullptr, *mnuClinical = nullptr;
    QAction *mnuWindow = nullptr, *mnuWindowBar0 = nullptr;
    QAction *mnuListDischargeNotice = nullptr, *mnuBuildFile = nullptr;
    QAction *mnuExit = nullptr, *mnuExitApps = nullptr;

    // The Inquiry menu, which the patient list also shows as its pop-up menu.
    QMenu *inquiryMenu() const;

public slots:
    // Each time the window becomes active: the next slip number, Picture2 to
    // the right edge.
    void Form_Activate();

    // Menu commands (File, Inquiry and the top-level items).
    void mnuOpen_Click();
    void mnuChargeSlip_Click();
    void mnuMarkUp_Click();
    void mnuUserLogs_Click();
    void mnuUser_Click();
    void mnuAssessment_Click();
    void mnuCF4_Click();
    void mnuLabor_Click();
    void mnuInfo_Click();
    void mnuReprintLab_Click();
    void mnuRUpdate_Click();
    void mnuDeliveryList_Click();
    void mnuClinical_Click();
    void mnuListDischargeNotice_Click();
    void mnuExitApps_Click();

    // Report commands (Reports menu and the report items of Inquiry).
    void mnuEquipment_Click();
    void mnuDetailed_Click();
    void mnuSummary_Click();
    void mnuLedger_Click();
    void mnuAudit_Click();
    void mnuCensusDetailed_Click();
    void mnuCensusSummary_Click();
    void mnuCenssusAllDetailed_Click();
    void mnuCensusAllSummary_Click();
    void mnuCaesarean_Click();
    void mnuNormal_Click();
    void mnuDeliveryMonth_Click();
    void mnuMonthly_Click();
    void mnuDischargenoticeStatus_Click();
    void mnuAdmCensus_Click();
    void mnuCash_Click();
    void mnuDRLogbook_Click();
    void mnuMICUMonthly_Click();
    void mnuPHCS_Click();
    void mnuProcedureSupplies_Click();
    void mnuPriceList_Click();
    void mnuAssessOB_Click();
    void mnuMonitoringSheet_Click();
    void mnuLabChemistry_Click();
    void mnuLabHematology_Click();
    void mnuLabImmunoSerology_Click();
    void mnuLabMicrobiology_Click();
    void mnuLabMicroscopic_Click();
    void mnuRiskFactor_Click();
    void mnuRS_Click();

    // Toolbar: a button by its key, and a drop-down item by its key.
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    // The toolbar's "Build" button.
    void BuildDRPackages();

    // Timers and alert buttons.
    void Timer1_Timer();
    void tmrComm_Timer();
    void tmrLabor_Timer();
    void tmrChkDischarge_Timer();
    void tmrButton_Timer();
    void tmrNotice_Timer();
    void tmrMerlin_Timer();
    void cmdCommunication_Click();
    void cmdLabor_Click();
    void cmdDischarge_Click();
    void Agent1_DblClick(const QString &characterId);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The character comes up, announces and says "You have discharge notice.".
    void AnnounceDischargeNotice();
    // Runs one alert poll of `timer`. A failure is shown unless another
    // poll's error box is still open, and the timer then waits twice as long
    // (at most five minutes) and, when `runsAgain`, polls again; the next
    // poll that succeeds puts its own interval back.
    void runAlertPoll(QTimer *timer, bool runsAgain, const std::function<void()> &poll);

    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildAlertsAndTimers();
    void buildPicture2();
    void fillWindowMenu();
    void placePicture2();
    void paintBackground();

    bool runStartUp();
    bool acquireInstanceLock();
    bool LoadAgentCharacter();
    bool LoadBackgroundPicture();
    // Everything after the login, the character and the picture: the
    // station, settings, status bar, log-in line, site menus, components,
    // polls and the splash's timer.
    void setUpSession();
    void createComponents();      // the wider system's components, in their fixed order
    void connectComponents();     // given the shared connection or its connection string

    // A refusal at start-up (a second copy, no login, no character, no
    // connection, no picture) or a later step that failed: the message has
    // been shown; unloading the window runs the shut-down.
    bool unloadMainWindow();
    void Form_Unload();
    void releaseSessionStart();
    void forgetComponents();
    void ReleaseSessionComponents();

    QString m_programFolder;
    QString m_lockFolder;
    std::unique_ptr<QLockFile> m_instanceLock;
    std::shared_ptr<clsCurrentUser> m_givenUser;
    bool m_started = false;
    bool m_unloaded = false;
    bool m_agentLoaded = false;
    bool m_firstShowDone = false;
    bool m_activatedOnce = false;
    bool m_activating = false;
    bool m_activationFailureShown = false;
    QPixmap m_background;
    QHash<QTimer *, int> m_pollIntervals;   // own intervals of the polls backing off after a failure
    bool m_pollErrorOpen = false;           // a poll's error box is on screen
    std::array<QLabel *, 9> m_panels{};
    QTimer *m_clock = nullptr;

    // The wider system's components, owned here; session() holds plain
    // pointers to them while they live.
    struct Components {
        std::shared_ptr<clsCurrentUser> CurrentUser;
        std::shared_ptr<clsDrugPicker> DrugList;
        std::shared_ptr<clsPatientSearch> PatientSearch;
        std::shared_ptr<clsDrug> DrugComponent;
        std::shared_ptr<clsListDrugs> ItemList;
        std::shared_ptr<Labresultviewer> LabResultViewer;
        std::shared_ptr<KeyPressHelper> KeyPressHelper1;
        std::shared_ptr<clsCodeSearch> CodeSearch;
        std::shared_ptr<KeyPressHelper> KeyPressHelper2;
        std::shared_ptr<ICDCodeSearch> ICDSearch;
        std::shared_ptr<clsRequest> NurseRequests;
        std::shared_ptr<clsResults> NurseResults;
        std::shared_ptr<clsConfinementResults> NurseConfinementResults;
        std::shared_ptr<clsConfinement> NurseConfinement;
        std::shared_ptr<RVS> RVSLookup;
        std::shared_ptr<clsChargeSlip> ChargeSlipList;
        std::shared_ptr<clsIssuedMedicines> IssuedMedicines;
        std::shared_ptr<PatientCard> PatientInfo;
    } m_components;
};
