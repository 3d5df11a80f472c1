#include "shell/mdiDRMenu.h"

#include "services/checks/SlipNumbers.h"

#include "platform/agent/Agent.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/LockWaitNotice.h"
#include "wider/InputHelpers.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "shell/ComponentRegistry.h"
#include "shell/frmSplash.h"
#include "wider/CurrentUser.h"
#include "wider/LoginDialog.h"
#include "wider/ICDCodeSearch.h"
#include "wider/Labresultviewer.h"
#include "wider/PatientCard.h"
#include "wider/RVS.h"
#include "wider/clsChargeSlip.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"
#include "wider/clsDrug.h"
#include "wider/clsIssuedMedicines.h"
#include "wider/clsListDrugs.h"
#include "wider/clsListGeneric.h"
#include "wider/clsPatientSearch.h"
#include "wider/clsRequest.h"
#include "wider/clsResults.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#ifndef DR_VERSION
#define DR_VERSION "0.0.0"
#endif

namespace {

const QString kWarning = QStringLiteral("Warning");
const QString kAgentId = QStringLiteral("merlin");
const QString kAgentFile = QStringLiteral("merlin.acs");
const QString kBackgroundFile = QStringLiteral("Main Menu1.jpg");

// The menu tree: control, caption, parent control (empty: the menu bar),
// design-time visibility and enabled state, and the command behind it.
struct MenuItem {
    const char *name;
    const char *caption;
    const char *parent;
    bool visible;
    bool enabled;
    QAction *mdiDRMenu::*member;
    void (mdiDRMenu::*command)();
    bool hasChildren;
};

using M = mdiDRMenu;

const MenuItem kMenu[] = {
    {"mnuFile", "&File", "", true, true, &M::mnuFile, nullptr, true},
    {"mnuOpen", "&Patient List", "mnuFile", true, true, &M::mnuOpen, &M::mnuOpen_Click, false},
    {"mnuChargeSlip", "Charge Slip Setting", "mnuFile", false, false, &M::mnuChargeSlip, &M::mnuChargeSlip_Click, false},
    {"mnuMarkUp", "Mark Up Settings", "mnuFile", false, true, &M::mnuMarkUp, &M::mnuMarkUp_Click, false},
    {"mnuUserLogs", "User Logs", "mnuFile", true, true, &M::mnuUserLogs, &M::mnuUserLogs_Click, false},
    {"mnuUser", "User Settings", "mnuFile", true, true, &M::mnuUser, &M::mnuUser_Click, false},

    {"mnuReports", "R&eports", "", true, true, &M::mnuReports, nullptr, true},
    {"mnuEquipment", "Equipment Charges (EQ)", "mnuReports", true, true, &M::mnuEquipment, &M::mnuEquipment_Click, false},
    {"mnuDetailed", "Income Report (Detailed)", "mnuReports", true, true, &M::mnuDetailed, &M::mnuDetailed_Click, false},
    {"mnuSummary", "Income Report (Summary)", "mnuReports", true, true, &M::mnuSummary, &M::mnuSummary_Click, false},
    {"mnuLedger", "Patient's Ledger", "mnuReports", true, false, &M::mnuLedger, &M::mnuLedger_Click, false},
    {"mnuAudit", "Audit Report", "mnuReports", false, true, &M::mnuAudit, &M::mnuAudit_Click, false},
    {"mnuDRCensus", "Census Report", "mnuReports", true, true, &M::mnuDRCensus, nullptr, true},
    {"mnuCensusHMO", "HMO Patients", "mnuDRCensus", true, true, &M::mnuCensusHMO, nullptr, true},
    {"mnuCensusDetailed", "Detailed", "mnuCensusHMO", true, true, &M::mnuCensusDetailed, &M::mnuCensusDetailed_Click, false},
    {"mnuCensusSummary", "Summary", "mnuCensusHMO", true, true, &M::mnuCensusSummary, &M::mnuCensusSummary_Click, false},
    {"mnuCensusAll", "All Patients", "mnuDRCensus", true, true, &M::mnuCensusAll, nullptr, true},
    {"mnuCenssusAllDetailed", "Detailed", "mnuCensusAll", true, true, &M::mnuCenssusAllDetailed, &M::mnuCenssusAllDetailed_Click, false},
    {"mnuCensusAllSummary", "Summary", "mnuCensusAll", true, true, &M::mnuCensusAllSummary, &M::mnuCensusAllSummary_Click, false},
    {"mnuStock", "DR Stock Card", "mnuReports", false, false, &M::mnuStock, nullptr, false},
    {"mnuDeliver", "Delivery Logbook", "mnuReports", false, true, &M::mnuDeliver, nullptr, true},
    {"mnuDeliveryDaily", "Daily Report", "mnuDeliver", true, true, &M::mnuDeliveryDaily, nullptr, true},
    {"mnuCaesarean", "Caesarean Section", "mnuDeliveryDaily", true, true, &M::mnuCaesarean, &M::mnuCaesarean_Click, false},
    {"mnuNormal", "Normal Delivery", "mnuDeliveryDaily", true, true, &M::mnuNormal, &M::mnuNormal_Click, false},
    {"mnuDeliveryMonth", "Monthly Report", "mnuDeliver", false, false, &M::mnuDeliveryMonth, &M::mnuDeliveryMonth_Click, false},
    {"mnuMonthly", "Monthly Report", "mnuReports", true, true, &M::mnuMonthly, &M::mnuMonthly_Click, false},
    {"mnuDischargenoticeStatus", "Patient Discharge Notice Status", "mnuReports", false, false, &M::mnuDischargenoticeStatus, &M::mnuDischargenoticeStatus_Click, false},
    {"mnuAdmCensus", "Admission Census", "mnuReports", false, true, &M::mnuAdmCensus, &M::mnuAdmCensus_Click, false},
    {"mnuCash", "Cash Basis", "mnuReports", false, true, &M::mnuCash, &M::mnuCash_Click, false},
    {"mnuDRLogbook", "DR Logbook", "mnuReports", false, true, &M::mnuDRLogbook, &M::mnuDRLogbook_Click, false},
    {"mnuMICU", "MICU Reports", "mnuReports", false, true, &M::mnuMICU, nullptr, true},
    {"mnuMICUMonthly", "Monthly Reports", "mnuMICU", true, true, &M::mnuMICUMonthly, &M::mnuMICUMonthly_Click, false},
    {"mnuPHCS", "DR Stock Monitoring", "mnuReports", true, true, &M::mnuPHCS, &M::mnuPHCS_Click, false},
    {"mnuProcedureSupplies", "List of Procedures and Supplies/Drugs", "mnuReports", true, true, &M::mnuProcedureSupplies, &M::mnuProcedureSupplies_Click, false},
    {"mnuPriceList", "Price List", "mnuReports", false, true, &M::mnuPriceList, &M::mnuPriceList_Click, false},

    {"mnuAssessment", "&Assessment Entry", "", false, false, &M::mnuAssessment, &M::mnuAssessment_Click, false},

    {"mnuInquiry", "&Inquiry", "", true, true, &M::mnuInquiry, nullptr, true},
    {"mnuAssessOB", "Admission Assessment for OB", "mnuInquiry", false, true, &M::mnuAssessOB, &M::mnuAssessOB_Click, false},
    {"mnuCF4", "CF4 (Philhealth)", "mnuInquiry", true, true, &M::mnuCF4, &M::mnuCF4_Click, false},
    {"mnuLabor", "Labor Data Entry", "mnuInquiry", false, true, &M::mnuLabor, &M::mnuLabor_Click, false},
    {"mnuMonitoringSheet", "Labor Monitoring Sheet", "mnuInquiry", false, true, &M::mnuMonitoringSheet, &M::mnuMonitoringSheet_Click, false},
    {"mnuLabChemistry", "Laboratory Chemistry Result", "mnuInquiry", false, true, &M::mnuLabChemistry, &M::mnuLabChemistry_Click, false},
    {"mnuLabHematology", "Laboratory Hematology Result", "mnuInquiry", false, true, &M::mnuLabHematology, &M::mnuLabHematology_Click, false},
    {"mnuLabImmunoSerology", "Laboratory Immuno/Serology Result", "mnuInquiry", false, true, &M::mnuLabImmunoSerology, &M::mnuLabImmunoSerology_Click, false},
    {"mnuLabMicrobiology", "Laboratory Microbiology Result", "mnuInquiry", false, true, &M::mnuLabMicrobiology, &M::mnuLabMicrobiology_Click, false},
    {"mnuLabMicroscopic", "Laboratory Microscopic Result", "mnuInquiry", false, true, &M::mnuLabMicroscopic, &M::mnuLabMicroscopic_Click, false},
    {"mnuRiskFactor", "Maternal Risk Factor Checklist", "mnuInquiry", false, true, &M::mnuRiskFactor, &M::mnuRiskFactor_Click, false},
    {"mnuInfo", "Personal Info", "mnuInquiry", true, false, &M::mnuInfo, &M::mnuInfo_Click, false},
    {"mnuReprintLab", "Reprint Laboratory Request Forms", "mnuInquiry", false, true, &M::mnuReprintLab, &M::mnuReprintLab_Click, false},
    {"mnuRS", "Request Status", "mnuInquiry", true, false, &M::mnuRS, &M::mnuRS_Click, false},

    {"mnuRUpdate", "&Receivable Update", "", true, true, &M::mnuRUpdate, &M::mnuRUpdate_Click, false},
    {"mnuDeliveryList", "&Delivery List Entry", "", true, true, &M::mnuDeliveryList, &M::mnuDeliveryList_Click, false},
    {"mnuClinical", "&Clinical Operations", "", false, false, &M::mnuClinical, &M::mnuClinical_Click, false},
    {"mnuWindow", "&Window", "", true, true, &M::mnuWindow, nullptr, true},
    {"mnuWindowBar0", "", "mnuWindow", true, true, &M::mnuWindowBar0, nullptr, false},
    {"mnuListDischargeNotice", "&List Dcr. Notices", "", true, true, &M::mnuListDischargeNotice, &M::mnuListDischargeNotice_Click, false},
    {"mnuBuildFile", "&Build DR Package", "", false, false, &M::mnuBuildFile, nullptr, false},
    {"mnuExit", "&Exit", "", true, true, &M::mnuExit, nullptr, true},
    {"mnuExitApps", "Exit Application", "mnuExit", true, true, &M::mnuExitApps, &M::mnuExitApps_Click, false},
};

QLabel *makePanel(QWidget *parent, const QString &key, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(key);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

} // namespace

mdiDRMenu::mdiDRMenu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiDRMenu"));
    setWindowTitle(QStringLiteral("Orvane Tessix - Delivery Room"));
    resize(1024, 720);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing a window (a report preview, say) returns to the one used
    // before it, as it was, rather than to the first window opened.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // The viewport's own resize is the one that knows the final size.
    mdiArea->viewport()->installEventFilter(this);
    setCentralWidget(mdiArea);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    buildPicture2();
    buildAlertsAndTimers();

