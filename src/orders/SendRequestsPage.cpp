/*
 * Lets the nurse tick examinations on the chart, gathers them as rows of an order grid and sends
 * them as requests. A ticked item passes the request gates and the remarks dialog, is priced for
 * the patient's room class and becomes a row of m_orders, while clearing the tick takes that row
 * off again. Sending repeats the checks, has the user validated, copies what sendOrders needs into
 * a SendContext and empties the page only after the save succeeded. Prices hold for one room, so
 * the list is dropped when the patient has moved. Code that must set ticks without setting off the
 * click handlers raises m_changingTicks meanwhile.
 */
#include "orders/SendRequestsPage.h"

#include "chart/ChartComponents.h"
#include "chart/RoomCheck.h"
#include "orders/Catalogues.h"
#include "orders/ExamList.h"
#include "orders/ExamPrice.h"
#include "orders/LabRequestForm.h"
#include "orders/OrderedExam.h"
#include "orders/RequestGates.h"
#include "orders/SendRequests.h"
#include "orders/frmRemarks.h"
#include "orders/request/frmRequest.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/ui/WrappedLabel.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/access/frmMessage.h"
#include "services/access/frmRequestingDoctor.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/ProfileGrid.h"
#include "services/checks/RequestChecks.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/clsPatientSearch.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace orders {

namespace {

// The style reads its icon's image files each time it is asked: read once
// per program, as every chart opening shows it twice. Kept to the program's
// end (never destroyed after the application that drew it).
const QIcon &pendingRequestIcon(QStyle &style)
{
    // A function's static is made on the first call only, so the style of that first caller
    // decides the icon for the rest of the program.
    static const QIcon *icon = new QIcon(style.standardIcon(QStyle::SP_FileDialogDetailedView));
    return *icon;
}

// The chart's four examination lists outlive the page that shows them: made
// once a session and moved into each chart's page, they spare every chart
// opening the making of four item views. A list comes to its next page as a
// new one would: enabled, nothing chosen, at its top; its entries are the
// catalogue's as read at every opening (loadCatalogues), unticked.
QHash<QString, QPointer<QListWidget>> &shelvedExamLists()
{
    // Keyed by the list's object name. The QPointer turns null when its widget is deleted
    // elsewhere, so an entry may exist without a list and readers test the pointer, not the key.
    static QHash<QString, QPointer<QListWidget>> lists;
    return lists;
}

// Where the lists wait between two charts: a widget never shown.
QWidget *examListShelf()
{
    // Should the shelf itself be deleted, the pointer turns null and the next call makes another.
    static QPointer<QWidget> shelf;
    if (!shelf)
        shelf = new QWidget;
    return shelf;
}

QListWidget *takeExamList(QWidget *page, const QString &name)
{
    // take() removes the entry as it hands it over, so two pages open at once can't get the same
    // list: the second finds nothing here and makes its own.
    QPointer<QListWidget> kept = shelvedExamLists().take(name);
    if (!kept)
        return makeExamList(page, name);
    QListWidget *list = kept.data();
    list->setParent(page);
    // EnableDepartmentLists may have disabled the list for the previous patient.
    list->setEnabled(true);
    return list;
}

// Must run while the page still owns its children, that is from the page's destructor body: a list
// that isn't moved to the shelf by then is deleted with the page.
void shelveExamList(QListWidget *list, QObject *page)
{
    QHash<QString, QPointer<QListWidget>> &shelved = shelvedExamLists();
    if (shelved.value(list->objectName()))
        return;   // one set is kept: this one goes with its page
    // Cut before the clean-up below, so that nothing it sets off reaches a page that is being
    // destroyed, and so that the next page starts with its own connections only.
    QObject::disconnect(list, nullptr, page, nullptr);
    // Nothing chosen, nothing under the mouse, scrolled to the top.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    // An item view forgets the row under the mouse when its viewport gets a leave event, so one is
    // delivered by hand.
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(list->viewport(), &left);
    list->scrollToTop();
    list->horizontalScrollBar()->setValue(0);
    // The new parent is what keeps the list alive after the page.
    list->setParent(examListShelf());
    shelved.insert(list->objectName(), list);
}

// The list holds exactly `items`, in their order (what fillUnticked makes of
// a sorted catalogue).
bool holds(const QListWidget &list, const QStringList &items)
{
    // Items that aren't sorted answer false even if the list shows the same entries, so the caller
    // fills the list again. The counts are compared first, which keeps the index loop within both.
    if (list.count() != items.size() || !std::is_sorted(items.cbegin(), items.cend()))
        return false;
    for (int i = 0; i < items.size(); ++i)
        if (list.item(i)->text() != items.at(i))
            return false;
    return true;
}

}   // namespace

