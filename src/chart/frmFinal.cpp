#include "chart/frmFinal.h"

#include "chart/ChartComponents.h"
#include "chart/ChartExtensions.h"
#include "chart/RequestStatusPage.h"
#include "chart/RoomCheck.h"
#include "services/Reports.h"
#include "chart/frmSearch.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/DisplayBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/UnsavedEntries.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/ui/WrappedLabel.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/access/CurrentDoctors.h"
#include "services/checks/PatientChecks.h"
#include "wider/CurrentUser.h"
#include "wider/clsPatientSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

const QString chartCaption = QStringLiteral("Clinical Procedures");

// The function keys the chart takes before its controls see them.
class FunctionKeys : public ui::KeyFilter {
public:
    FunctionKeys(frmFinal *chart) : ui::KeyFilter(chart, Scope::Window), m_chart(chart) {}

protected:
    bool filterKey(QWidget *, QKeyEvent *event) override
    {
        const int key = event->key();
        if (key < Qt::Key_F5 || key > Qt::Key_F11)
            return false;
        m_chart->Form_KeyDown(key, event->modifiers());
        return true;
    }

private:
    frmFinal *m_chart;
};

QLineEdit *headerBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // It shows her record and takes no typing; the keyboard never starts
    // there, but a click puts it there, so that what she types then,
    // meaning to type "there", goes nowhere.
    ui::makeDisplayOnly(box);
    // A value longer than its box shows its beginning, not its end.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (box->isReadOnly())
            box->setCursorPosition(0);
    });
    return box;
}

// Whole days from `from` to `to`, both taken as dates.
int daysBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return int(from.date().daysTo(to.date()));
}

// A page taller or wider than the room the chart has scrolls inside its
// tab rather than being squeezed or pushing the chart past the MDI area.
QScrollArea *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // The tab's own face shows through: the chart's frame has painted the
    // window's ground beneath already, and a page filling it again costs a
    // whole page of pixels at every paint.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

// A tab strip whose tabs are all added before it is first shown. Qt lays
// every tab out again at each tab added (to find the one under the mouse),
// measuring each one's text each time: while the strip is filled (tabs only
// added at its end), a tab's sizes are measured once and taken again from here.
class FilledTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    void fill(const std::function<void()> &addTabs)
    {
        m_filling = true;
        addTabs();
        m_filling = false;
        m_measured.clear();
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        Measured *kept = measured(index);
        if (!kept)
            return QTabBar::tabSizeHint(index);
        if (!kept->size.isValid())
            kept->size = QTabBar::tabSizeHint(index);
        return kept->size;
    }
    QSize minimumTabSizeHint(int index) const override
    {
        Measured *kept = measured(index);
        if (!kept)
            return QTabBar::minimumTabSizeHint(index);
        if (!kept->minimum.isValid()) {
            // Qt measures the shortened text through tabSizeHint.
            const QScopedValueRollback shortened(m_filling, false);
            kept->minimum = QTabBar::minimumTabSizeHint(index);
        }
        return kept->minimum;
    }

private:
    struct Measured {
        QSize size, minimum;
    };
    Measured *measured(int index) const
    {
        if (!m_filling || index < 0)
            return nullptr;
        if (std::size_t(index) >= m_measured.size())
            m_measured.resize(std::size_t(index) + 1);
        return &m_measured[std::size_t(index)];
    }

    mutable bool m_filling = false;
    mutable std::vector<Measured> m_measured;
};

// The chart's tab widgets: filled at once, and their page in front laid out
// once when first shown. Qt shows a tab widget's pages before it places
// them: the page in front was laid out at a stale size and again at its own.
class FilledTabWidget : public QTabWidget {
public:
    explicit FilledTabWidget(QWidget *parent)
        : QTabWidget(parent)
        , m_bar(new FilledTabBar(this))
    {
        setTabBar(m_bar);
    }

    // Adds a page for each caption, in order.
    void addTabs(const std::vector<std::pair<QWidget *, QString>> &pages)
    {
        m_bar->fill([&] {
            for (const auto &[page, caption] : pages)
                addTab(page, caption);
        });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTabWidget::resizeEvent(event);
        // Being shown the first time (its window already is): the page in
        // front waits until the tab widget has placed it.
        QWidget *front = currentWidget();
        if (!m_placed && !isVisible() && parentWidget() && parentWidget()->isVisible() && front && !front->isHidden()) {
            m_heldBack = front;
            front->hide();
        }
    }
    void showEvent(QShowEvent *event) override
    {
        QTabWidget::showEvent(event);
        m_placed = true;
        if (QWidget *held = m_heldBack.data(); held && held == currentWidget())
            held->show();
        m_heldBack = nullptr;
    }

private:
    FilledTabBar *m_bar;
    QPointer<QWidget> m_heldBack;
    bool m_placed = false;
};

// Each box of the header and the value of ChartHeader it shows. The
// admission texts (the last four) are the profile page's to show.
struct HeaderValue {
    QLineEdit *frmFinal::*box;
    QString ChartHeader::*value;
};
const HeaderValue headerValues[] = {
    {&frmFinal::txtPatient, &ChartHeader::txtPatient},
    {&frmFinal::txtId, &ChartHeader::txtId},
    {&frmFinal::txtPno, &ChartHeader::txtPno},
    {&frmFinal::txtDob, &ChartHeader::txtDob},
    {&frmFinal::txtAge, &ChartHeader::txtAge},
    {&frmFinal::txtSex, &ChartHeader::txtSex},
    {&frmFinal::txtStatus, &ChartHeader::txtStatus},
    {&frmFinal::txtBloodType, &ChartHeader::txtBloodType},
    {&frmFinal::txtRoom, &ChartHeader::txtRoom},
    {&frmFinal::txtAdiet, &ChartHeader::txtAdiet},
    {&frmFinal::txtDiagnosis, &ChartHeader::txtDiagnosis},
    {&frmFinal::txtDateAdmitted, &ChartHeader::txtDateAdmitted},
    {&frmFinal::txtDateDischarged, &ChartHeader::txtDateDischarged},
    {&frmFinal::txtDoctor1, &ChartHeader::txtDoctor1},
    {&frmFinal::txtDoctor2, &ChartHeader::txtDoctor2},
    {&frmFinal::txtDoctor3, &ChartHeader::txtDoctor3},
    {&frmFinal::txtPxAccount, &ChartHeader::txtPxAccount},
    {&frmFinal::txtADMDiagnosis, &ChartHeader::txtADMDiagnosis},
    {&frmFinal::txtChiefComplaints, &ChartHeader::txtChiefComplaints},
    {&frmFinal::txtImpression, &ChartHeader::txtImpression},
    {&frmFinal::txtMannerOfAdmission, &ChartHeader::txtMannerOfAdmission},
};