    Agent1 = new AgentCharacter(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    // The character lives beside the alert buttons, in the toolbar's row:
    // it never covers a window's controls, and nothing covers it.
    auto *agentPlace = new QWidget(Toolbar1);
    agentPlace->setObjectName(QStringLiteral("agentPlace"));
    auto *agentLayout = new QHBoxLayout(agentPlace);
    agentLayout->setContentsMargins(8, 0, 8, 0);
    Toolbar1->addWidget(agentPlace);
    Agent1->dockInto(agentPlace, 48);
    connect(Agent1, &AgentCharacter::doubleClicked, this, &mdiDRMenu::Agent1_DblClick);

    ui::WindowRegistry::instance().setMainWindow(this);
    ui::WindowRegistry::instance().setMdiArea(mdiArea);
}

void mdiDRMenu::showFillingScreen()
{
    if (QScreen *here = screen())
        fillScreen(here->availableGeometry());
    showMaximized();
}

void mdiDRMenu::fillScreen(const QRect &area)
{
    if (area.isValid())
        setGeometry(area);
}

mdiDRMenu::~mdiDRMenu()
{
    // A window destroyed without having been closed still shuts down.
    if (m_started && !m_unloaded)
        Form_Unload();
    // What the shut-down leaves (ICDSearch, RVSLookup, or everything after a
    // component failed to be created) ends with the window.
    forgetComponents();
    if (nextChargeSlipLabel() == lblCS[1])
        setNextChargeSlipLabel(nullptr);
    // The station's windows go while this window is still whole: what their
    // closing does (Receivable Update gives the patient menus back) reaches
    // its menus, which the base class's destructor would already have left.
    // Every subwindow under the area, whether or not its list shows it.
    if (mdiArea)
        qDeleteAll(mdiArea->viewport()->findChildren<QMdiSubWindow *>(Qt::FindDirectChildrenOnly));
}

void mdiDRMenu::forgetComponents()
{
    Components &c = m_components;
    SessionContext &s = session();
    auto forget = [](auto *&held, const auto &owned) {
        if (owned && held == owned.get())
            held = nullptr;
    };
    if (c.CurrentUser && s.CF4Entry == c.CurrentUser->TESSIXClasses()->clsCF4Entry())
        s.CF4Entry = nullptr;
    forget(s.CurrentUser, c.CurrentUser);
    forget(s.DrugList, c.DrugList);
    forget(s.PatientSearch, c.PatientSearch);
    forget(s.DrugComponent, c.DrugComponent);
    forget(s.ItemList, c.ItemList);
    forget(s.LabResultViewer, c.LabResultViewer);
    forget(s.KeyPressHelper1, c.KeyPressHelper1);
    forget(s.CodeSearch, c.CodeSearch);
    forget(s.KeyPressHelper2, c.KeyPressHelper2);
    forget(s.ICDSearch, c.ICDSearch);
    forget(s.NurseRequests, c.NurseRequests);
    forget(s.NurseResults, c.NurseResults);
    forget(s.NurseConfinementResults, c.NurseConfinementResults);
    forget(s.NurseConfinement, c.NurseConfinement);
    forget(s.RVSLookup, c.RVSLookup);
    forget(s.ChargeSlipList, c.ChargeSlipList);
    forget(s.IssuedMedicines, c.IssuedMedicines);
    forget(s.PatientInfo, c.PatientInfo);
}

// ---------------------------------------------------------------------------
// Building the window

void mdiDRMenu::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuItem &item : kMenu) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        const QString parentName = QString::fromLatin1(item.parent);
        QMenu *parentMenu = parentName.isEmpty() ? nullptr : menus.value(parentName);

        QAction *action = nullptr;
        if (item.hasChildren) {
            auto *menu = new QMenu(caption, this);
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                menuBar()->addMenu(menu);
        } else if (name == QLatin1String("mnuWindowBar0")) {
            action = parentMenu->addSeparator();
        } else {
            action = new QAction(caption, this);
            if (parentMenu)
                parentMenu->addAction(action);
            else
                menuBar()->addAction(action);
        }
        action->setObjectName(name);
        action->setVisible(item.visible);
        action->setEnabled(item.enabled);
        this->*(item.member) = action;
        if (item.command) {
            auto command = item.command;
            connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        }
    }
    connect(menus.value(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this, &mdiDRMenu::fillWindowMenu);
}

