/*
 * Builds a modal window for entering a mother's delivery record and fills it from the database.
 * The constructor creates the widgets once; Form_Load then runs loadWindow, which goes from
 * patient to stay to server-clock defaults and then lays the stored delivery and its babies over
 * those defaults. Header values and staff names share one label table, m_lblInfo, whose numbers
 * link the layout, the loading code and the Enter handlers of the code boxes. The date and time
 * handlers keep the end of the operation from falling before its start. Closing goes through
 * reject, which asks first when entries have changed.
 */
#include "dr_records/frmDelivery.h"

#include "dr_records/CodeBoxes.h"
#include "dr_records/DoctorLookup.h"
#include "dr_records/DrCommon.h"
#include "dr_records/DrRecords.h"
#include "dr_records/PatientLookup.h"
#include "dr_records/frmStaff.h"
#include "platform/db/Connection.h"
#include "platform/ui/ButtonArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditors.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/NumberBoxes.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WindowRegistry.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

// Shown in the name label when a stored doctor code has no match in the doctor search; the code
// itself stays in its box.
const QString frmDelivery::UnknownDoctorLabel = QStringLiteral(" (unknown doctor code)");

namespace {

// Returned as the base class QDateTimeEdit so that date and time pickers can sit in the same
// arrays and be handled by the same loops.
QDateTimeEdit *datePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QDateTimeEdit *timePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return picker;
}