QString dateAndTime(const QDateTime &value) { return value.isValid() ? formats::formatDateTime(value) : QString(); }

// The main tabs and their captions.
const char *const mainTabCaptions[8] = {"&Send Requests", "Nurses Activity Request", "&View  Results", "Vita&L Signs",
                                        "&Nurses Notes", "Patient Pro&File", "&Clinical Summary",
                                        "Schedule Operation"};
const char *const resultTabCaptions[9] = {"&X-ray", "&Ultrasound", "CT-Scan", "&Laboratory", "Heart Station",
                                          "Rehabilitation Medicine", "Nuclear", "Pulmonary", "Neurology"};
const char *const actionCaptions[10] = {"", "&Pharmacy", "&Central Supply", "Change &Diet", "Room Transfer",
                                        "Post Charges", "Send Clearance", "CASH Assessment Entry",
                                        "Cytology && Surgical Pathology Exam. Request", "Clinical Assessment"};

} // namespace

// --- building ------------------------------------------------------------------

frmFinal::frmFinal(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(chartCaption);

    // The chart's buttons follow the list's category as it is when the chart loads.
    if (auto *list = ui::WindowRegistry::instance().find<frmSearch>())
        m_inPatient = list->showsInPatients();
    else
        m_inPatient = patient().PatientType != QLatin1String("O");

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    buildHeader(root);
    buildTabs(root);
    buildButtons(root);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([&] { Timer1_Timer(); }); });
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    tmrPrecautions->setInterval(60000);
    connect(tmrPrecautions, &QTimer::timeout, this, [this] { guarded([&] { tmrPrecautions_Timer(); }); });

    ui::install<ui::DropApostrophe>(this);
    new FunctionKeys(this);

    // As wide as a 1366-pixel screen's work area allows, so the doctors'
    // names and the lists read whole; a smaller area bounds it.
    resize(1350, 720);
    Form_Load();
}

frmFinal::~frmFinal() = default;

void frmFinal::buildHeader(QBoxLayout *root)
{
    auto *header = new QGridLayout;
    header->setHorizontalSpacing(6);
    header->setVerticalSpacing(2);
    txtPatient = headerBox(this, QStringLiteral("txtPatient"));
    txtId = headerBox(this, QStringLiteral("txtId"));
    txtPno = headerBox(this, QStringLiteral("txtPno"));
    txtDob = headerBox(this, QStringLiteral("txtDob"));
    txtAge = headerBox(this, QStringLiteral("txtAge"));
    txtSex = headerBox(this, QStringLiteral("txtSex"));
    txtStatus = headerBox(this, QStringLiteral("txtStatus"));
    txtBloodType = headerBox(this, QStringLiteral("txtBloodType"));
    txtRoom = headerBox(this, QStringLiteral("txtRoom"));
    txtAdiet = headerBox(this, QStringLiteral("txtAdiet"));
    txtDiagnosis = headerBox(this, QStringLiteral("txtDiagnosis"));
    txtDateAdmitted = headerBox(this, QStringLiteral("txtDateAdmitted"));
    txtDateDischarged = headerBox(this, QStringLiteral("txtDateDischarged"));
    txtDoctor1 = headerBox(this, QStringLiteral("txtDoctor1"));
    txtDoctor2 = headerBox(this, QStringLiteral("txtDoctor2"));
    txtDoctor3 = headerBox(this, QStringLiteral("txtDoctor3"));
    txtPxAccount = headerBox(this, QStringLiteral("txtPxAccount"));
    // The captions are measured once a session.
    lblPhilhealth[0] = new ui::KeptLabel(QStringLiteral("PHIC TYPE "), this);
    lblPhilhealth[0]->setObjectName(QStringLiteral("lblPhilhealth_0"));
    lblPhilhealth[1] = new ui::KeptLabel(QStringLiteral(" "), this);
    lblPhilhealth[1]->setObjectName(QStringLiteral("lblPhilhealth_1"));
    QFont bold = lblPhilhealth[1]->font();
    bold.setBold(true);
    lblPhilhealth[1]->setFont(bold);

    auto add = [&](int row, int col, const QString &caption, QWidget *box, int span = 1) {
        header->addWidget(new ui::KeptLabel(caption, this), row, col * 2);
        header->addWidget(box, row, col * 2 + 1, 1, span);
    };
    add(0, 0, QStringLiteral("Patient Name"), txtPatient, 3);
    add(0, 2, QStringLiteral("Admission#"), txtId);
    add(0, 3, QStringLiteral("Hospital#"), txtPno);
    add(1, 0, QStringLiteral("Birthdate"), txtDob);
    add(1, 1, QStringLiteral("Age"), txtAge);
    add(1, 2, QStringLiteral("Sex"), txtSex);
    add(1, 3, QStringLiteral("Status"), txtStatus);
    add(2, 0, QStringLiteral("B.T."), txtBloodType);
    add(2, 1, QStringLiteral("Room #"), txtRoom);
    add(2, 2, QStringLiteral("Diet"), txtAdiet);
    add(2, 3, QStringLiteral("Patient Account"), txtPxAccount);
    add(3, 0, QStringLiteral("Adm. Diagnosis"), txtDiagnosis, 3);
    add(3, 2, QStringLiteral("ADM. Date"), txtDateAdmitted);
    add(3, 3, QStringLiteral("DCR. Date"), txtDateDischarged);
    add(4, 0, QStringLiteral("Admitting Dr.:"), txtDoctor1);
    add(4, 1, QStringLiteral("Attending Dr.:"), txtDoctor2);
    add(4, 2, QStringLiteral("Attending Dr.:"), txtDoctor3);
    header->addWidget(lblPhilhealth[0], 4, 6);
    header->addWidget(lblPhilhealth[1], 4, 7);
    root->addLayout(header);

    // The admission texts the profile page shows; it takes them into its layout.
    txtADMDiagnosis = headerBox(this, QStringLiteral("txtADMDiagnosis"));
    txtChiefComplaints = headerBox(this, QStringLiteral("txtChiefComplaints"));
    txtImpression = headerBox(this, QStringLiteral("txtImpression"));
    txtMannerOfAdmission = headerBox(this, QStringLiteral("txtMannerOfAdmission"));
    for (QLineEdit *box : {txtADMDiagnosis, txtChiefComplaints, txtImpression, txtMannerOfAdmission})
        box->hide();
}