// The rows stand in the order of the Picker values: picker() uses the value as the index here, and
// lstListOthers_Click turns the index back into a Picker. The fourth text is the department code
// matched against the end of a ticked entry. Each price query takes the examination code as its
// single parameter; the audiometry row has none.
const PickerSpec pickerSpecs[pickerCount] = {
    {"frmPTFile", "PTExaminations", "lstListPT", "PT", "txtPtDept", "cmdPTExit", "&Close",
     "SELECT PTExamID AS Code, RateF AS Amount FROM BUILD_FILE..tbCoPTExam WHERE PTExamID = ?"},
    {"frmCTfile", "CT Scan Examinations", "lstListCT", "CT", "txtCtdept", "cmdCTExit", "&Close",
     "SELECT CTExamID AS Code, RateF AS Amount FROM BUILD_FILE..tbCoCTExam WHERE CTExamID = ?"},
    {"frmRTfile", "Pulmonary Examinations", "lstListRTS", "PA", "txtRTdept", "cmdRTExit", "&Exit",
     "SELECT RTSExamID AS Code, RateF AS Amount FROM BUILD_FILE..tbCoRTSExam WHERE RTSExamID = ?"},
    {"frmAudio", "Audiometry Examinations", "lstListAudio", "AU", "txtAUDept", "cmdAUexit", "&Close", nullptr},
    {"frmHeart", "Heart Station Examinations", "lstListHS", "HS", "txtHSDept", "cmdHSexit", "&Close",
     "SELECT HSExamID AS Code, RateF AS Amount FROM BUILD_FILE..tbCoHSExam WHERE HSExamID = ?"},
    {"frmNuclear", "Nuclear Medicine Examinations", "lstListNuclear", "NU", "txtNUDept", "cmdNUexit", "&Close",
     "SELECT NucExamID AS Code, RateF AS Amount FROM BUILD_FILE..tbCoNucExam WHERE NucExamID = ?"},
};

// The body runs before the base class deletes the child widgets, which is the last moment at which
// the lists can be moved out.
SendRequestsPage::~SendRequestsPage()
{
    for (QListWidget *list : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers})
        shelveExamList(list, this);
}

// Only makes and connects the widgets. The grid's columns and the catalogues come with
// Form_Initialize, and which lists are enabled is settled by patientLoaded.
SendRequestsPage::SendRequestsPage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::SendRequests)
{
    mshflexOrders = new ui::FlexGrid(this);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    // OrderList works on the grid it is given, so the grid has to exist first.
    m_orders = std::make_unique<OrderList>(*mshflexOrders);
    lstListLaboratory = takeExamList(this, QStringLiteral("lstListLaboratory"));
    lstListXray = takeExamList(this, QStringLiteral("lstListXray"));
    lstListUltra = takeExamList(this, QStringLiteral("lstListUltra"));
    lstListOthers = takeExamList(this, QStringLiteral("lstListOthers"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    connect(cmdDelete, &QPushButton::clicked, this, &SendRequestsPage::cmdDelete_Click);
    // The button comes in as a reference to the member pointer, so the call sets the member
    // itself.
    const auto searchButton = [this](QPushButton *&button, const char *name, const char *caption, void (SendRequestsPage::*click)()) {
        button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, click);
    };
    searchButton(cmdLabMore, "cmdLabMore", "Search Laboratory Exams", &SendRequestsPage::cmdLabMore_Click);
    searchButton(cmdXrayMore, "cmdXrayMore", "Search Xray Exams", &SendRequestsPage::cmdXrayMore_Click);
    searchButton(cmdUltraMore, "cmdUltraMore", "Search Ultrasound Exams", &SendRequestsPage::cmdUltraMore_Click);
    connect(mshflexOrders, &ui::FlexGrid::Click, this, &SendRequestsPage::mshflexOrders_Click);
    connect(mshflexOrders, &ui::FlexGrid::DblClick, this, &SendRequestsPage::mshflexOrders_DblClick);
    // itemChanged is emitted for changes made by code as well as for the nurse's clicks, which is
    // why the handlers look at m_changingTicks before anything else.
    connect(lstListLaboratory, &QListWidget::itemChanged, this, &SendRequestsPage::lstListLaboratory_Click);
    connect(lstListXray, &QListWidget::itemChanged, this, &SendRequestsPage::lstListXray_Click);
    connect(lstListUltra, &QListWidget::itemChanged, this, &SendRequestsPage::lstListUltra_Click);
    connect(lstListOthers, &QListWidget::itemChanged, this, &SendRequestsPage::lstListOthers_Click);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new ui::KeptLabel(QStringLiteral("Laboratory"), this), 0, 0);
    layout->addWidget(new ui::KeptLabel(QStringLiteral("X-Ray"), this), 0, 1);
    layout->addWidget(new ui::KeptLabel(QStringLiteral("Ultrasound"), this), 0, 2);
    layout->addWidget(new ui::KeptLabel(QStringLiteral("Other Departments"), this), 0, 3);
    layout->addWidget(lstListLaboratory, 1, 0);
    layout->addWidget(lstListXray, 1, 1);
    layout->addWidget(lstListUltra, 1, 2);
    layout->addWidget(lstListOthers, 1, 3);
    layout->addWidget(new ui::KeptLabel(QStringLiteral("Orders:            Examination's Name"), this), 2, 0, 1, 4);
    layout->addWidget(mshflexOrders, 3, 0, 1, 4);
    layout->addWidget(cmdLabMore, 4, 0);
    layout->addWidget(cmdXrayMore, 4, 1);
    layout->addWidget(cmdUltraMore, 4, 2);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    connect(cmdSave, &QPushButton::clicked, this, &SendRequestsPage::cmdSave_Click);
    const char *viewCaptions[] = {"Refresh", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdView[i] = new QPushButton(QString::fromLatin1(viewCaptions[i]), this);
        cmdView[i]->setObjectName(QStringLiteral("cmdView%1").arg(i));
        connect(cmdView[i], &QPushButton::clicked, this, [this, i] { cmdView_Click(i); });
    }
    const char *pendingCaptions[][2] = {
        {"Pending Requests Current Station", "View All Pending Request in current Station"},
        {"Pending Requests All Station", "View All Pending Request in All Station"},
    };
    // The index is carried into the click: 0 is the current station and 1 is all stations, in the
    // order of pendingCaptions.
    for (int i = 0; i < 2; ++i) {
        auto *picture = new QToolButton(this);
        picture->setObjectName(QStringLiteral("imgPendingRequest%1").arg(i));
        picture->setText(QString::fromLatin1(pendingCaptions[i][0]));
        picture->setToolTip(QString::fromLatin1(pendingCaptions[i][1]));
        picture->setIcon(pendingRequestIcon(*style()));
        picture->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        picture->setAutoRaise(true);
        connect(picture, &QToolButton::clicked, this, [this, i] { imgPendingRequest_Click(i); });
        imgPendingRequest[i] = picture;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(imgPendingRequest[0]);
    buttons->addWidget(imgPendingRequest[1]);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdSave, cmdDelete, cmdView[0], cmdView[1]})
        buttons->addWidget(button);
    layout->addLayout(buttons, 5, 0, 1, 4);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(3, 1);
}