QMenu *mdiDRMenu::inquiryMenu() const
{
    return mnuInquiry->menu();
}

// The Window menu lists the open child windows after its bar; a click
// activates the window.
void mdiDRMenu::fillWindowMenu()
{
    QMenu *menu = mnuWindow->menu();
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action != mnuWindowBar0) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    int number = 1;
    for (QMdiSubWindow *window : mdiArea->subWindowList()) {
        QAction *action = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] { mdiArea->setActiveSubWindow(window); });
    }
}

void mdiDRMenu::buildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    auto addButton = [this](const QString &caption, const QString &key, const QString &tip,
                            QStyle::StandardPixmap picture,
                            const QList<QPair<QString, QString>> &items) {
        auto *button = new QToolButton(Toolbar1);
        button->setObjectName(QStringLiteral("Toolbar1_") + key);
        button->setProperty("key", key);
        button->setText(caption);
        button->setToolTip(tip);
        button->setIcon(style()->standardIcon(picture));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (!items.isEmpty()) {
            auto *menu = new QMenu(button);
            for (const auto &[itemCaption, itemKey] : items) {
                QAction *action = menu->addAction(itemCaption);
                action->setObjectName(QStringLiteral("Toolbar1_") + key + QLatin1Char('_') + itemKey);
                action->setProperty("key", itemKey);
                const QString k = itemKey;
                connect(action, &QAction::triggered, this, [this, k] { Toolbar1_ButtonMenuClick(k); });
            }
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        Toolbar1->addWidget(button);
    };

    addButton(QStringLiteral("Patient List        "), QStringLiteral("Open"), QStringLiteral("Patient List"),
              QStyle::SP_FileDialogDetailedView, {});
    addButton(QStringLiteral("View Reports"), QStringLiteral("Report"), QStringLiteral("Reports"),
              QStyle::SP_FileDialogContentsView,
              {{QStringLiteral("Audit Report"), QStringLiteral("Audit")},
               {QStringLiteral("Monthly Report"), QStringLiteral("Month")},
               {QStringLiteral("Diet List"), QStringLiteral("Diet")},
               {QStringLiteral("Census Report"), QStringLiteral("Census")},
               {QStringLiteral("Discharges For the Day"), QStringLiteral("Discharge")}});
    addButton(QStringLiteral("Exit Application    "), QStringLiteral("Exit"), QStringLiteral("Exit Application"),
              QStyle::SP_DialogCloseButton, {{QStringLiteral("Exit Application"), QStringLiteral("Exit")}});
    addButton(QStringLiteral("Build DR Packages"), QStringLiteral("Build"), QStringLiteral("Build DR Packages"),
              QStyle::SP_FileDialogNewFolder, {});
}