ChartPage *frmFinal::makePage(ChartSlot slot)
{
    ChartPage *page = nullptr;
    if (slot == ChartSlot::RequestStatus) {
        page = new RequestStatusPage(*this);
    } else if (const ChartPageFactory &factory = chartExtensions().page(slot)) {
        page = factory(*this);
    }
    if (!page)
        page = new PlaceholderPage(*this, slot);
    m_pages[int(slot)] = page;
    return page;
}

void frmFinal::buildTabs(QBoxLayout *root)
{
    auto *mainTabs = new FilledTabWidget(this);
    tabSSTab1 = mainTabs;
    // Pages under the tab strip without a box drawn round them: the box's
    // long edges were a seventh of an opening's painting, and the chart's
    // pages read as well without it.
    tabSSTab1->setDocumentMode(true);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    auto *resultTabs = new FilledTabWidget(this);
    tabSSTab2 = resultTabs;
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));

    // Every page is built the first time it is shown or asked for
    // (ensurePage): an opening builds only what the nurse sees. The request
    // lists come with the request-status page, the vital-sign list when its
    // page or anyone else asks for it (requestList).
    std::vector<std::pair<QWidget *, QString>> resultPages;
    for (int i = 0; i < 9; ++i) {
        m_resultHolders[std::size_t(i)] = new QWidget;
        auto *box = new QVBoxLayout(m_resultHolders[std::size_t(i)]);
        box->setContentsMargins(0, 0, 0, 0);
        resultPages.emplace_back(m_resultHolders[std::size_t(i)], QString::fromLatin1(resultTabCaptions[i]));
    }
    resultTabs->addTabs(resultPages);
    // A tab holds its scrolling area from the time its page is built.
    std::vector<std::pair<QWidget *, QString>> mainPages;
    for (int tab = 0; tab < 8; ++tab) {
        auto *holder = new QWidget;
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        m_tabHolders[std::size_t(tab)] = holder;
        if (tab == int(ChartSlot::Results)) {
            auto *content = new QWidget;
            m_resultsBox = new QVBoxLayout(content);
            m_resultsBox->setContentsMargins(0, 0, 0, 0);
            m_resultsBox->addWidget(tabSSTab2, 1);
            box->addWidget(scrolling(content));
        }
        mainPages.emplace_back(holder, QString::fromLatin1(mainTabCaptions[tab]));
    }
    mainTabs->addTabs(mainPages);

    tabSSTab1->setEnabled(false);
    connect(tabSSTab1, &QTabWidget::currentChanged, this, [this] { tabSSTab1_Click(); });
    connect(tabSSTab2, &QTabWidget::currentChanged, this, [this] {
        guarded([&] { ensureResultPage(tabSSTab2->currentIndex()); });
        tabSSTab2_Click();
    });
    root->addWidget(tabSSTab1, 1);
}

ChartPage *frmFinal::ensurePage(ChartSlot slot)
{
    if (ChartPage *built = m_pages[std::size_t(slot)])
        return built;
    ChartPage *page = makePage(slot);
    const int index = int(slot);
    if (slot == ChartSlot::StationReports) {
        requestStatus()->reportsArea->addWidget(page);
    } else if (slot == ChartSlot::Results) {
        m_resultsBox->insertWidget(0, page);
    } else if (index >= int(ChartSlot::ResultXray) && index < int(ChartSlot::StationReports)) {
        m_resultHolders[std::size_t(index - int(ChartSlot::ResultXray))]->layout()->addWidget(page);
    } else {
        if (slot == ChartSlot::VitalSigns) {
            // The vital-sign list waits hidden until its page has taken it.
            if (page->isPlaceholder())
                page->layout()->addWidget(vitalSignList());
            vitalSignList()->show();
        } else if (slot == ChartSlot::RequestStatus) {
            for (int i = 0; i < 3; ++i)
                mshflexProcessed[std::size_t(i)] = static_cast<RequestStatusPage *>(page)->mshflexProcessed[i];
        }
        QScrollArea *area = scrolling(page);
        m_tabHolders[std::size_t(index)]->layout()->addWidget(area);
        area->show();   // at once, when its tab is already showing
    }
    // A page built late catches up with what the chart has done so far.
    if (m_initialized)
        page->Form_Initialize();
    if (m_patientShown) {
        page->patientLoaded();
        if (slot == ChartSlot::RequestStatus)
            Get_CanPenProc();
    }
    if (isVisible())
        page->chartActivated();
    return page;
}

void frmFinal::ensureTabPages(int tab)
{
    if (tab < 0 || tab >= 8)
        return;
    ensurePage(ChartSlot(tab));
    if (tab == int(ChartSlot::RequestStatus))
        ensurePage(ChartSlot::StationReports);
    else if (tab == int(ChartSlot::Results))
        ensureResultPage(tabSSTab2->currentIndex());
}