// Brings the page back to an empty order list with no ticks. It also serves after a completed send
// and after a room change, because the grid, the profile rows and the ticks have to be cleared
// together to stay in step.
void SendRequestsPage::Form_Initialize()
{
    // The chart read the hospital settings just before it initialises its pages.
    m_orders->layOut(settings().IsShowAmount);
    // The profile grid is made on first need and laid out then, so there is nothing to reset
    // before that.
    if (m_profileList)
        layOutProfileList();
    // Has to come before the pickers are refilled: it clears m_pickerLoaded, without which
    // pickerItems would hand them the catalogues read earlier.
    loadCatalogues();
    // Pickers already made take the new catalogues, unticked like the lists.
    for (int p = 0; p < pickerCount; ++p)
        if (m_pickers[std::size_t(p)])
            m_pickers[std::size_t(p)]->setItems(pickerItems(Picker(p)));
}

// Compares the room just loaded with the one the present rows were priced for. If the same patient
// was loaded in room 201 with two rows listed and now shows room 305, movedFrom is asked about
// 201, and when it confirms the move the list is emptied. The conditions run left to right, so
// nothing is asked or told for another patient, an empty list or an unchanged room.
void SendRequestsPage::patientLoaded()
{
    const ChartHeader header = chart().header();
    if (header.txtId.trimmed() == m_pricedIdNum.trimmed() && !m_orders->isEmpty()
        && header.txtRoom.trimmed() != m_pricedRoom.trimmed() && movedFrom(m_pricedRoom, true))
        takeOffForRoomChange();
    // Remembered only after the comparison, which needs the old values.
    m_pricedIdNum = header.txtId;
    m_pricedRoom = header.txtRoom;
    EnableDepartmentLists();
}

// The typed answers are collected only when the move is to be told; a silent question passes an
// empty list.
bool SendRequestsPage::movedFrom(const QString &room, bool tell)
{
    const ChartHeader header = chart().header();
    return chart::movedFromRoom(header.txtId, header.txtPno, room, tell, tell ? answersKept().read() : QList<ui::TypedEntry>());
}

void SendRequestsPage::takeOffForRoomChange()
{
    // Her exams are priced again, for the room she is in, as they are
    // ordered again: the remarks dialog asks anew, as for any exam.
    Form_Initialize();
}

// Returns a reader, not the answers: the rows are gone through when read() is called. It must
// therefore be read before the list is emptied, or there is nothing left to show.
ui::TypedEntries SendRequestsPage::answersKept() const
{
    return ui::TypedEntries([this] {
        QList<ui::TypedEntry> answers;
        for (const OrderLine &line : m_orders->lines())
            answers << answersOf(line);
        return answers;
    });
}

// The grid is hidden when made and holds data only: the examinations belonging to the profiles on
// the order list. Go through this method instead of m_profileList, which stays null until the
// first call.
ui::FlexGrid &SendRequestsPage::mshflexProfileList()
{
    if (!m_profileList) {
        m_profileList = new ui::FlexGrid(this);
        m_profileList->setObjectName(QStringLiteral("mshflexProfileList"));
        m_profileList->hide();
        layOutProfileList();
    }
    return *m_profileList;
}

// Needs m_profileList to exist; the callers check this or have just made it. Two rows are the
// heading row and one blank row.
void SendRequestsPage::layOutProfileList()
{
    m_profileList->Clear();
    m_profileList->setCols(5);
    m_profileList->setFixedRows(1);
    m_profileList->setRows(2);
    m_profileList->setHeaders({QStringLiteral(" "), QStringLiteral("ExamID"), QStringLiteral("ExamName"),
                               QStringLiteral("ProfileID"), QStringLiteral("ProfileName")});
}

ChartHeader SendRequestsPage::chartHeader() const
{
    return chart().header();
}

ChartPatient SendRequestsPage::chartPatient() const
{
    return chart().chartPatient();
}

// Makes the dialog on first use and keeps it. `made` refers to the slot in m_pickers, so assigning
// to it stores the new dialog there.
DepartmentPicker &SendRequestsPage::picker(Picker which)
{
    DepartmentPicker *&made = m_pickers[std::size_t(which)];
    if (!made) {
        made = new DepartmentPicker(pickerSpecs[int(which)], *this, this);
        made->setItems(pickerItems(which));
    }
    return *made;
}