namespace {
constexpr int RoomyPanelWidth = 200;
}

void mdiDRMenu::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StbEr"));
    bar->setSizeGripEnabled(true);

    m_panels[1] = makePanel(bar, QStringLiteral("ID"), QStringLiteral("USER'S INITIAL "));
    m_panels[2] = makePanel(bar, QStringLiteral("User"), QString());
    m_panels[3] = makePanel(bar, QStringLiteral("Menu"), QString());
    m_panels[4] = makePanel(bar, QStringLiteral("Caps"), QStringLiteral("CAPS"));
    m_panels[5] = makePanel(bar, QStringLiteral("Num"), QStringLiteral("NUM"));
    m_panels[6] = makePanel(bar, QStringLiteral("Time"), QString());
    m_panels[7] = makePanel(bar, QStringLiteral("Date"), QString());
    m_panels[8] = makePanel(bar, QStringLiteral("servername"), QStringLiteral("Server Name"));
    m_panels[2]->setMinimumWidth(60);
    m_panels[3]->setMinimumWidth(RoomyPanelWidth);
    m_panels[8]->setMinimumWidth(RoomyPanelWidth);
    for (int i = 1; i <= 8; ++i)
        bar->addPermanentWidget(m_panels[i], (i == 3 || i == 8) ? 1 : 0);

    // A line that tells the nurse what became of keys she typed ahead of a
    // message, a window or a list; it goes when she types again.
    lblKeysNotUsed = new QLabel(bar);
    lblKeysNotUsed->setObjectName(QStringLiteral("lblKeysNotUsed"));
    lblKeysNotUsed->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    lblKeysNotUsed->hide();
    bar->addWidget(lblKeysNotUsed, 4);
    QPointer<QLabel> note(lblKeysNotUsed);
    // While it shows it reads whole: the panels of who is logged in give
    // way to it, and the server's panel keeps only the room of its text.
    QList<QPointer<QLabel>> whoIsIn{m_panels[1], m_panels[2], m_panels[3]};
    QPointer<QLabel> server(m_panels[8]);
    ui::setNoteLine([note, whoIsIn, server](const QString &text) {
        if (!note)
            return;
        const bool showing = !text.isEmpty();
        note->setText(text);
        note->setToolTip(text);
        note->setVisible(showing);
        for (const QPointer<QLabel> &panel : whoIsIn) {
            if (panel)
                panel->setVisible(!showing);
        }
        if (server) {
            const QMargins margins = server->contentsMargins();
            const int needed = server->fontMetrics().horizontalAdvance(server->text()) + margins.left()
                               + margins.right() + 2 * server->frameWidth();
            server->setMinimumWidth(showing ? 0 : RoomyPanelWidth);
            server->setMaximumWidth(showing ? qMax(needed, 40) : QWIDGETSIZE_MAX);
        }
    });

    // Panel 6 is the workstation's clock.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    auto tick = [this] { m_panels[6]->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat)); };
    connect(m_clock, &QTimer::timeout, this, tick);
    tick();
    ui::runWhileWaiting(m_clock);   // it only shows the time: it goes on while a save waits
    m_clock->start();
}

void mdiDRMenu::buildPicture2()
{
    // Picture2 sits in the toolbar's row at the right edge, above the
    // toolbar rather than over the MDI area, so it never covers a child
    // window's title bar. It follows the toolbar's size and place.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(Picture2);
    layout->setContentsMargins(6, 3, 6, 3);
    lblCS[0] = new QLabel(QStringLiteral("Next Charge Slip #"), Picture2);
    lblCS[0]->setObjectName(QStringLiteral("lblCS_0"));
    lblCS[1] = new QLabel(Picture2);
    lblCS[1]->setObjectName(QStringLiteral("lblCS_1"));
    QFont bold = lblCS[1]->font();
    bold.setBold(true);
    lblCS[1]->setFont(bold);
    lblCS[1]->setMinimumWidth(80);
    setNextChargeSlipLabel(lblCS[1]);
    layout->addWidget(lblCS[0]);
    layout->addWidget(lblCS[1]);
    Picture2->adjustSize();
    Toolbar1->installEventFilter(this);
    placePicture2();
}