void frmFinal::ensureResultPage(int resultTab)
{
    if (resultTab >= 0 && resultTab < 9)
        ensurePage(resultSlot(resultTab));
}

std::vector<ChartPage *> frmFinal::builtPages() const
{
    std::vector<ChartPage *> built;
    for (ChartPage *p : m_pages)
        if (p)
            built.push_back(p);
    return built;
}

void frmFinal::buildButtons(QBoxLayout *root)
{
    // The buttons go on as many lines as the window's width needs.
    auto *row = new ui::FlowLayout;
    for (int i = 1; i <= 9; ++i) {
        cmdNextPatient[i] = new QPushButton(QString::fromLatin1(actionCaptions[i]), this);
        cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient_%1").arg(i));
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
        row->addWidget(cmdNextPatient[i]);
    }
    cmdNextPatient[3]->setEnabled(false);
    // The cytology request has no window of its own: the chart never shows it.
    cmdNextPatient[8]->hide();
    // "Send Clearance" stays off until its registration's state rule turns it on.
    cmdNextPatient[6]->setEnabled(false);
    cmdNextPatient[6]->hide();
    cmdPrecautions = new QPushButton(QStringLiteral("Precautions"), this);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    cmdPrecautions->hide();
    connect(cmdPrecautions, &QPushButton::clicked, this, [this] { guarded([&] { cmdPrecautions_Click(); }); });
    row->addWidget(cmdPrecautions);
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient List"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, [this] { guarded([&] { cmdExit_Click(); }); });
    row->addWidget(cmdExit);
    root->addLayout(row);

    auto *progress = new QHBoxLayout;
    lblProgress = new QLabel(QStringLiteral("Loading Patient Records"), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    ProgressBarMeter = new QProgressBar(this);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    ProgressBarMeter->setRange(0, 100);
    progress->addWidget(lblProgress);
    progress->addWidget(ProgressBarMeter, 1);
    lblProgress->hide();
    ProgressBarMeter->hide();
    root->addLayout(progress);
}

RequestStatusPage *frmFinal::requestStatus() const
{
    return static_cast<RequestStatusPage *>(page(ChartSlot::RequestStatus));
}

// --- what pages and actions see -------------------------------------------------

ChartHeader frmFinal::header() const
{
    return m_header;
}

void frmFinal::showValue(QString ChartHeader::*value, const QString &text)
{
    m_header.*value = text;
    for (const HeaderValue &shown : headerValues) {
        if (shown.value == value)
            (this->*shown.box)->setText(text);
    }
}

ui::FlexGrid *frmFinal::requestList(int index) const
{
    if (index == 3)
        return const_cast<frmFinal *>(this)->vitalSignList();
    if (index < 0 || index > 3)
        return nullptr;
    requestStatus();   // built (and loaded) when first asked for
    return mshflexProcessed[std::size_t(index)];
}

ui::FlexGrid *frmFinal::vitalSignList()
{
    if (!mshflexProcessed[3]) {
        mshflexProcessed[3] = new ui::FlexGrid(this);
        mshflexProcessed[3]->setObjectName(QStringLiteral("mshflexProcessed_3"));
        mshflexProcessed[3]->setFixedCols(1);
        mshflexProcessed[3]->hide();
        connect(mshflexProcessed[3], &ui::FlexGrid::DblClick, this,
                [this] { requestStatus()->mshflexProcessed_DblClick(3); });
    }
    return mshflexProcessed[3];
}

void frmFinal::showDiet(const QString &diet)
{
    showValue(&ChartHeader::txtAdiet, diet);
}

void frmFinal::showAdmittingTexts(const QString &diagnosis, const QString &chiefComplaints)
{
    showValue(&ChartHeader::txtADMDiagnosis, diagnosis);
    showValue(&ChartHeader::txtDiagnosis, diagnosis);
    showValue(&ChartHeader::txtChiefComplaints, chiefComplaints);
}

void frmFinal::showAdmittingBox(QString ChartHeader::*value, const QString &text)
{
    QLineEdit *box = value == &ChartHeader::txtADMDiagnosis ? txtADMDiagnosis : txtChiefComplaints;
    const bool typedOver = m_loadingAgain && !box->isReadOnly() && box->text() != m_header.*value;
    m_header.*value = text;
    if (!typedOver)
        box->setText(text);
}

void frmFinal::setActionEnabled(int index, bool enabled)
{
    if (index >= 1 && index < int(cmdNextPatient.size()))
        cmdNextPatient[std::size_t(index)]->setEnabled(enabled);
}

void frmFinal::setActionShown(int index, bool shown)
{
    if (index >= 1 && index < int(cmdNextPatient.size()))
        cmdNextPatient[std::size_t(index)]->setVisible(shown);
}

// --- load and unload -------------------------------------------------------------

void frmFinal::Form_Load()
{
    LoadHospitalSettings();
    // The tab shown first is built with the chart.
    ensureTabPages(tabSSTab1->currentIndex());
    m_initialized = true;
    for (ChartPage *p : builtPages())
        p->Form_Initialize();
    for (int i = 5; i <= 8; ++i)
        tabSSTab2->setTabVisible(i, false);
    Timer1->start();

    cmdNextPatient[3]->setEnabled(m_inPatient);
    for (const ChartAction &state : chartExtensions().actionStates) {
        if (state)
            state(*this);
    }
    setReloadFlags();
}

void frmFinal::setReloadFlags()
{
    ChartReloadFlags &reload = patient().Reload;
    const bool neurology = reload.Neurology;
    reload.setAll(true);
    reload.Neurology = neurology;
}

void frmFinal::loadPatientAgain()
{
    if (hasUnsavedEntries()) {
        if (!ui::confirmDiscard())
            return;
        // Dropped as for another mother; her pages then load as the chart
        // loads them when it opens.
        for (ChartPage *p : builtPages())
            p->emptyForAnother();
        setReloadFlags();
        m_reloadShownTab = true;
    }
    Timer1->start();
}

bool frmFinal::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        windowActivation(event->type() == QEvent::WindowActivate);
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // The showing itself loads her (Timer1).
        m_returnReads.wanted(event);
        if (event->type() == QEvent::Hide)
            m_active = false;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void frmFinal::windowActivation(bool active)
{
    // The main window's activation and the frame's may both tell it. The
    // main window's reaches every window of its area: while another is in
    // front (a dialog of the charge window closing) the nurse has not come
    // back to the chart, and it reads nothing until she does.
    if (active == m_active)
        return;
    if (active && !inFront())
        return;
    m_active = active;
    QEvent told(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    if (m_returnReads.wanted(&told) && active)
        guarded([this] { readAgainOnReturn(); });
}

bool frmFinal::inFront() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w))
            return !frame->mdiArea() || frame->mdiArea()->activeSubWindow() == frame;
    }
    return true;
}