// Drops the milliseconds, which the pickers do not display: 10:15:30.250 becomes 10:15:30. Without
// this, two times that look equal on screen could still differ when one serves as the minimum of
// the other.
QTime toSecond(const QTime &t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

frmDelivery::frmDelivery(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmDelivery"));
    // Loaded by its opener before it shows; a later showing keeps the entries.
    setLoadOn(LoadOn::FirstShowing);
    setWindowTitle(QStringLiteral("Delivery List Entry"));
    setModal(true);
    resize(1000, 680);
    // Has to run before the ignore calls below, because they take pointers to widgets that are
    // created here.
    buildWindow();
    ui::install<ui::DropApostrophe>(this);
    // The editors and pick lists only carry values into the grid's cells.
    m_entries.ignore(txtEntryBaby);
    m_entries.ignore(lstSex);
    m_entries.ignore(lstDeliveryModes);
}

void frmDelivery::keyPressEvent(QKeyEvent *event)
{
    // Escape, meant for a cell being typed, must not throw away the whole
    // unsaved record: the window closes only through "Exit" or its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns the label stored under a number, or nullptr when the number is outside the table. The
// callers in this class use the result without testing it, so they must pass numbers that
// buildWindow or buildStaffTab has registered.
QLabel *frmDelivery::lblInfo(int index) const
{
    return index >= 0 && index < int(m_lblInfo.size()) ? m_lblInfo[index] : nullptr;
}

void frmDelivery::buildWindow()
{
    // Creates a framed value label and registers it in m_lblInfo under its number, which is how
    // loadWindow finds it later.
    auto valueLabel = [this](int index) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblInfo_%1").arg(index));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(80);
        m_lblInfo[index] = l;
        return l;
    };

    auto *fraInfo = new QGroupBox(QStringLiteral("Mother Info"), this);
    fraInfo->setObjectName(QStringLiteral("fraInfo"));
    auto *info = new QGridLayout(fraInfo);
    // The number is the label's key in m_lblInfo and the order of the rows is the order on screen.
    // Moving a row changes the layout only, while changing its number also means changing
    // loadWindow.
    const std::pair<int, const char *> infoFields[] = {
        {5, "Admission #"}, {6, "Hospital #"}, {7, "Name"},       {9, "Age"},      {8, "Room#"},
        {10, "Adm. Date"},  {11, "Dcr. Date"}, {15, "Birth Date"}, {16, "Sex"},     {31, "Account #"},
    };
    int n = 0;
    for (const auto &[index, caption] : infoFields) {
        // Five fields share a band of two grid rows, captions above values. Birth Date is the
        // eighth entry, so n is 7: its caption goes to row 7 / 5 * 2 = 2, column 2, and its value
        // to row 3, column 2.
        info->addWidget(new QLabel(QString::fromLatin1(caption), fraInfo), n / 5 * 2, n % 5);
        info->addWidget(valueLabel(index), n / 5 * 2 + 1, n % 5);
        ++n;
    }

    tabDelivery = new QTabWidget(this);
    tabDelivery->setObjectName(QStringLiteral("tabDelivery"));
    tabDelivery->addTab(buildDeliveryTab(), QStringLiteral("Delivery Information"));
    tabDelivery->addTab(buildStaffTab(), QStringLiteral("Physicians / Witnesses"));

    auto *buttons = ui::buttonArray(this, cmdOption, {"Save", "Exit", "Print Fetal Death Certificate", "Delete Row"},
                                    QStringLiteral("cmdOption_%1"), [this](int i) { cmdOption_Click(i); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraInfo);
    layout->addWidget(tabDelivery, 1);
    layout->addLayout(buttons);
}

// Creates the delivery page: pickers, option groups, baby grid and the floating cell editors. The
// signal connections come last because they need the widgets to exist already.
QWidget *frmDelivery::buildDeliveryTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    // In dtpDel, 0 and 1 are the date and time of delivery, and 2 and 3 are the dates the
    // operation started and ended. The matching start and end times are dtpOperation 1 and 2; slot
    // 0 of that array gets no picker here, so loops over it must skip that slot.
    dtpDel[0] = datePicker(page, QStringLiteral("dtpDel_0"));
    dtpDel[1] = timePicker(page, QStringLiteral("dtpDel_1"));
    dtpDel[2] = datePicker(page, QStringLiteral("dtpDel_2"));
    dtpDel[3] = datePicker(page, QStringLiteral("dtpDel_3"));
    dtpOperation[1] = timePicker(page, QStringLiteral("dtpOperation_1"));
    dtpOperation[2] = timePicker(page, QStringLiteral("dtpOperation_2"));
    txtTrans = new QLineEdit(page);
    txtTrans->setObjectName(QStringLiteral("txtTrans"));
    txtTrans->setReadOnly(true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Date of Delivery"), page));
    top->addWidget(dtpDel[0]);
    top->addWidget(new QLabel(QStringLiteral("Time of Delivery"), page));
    top->addWidget(dtpDel[1]);
    top->addWidget(new QLabel(QStringLiteral("Trans #"), page));
    top->addWidget(txtTrans);
    top->addStretch();
    layout->addLayout(top);

    // Builds a framed set of exclusive radio buttons and writes them into the caller's array,
    // which needs a slot for each caption. The caption order matters beyond the screen: loadRecord
    // matches stored codes to position plus one, so reordering captions would change what existing
    // records mean.
    auto radioGroup = [this, page](const QString &title, const QStringList &captions, const QString &name,
                                   QRadioButton **buttons, QGroupBox **frameOut = nullptr) {
        auto *frame = new QGroupBox(title, page);
        auto *box = new QVBoxLayout(frame);
        auto *group = new QButtonGroup(frame);
        for (int i = 0; i < captions.size(); ++i) {
            buttons[i] = new QRadioButton(captions[i], frame);
            buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
            group->addButton(buttons[i], i);
            box->addWidget(buttons[i]);
        }
        if (frameOut)
            *frameOut = frame;
        return frame;
    };

    auto *options = new QHBoxLayout;
    options->addWidget(radioGroup(QStringLiteral("Operating Procedure"),
                                  {QStringLiteral("Cesarean Section"), QStringLiteral("Normal Delivery")},
                                  QStringLiteral("opt"), opt.data()));
    // The frame is handed back so that the txtMore box can be placed inside it, below the "More"
    // button.
    QGroupBox *fetusFrame = nullptr;
    options->addWidget(radioGroup(QStringLiteral("Number of Fetus"),
                                  {QStringLiteral("Single"), QStringLiteral("Twins"), QStringLiteral("Triplets"),
                                   QStringLiteral("More")},
                                  QStringLiteral("optFetus"), optFetus.data(), &fetusFrame));
    txtMore = new QLineEdit(fetusFrame);
    txtMore->setObjectName(QStringLiteral("txtMore"));
    txtMore->setReadOnly(true);
    ui::acceptNumbersOnly(txtMore, ui::Numbers::Whole);   // how many fetuses
    fetusFrame->layout()->addWidget(txtMore);
    options->addWidget(radioGroup(QStringLiteral("AOG/BS"), {QStringLiteral("Term"), QStringLiteral("Pre-Term")},
                                  QStringLiteral("optTerms"), optTerms.data()));
    options->addWidget(radioGroup(QStringLiteral("Type of Anesthesia"),
                                  {QStringLiteral("LOCAL"), QStringLiteral("SAB"), QStringLiteral("EPIDURAL"),
                                   QStringLiteral("CSEA"), QStringLiteral("GETA")},
                                  QStringLiteral("optAnesth"), optAnesth.data()));

    auto *operation = new QGroupBox(QStringLiteral("Date/Time of Operation"), page);
    auto *opLayout = new QFormLayout(operation);
    opLayout->addRow(QStringLiteral("Date Started"), dtpDel[2]);
    opLayout->addRow(QStringLiteral("Time Started"), dtpOperation[1]);
    opLayout->addRow(QStringLiteral("Date Ended"), dtpDel[3]);
    opLayout->addRow(QStringLiteral("Time Ended"), dtpOperation[2]);
    options->addWidget(operation);
    layout->addLayout(options);

    mshflexEntry = new ui::FlexGrid(page);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setFixedCols(1);
    mshflexEntry->setSelectionBehavior(QAbstractItemView::SelectItems);
    layout->addWidget(mshflexEntry, 1);

    // The in-place editors float over the grid's cells; the lists lie on the
    // window, so the grid's edge never cuts them.
    txtEntryBaby = new QLineEdit(mshflexEntry->viewport());
    txtEntryBaby->setObjectName(QStringLiteral("txtEntryBaby"));
    txtEntryBaby->hide();
    lstSex = new QListWidget(this);
    lstSex->setObjectName(QStringLiteral("lstSex"));
    lstSex->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    lstSex->setFixedHeight(48);
    lstSex->hide();
    lstDeliveryModes = new QListWidget(this);
    lstDeliveryModes->setObjectName(QStringLiteral("lstDeliveryModes"));
    lstDeliveryModes->setFixedHeight(110);
    lstDeliveryModes->hide();

    // The clicked signal comes from the user and not from setChecked, so choosing an option while
    // a record loads does not run optFetus_Click and does not clear txtMore.
    for (int i = 0; i < 4; ++i)
        connect(optFetus[i], &QRadioButton::clicked, this, [this, i] { optFetus_Click(i); });
    // Unlike clicked, dateChanged and timeChanged also fire when code sets a new value. The
    // defaults set in loadWindow therefore pass through these handlers, and loadRecord has to
    // block them while it fills in stored values.
    connect(dtpDel[2], &QDateTimeEdit::dateChanged, this, [this] { dtpDel_Change(2); });
    connect(dtpDel[3], &QDateTimeEdit::dateChanged, this, [this] { dtpDel_Change(3); });
    connect(dtpOperation[1], &QDateTimeEdit::timeChanged, this, [this] { dtpOperation_Change(1); });
    connect(mshflexEntry, &ui::FlexGrid::EnterCell, this, &frmDelivery::mshflexEntry_EnterCell);
    connect(mshflexEntry, &ui::FlexGrid::LeaveCell, this, &frmDelivery::mshflexEntry_LeaveCell);
    connect(mshflexEntry, &ui::FlexGrid::Click, this, &frmDelivery::mshflexEntry_Click);
    connect(mshflexEntry->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmDelivery::mshflexEntry_Scroll);
    connect(mshflexEntry->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmDelivery::mshflexEntry_Scroll);
    connect(lstSex, &QListWidget::itemDoubleClicked, this, &frmDelivery::lstSex_DblClick);
    connect(lstDeliveryModes, &QListWidget::itemDoubleClicked, this, &frmDelivery::lstDeliveryModes_DblClick);
    txtEntryBaby->installEventFilter(this);
    // What is typed into a cell is never dropped: Tab, Shift+Tab, a click on
    // another cell, Up and Down put it into its cell first, as Enter does,
    // and so does a command that reads the babies.
    ui::keepTypedText(*mshflexEntry, *txtEntryBaby,
                      {.commit =
                           [this] {
                               commitBabyEntry();
                               return true;
                           },
                       .step = [this](bool forward) { forward ? txtEntryBaby_KeyDown() : babyCellBack(); },
                       .moves =
                           [](int key) {
                               // Page Up and Page Down count as moves out of the cell too, along
                               // with the plain arrow keys.
                               return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
                                      || key == Qt::Key_PageDown;
                           }});
    mshflexEntry->viewport()->installEventFilter(this);
    // In a Qt item view, mouse events arrive at the viewport while key and focus events arrive at
    // the view itself, so both lists are watched in both places.
    lstSex->installEventFilter(this);
    lstDeliveryModes->installEventFilter(this);
    lstSex->viewport()->installEventFilter(this);
    lstDeliveryModes->viewport()->installEventFilter(this);
    return page;
}

// Creates the second page: the diagnosis and remarks tabs on the left, and on the right the staff
// code boxes with a name label beside each.
QWidget *frmDelivery::buildStaffTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);

    SSTab2 = new QTabWidget(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    for (int i = 0; i < 2; ++i) {
        txtEntry[i] = new QPlainTextEdit(SSTab2);
        txtEntry[i]->setObjectName(QStringLiteral("txtEntry_%1").arg(i));
    }
    txtRemarks = new QPlainTextEdit(SSTab2);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    SSTab2->addTab(txtEntry[0], QStringLiteral("PRE-OPERATION DIAGNOSIS"));
    SSTab2->addTab(txtEntry[1], QStringLiteral("POST-OPERATION DIAGNOSIS"));
    SSTab2->addTab(txtRemarks, QStringLiteral("Remarks"));
    layout->addWidget(SSTab2, 1);

    auto *frames = new QVBoxLayout;
    // Builds one frame of code boxes. Each row gives the label number and the caption, and the
    // row's position becomes the box index passed to the handler. The label numbers run downwards
    // because the handlers compute them: surgeon box 2 uses label 29 - 2 = 27. Changing a number
    // here means changing the handler and loadRecord as well.
    auto staffFrame = [this, page, frames](const QString &title, const QString &boxName, QLineEdit **boxes,
                                           const std::vector<std::pair<int, QString>> &rows, void (frmDelivery::*handler)(int)) {
        auto *frame = new QGroupBox(title, page);
        auto *grid = new QGridLayout(frame);
        for (int i = 0; i < int(rows.size()); ++i) {
            boxes[i] = new QLineEdit(frame);
            boxes[i]->setObjectName(QStringLiteral("%1_%2").arg(boxName).arg(i));
            boxes[i]->setMaximumWidth(110);
            ui::install<ui::UpperCaseFilter>(boxes[i]);
            auto *name = new QLabel(frame);
            name->setObjectName(QStringLiteral("lblInfo_%1").arg(rows[i].first));
            name->setFrameShape(QFrame::StyledPanel);
            name->setMinimumWidth(220);
            m_lblInfo[rows[i].first] = name;
            grid->addWidget(new QLabel(rows[i].second, frame), i, 0);
            grid->addWidget(boxes[i], i, 1);
            grid->addWidget(name, i, 2);
            // The handler and the index are captured by value because the lambda runs long after
            // this loop and its local variables are gone.
            new dr_records::OnEnter(boxes[i], [this, handler, i] { (this->*handler)(i); });
        }
        frames->addWidget(frame);
    };
    staffFrame(QStringLiteral("Surgeons"), QStringLiteral("txtSurgeon"), txtSurgeon.data(),
               {{29, QStringLiteral("Surgeon    :")}, {28, QStringLiteral("1st Asst. :")}, {27, QStringLiteral("2nd Asst. :")}},
               &frmDelivery::txtSurgeon_KeyPress);
    staffFrame(QStringLiteral("Anesthesiologist"), QStringLiteral("txtAnesth"), txtAnesth.data(),
               {{26, QStringLiteral("Anesthesiologist :")}, {25, QStringLiteral("1st Asst. :")}, {24, QStringLiteral("2nd Asst. :")}},
               &frmDelivery::txtAnesth_KeyPress);
    staffFrame(QStringLiteral("Circulating Nurse"), QStringLiteral("txtCNurse"), txtCNurse.data(),
               {{23, QStringLiteral("C. Nurse - 1:")}, {22, QStringLiteral("2:")}}, &frmDelivery::txtCNurse_KeyPress);
    staffFrame(QStringLiteral("Scrub Nurse"), QStringLiteral("txtSNurse"), txtSNurse.data(),
               {{21, QStringLiteral("S. Nurse - 1:")}, {20, QStringLiteral("2:")}}, &frmDelivery::txtSNurse_KeyPress);
    frames->addStretch();
    layout->addLayout(frames);
    return page;
}

// The entries are taken as the baseline after loadWindow has filled the window, so loaded values
// do not count as changes by the user. This step is reached even when loadWindow stops early or
// reports an error, since it catches standard exceptions itself.
void frmDelivery::Form_Load()
{
    setLoaded();
    loadWindow();
    m_entries.take(this);
    // The record is filled from its date of delivery on.
    tabDelivery->setCurrentIndex(0);
    dtpDel[0]->setFocus(Qt::OtherFocusReason);
}

// The editor is tested with isHidden and not isVisible: when the other tab is in front, an open
// editor is not visible, yet its text still has to count. The text is compared with the grid's
// current cell, so the editor must belong to that cell while it is open.
bool frmDelivery::hasUnsavedEntries() const
{
    // Text typed into a cell's editor and not yet put into the cell counts too.
    const bool typing = !txtEntryBaby->isHidden()
                        && txtEntryBaby->text() != mshflexEntry->TextMatrix(mshflexEntry->Row(), mshflexEntry->Col());
    return typing || m_entries.changed();
}

// QDialog sends its close box here as well, so the question is asked on that path too. If the user
// declines to discard, the window stays open with its entries intact. The prompt appears only when
// there is something to lose.
void frmDelivery::reject()
{
    if (hasUnsavedEntries() && !ui::confirmDiscard())
        return;
    QDialog::reject();
}

// Fills the window in a fixed order, since later steps build on earlier ones: defaults go in
// before the stored delivery overwrites them, and the end limits are set once both dates are
// known. If no admission or visit is found, it stops after the mother's name and sex, before the
// defaults, the stored delivery and the babies. Standard exceptions are shown to the user and do
// not leave this method.
void frmDelivery::loadWindow()
{
    try {
        // 1. Header from the properties.
        lblInfo(5)->setText(m_patientIDNum);
        lblInfo(6)->setText(m_patientHospNum);
        for (int i : {7, 8, 9, 10, 11})
            lblInfo(i)->clear();
        lblInfo(15)->setText(m_birthDate);

        // 2. The mode list and one numbered baby row.
        LoadDeliveryModes();
        // Starts with one baby; loadRecord changes this when the stored record gives a number of
        // fetuses.
        SetBabyGridHeader(1);

        // 3. The mother.
        const QString idNum = lblInfo(5)->text().trimmed();
        const QString hospNum = lblInfo(6)->text().trimmed();
        dr_records::PatientMasterInfo master;
        // Both are emptied before the lookups, so a patient who is not found, or an early return
        // below, leaves no name or stored state from an earlier load.
        m_motherLastName.clear();
        m_asRead = {};
        if (dr_records::LookUpPatient(hospNum, QString(), QString(), master)) {
            m_motherLastName = master.lastName.trimmed();
            lblInfo(7)->setText(master.lastName.trimmed() + QStringLiteral(", ") + master.firstName.trimmed()
                                + QLatin1Char(' ') + master.middleName.trimmed());
            lblInfo(16)->setText(master.sex.trimmed());
        }

        // 4. Her admission or out-patient visit.
        const PatientHeader stay = loadPatientHeader(idNum, hospNum);
        if (!stay.found) {
            prompts::information(QStringLiteral("No records found."), QStringLiteral("Notification"));
            return;
        }
        lblInfo(10)->setText(formats::formatDateTime(stay.admitted));
        lblInfo(11)->setText(formats::formatDateTime(stay.discharged));
        lblInfo(31)->setText(stay.stayAccount.Company);
        lblInfo(8)->setText(stay.roomId);
        // For an admission the account number is taken from the stay, and a blank one falls back
        // to the hospital number. For an out-patient visit the account number already held for the
        // patient is left alone.
        if (!stay.visit) {
            const QString account = stay.stayAccount.AccountNumber.trimmed();
            patient().AccountNum = account.isEmpty() ? patient().HospNum.trimmed() : account;
        }

        // 5. Defaults from the server's clock.
        LoadServerDate();
        // The time is copied once so that the three dates and three times below start from the
        // same moment.
        const QDateTime now = session().ServerDate;
        for (int i : {0, 2, 3})
            dtpDel[i]->setDate(now.date());
        for (QDateTimeEdit *picker : {dtpDel[1], dtpOperation[1], dtpOperation[2]})
            picker->setTime(toSecond(now.time()));
        txtTrans->clear();
        // Zero stands for no stored delivery; it stays zero when loadRecord finds no row.
        m_deliveryNum = 0;

        // 6. The stored delivery, 7. the site's captions, 8. the end limits.
        // What the save checks is read first: a save by another workstation
        // in between makes this window's save stop, never pass unseen.
        m_asRead = dr_records::readDelivery(sqlconnection(), idNum, patient().OperatingNum.trimmed().toLongLong());
        loadRecord();
        applySiteCaptions();
        // loadRecord blocks the change signals, so the end limits have to be set directly here.
        // The date comes first because applyOperationEndBound compares the two dates, and raising
        // the minimum can move the end date up to the start date.
        dtpDel[3]->setMinimumDate(dtpDel[2]->date());
        applyOperationEndBound();

        // 9. Its babies.
        LoadBabyInfo();
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
    }
}

// Reads the delivery identified by the admission number and the patient's OperatingNum and puts it
// over the defaults. When there is no such row the defaults stay, which is the state of a new
// entry.
void frmDelivery::loadRecord()
{
    // The sub-selects fetch the four nurses' names along with the record. A sub-select used as a
    // column may return just one value, so Distinct folds repeated rows with the same name into
    // one; otherwise such repeats would make the whole query fail.
    db::Recordset rs = sqlconnection().query(
        QStringLiteral(
            "Select *, "
            " (select Distinct CONCAT(LastName, ', ', FirstName) From PASSWORD..tbPasswordMain Where EmployeeID = Cnurse1) AS CN1Name, "
            " (select Distinct CONCAT(LastName, ', ', FirstName) From PASSWORD..tbPasswordMain Where EmployeeID = Cnurse2) AS CN2Name, "
            " (select Distinct CONCAT(LastName, ', ', FirstName) From PASSWORD..tbPasswordMain Where EmployeeID = Snurse1) AS SN1Name, "
            " (select Distinct CONCAT(LastName, ', ', FirstName) From PASSWORD..tbPasswordMain Where EmployeeID = Snurse2) AS SN2Name "
            " from STATION..tbDRMasterFile where IDNum = ? and DeliveryNum = ?"),
        {lblInfo(5)->text().trimmed(), patient().OperatingNum});
    if (rs.eof())
        return;

    // The stored values go in as they are; the end limits follow afterwards.
    const QSignalBlocker blockStart(dtpDel[2]), blockEnd(dtpDel[3]), blockTime(dtpOperation[1]);
    // The limits are lowered first because a picker lifts a value below its minimum. The defaults
    // have already set the minimum to today, so on May 10 a stored end date of May 3 would
    // otherwise turn into May 10.
    dtpDel[3]->setMinimumDate(QDate(1900, 1, 1));
    dtpOperation[2]->setMinimumTime(QTime(0, 0));
    // Splits one stored date and time over its two pickers. A missing or invalid value returns
    // early and leaves the server-clock default showing.
    auto setPair = [](QDateTimeEdit *date, QDateTimeEdit *time, const QDateTime &value) {
        if (!value.isValid())
            return;
        date->setDate(value.date());
        time->setTime(toSecond(value.time()));
    };
    setPair(dtpDel[0], dtpDel[1], rs.dateTime(QStringLiteral("DateofDelivery")));
    setPair(dtpDel[2], dtpOperation[1], rs.dateTime(QStringLiteral("operationstart")));
    setPair(dtpDel[3], dtpOperation[2], rs.dateTime(QStringLiteral("operationend")));

    txtRemarks->setPlainText(rs.text(QStringLiteral("Remarks")));
    m_deliveryNum = rs.value(QStringLiteral("Deliverynum")).toLongLong();
    txtTrans->setText(QString::number(m_deliveryNum));
    txtEntry[0]->setPlainText(rs.text(QStringLiteral("preopdiagnosis")));
    txtEntry[1]->setPlainText(rs.text(QStringLiteral("postopdiagnosis")));

    // Doctors: a stored code keeps its place even when the doctor search no
    // longer knows it, so that the next save does not erase it.
    const std::pair<const char *, std::pair<QLineEdit *, int>> doctors[] = {
        {"Anesth1", {txtAnesth[0], 26}},  {"Anesth2", {txtAnesth[1], 25}},  {"anesth3", {txtAnesth[2], 24}},
        {"Surgeon1", {txtSurgeon[0], 29}}, {"Surgeon2", {txtSurgeon[1], 28}}, {"Surgeon3", {txtSurgeon[2], 27}},
    };
    // Walks through the six doctor columns, each paired with its code box and the number of its
    // name label. An empty column leaves both untouched.
    for (const auto &[column, target] : doctors) {
        const QString code = rs.text(QString::fromLatin1(column)).trimmed();
        if (code.isEmpty())
            continue;
        dr_records::DoctorInfo doctor;
        if (dr_records::FindDoctor(code, doctor)) {
            target.first->setText(doctor.code);
            lblInfo(target.second)->setText(QLatin1Char(' ') + doctor.lastName.trimmed() + QStringLiteral(", ")
                                            + doctor.firstName.trimmed());
        } else {
            target.first->setText(code);
            lblInfo(target.second)->setText(UnknownDoctorLabel);
        }
    }

    // A nurse's code comes from the delivery row and the name from a sub-select, so the code is
    // kept even when no employee matches it.
    txtCNurse[0]->setText(rs.text(QStringLiteral("CNurse1")));
    lblInfo(23)->setText(rs.text(QStringLiteral("CN1Name")));
    txtCNurse[1]->setText(rs.text(QStringLiteral("CNurse2")));
    lblInfo(22)->setText(rs.text(QStringLiteral("CN2Name")));
    txtSNurse[0]->setText(rs.text(QStringLiteral("SNurse1")));
    lblInfo(21)->setText(rs.text(QStringLiteral("SN1Name")));
    txtSNurse[1]->setText(rs.text(QStringLiteral("SNurse2")));
    lblInfo(20)->setText(rs.text(QStringLiteral("SN2Name")));

    // Only the codes themselves choose an option ("01" or "+1" choose none).
    auto choose = [](auto &buttons, const QString &code) {
        // Codes count from one while the buttons count from zero: "3" checks buttons[2], which is
        // EPIDURAL in optAnesth. Spaces around the code are ignored, and a code without a match
        // leaves the group as it was.
        for (int i = 0; i < int(buttons.size()); ++i) {
            if (code.trimmed() == QString::number(i + 1)) {
                buttons[i]->setChecked(true);
                return;
            }
        }
    };
    choose(optAnesth, rs.text(QStringLiteral("Anesthesiatype")));
    choose(opt, rs.text(QStringLiteral("deliverymode")));
    // This column is a number of babies, so it serves twice: "2" checks Twins and also sets up the
    // baby grid for two.
    const QString fetus = rs.text(QStringLiteral("Fetus"));
    if (fetus.trimmed() == QLatin1String("1") || fetus.trimmed() == QLatin1String("2")
        || fetus.trimmed() == QLatin1String("3"))
        choose(optFetus, fetus);
    // toInt yields 0 for empty or non-numeric text, so the flag is what tells a real number from a
    // failed conversion. On failure the grid keeps the single row that loadWindow gave it.
    bool ok = false;
    const int count = fetus.trimmed().toInt(&ok);
    if (ok)
        SetBabyGridHeader(count);
    choose(optTerms, rs.text(QStringLiteral("aogbs")));
}

// Adapts the anesthesia options for one site code. Captions, visibility and screen position
// change, but the buttons keep their places in optAnesth, so stored codes keep working: "General"
// is still button 4 and code "5".
void frmDelivery::applySiteCaptions()
{
    if (settings().SiteCode != QLatin1String("FY"))
        return;
    optAnesth[0]->setText(QStringLiteral("Local"));
    optAnesth[1]->setText(QStringLiteral("Spinal"));
    optAnesth[4]->setText(QStringLiteral("General"));
    optAnesth[2]->hide();
    optAnesth[3]->hide();
    // "General" takes the place of the hidden "EPIDURAL".
    if (auto *box = qobject_cast<QBoxLayout *>(optAnesth[4]->parentWidget()->layout())) {
        box->removeWidget(optAnesth[4]);
        // The position is looked up after the removal. With five buttons, "EPIDURAL" is at 2, so
        // "General" goes in at 2 and follows "Spinal" directly. Taking a widget out of a layout
        // neither deletes it nor changes its parent.
        box->insertWidget(box->indexOf(optAnesth[2]), optAnesth[4]);
    }
}

// Moving the start date past the end date pulls the end date along: with an end of May 10, a new
// start of May 12 makes the end May 12. That change fires this handler again for index 3, which
// does no harm because it just computes the time bound once more.
void frmDelivery::dtpDel_Change(int index)
{
    if (index == 2)
        dtpDel[3]->setMinimumDate(dtpDel[2]->date());
    if (index == 2 || index == 3)
        applyOperationEndBound();
}

// Only the start time sets a bound; the end time is the value being bounded, so it has no handler
// of its own here.
void frmDelivery::dtpOperation_Change(int index)
{
    if (index == 1)
        applyOperationEndBound();
}

// On the same day, a start of 09:00 lifts an end of 08:00 to 09:00. With a start at 23:30 and an
// end at 01:15 on the next day, the minimum falls back to 00:00 and 01:15 stays. It must run again
// whenever either date or the start time changes.
void frmDelivery::applyOperationEndBound()
{
    // The time pickers hold a time of day: the end time is bounded by the
    // start time only when the operation ends on the day it started, so an
    // operation past midnight keeps its end time.
    if (dtpDel[3]->date() == dtpDel[2]->date())
        dtpOperation[2]->setMinimumTime(dtpOperation[1]->time());
    else
        dtpOperation[2]->setMinimumTime(QTime(0, 0));
}

// Index 3 is "More", the one choice that needs a typed number. The other choices lock the box and
// empty it, so a number typed earlier does not linger beside "Single" or "Twins".
void frmDelivery::optFetus_Click(int index)
{
    if (index == 3) {
        txtMore->setReadOnly(false);
    } else {
        txtMore->setReadOnly(true);
        txtMore->clear();
    }
}

// --- Lookups of the code boxes --------------------------------------------------

void frmDelivery::doctorLookup(QLineEdit *box, QLabel *label)
{
    // Focus moves on only when the lookup reports success; otherwise the cursor stays in the box
    // so the code can be corrected.
    if (dr_records::FillDoctorBox(box, label))
        focusNextChild();
}

// Unlike doctorLookup, this moves the focus on whatever the lookup finds, so a nurse box can be
// passed with Enter without a match. An exception from the lookup skips the move.
void frmDelivery::staffLookup(QLineEdit *box, QLabel *label)
{
    dr_records::FillStaffBox(box, label);
    focusNextChild();
}

// Runs when Enter is pressed in a surgeon box. The index is 0 to 2 and the label number falls as
// it rises: box 1, the first assistant, uses label 28.
void frmDelivery::txtSurgeon_KeyPress(int index)
{
    guarded([&] { doctorLookup(txtSurgeon[index], lblInfo(29 - index)); });
}

// Same scheme counted down from 26, so the second assistant in box 2 gets label 24.
void frmDelivery::txtAnesth_KeyPress(int index)
{
    guarded([&] { doctorLookup(txtAnesth[index], lblInfo(26 - index)); });
}

// Nurses have two boxes, with labels 23 and 22 as registered in buildStaffTab.
void frmDelivery::txtCNurse_KeyPress(int index)
{
    guarded([&] { staffLookup(txtCNurse[index], lblInfo(index == 0 ? 23 : 22)); });
}

// The scrub nurses' names go to labels 21 and 20, the same ones loadRecord fills from the stored
// record.
void frmDelivery::txtSNurse_KeyPress(int index)
{
    guarded([&] { staffLookup(txtSNurse[index], lblInfo(index == 0 ? 21 : 20)); });
}