void mdiDRMenu::buildAlertsAndTimers()
{
    // Alert buttons, hidden until a poll finds work; they sit at the end of the toolbar.
    auto *alerts = new QWidget(Toolbar1);
    alerts->setObjectName(QStringLiteral("alerts"));
    auto *layout = new QHBoxLayout(alerts);
    layout->setContentsMargins(12, 0, 0, 0);
    auto makeAlert = [&](const QString &name, const QColor &colour, const QString &tip,
                         QStyle::StandardPixmap picture) {
        auto *button = new QPushButton(alerts);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(picture));
        button->setIconSize(QSize(32, 32));
        button->setToolTip(tip);
        button->setAutoFillBackground(true);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, colour);
        button->setPalette(palette);
        button->setVisible(false);
        layout->addWidget(button);
        return button;
    };
    cmdCommunication = makeAlert(QStringLiteral("cmdCommunication"), QColor(64, 64, 0),
                                 QStringLiteral("There are available verified result(s) for printing! Click to view the results...."),
                                 QStyle::SP_FileDialogInfoView);
    cmdLabor = makeAlert(QStringLiteral("cmdLabor"), QColor(255, 128, 128),
                         QStringLiteral("There are mother(s) in labor! Click to view them...."),
                         QStyle::SP_MessageBoxWarning);
    cmdDischarge = makeAlert(QStringLiteral("cmdDischarge"), QColor(128, 0, 0),
                             QStringLiteral("There are available Patient(s) ready to be Discharge!"),
                             QStyle::SP_DialogYesButton);
    connect(cmdCommunication, &QPushButton::clicked, this, &mdiDRMenu::cmdCommunication_Click);
    connect(cmdLabor, &QPushButton::clicked, this, &mdiDRMenu::cmdLabor_Click);
    connect(cmdDischarge, &QPushButton::clicked, this, &mdiDRMenu::cmdDischarge_Click);
    Toolbar1->addWidget(alerts);

    // Timers, all disabled until start-up or a poll arms them.
    auto makeTimer = [this](const QString &name, int interval, void (mdiDRMenu::*slot)()) {
        auto *timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, slot);
        return timer;
    };
    Timer1 = makeTimer(QStringLiteral("Timer1"), 1000, &mdiDRMenu::Timer1_Timer);
    Timer1->setSingleShot(true);
    tmrComm = makeTimer(QStringLiteral("tmrComm"), 5000, &mdiDRMenu::tmrComm_Timer);
    tmrLabor = makeTimer(QStringLiteral("tmrLabor"), 5000, &mdiDRMenu::tmrLabor_Timer);
    tmrChkDischarge = makeTimer(QStringLiteral("tmrChkDischarge"), 30000, &mdiDRMenu::tmrChkDischarge_Timer);
    tmrButton = makeTimer(QStringLiteral("tmrButton"), 50, &mdiDRMenu::tmrButton_Timer);
    tmrNotice = makeTimer(QStringLiteral("tmrNotice"), 15000, &mdiDRMenu::tmrNotice_Timer);
    tmrMerlin = makeTimer(QStringLiteral("tmrMerlin"), 15000, &mdiDRMenu::tmrMerlin_Timer);
}

void mdiDRMenu::placePicture2()
{
    if (!Picture2)
        return;
    const QRect row = Toolbar1->geometry();
    const int top = row.isEmpty() ? 0 : row.top() + std::max(0, (row.height() - Picture2->height()) / 2);
    Picture2->move(width() - Picture2->width(), top);
    Picture2->raise();
}