void frmFinal::readAgainOnReturn()
{
    if (!m_patientShown || Timer1->isActive() || m_readingAgain)
        return;
    const QScopedValueRollback once(m_readingAgain, true);
    ShowPatient();
    for (ChartPage *p : builtPages())
        p->readAgain();
}

void frmFinal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frmFinal::Form_Activate()
{
    guarded([&] {
        // The requesting-doctor prompt proposes this chart's doctor again.
        if (m_patient.chosen())
            CurrentDoctors() = m_patient.Doctors;
        if (Parameters().EnablePulmoResultPrint())
            tabSSTab2->setTabVisible(7, true);
        for (ChartPage *p : builtPages())
            p->chartActivated();
    });
}

void frmFinal::Form_Unload()
{
    Timer1->stop();
    tmrPrecautions->stop();
    for (ChartPage *p : builtPages())
        p->chartUnloading();
}

bool frmFinal::hasUnsavedEntries() const
{
    for (const ChartPage *p : m_pages) {
        if (p && p->hasUnsavedEntries())
            return true;
    }
    return false;
}

void frmFinal::closeEvent(QCloseEvent *event)
{
    // The close box and the program's closing ask too.
    if (!m_dropConfirmed && hasUnsavedEntries() && !ui::confirmDiscard()) {
        event->ignore();
        return;
    }
    guarded([&] { Form_Unload(); });
    QWidget::closeEvent(event);
}

// --- opening from the list -------------------------------------------------------

bool frmFinal::setPatient(const QString &hospNum, const QString &idNum)
{
    const bool another = m_header.txtId != idNum || m_header.txtPno != hospNum;
    if (another && !m_shownIDNum.isNull() && !turnToAnotherPatient())
        return false;
    showValue(&ChartHeader::txtPno, hospNum);
    showValue(&ChartHeader::txtId, idNum);
    if (another && !m_shownIDNum.isNull()) {
        // Never one patient's header over another's numbers: empty it and
        // load the new patient.
        clearHeader();
        tabSSTab1->setEnabled(false);
        // A Space or Return typed while her chart loads presses none of
        // the buttons the last mother's work left the keyboard on.
        setFocus(Qt::OtherFocusReason);
        Timer1->start();
    }
    return true;
}

bool frmFinal::turnToAnotherPatient()
{
    // Every page built so far, whoever supplied it: a page added later is
    // asked and emptied with the others.
    QList<ui::EntryPart *> pages;
    for (ChartPage *page : m_pages) {
        if (page)
            pages << page;
    }
    return ui::mayTurnToAnother(pages);
}

void frmFinal::setMainTab(int tab)
{
    // The tab already shown is handled again: its page may hold the patient
    // the chart showed before.
    if (tabSSTab1->currentIndex() == tab)
        tabSSTab1_Click();
    else
        tabSSTab1->setCurrentIndex(tab);
}

void frmFinal::clearHeader()
{
    // Everything but the numbers the list wrote.
    ChartHeader numbers;
    numbers.txtId = m_header.txtId;
    numbers.txtPno = m_header.txtPno;
    m_header = numbers;
    for (const HeaderValue &shown : headerValues)
        (this->*shown.box)->setText(m_header.*shown.value);
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    ChartAccountNumber.clear();
    m_roomRateText.clear();
    setWindowTitle(chartCaption);
}

// --- the deferred load ------------------------------------------------------------

void frmFinal::Timer1_Timer()
{
    Timer1->stop();
    ShowPatient();
    tabSSTab2->setCurrentIndex(0);
    tabSSTab2->setTabVisible(8, false);
    if (settings().ShowPrecautions) {
        cmdPrecautions->show();
        tmrPrecautions->start();
        tmrPrecautions_Timer();
    }
    if (std::exchange(m_reloadShownTab, false)) {
        tabSSTab1_Click();
        if (tabSSTab1->currentIndex() == int(ChartSlot::Results))
            tabSSTab2_Click();
    }
    // Loaded, the keyboard rests on the tab strip, where a stray key
    // presses nothing, unless a page has put it in one of its boxes.
    if (QWidget *focus = focusWidget(); (!focus || focus == this || qobject_cast<QAbstractButton *>(focus))
                                        && tabSSTab1->isEnabled())
        tabSSTab1->tabBar()->setFocus(Qt::OtherFocusReason);
}