// Clears each entry whose text matches apart from outer blanks. The handlers are silenced so that
// clearing the tick doesn't run lstListOthers_Click again; the flag gets its former value back on
// leaving, which keeps nested uses correct.
void SendRequestsPage::untickOtherDepartment(const QString &entryText)
{
    const QScopedValueRollback quiet(m_changingTicks, true);
    for (int i = 0; i < lstListOthers->count(); ++i)
        if (lstListOthers->item(i)->text().trimmed() == entryText.trimmed())
            lstListOthers->item(i)->setCheckState(Qt::Unchecked);
}

// A tick in this list orders nothing by itself: it opens the department's picker or the general
// request entry, and is cleared again afterwards.
void SendRequestsPage::lstListOthers_Click(QListWidgetItem *item)
{
    if (m_changingTicks || !item)
        return;
    guarded([&] {
        const QString text = item->text();
        // An entry ends with its two-letter department code: "Pulmonary PA" gives the code "PA"
        // and, with the last two characters cut off, the name in front of it.
        const QString code = text.right(2);
        const QString name = text.trimmed().chopped(2);
        const bool ticked = item->checkState() == Qt::Checked;
        // The gates are asked for an untick too and are told which of the two it was.
        const GateResult gates = RequestGates(GateCaller::OtherDepartments, code, chart().header(), chart().chartPatient(),
                                              name, ticked);
        if (!gates) {
            // A closed account keeps the tick; every other refusal clears it.
            if (gates.refusal != GateResult::AccountClosed)
                untickOtherDepartment(text);
            return;
        }
        // Clearing a tick has no row to remove here, so passing the gates ends it.
        if (!ticked)
            return;
        // Departments with a picker of their own are served there and leave the method; those not
        // found in the table go on to the general request entry.
        for (int p = 0; p < pickerCount; ++p) {
            if (code == QLatin1String(pickerSpecs[p].department)) {
                DepartmentPicker &dialog = picker(Picker(p));
                dialog.departmentBox->setText(text);
                dialog.exec();   // its button clears the entry's tick
                return;
            }
        }
        // MI and MR share one caption, WC has its own, and the rest are titled by the entry's
        // name.
        const QString caption = (code == QLatin1String("MI") || code == QLatin1String("MR")) ? QStringLiteral("MRI Request Entry")
                                : code == QLatin1String("WC") ? QStringLiteral("Centre for Women Request Entry")
                                                              : name;
        openRequestEntry(code, caption, chart().header());
        untickOtherDepartment(text);
    });
}

// Answers null for a name that isn't one of these three lists, such as a picker's;
// removePickedOrder then looks through the pickers.
QListWidget *SendRequestsPage::chartList(const QString &name) const
{
    for (QListWidget *list : {lstListUltra, lstListXray, lstListLaboratory})
        if (list->objectName() == name)
            return list;
    return nullptr;
}

void SendRequestsPage::untick(QListWidget &list, int index, const QString &text)
{
    // The entry at the row's index, or, should the list have changed since,
    // the entry of the same text; the list keeps its order either way.
    QListWidgetItem *item = list.item(index);
    // item() gives null for an index outside the list, and a stored index that isn't a number
    // reads as 0. Comparing the text keeps both from unticking an unrelated entry.
    if (!item || item->text() != text) {
        const QList<QListWidgetItem *> found = list.findItems(text, Qt::MatchExactly);
        item = found.isEmpty() ? nullptr : found.first();
    }
    if (item)
        item->setCheckState(Qt::Unchecked);
}

void SendRequestsPage::mshflexOrders_Click()
{
    ui::RowPick::of(*mshflexOrders).take();
}

void SendRequestsPage::mshflexOrders_DblClick()
{
    // A double-click on the headings removes nothing.
    if (ui::RowPick::of(*mshflexOrders).take())
        removePickedOrder();
}

// An empty list is passed over silently; with rows but none picked, the refusal names what has to
// be chosen.
void SendRequestsPage::cmdDelete_Click()
{
    if (m_orders->isEmpty())
        return;
    if (ui::RowPick::of(*mshflexOrders).orRefuse(QStringLiteral("examination to remove")))
        removePickedOrder();
}

void SendRequestsPage::removePickedOrder()
{
    // Only the row the nurse clicked: rows come and go as lists are ticked,
    // and the grid's cursor then rests on a row nobody chose.
    const int row = ui::RowPick::pickedRow(*mshflexOrders);
    // Row 0 is the heading row, so a valid pick starts at 1.
    if (m_orders->isEmpty() || row < 1)
        return;
    // The removed line is kept because its list, index and text are needed to find the tick that
    // belongs to it.
    const OrderLine removed = m_orders->removeRow(row);
    if (QListWidget *list = chartList(removed.list))
        untick(*list, removed.index.toInt(), removed.string);
    // Slots of pickers that haven't been opened yet are null.
    for (DepartmentPicker *picker : m_pickers)
        if (picker && picker->list->objectName() == removed.list)
            picker->untick(removed.index.toInt(), removed.string);
    RemoveProfileRows(removed.code.trimmed(), mshflexProfileList());
}