void mdiDRMenu::paintBackground()
{
    if (m_background.isNull())
        return;
    const QSize size = mdiArea->viewport()->size();
    if (size.isEmpty())
        return;
    mdiArea->setBackground(QBrush(m_background.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

bool mdiDRMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mdiArea->viewport() && event->type() == QEvent::Resize)
        paintBackground();
    if (watched == Toolbar1 && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placePicture2();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up

void mdiDRMenu::setLoggedInUser(std::shared_ptr<clsCurrentUser> user)
{
    m_givenUser = std::move(user);
}

void mdiDRMenu::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
}

QString mdiDRMenu::programFolderPath() const
{
    return m_programFolder.isEmpty() ? programFolder() : m_programFolder;
}

void mdiDRMenu::setInstanceLockFolder(const QString &folder)
{
    m_lockFolder = folder;
}

QString mdiDRMenu::instanceLockPath() const
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    const QString folder = m_lockFolder.isEmpty() ? QDir::tempPath() : m_lockFolder;
    return QDir(folder).filePath(QStringLiteral("DeliveryRoomStation-%1.lock").arg(user));
}

QString mdiDRMenu::ProgramVersion()
{
    return QStringLiteral(DR_VERSION);
}

bool mdiDRMenu::startUp()
{
    try {
        m_started = runStartUp();
    } catch (const shell::ProgramEnded &) {
        // A component could not be created: the program ends at once, without
        // the unload of the window.
        m_started = false;
        m_unloaded = true;
    }
    return m_started;
}

bool mdiDRMenu::runStartUp()
{
    // One copy per workstation and user.
    if (!acquireInstanceLock()) {
        prompts::critical(QStringLiteral("Program is already loaded."), kWarning);
        return unloadMainWindow();
    }

    // A wait for another workstation's lock, from the login on, keeps the
    // windows painted and says so, with a way to stop waiting.
    ui::showLockWaits();

    // Nothing of a session until the login has passed.
    settings().IsAllowEditAmount = false;
    session().SessionCreated = false;

    // The login component and its dialog (or the user handed over).
    const bool loggedIn = bool(m_givenUser);
    if (loggedIn)
        m_components.CurrentUser = std::move(m_givenUser);
    else
        m_components.CurrentUser = shell::CreateComponent<clsCurrentUser>(QStringLiteral("Tessix_User.clsCurrentuser"));
    clsCurrentUser &user = *m_components.CurrentUser;
    session().CurrentUser = &user;
    user.PasswordDeptCode = QStringLiteral("82");
    user.hwndParentForm = this;
    if (!loggedIn)
        user.ShowMain();

    // The announcing character, before the connection is looked at.
    if (!LoadAgentCharacter()) {
        prompts::critical(QStringLiteral("There's something wrong with Microsoft Agent Merlin.\n\n"
                                         "Please make sure he's not missing."),
                          kWarning);
        return unloadMainWindow();
    }

    // No connection ends the program; wrong entries up to the last allowed
    // are not a failed connection.
    if (!user.Connected()) {
        prompts::critical(user.AttemptsUsedUp()
                              ? QStringLiteral("The log-in attempts are used up: a wrong user code or password was "
                                               "entered %1 times. The program will close.")
                                    .arg(LoginDialog::MaxAttempts)
                              : QStringLiteral("Connection failed. Please check if you are connected to the network."),
                          kWarning);
        ReleaseSessionComponents();
        return unloadMainWindow();
    }

    // The main window's background picture.
    if (!LoadBackgroundPicture()) {
        prompts::critical(QStringLiteral("The file 'Main Menu1.jpg' is missing.\n\n"
                                         "Please notify your IT administrator."),
                          kWarning);
        return unloadMainWindow();
    }

    // The session itself. A failing step (the server's date, a component's
    // set-up) ends the program with its reason instead of leaving a
    // half-started window.
    try {
        setUpSession();
    } catch (const std::exception &e) {
        prompts::critical(QStringLiteral("The program cannot start:\n\n%1\n\nPlease notify your IT administrator.")
                              .arg(ErrorDescription(e)),
                          kWarning);
        return unloadMainWindow();
    }
    return true;
}

bool mdiDRMenu::acquireInstanceLock()
{
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    lock->setStaleLockTime(0);   // held for the whole run, never taken over by age
    if (!lock->tryLock(0))
        return false;
    m_instanceLock = std::move(lock);
    return true;
}

bool mdiDRMenu::LoadAgentCharacter()
{
    try {
        const QString file = QDir(programFolderPath()).filePath(kAgentFile);
        if (!QFileInfo::exists(file))
            return false;
        m_agentLoaded = Agent1->load(kAgentId, file);
        return m_agentLoaded;
    } catch (...) {
        return false;
    }
}

bool mdiDRMenu::LoadBackgroundPicture()
{
    QPixmap picture;
    if (!picture.load(QDir(programFolderPath()).filePath(kBackgroundFile)))
        return false;
    m_background = picture;
    paintBackground();
    return true;
}

void mdiDRMenu::setUpSession()
{
    clsCurrentUser &user = *m_components.CurrentUser;
    SessionContext &s = session();

    // The station and what its previews may do.
    s.AllowReportPrint = true;
    s.SessionCreated = true;
    s.DepartmentCode = QStringLiteral("DR");
    s.DepartmentName = QStringLiteral("Delivery Room");

    // The server's date, the hospital's settings and the feature flags.
    LoadServerDate();
    LoadHospitalSettings();

    // The status bar: the user and the day.
    m_panels[2]->setText(user.Initial);
    m_panels[3]->setText(user.EmployeeName);
    m_panels[7]->setText(formats::formatLongDate(s.ServerDate.date()));

    // The status bar's server, by name only where the hospital hides its address.
    QString server = user.ServerName;
    if (Parameters().HideServerIP()) {
        if (server == Parameters().LiveServer())
            server = QStringLiteral("LIVE SERVER");
        else if (server == Parameters().TestServer())
            server = QStringLiteral("TEST SERVER");
        else
            server = QStringLiteral("UNKNOWN SERVER");
    }
    m_panels[8]->setText(m_panels[8]->text() + QStringLiteral(" : ") + server);

    // Recordsets are always read whole on the client: only the time-out is set.
    user.sqlconnection().setCommandTimeout(120);

    // The caption with the version, and the log-in line of the station log.
    setWindowTitle(QStringLiteral("Orvane Tessix - Delivery Room ") + ProgramVersion());
    WriteStationLog(user.EmployeeCode, QStringLiteral("Log In: Version: ") + ProgramVersion(), user.EmployeeCode,
                    s.DepartmentCode);

    // The result poll and its blink, and the menus of the customer sites;
    // the reports the feature flags hide or show.
    const QString site = settings().SiteCode;
    if (site == QLatin1String("YUF")) {
        tmrComm->start();
        tmrButton->start();
    }
    mnuMICU->setVisible(site == QLatin1String("GIDOL"));
    if (site == QLatin1String("WOLNU")) {
        for (QAction *item : {mnuRiskFactor, mnuMonitoringSheet, mnuAssessOB, mnuLabChemistry, mnuLabHematology,
                              mnuLabMicrobiology, mnuLabMicroscopic, mnuLabImmunoSerology})
            item->setVisible(true);
    }
    if (site == QLatin1String("ZEKWAB")) {
        mnuStock->setVisible(true);
        mnuDeliver->setVisible(true);
    }
    mnuPriceList->setVisible(!Parameters().HideProcedureSuppliesRpt());
    mnuProcedureSupplies->setVisible(!Parameters().HideProcedureSuppliesRpt());
    mnuReprintLab->setVisible(Parameters().ShowReprintLab());

    // The wider system's components, created in their fixed order and
    // connected.
    createComponents();
    connectComponents();

    // A second later: the splash, then the patient list.
    Timer1->start();

    // The labor and discharge polls with their menus, and the menus the
    // feature flags switch.
    if (settings().EnableMotherLabor) {
        tmrLabor->start();
        mnuLabor->setVisible(true);
    }
    mnuDeliveryList->setEnabled(true);
    mnuClinical->setVisible(Parameters().EnableChartEntry());
    mnuCF4->setVisible(Parameters().ShowCF4());
    if (settings().IsAllowNurseToDischarge) {
        tmrChkDischarge->start();
        tmrChkDischarge_Timer();
    } else {
        tmrChkDischarge->stop();
    }
    mnuMarkUp->setVisible(Parameters().UseNewDRMarkUp());
}

void mdiDRMenu::createComponents()
{
    using shell::CreateComponent;
    Components &c = m_components;
    SessionContext &s = session();
    const QString mts = settings().MTSServerName;

    if (settings().UseGenericDrugList)
        c.DrugList = CreateComponent<clsListGeneric>(QStringLiteral("GenericDrugPicker.clsListGeneric"));
    else
        c.DrugList = CreateComponent<clsListDrugs>(QStringLiteral("DrugPicker.clsListDrugs"));
    s.DrugList = c.DrugList.get();
    c.PatientSearch = CreateComponent<clsPatientSearch>(QStringLiteral("PatientRegistry.clsPatientSearch"));
    s.PatientSearch = c.PatientSearch.get();
    c.DrugComponent = CreateComponent<clsDrug>(QStringLiteral("DrugLookup.clsDrug"));
    s.DrugComponent = c.DrugComponent.get();
    c.ItemList = CreateComponent<clsListDrugs>(QStringLiteral("DrugPicker.clsListDrugs"));
    s.ItemList = c.ItemList.get();
    c.LabResultViewer = CreateComponent<Labresultviewer>(QStringLiteral("LabReports.Labresultviewer"));
    s.LabResultViewer = c.LabResultViewer.get();
    c.KeyPressHelper1 = CreateComponent<KeyPressHelper>(QStringLiteral("InputHelpers.KeyPress"));
    s.KeyPressHelper1 = c.KeyPressHelper1.get();
    c.CodeSearch = CreateComponent<clsCodeSearch>(QStringLiteral("CodeLookup.clsCodeSearch"));
    s.CodeSearch = c.CodeSearch.get();
    c.KeyPressHelper2 = CreateComponent<KeyPressHelper>(QStringLiteral("InputHelpers.KeyPress"));
    s.KeyPressHelper2 = c.KeyPressHelper2.get();
    c.ICDSearch = CreateComponent<ICDCodeSearch>(QStringLiteral("DiagnosisCodes.ICDCodeSearch"));
    s.ICDSearch = c.ICDSearch.get();
    c.NurseRequests = CreateComponent<clsRequest>(QStringLiteral("WardActivity.clsRequest"), mts);
    c.NurseRequests->ServerName = mts;
    s.NurseRequests = c.NurseRequests.get();
    c.NurseResults = CreateComponent<clsResults>(QStringLiteral("WardActivity.clsResults"), mts);
    c.NurseResults->ServerName = mts;
    s.NurseResults = c.NurseResults.get();
    c.NurseConfinementResults =
        CreateComponent<clsConfinementResults>(QStringLiteral("WardActivity.clsConfinementResults"), mts);
    c.NurseConfinementResults->ServerName = mts;
    s.NurseConfinementResults = c.NurseConfinementResults.get();
    c.NurseConfinement = CreateComponent<clsConfinement>(QStringLiteral("WardActivity.clsConfinement"), mts);
    c.NurseConfinement->ServerName = mts;
    s.NurseConfinement = c.NurseConfinement.get();
    c.RVSLookup = CreateComponent<RVS>(QStringLiteral("RVSTessix.RVS"));
    s.RVSLookup = c.RVSLookup.get();
    c.ChargeSlipList = CreateComponent<clsChargeSlip>(QStringLiteral("ChargeSlipPicker.clsChargeSlip"));
    s.ChargeSlipList = c.ChargeSlipList.get();
    c.IssuedMedicines = CreateComponent<clsIssuedMedicines>(QStringLiteral("IssuedItems.clsIssuedMedicines"));
    s.IssuedMedicines = c.IssuedMedicines.get();
    c.PatientInfo = CreateComponent<PatientCard>(QStringLiteral("PatientCard.Patient"));
    s.PatientInfo = c.PatientInfo.get();
}

void mdiDRMenu::connectComponents()
{
    Components &c = m_components;
    clsCurrentUser &user = *c.CurrentUser;
    db::Connection &connection = user.sqlconnection();

    // The components that work on the shared connection.
    c.ICDSearch->ActiveConnection = &connection;
    c.CodeSearch->MTS_Server = settings().MTSServerName;
    c.CodeSearch->SearchMode = true;
    c.CodeSearch->Initialize_Classes();
    c.CodeSearch->setConnection(&connection);
    c.CodeSearch->CompanyName = settings().HospitalName;
    // The stock lookups and the item list work on the shared connection too.
    c.DrugComponent->setConnection(&connection);
    c.ItemList->setConnection(&connection);
    c.IssuedMedicines->setConnection(&connection);
    c.PatientInfo->setConnection(&connection);

    // The CF4 entry, where the hospital uses it.
    if (Parameters().ShowCF4())
        session().CF4Entry = user.TESSIXClasses()->clsCF4Entry();

    // The components given the connection string. The chain stops quietly at
    // the first component that does not connect.
    const QString connectionString = connection.connectionString();
    bool connected = c.PatientSearch->InitConnection(connection, settings().MTSServerName)
                     && c.DrugComponent->InitConnect(connectionString)
                     && c.DrugList->InitConnection(connectionString)
                     && c.PatientInfo->InitConnect(connectionString)
                     && c.IssuedMedicines->InitConnection(connectionString)
                     && c.ChargeSlipList->InitConnection(connectionString);
    if (connected && settings().UseGenericDrugList)
        connected = c.ItemList->InitConnection(connectionString);
    if (connected)
        c.ItemList->DrugsORCSR = false;

    // The login component's own classes on the database.
    user.TESSIXClasses()->UseClasses = true;
    user.TESSIXClasses()->InitWithDB();
}

// ---------------------------------------------------------------------------
// Activation

bool mdiDRMenu::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_started && !m_unloaded) {
        m_activatedOnce = true;
        if (m_activationFailureShown) {
            // The window is active again because the message reporting the
            // last activation's failure closed: refreshing now would only
            // show that message again, and again.
            m_activationFailureShown = false;
        } else {
            Form_Activate();
        }
    }
    return QMainWindow::event(event);
}