void frmFinal::showAdmission()
{
    ChartPatient &p = m_patient;
    cmdNextPatient[4]->setEnabled(true);
    const PatientHeader h = loadPatientHeader(chart::patientSearch(), m_header.txtId, m_header.txtPno);
    if (!h.found)
        return;
    showValue(&ChartHeader::txtPatient, h.name());
    showValue(&ChartHeader::txtSex, h.sex);
    showValue(&ChartHeader::txtStatus, h.civilStatus);
    showValue(&ChartHeader::txtDob, h.birthDateText());
    showValue(&ChartHeader::txtDiagnosis, h.admittingDiagnosis);
    showAdmittingBox(&ChartHeader::txtADMDiagnosis, h.admittingDiagnosis);
    showAdmittingBox(&ChartHeader::txtChiefComplaints, h.chiefComplaint);
    showValue(&ChartHeader::txtImpression, h.impression);
    p.AdmissionDate = h.admittedText();
    p.DischargeDate = h.dischargedText();
    showValue(&ChartHeader::txtPxAccount, GetGuarantor(m_header.txtId));
    p.StationName = h.stationName;
    p.Age = h.age;
    showValue(&ChartHeader::txtAge, h.age);
    showValue(&ChartHeader::txtRoom, h.roomId);
    p.RoomID = h.roomId;
    p.RoomClass = h.roomClass;
    p.RoomRate = h.roomRate;
    p.RoomRateText = db::Recordset::numberText(h.roomRate);
    m_roomRateText = p.RoomRateText;
    showValue(&ChartHeader::txtDateAdmitted, h.admittedText());
    showValue(&ChartHeader::txtDateDischarged, h.dischargedText());
    p.DaysConfined = daysBetween(h.admitted, session().ServerDate);
    showValue(&ChartHeader::txtMannerOfAdmission, h.mannerOfAdmission);
    setDoctors(h.doctorCodes());
    showValue(&ChartHeader::txtDoctor1, h.doctors[0].name);
    showValue(&ChartHeader::txtDoctor2, h.doctors[1].name);
    showValue(&ChartHeader::txtDoctor3, h.doctors[2].name);

    ChartAccountNumber = h.patientFound ? h.accountNumber : h.stayAccount.AccountNumber;
    p.PatientName = h.name().trimmed();
    p.AccountNum = registry::chargedAccountNumber(h.stayAccount, m_header.txtPno);
    p.Guarantor = registry::guarantorOf(h.stayAccount, m_header.txtPno);
    if (h.patientFound) {
        p.PatientAddress = h.address;
        showValue(&ChartHeader::txtBloodType, h.bloodType);
    }

    const db::Recordset diet = sqlconnection().query(
        QStringLiteral("SELECT tbCoDiet.Diet, tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2 "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                       "WHERE tbpatient2.Idnum = ?"),
        {m_header.txtId});
    showValue(&ChartHeader::txtAdiet, diet.isEmpty() ? QString() : diet.textAt(0, QStringLiteral("Diet")));

    // Requests may be sent for a validated admission.
    cmdNextPatient[1]->setEnabled(true);
    cmdNextPatient[2]->setEnabled(true);
}

void frmFinal::showOutPatientVisit()
{
    ChartPatient &p = m_patient;
    const PatientHeader h = loadPatientHeader(chart::patientSearch(), m_header.txtId, m_header.txtPno);
    if (!h.found)
        return;
    cmdNextPatient[4]->setEnabled(false);
    // This chart's visit, not whichever row the list has moved to since.
    p.RoomClass = (settings().SiteCode == QLatin1String("HOJIX") && IsHMORateType(m_header.txtId))
                      ? QStringLiteral("H")
                      : QStringLiteral("A");
    p.AdmissionDate = dateAndTime(h.admitted);
    p.DischargeDate = dateAndTime(h.discharged);
    p.RoomID = QStringLiteral("OPD");
    p.AccountNum = registry::chargedAccountNumber(h.stayAccount, m_header.txtPno);
    p.Guarantor = registry::guarantorOf(h.stayAccount, m_header.txtPno);
    p.RoomRateText.clear();
    p.RoomRate = 0;
    m_roomRateText.clear();

    if (h.patientFound) {
        showValue(&ChartHeader::txtPatient, h.name());
        p.PatientName = h.name().trimmed();
        showValue(&ChartHeader::txtSex, h.sex);
        showValue(&ChartHeader::txtStatus, h.civilStatus);
        showValue(&ChartHeader::txtDob, h.birthDateText());
        p.Age = h.age;
        showValue(&ChartHeader::txtAge, h.age);
        showValue(&ChartHeader::txtRoom, QStringLiteral("ER/OPD"));
        p.StationName = QStringLiteral("ER/OP Department");
        ChartAccountNumber = h.accountNumber;
        // The guarantor of this visit's own account (the list's context may
        // hold another patient by now).
        showValue(&ChartHeader::txtPxAccount, registry::guarantorOf(h.stayAccount, m_header.txtPno));
        setDoctors(h.doctorCodes());
        // The visit's first doctor stands in all three boxes.
        for (auto doctor : {&ChartHeader::txtDoctor1, &ChartHeader::txtDoctor2, &ChartHeader::txtDoctor3})
            showValue(doctor, h.doctors[0].name);
    }
    showAdmittingBox(&ChartHeader::txtChiefComplaints, h.chiefComplaint);
    showValue(&ChartHeader::txtMannerOfAdmission, h.mannerOfAdmission);
    showValue(&ChartHeader::txtDateAdmitted, h.admittedText());
    showValue(&ChartHeader::txtDateDischarged, h.dischargedText());
    p.DaysConfined = daysBetween(h.admitted, session().ServerDate);
}

void frmFinal::setDoctors(const QStringList &codes)
{
    m_patient.Doctors = codes;
    CurrentDoctors() = codes;
}

void frmFinal::showMembership()
{
    ChartPatient &p = m_patient;
    QString membership;
    const db::Recordset rs = sqlconnection().call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"),
                                                  {m_header.txtId.trimmed()});
    if (!rs.isEmpty()) {
        p.SlipHeaderText = rs.textAt(0, QStringLiteral("Membership"));
        p.SlipAccountText = rs.textAt(0, QStringLiteral("ADMType"));
        membership = p.SlipHeaderText;
    }
    const bool visit = IsOutPatientVisit(m_header.txtId);
    if (!visit || Parameters().OutInPHICSameChecking()) {
        lblPhilhealth[1]->setText(QLatin1Char(' ')
                                  + (membership.trimmed().isEmpty() ? QStringLiteral("NON-PHIC") : membership.trimmed()));
        return;
    }
    const db::Recordset master = sqlconnection().query(
        QStringLiteral("SELECT ISNULL(Philhealth, '0') AS Philhealth FROM PATIENT_DATA..tbMaster2 WHERE Hospnum = ?"),
        {m_header.txtPno.trimmed()});
    if (!master.isEmpty())
        membership = master.textAt(0, QStringLiteral("Philhealth"));
    lblPhilhealth[1]->setText(membership.trimmed() == QLatin1String("0") ? QStringLiteral(" NON-PHIC")
                                                                         : QStringLiteral(" WITH-PHIC"));
}