// Filling a list and clearing its ticks would both emit itemChanged, so the handlers are silenced
// for the whole method.
void SendRequestsPage::loadCatalogues()
{
    const QScopedValueRollback quiet(m_changingTicks, true);
    // The pickers' catalogues are read again when a picker next needs them.
    m_pickerLoaded.fill(false);
    // All four catalogues are asked for in one call. The results are matched by position, so this
    // order and that of `lists` below must change together.
    const QList<QStringList> items = catalogueItems(
        {Catalogue::Laboratory, Catalogue::Xray, Catalogue::Ultrasound, Catalogue::OtherDepartments});
    QListWidget *const lists[] = {lstListLaboratory, lstListXray, lstListUltra, lstListOthers};
    for (int i = 0; i < 4; ++i) {
        // A list already holding the catalogue (another chart's) only loses its ticks.
        if (!holds(*lists[i], items.at(i))) {
            fillUnticked(*lists[i], items.at(i));
            continue;
        }
        for (int row = 0; row < lists[i]->count(); ++row)
            if (QListWidgetItem *item = lists[i]->item(row); item->checkState() != Qt::Unchecked)
                item->setCheckState(Qt::Unchecked);
    }
}

// pickerItems finds a catalogue by adding the picker's number to Catalogue::PT. Comparing the far
// ends catches a value added to only one of the two runs, but not two values swapped in the
// middle.
static_assert(int(Catalogue::Nuclear) - int(Catalogue::PT) == int(Picker::Nuclear), "pickers' catalogues in Picker order");

// Reads a picker's catalogue once and keeps it until loadCatalogues clears the flag. The reference
// points into m_pickerItems, so its contents change with the next reading.
const QStringList &SendRequestsPage::pickerItems(Picker picker)
{
    const std::size_t i = std::size_t(picker);
    if (!m_pickerLoaded[i]) {
        m_pickerItems[i] = catalogueItems(Catalogue(int(Catalogue::PT) + int(i)));
        m_pickerLoaded[i] = true;
    }
    return m_pickerItems[i];
}

// One dialog serves the examinations of this page in turn, so a caller must set each of its fields
// before asking; emptyForAnother throws it away.
frmRemarks &SendRequestsPage::remarks()
{
    if (!m_remarks)
        m_remarks = new frmRemarks(this);
    return *m_remarks;
}