void mdiDRMenu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first display counts as an activation even where nothing activates
    // the window (a display without a window manager): run it once the
    // window is up, unless a real activation came first.
    if (m_firstShowDone || !m_started || m_unloaded)
        return;
    m_firstShowDone = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_activatedOnce && m_started && !m_unloaded)
            Form_Activate();
    });
}

void mdiDRMenu::Form_Activate()
{
    if (m_activating)
        return;   // activated again while its own failure is being reported
    m_activating = true;
    bool done = false;
    guarded([this, &done] {
        RefreshNextChargeSlip(lblCS[1]);
        Picture2->adjustSize();
        placePicture2();
        done = true;
    });
    m_activating = false;
    m_activationFailureShown = !done;
}

// ---------------------------------------------------------------------------
// Timer1 and the splash

void mdiDRMenu::Timer1_Timer()
{
    Timer1->stop();
    guarded([this] {
        ui::window<frmSplash>().exec();
        // The program may have been closed while the splash was up.
        if (openPatientList && !m_unloaded)
            openPatientList();
    });
}

// ---------------------------------------------------------------------------
// Shut-down

bool mdiDRMenu::unloadMainWindow()
{
    Form_Unload();
    hide();
    return false;
}

void mdiDRMenu::closeEvent(QCloseEvent *event)
{
    // The child windows close first, each with its own unload handling; one
    // that refuses keeps the program running.
    mdiArea->closeAllSubWindows();
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

namespace {

// Lets go of a component: first the program-wide pointer, then the object.
template <class T, class Held>
void release(std::shared_ptr<T> &owned, Held *&held)
{
    held = nullptr;
    owned.reset();
}

} // namespace

// The nurse-activity components (only once a session was created), then the
// releases that the shut-down and the failed connection check share, in
// their order.
void mdiDRMenu::releaseSessionStart()
{
    Components &c = m_components;
    SessionContext &s = session();
    if (s.SessionCreated) {
        if (c.NurseResults)
            c.NurseResults->Class_Terminate();
        release(c.NurseResults, s.NurseResults);
        if (c.NurseRequests)
            c.NurseRequests->Class_Terminate();
        release(c.NurseRequests, s.NurseRequests);
        if (c.NurseConfinement)
            c.NurseConfinement->Class_Terminate();
        release(c.NurseConfinement, s.NurseConfinement);
        if (c.NurseConfinementResults)
            c.NurseConfinementResults->Class_Terminate();
        release(c.NurseConfinementResults, s.NurseConfinementResults);
    }
    release(c.PatientSearch, s.PatientSearch);
    release(c.DrugComponent, s.DrugComponent);
    release(c.DrugList, s.DrugList);
    release(c.ItemList, s.ItemList);
    release(c.KeyPressHelper2, s.KeyPressHelper2);
    release(c.KeyPressHelper1, s.KeyPressHelper1);
    // The CF4 entry belongs to the login component (and goes with it).
    s.CF4Entry = nullptr;
    // ICDSearch and RVSLookup outlive the shut-down; they must not keep
    // pointing at the connection that goes with the login component.
    if (c.CurrentUser && c.CurrentUser->hasConnection()) {
        db::Connection *shared = &c.CurrentUser->sqlconnection();
        if (c.ICDSearch && c.ICDSearch->ActiveConnection == shared)
            c.ICDSearch->ActiveConnection = nullptr;
        if (c.RVSLookup && c.RVSLookup->connection() == shared)
            c.RVSLookup->setConnection(nullptr);
    }
    release(c.CurrentUser, s.CurrentUser);
    release(c.CodeSearch, s.CodeSearch);
    release(c.LabResultViewer, s.LabResultViewer);
}

void mdiDRMenu::Form_Unload()
{
    m_unloaded = true;
    Components &c = m_components;
    SessionContext &s = session();

    // No poll may run once the components and the connection are going: a
    // window that asks something while it unloads would let them fire.
    for (QTimer *timer : {Timer1, tmrComm, tmrLabor, tmrChkDischarge, tmrButton, tmrNotice, tmrMerlin})
        timer->stop();

    // The components, in the order they are let go.
    releaseSessionStart();
    if (releaseLabTabularFormat)
        releaseLabTabularFormat();
    release(c.PatientInfo, s.PatientInfo);
    release(c.IssuedMedicines, s.IssuedMedicines);
    release(c.ChargeSlipList, s.ChargeSlipList);

    // CF4Entry was let go together with the login component.

    // The announcing character; nothing to unload when start-up stopped
    // before it was loaded.
    if (m_agentLoaded) {
        Agent1->unload(kAgentId);
        m_agentLoaded = false;
    }

    // Every window still open.
    ui::UnloadAllForms();

    m_instanceLock.reset();
}

void mdiDRMenu::ReleaseSessionComponents()
{
    releaseSessionStart();
    ui::UnloadAllForms();
}