void frmFinal::ShowPatient()
{
    // A header that holds another patient is emptied first.
    const QScopedValueRollback again(m_loadingAgain, m_shownIDNum == m_header.txtId);
    if (!m_loadingAgain)
        clearHeader();
    m_shownIDNum = m_header.txtId;
    m_returnReads.readingNow();

    // The chart's own patient, loaded afresh: what it and the windows it
    // opens work on, whatever the patient list chooses meanwhile.
    m_patient = ChartPatient{};
    m_patient.HospNum = m_header.txtPno;
    m_patient.IDNum = m_header.txtId;
    m_patient.PatientType = m_inPatient ? QStringLiteral("I") : QStringLiteral("O");
    // Days confined count to today's server date, not to one read hours ago.
    LoadServerDate();
    lblPhilhealth[1]->setText(QStringLiteral(" "));

    if (!IsOutPatientVisit(m_header.txtId))
        showAdmission();
    else
        showOutPatientVisit();

    showMembership();
    shareWithChosenPatient();

    // The request lists load with their page: now when it is built, or as
    // it is built (ensurePage).
    if (m_pages[std::size_t(ChartSlot::RequestStatus)])
        Get_CanPenProc();

    LoadPatientTags(*this, m_header.txtId, chartCaption);

    // The pages follow the patient; the send-requests page (its department
    // lists) is told last. A page built later is told as it is built.
    m_patientShown = true;
    const std::vector<ChartPage *> built = builtPages();
    for (ChartPage *page : built) {
        if (page->slot() != ChartSlot::SendRequests)
            page->patientLoaded();
    }
    if (ChartPage *send = m_pages[std::size_t(ChartSlot::SendRequests)])
        send->patientLoaded();

    tabSSTab1->setEnabled(true);
}

void frmFinal::shareWithChosenPatient()
{
    // The list's chosen patient gets what the chart computed for her, but
    // only while the list still has her chosen: another patient's record is
    // never given this one's room, dates or doctors.
    PatientContext &chosen = patient();
    if (chosen.IDNum.trimmed() != m_patient.IDNum.trimmed() || chosen.IDNum.trimmed().isEmpty())
        return;
    chosen.RoomClass = m_patient.RoomClass;
    chosen.AdmissionDate = m_patient.AdmissionDate;
    chosen.DischargeDate = m_patient.DischargeDate;
    if (!m_patient.inPatient())
        chosen.RoomID = m_patient.RoomID;
    chosen.RoomRate = m_patient.RoomRate;
    chosen.RoomRateText = m_patient.RoomRateText;
    chosen.DaysConfined = m_patient.DaysConfined;
    chosen.StationName = m_patient.StationName;
    chosen.PatientAddress = m_patient.PatientAddress;
    chosen.Doctors = m_patient.Doctors;
    chosen.SlipHeaderText = m_patient.SlipHeaderText;
    chosen.SlipAccountText = m_patient.SlipAccountText;
}

void frmFinal::reloadRequestLists()
{
    // Lists not built yet load as their page is built; lists read since the
    // last change to the databases are current.
    if (m_pages[std::size_t(ChartSlot::RequestStatus)] && !requestStatus()->listsAsRead())
        Get_CanPenProc();
}

void frmFinal::Get_CanPenProc()
{
    lblProgress->show();
    ProgressBarMeter->show();
    requestStatus()->Get_CanPenProc();
    lblProgress->hide();
    ProgressBarMeter->hide();
}

bool frmFinal::patientMovedRoom(const ui::TypedEntries &kept)
{
    CheckPatientRoom(kept);
    return RoomChanged;
}

void frmFinal::showPage(ChartSlot slot)
{
    if (int(slot) < tabSSTab1->count())
        setMainTab(int(slot));
}

void frmFinal::CheckPatientRoom(const ui::TypedEntries &kept)
{
    RoomChanged = chart::movedFromRoom(m_header.txtId, m_header.txtPno, m_header.txtRoom, true, kept.read());
}

// --- tabs and keys ---------------------------------------------------------------

namespace {

// What selecting a main tab runs: the right it needs (with the refusal's
// words), the reload flag that decides whether its loader runs (none: every
// time) and the page whose loader it is. Tabs 0 and 1 run nothing.
struct TabRule {
    const char *right;
    const char *refusedWhat;
    bool ChartReloadFlags::*reloadFlag;
    ChartSlot loader;
};
const TabRule tabRules[8] = {
    {nullptr, nullptr, nullptr, ChartSlot::Count},
    {nullptr, nullptr, nullptr, ChartSlot::Count},
    {"10", "View Results", &ChartReloadFlags::Xray, ChartSlot::ResultXray},
    {nullptr, nullptr, nullptr, ChartSlot::VitalSigns},
    {nullptr, nullptr, nullptr, ChartSlot::NurseNotes},
    {"11", "Update Patient Profile", nullptr, ChartSlot::Profile},
    {nullptr, nullptr, &ChartReloadFlags::ClinicalSummary, ChartSlot::ClinicalSummary},
    {"12", "Schedule Operation", nullptr, ChartSlot::ScheduleOperation},
};

} // namespace