// Sets a tick without running the click handler, which would otherwise take it for the nurse's own
// click.
void SendRequestsPage::setTicked(QListWidgetItem &item, bool ticked)
{
    const QScopedValueRollback quiet(m_changingTicks, true);
    item.setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Shared by the laboratory, X-ray and ultrasound lists. An untick removes the row; a tick must
// pass the gates, the pending and processed-today checks, the duplicate check and the profile
// check, and then the remarks dialog, before a row is added. Each refusal puts the tick back, so
// ticks and rows agree.
void SendRequestsPage::chartListClicked(QListWidget &list, QListWidgetItem *item)
{
    if (m_changingTicks || !item)
        return;
    guarded([&] {
        const bool ticked = item->checkState() == Qt::Checked;
        const QString text = item->text();
        // Entries have fixed places. In one of 60 characters, positions 50 and 51 hold the
        // department, 52 to 55 the section and the last four the code; the section's length below
        // comes out as 60 - 56 = 4.
        const QString dept = text.mid(50, 2).trimmed();
        const ChartHeader header = chart().header();
        // A refused click changes nothing: the tick goes back to what it was,
        // so an item stays ticked exactly while its exam is on the list.
        if (!RequestGates(GateCaller::ChartList, dept, header, chart().chartPatient())) {
            setTicked(*item, !ticked);
            return;
        }
        const QString code = text.right(4).trimmed();
        const bool laboratory = dept == QLatin1String("LB");
        if (!ticked) {
            if (laboratory)
                RemoveProfileRows(code, mshflexProfileList());
            // A row number above 0 means found; without one there is nothing to take off.
            const int row = m_orders->find(dept, code);
            if (row > 0)
                m_orders->removeRow(row);
            return;
        }
        const auto refuse = [&] { setTicked(*item, false); };
        // The second check runs only when the examination isn't pending.
        if (IsExamPending(header.txtId, code, dept) || CheckExamProcessedToday(header.txtId, code, dept)) {
            refuse();
            return;
        }
        if (m_orders->contains(dept, code)) {
            prompts::exclamation(QStringLiteral("Examination is already in the Orders List!"));
            refuse();
            return;
        }
        if (laboratory) {
            // When the code loads as a profile, its examinations already ordered singly are taken
            // off, since the profile brings them. Otherwise the code is a single examination and
            // is refused if a profile on the list already contains it.
            if (LoadProfileList(code, mshflexProfileList())) {
                if (IsOrderedExamInProfile(mshflexProfileList(), *mshflexOrders, ChartOrderCodeColumn)) {
                    // The laboratory list is handed over to have its ticks changed, which would
                    // otherwise come back into this method while it is still at work.
                    const QScopedValueRollback quiet(m_changingTicks, true);
                    RemoveProfileExamsFromOrders(mshflexProfileList(), *mshflexOrders, ChartOrderCodeColumn, lstListLaboratory);
                }
            } else if (IsExamInProfileList(code, mshflexProfileList())) {
                refuse();
                return;
            }
        }
        frmRemarks &dialog = remarks();
        dialog.DeptID = dept;
        // The dialog still holds the previous examination's values, so a department without
        // laboratory codes must blank this one.
        dialog.ExamID = laboratory ? code : QString();
        dialog.PatientID = header.txtId;
        dialog.lblSpecimen[1]->setEnabled(laboratory);
        dialog.cmdSpecimen->setEnabled(laboratory);
        if (!dialog.ask()) {
            // A cancelled dialog orders nothing.
            if (laboratory)
                RemoveProfileRows(code, mshflexProfileList());
            refuse();
            return;
        }
        const RemarksValues &answers = remarksValues();
        // The list's name and the item's row are stored with the line: removePickedOrder uses them
        // to find the tick again.
        OrderLine line = orderedExam(text, dept, code, list.objectName(), list.row(item));
        // The room class goes into the price, which is why a room change makes the listed amounts
        // invalid.
        line.amount = priceExam(dept, chart().chartPatient().examRoomClass(), code, header.txtId);
        // The whole section code: a four-letter one ("HEMA") fills the item
        // up to the code's four places.
        line.section = laboratory ? text.mid(52, text.size() - 56).trimmed() : QString();
        // Empty for the laboratory; for the other departments "1" or "0".
        line.portable = laboratory ? QString() : (answers.UsePortableMachine ? QStringLiteral("1") : QStringLiteral("0"));
        m_orders->add(line);
    });
}

void SendRequestsPage::searchButtonClicked(const QString &dept, const QString &caption)
{
    guarded([&] {
        const ChartHeader header = chart().header();
        if (!RequestGates(GateCaller::SearchButton, dept, header, chart().chartPatient()))
            return;
        openRequestEntry(dept, caption, header);
    });
}

// The request entry gets pointers to this page's own grids and laboratory list, not copies. They
// still belong to the page and mustn't be used once it is gone.
void SendRequestsPage::openRequestEntry(const QString &dept, const QString &caption, const ChartHeader &header)
{
    RequestTarget target;
    target.orders = mshflexOrders;
    target.profiles = &mshflexProfileList();
    target.laboratoryList = lstListLaboratory;
    target.header = header;
    target.patient = chart().chartPatient();
    ui::window<frmRequest>().open(caption, dept, target);
}

// Decides which lists and chart actions the patient may use. An in-patient depends on the
// approvals in the admission record, department by department; an out-patient gets them all or
// none, by the rate type. The clinical assessment is offered when something is withheld.
void SendRequestsPage::EnableDepartmentLists()
{
    enum Action { Pharmacy = 1, CentralSupply = 2, ClinicalAssessment = 9 };
    // With this setting the approvals aren't consulted at all and the lists stay as they are.
    if (settings().IsAllowClinicalAssessmentWithoutValidation) {
        chart().setActionEnabled(ClinicalAssessment, true);
        return;
    }
    const QString idNum = chart().header().txtId.trimmed();
    // The parameter is read only for rate type "A"; other rates are never barred.
    const bool personalBarred = GetOPDRateType(idNum) == QLatin1String("A") && !Parameters().DRAllowRequestPersonalPx();
    bool assessment = false;
    if (!IsOutPatientVisit(idNum)) {
        clsPatientSearch &search = chart::patientSearch();
        // The chart has just loaded this admission through the component.
        const bool held = search.Admission.loaded()
                          && search.Admission.IDNumber.trimmed().compare(idNum, Qt::CaseInsensitive) == 0;
        // The record already loaded is used when its number matches; otherwise it is looked up,
        // and a failed lookup leaves a default record instead of another patient's approvals.
        const registry::AdmissionRecord admission =
            (held || search.ValidateAdmission(idNum)) ? search.Admission : registry::AdmissionRecord();
        lstListLaboratory->setEnabled(admission.OkeyLab);
        lstListXray->setEnabled(admission.OkeyXray);
        lstListUltra->setEnabled(admission.OkeyUltra);
        cmdLabMore->setEnabled(admission.OkeyLab);
        cmdXrayMore->setEnabled(admission.OkeyXray);
        cmdUltraMore->setEnabled(admission.OkeyUltra);
        chart().setActionEnabled(Pharmacy, admission.OkeyPH);
        chart().setActionEnabled(CentralSupply, admission.OkeyCS);
        // One missing approval of these ten is enough. With nine given and only OkeyNU missing,
        // the assessment is still offered, although no list above depends on that flag.
        for (bool approved : {admission.OkeyLab, admission.OkeyXray, admission.OkeyUltra, admission.OkeyPH, admission.OkeyCS,
                              admission.OkeyCT, admission.OkeyPT, admission.OkeyHS, admission.OkeyRTS, admission.OkeyNU})
            assessment = assessment || !approved;
    } else {
        for (QWidget *list : std::initializer_list<QWidget *>{lstListLaboratory, lstListXray, lstListUltra, cmdLabMore,
                                                              cmdXrayMore, cmdUltraMore})
            list->setEnabled(!personalBarred);
        chart().setActionEnabled(Pharmacy, !personalBarred);
        chart().setActionEnabled(CentralSupply, !personalBarred);
        assessment = personalBarred;
    }
    chart().setActionEnabled(ClinicalAssessment, assessment);
    // Depends on the rate type alone, for in-patients and out-patients alike.
    lstListOthers->setEnabled(!personalBarred);
}

int SendRequestsPage::mshflexOrders_rows() const
{
    return mshflexOrders->Rows();
}

void SendRequestsPage::cmdView_Click(int index)
{
    if (index == 0)
        chart().reloadRequestLists();
    else
        chart().exitChart();
}

// Both buttons show the same report; only the station passed to it and the title differ.
void SendRequestsPage::imgPendingRequest_Click(int index)
{
    guarded([&] {
        const bool thisStation = index == 0;
        reportcalls::showReport({QStringLiteral("\\Reports\\List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                                 {thisStation ? session().DepartmentCode : QString()}, false,
                                 thisStation ? QStringLiteral("List of All Pending Requests By Station")
                                             : QStringLiteral("List of All Pending Requests By All Station")});
    });
}

// The checks made before anyone is asked to validate. Each one that fails ends the attempt, and
// the room check comes last because it alone empties the list.
bool SendRequestsPage::mayBeSent()
{
    const ChartHeader header = chart().header();
    if (IsAccountClosed(chart().chartPatient()))
        return false;
    if (FinalDischargeOrderBlocks(header))
        return false;
    if (m_orders->isEmpty()) {
        prompts::information(QStringLiteral("No data to save."));
        return false;
    }
    // Asked at this one site only.
    if (settings().SiteCode == QLatin1String("BLYD")) {
        // A patient without a history row has no admitting diagnosis either.
        const db::Recordset history = sqlconnection().query(
            QStringLiteral("SELECT ISNULL(ADMDiagnosis, '') AS ADMDiagnosis FROM Patient_data..tbPatientHistory WHERE IDNum = ?"),
            {header.txtId});
        // eof() is tested first, so the field isn't read when there is no row; a NULL diagnosis
        // arrives as empty text through ISNULL.
        if (history.eof() || history.text(QStringLiteral("ADMDiagnosis")).isEmpty()) {
            prompts::critical(QStringLiteral("Please provide admitting diagnosis before sending any requests."),
                              QStringLiteral("Information"));
            return false;
        }
    }
    // The answers are handed over while the rows still exist, so the message can show what was
    // typed.
    if (chart().patientMovedRoom(answersKept())) {
        // Told where she is now. Her exams were priced for the room she has
        // left: the list empties, and the header shows the room they are
        // priced for when ordered again.
        takeOffForRoomChange();
        // Emptied before the reload, so that patientLoaded, should the reload reach it, finds no
        // rows and doesn't tell of the move a second time.
        chart().reloadPatient();
        return false;
    }
    return true;
}

// Several rows of one department write the same key, so the result has one name per department.
QHash<QString, QString> SendRequestsPage::departmentNames() const
{
    QHash<QString, QString> names;
    for (const OrderLine &line : m_orders->lines()) {
        const QString dept = line.dept.trimmed();
        // A department outside the chart's own lists by its entry in the
        // other-department list, as its tick names it.
        QString entryName;
        // The loop ends at the first entry with a name, as its condition also asks that none was
        // found yet.
        for (int i = 0; i < lstListOthers->count() && entryName.isEmpty(); ++i) {
            const QString text = lstListOthers->item(i)->text();
            if (text.right(2) == dept)
                entryName = text.trimmed().chopped(2);
        }
        names.insert(dept, clearedDepartmentName(dept, entryName));
    }
    return names;
}

// Runs the send from start to end: checks, validation, requesting doctor, a snapshot of the
// context, the transaction, then the laboratory form. Until the transaction is stored, each way
// out leaves the database unchanged; after it, nothing may make the send look failed.
void SendRequestsPage::cmdSave_Click()
{
    guarded([&] {
        if (!mayBeSent())
            return;
        if (!validateOrAskAgain(QStringLiteral("Entered request(s) will not be save! ") + QStringLiteral("\r\n")
                                    + QStringLiteral("Do you want to save and send the request(s)?"),
                                QStringLiteral("Confirmation")))
            return;
        // The dialogs below keep handling events, so an enabled button could start a second send
        // inside this one.
        cmdSave->setEnabled(false);
        // The destructor enables the button again on each way out, exceptions included.
        struct Enable {
            QPushButton *button;
            ~Enable() { button->setEnabled(true); }
        } enableAfterwards{cmdSave};
        // Its answers are read from requestPrompts() below, so it has to finish before the context
        // is filled.
        ui::WindowRegistry::instance().window<frmRequestingDoctor>().exec();

        // Read after the dialogs, however long they stood open, so the rows carry the time of the
        // send.
        LoadServerDate();
        const ChartHeader header = chart().header();
        SendContext send;
        send.txtPno = header.txtPno;
        send.txtId = header.txtId;
        send.patientType = chart().chartPatient().PatientType;
        send.stationCode = session().DepartmentCode;
        send.userCode = validation().ValidatedUserCode;
        send.doctorCode = requestPrompts().RequestingDoctorCode;
        send.doctorName = requestPrompts().RequestingDoctorName;
        send.supervisorCode = validation().SupervisorCode;
        send.validationRemarks = validation().ValidationRemarks;
        send.transplantID = checkValues().TransplantID;
        send.dialysisID = checkValues().DialysisID;
        send.serverDate = session().ServerDate;
        // A new one for each attempt, so a repeated send doesn't share its key with the failed
        // one.
        send.sendId = newSendId();
        send.lbDirect = settings().IsLBDirectCharging;
        send.xrDirect = settings().IsXRDirectCharging;
        send.usDirect = settings().IsUSDirectCharging;
        send.ctDirect = settings().IsCTDirectCharging;
        send.hsDirect = settings().IsHSDirectCharging;
        // What the checks above passed holds inside the send too.
        send.gates.idNum = header.txtId;
        send.gates.name = header.txtPatient;
        // A blank discharge date on the header counts as still admitted.
        send.gates.admitted = header.txtDateDischarged.trimmed().isEmpty();
        send.gates.accountOpen = true;
        send.gates.noFinalOrder = settings().NoRequestingAfterFinalNotice;
        send.gates.room = header.txtRoom;
        send.departmentNames = departmentNames();
        // Nothing stored keeps the list and its ticks to be sent again;
        // after another workstation's change the chart shows her as stored.
        // Moved meanwhile (the message names her room), nothing stays priced
        // for the room she has left: her answers go under the message.
        std::optional<bool> moved;
        // Asks about the move once at most and keeps the answer: the message and the clean-up
        // after it must agree, though the room could change between two questions.
        const auto movedMeanwhile = [&] {
            if (!moved)
                moved = movedFrom(send.gates.room, false);
            return *moved;
        };
        // Still unread here. runSave may read it while the rows exist, which is before
        // takeOffForRoomChange further down.
        const ui::TypedEntries answers = answersKept();
        SentRequests sent;
        const SaveOutcome outcome = runSave(
            ui::TypedEntries([&] { return movedMeanwhile() ? answers.read() : QList<ui::TypedEntry>(); }),
            [&] { sent = sendOrders(sqlconnection(), m_orders->lines(), send); });
        if (outcome == SaveOutcome::ChangedMeanwhile) {
            if (movedMeanwhile())
                takeOffForRoomChange();
            chart().reloadPatient();
        }
        // The list is left for another try, unless a room change has just emptied it.
        if (outcome != SaveOutcome::Saved)
            return;

        // The requests are already committed here, so a failure of the form is caught and reported
        // by itself. The list is still emptied below, which keeps the same examinations from being
        // sent twice.
        if (sent.laboratory) {
            try {
                LabFormPatient form{header.txtPno, header.txtId, header.txtPatient, header.txtAge, header.txtSex,
                                    header.txtRoom, chart().accountNumber(), chart().inPatientChart(), QString()};
                // Only an in-patient has an admission record from which to take the room's
                // accommodation.
                if (form.inPatient)
                    form.accommodation = chart::patientSearch().Admission.Room.Accomodation.Description;
                saveLabRequestForm(sqlconnection(), send, sent, form);
            } catch (const std::exception &e) {
                reportLabFormFailure(e, sent.labReferenceNum);
            }
        }
        chart().reloadRequestLists();
        Form_Initialize();
    });
}

// Called as the chart closes. After a NO the keys of the rows are remembered, so that
// hasUnsavedEntries doesn't raise the same list again.
void SendRequestsPage::offerToSendBeforeExit()
{
    if (!hasUnsentOrders())
        return;
    // Closed with its close box the prompt answers NO, never an earlier YES.
    requestPrompts().SendRequestsNow = false;
    frmMessage prompt(window());
    prompt.exec();
    if (!requestPrompts().SendRequestsNow) {
        m_notSent = orderKeys();
        return;
    }
    chart().showPage(ChartSlot::SendRequests);
    cmdSave_Click();
}

// One key per row in list order: department "LB" with code "0101 " gives "LB|0101". The order
// counts when two lists are compared.
QStringList SendRequestsPage::orderKeys() const
{
    QStringList keys;
    for (const OrderLine &line : m_orders->lines())
        keys << line.dept.trimmed() + QLatin1Char('|') + line.code.trimmed();
    return keys;
}

// Rows the nurse has declined to send no longer count as unsaved. After a NO to "LB|0101" alone
// this is false; adding "XR|0200" makes the keys differ and it is true again.
bool SendRequestsPage::hasUnsavedEntries() const
{
    return hasUnsentOrders() && (m_notSent.isEmpty() || orderKeys() != m_notSent);
}

// Clears what belongs to one patient but leaves the entries of the four lists as they are, so
// their catalogues aren't read again here.
void SendRequestsPage::emptyForAnother()
{
    m_notSent.clear();
    // With no number and room remembered, the next patientLoaded has no earlier room to hold
    // against the new patient.
    m_pricedIdNum.clear();
    m_pricedRoom.clear();
    m_orders->layOut(settings().IsShowAmount);
    if (m_profileList)
        layOutProfileList();
    // Without this each cleared tick would go through the gates and row removal meant for a
    // nurse's click.
    const QScopedValueRollback quiet(m_changingTicks, true);
    for (QListWidget *list : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    for (int p = 0; p < pickerCount; ++p)
        if (m_pickers[std::size_t(p)])
            m_pickers[std::size_t(p)]->setItems(pickerItems(Picker(p)));
    // The remarks last typed go with the dialog, made again when next asked.
    delete m_remarks;
    // remarks() tests for null to decide whether to make a new dialog, so the deleted one mustn't
    // stay in the pointer.
    m_remarks = nullptr;
}

// Gives the chart the way to make this page and the question to ask before it closes. A chart
// without this page gets null from pageAs and closes without the question.
void registerSendRequestsPage(ChartExtensions &chart)
{
    chart.setPage(ChartSlot::SendRequests, [](ChartContext &c) { return new SendRequestsPage(c); });
    chart.beforeExit = [](ChartContext &c) {
        if (auto *page = c.pageAs<SendRequestsPage>(ChartSlot::SendRequests))
            page->offerToSendBeforeExit();
    };
}

}   // namespace orders