void frmFinal::tabSSTab1_Click()
{
    const int tab = tabSSTab1->currentIndex();
    if (tab < 0 || tab >= 8)
        return;
    const TabRule &rule = tabRules[tab];
    guarded([&] {
        if (rule.right && !HasUserRight(QString::fromLatin1(rule.right))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to ")
                                 + QString::fromLatin1(rule.refusedWhat) + QStringLiteral("!"));
            tabSSTab1->setCurrentIndex(0);
            return;
        }
        ensureTabPages(tab);
        if (tab == 2)
            session().AllowReportPrint = HasUserRight(QStringLiteral("16"));
        if (rule.loader == ChartSlot::Count)
            return;
        ChartReloadFlags &reload = patient().Reload;
        if (rule.reloadFlag && !(reload.*rule.reloadFlag))
            return;
        // A reload over entries the nurse typed on the page (an open
        // correction, a profile edit) asks first: No keeps the page as it is.
        ChartPage *shown = page(rule.loader);
        if (!shown->mayReload())
            return;
        shown->loadPage();
        if (rule.reloadFlag)
            reload.*rule.reloadFlag = false;
    });
}

void frmFinal::tabSSTab2_Click()
{
    // The reload flags of result tabs 1 to 8.
    static bool ChartReloadFlags::*const flags[9] = {
        nullptr,
        &ChartReloadFlags::Ultrasound,
        &ChartReloadFlags::CT,
        &ChartReloadFlags::Lab,
        &ChartReloadFlags::Heart,
        &ChartReloadFlags::PT,
        &ChartReloadFlags::Nuclear,
        &ChartReloadFlags::Pulmonary,
        &ChartReloadFlags::Neurology,
    };
    const int tab = tabSSTab2->currentIndex();
    if (tab < 1 || tab > 8)
        return;
    bool &reload = patient().Reload.*flags[tab];
    if (!reload)
        return;
    // A load that fails is reported once and keeps its flag, so choosing the
    // tab again tries again.
    guarded([&] {
        page(resultSlot(tab))->loadPage();
        reload = false;
    });
}

void frmFinal::Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    guarded([&] {
        switch (keyCode) {
        case Qt::Key_F5:
            loadPatientAgain();
            break;
        case Qt::Key_F11:
            StatementOfAccount();
            break;
        case Qt::Key_F6:
        case Qt::Key_F7:
        case Qt::Key_F10:
            if (const ChartAction action = chartExtensions().keys.value(keyCode))
                action(*this);
            break;
        default:
            break;
        }
    });
}

void frmFinal::StatementOfAccount()
{
    if (!HasUserRight(QStringLiteral("19"))) {
        prompts::information(QStringLiteral("Sorry, you don't have access right to View Statement Of Account!"));
        return;
    }
    session().AllowReportPrint = HasUserRight(QStringLiteral("17"));

    // The master record of this chart's patient (another window may have
    // loaded someone else into the component since the header did).
    clsPatientSearch &search = chart::patientSearch();
    registry::PatientRecord &master = search.PatientMaster;
    if (master.HospitalNumber != m_header.txtPno.trimmed())
        master.LoadPatient(m_header.txtPno);

    const QString account = master.Account.AccountNumber.trimmed();
    const QDateTime admitted = formats::parseDateTime(m_header.txtDateAdmitted);
    const QDateTime discharged = formats::parseDateTime(m_header.txtDateDischarged);
    auto date = [](const QDateTime &t) { return t.isValid() ? formats::formatDate(t) : QString(); };
    auto time = [](const QDateTime &t) { return t.isValid() ? formats::formatTimeSeconds(t.time()) : QString(); };
    const QString employee = session().CurrentUser ? session().CurrentUser->EmployeeName : QString();

    const QVariantList values = {
        m_header.txtId,
        settings().HospitalAddress,
        m_header.txtPatient,
        master.Address.CompleteAddress.trimmed(),
        account,
        account == m_header.txtPno.trimmed() ? QStringLiteral("PERSONAL") : master.Account.Company.trimmed(),
        m_header.txtPno,
        date(admitted),
        date(discharged),
        m_header.txtRoom,
        m_roomRateText,   // the room rate of this chart's patient
        time(admitted),
        time(discharged),
        QString(),
        QString(),
        employee,
        m_header.txtDoctor2,
    };
    PrepareReport(programFile(QStringLiteral("Reports/StatementOfAccountPatientsLedgerByDepartment.RPT")), values);
    PrepareSubreport(QStringLiteral("HospitalBill"), {m_header.txtId});
    PrepareSubreport(QStringLiteral("MedicalFee"), {m_header.txtId});
    ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false);
}

// --- buttons ----------------------------------------------------------------------

void frmFinal::cmdNextPatient_Click(int index)
{
    if (index < 1 || index >= int(chartExtensions().actions.size()))
        return;
    if (const ChartAction &action = chartExtensions().actions[std::size_t(index)])
        guarded([&] { action(*this); });
}

void frmFinal::cmdExit_Click()
{
    // The offer to send the orders first (what it leaves unsent, it has
    // asked about); then typed entries, before the chart's own question.
    if (const ChartAction &before = chartExtensions().beforeExit)
        before(*this);
    if (hasUnsavedEntries() && !ui::confirmDiscard())
        return;
    if (!prompts::question(QStringLiteral("Do you want to close the current window?"), QStringLiteral("Confirmation")))
        return;
    m_dropConfirmed = true;
    const bool closed = close();
    m_dropConfirmed = false;
    // A list or question opened from the chart still up keeps it open
    // (platform/ui/OpenDialogs.h): nothing was dropped.
    if (closed)
        returnToList();
}

void frmFinal::returnToList()
{
    if (auto *list = ui::WindowRegistry::instance().find<frmSearch>()) {
        for (QLabel *link : list->lblProcedures)
            link->setEnabled(false);
        list->mshflexList->setFocus();
    }
}

bool frmFinal::closeChart()
{
    if (!close())
        return false;
    returnToList();
    return true;
}

void frmFinal::cmdPrecautions_Click()
{
    if (const ChartAction &button = chartExtensions().precautionsButton)
        button(*this);
    tmrPrecautions_Timer();
}

void frmFinal::tmrPrecautions_Timer()
{
    if (const PrecautionsCheck &check = chartExtensions().precautionsCheck)
        check(*this, *cmdPrecautions);
}
