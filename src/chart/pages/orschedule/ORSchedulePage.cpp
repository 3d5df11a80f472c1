/*
 * Builds the chart page that requests an operation for the open patient and shows the operating
 * rooms' bookings for a chosen day. A calendar click runs through ResetScheduleRequest, which
 * refills the request with defaults and makes LoadORSchedule read the day selected in the
 * calendar. Codes for procedure and doctors come from the code search, started by a button or by
 * Enter in a typed box. saveRequest checks clearance, completeness, time and user in that order,
 * then stores the request in one transaction. m_shownDay and m_requestWhen remember the day loaded
 * and the default date and time, so typed work can be recognised and kept.
 */
#include "chart/pages/orschedule/ORSchedulePage.h"

#include "chart/ChartExtensions.h"
#include "chart/pages/orschedule/Schedule.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/KeyboardHandoff.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/charging/ChargeSaveChecks.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/SaveChecks.h"
#include "wider/clsCodeSearch.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Takes its parameters by position, in the order ORScheduleRequest::arguments builds them.
const QString SaveProcedure = QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule");
const QString Notification = QStringLiteral("Notification");

// The program-wide server time; read from the server when nobody read it yet.
QDateTime serverNow()
{
    // A valid stored time is returned without asking the server. saveRequest overwrites that
    // stored time with the schedule database's clock, so the reset after a save works from the
    // newer value.
    const QDateTime known = session().ServerDate;
    return known.isValid() ? known : sqlconnection().serverDate();
}

// "h:00:00 AM/PM" of the time's hour ("12:00:00 AM" for the midnight hour).
QString wholeHourText(const QTime &time)
{
    const int hour = time.hour();
    // Hours 0 and 12 both leave remainder 0 and must show as 12. Hour 13 gives 1, so the text is
    // "1:00:00 PM"; hour 0 gives "12:00:00 AM".
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + QStringLiteral(":00:00 ") + (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Drops the milliseconds, so that the server's clock compares in whole seconds with a start time
// taken from the box. 14:00:00.700 becomes 14:00:00.
QDateTime toTheSecond(const QDateTime &value)
{
    QDateTime whole = value;
    whole.setTime(QTime(value.time().hour(), value.time().minute(), value.time().second()));
    return whole;
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both have to be
// accepted.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

QLineEdit *lineEdit(QWidget *parent, const QString &name, bool readOnly = false)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    return box;
}

QToolButton *searchButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Search"));
    // Click focus keeps the button out of the Tab order, so Tab from a typed box skips it and
    // reaches the next field.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

} // namespace

// --- the request ---------------------------------------------------------------

QString ORScheduleRequest::description() const
{
    // Joins captions and names into one line, with spacing that differs between captions: patient
    // A, procedure P, surgeon S and anesthesiologist N give "Patient Name :A Procedure :P
    // Surgeon:S Anesthesiologist :N " with a trailing space. An empty name leaves its caption
    // standing alone.
    return QStringLiteral("Patient Name :") + PatientName + QStringLiteral(" Procedure :") + ProcedureName
           + QStringLiteral(" Surgeon:") + SurgeonName + QStringLiteral(" Anesthesiologist :") + AnesthesiologistName
           + QStringLiteral(" ");
}

QVariantList ORScheduleRequest::arguments() const
{
    // The order here is the procedure's parameter order, so a value added or moved shifts those
    // after it. Start is passed twice, as the first and the third argument.
    QVariantList args{Start,      description(), Start,         IDNum,    ValidatedUser, ProcedureCode,
                      SurgeonCode, AnesthesiologistCode, HospNum, DepartmentCode, Remarks};
    // These 14 empty values hold positions 12 to 25, after the 11 values above, so that
    // ProcedureName lands in position 26.
    for (int i = 0; i < 14; ++i)
        args << QVariant();
    args << ProcedureName;
    return args;
}

// --- the page ------------------------------------------------------------------

ORSchedulePage::ORSchedulePage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::ScheduleOperation)
{
    setObjectName(QStringLiteral("ORSchedulePage"));
    // The controls have to exist before a load runs, because the loaders write straight into them
    // without checking.
    buildControls();
}

ORSchedulePage::~ORSchedulePage() = default;

QStringList ORSchedulePage::StartTimes()
{
    // Gives 23 entries, "1:00:00 AM" to "11:00:00 PM". Midnight is not in the list, but the box is
    // editable and can still show "12:00:00 AM" when ResetScheduleRequest runs in that hour.
    QStringList times;
    for (int hour = 1; hour <= 23; ++hour)
        times << wholeHourText(QTime(hour, 0));
    return times;
}

void ORSchedulePage::buildControls()
{
    auto *root = new QHBoxLayout(this);

    // Left: the calendar above the request frame; right: the scheduler and the details panel.
    auto *left = new QVBoxLayout;
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGridVisible(true);
    left->addWidget(MonthView1);

    fraSchedule = new QGroupBox(QStringLiteral("Request for Operation Schedule"), this);
    fraSchedule->setObjectName(QStringLiteral("fraSchedule"));
    auto *form = new QGridLayout(fraSchedule);
    // The next free row of the form. addPair captures it by reference and advances it, so the
    // order of the calls below is the order on screen.
    int row = 0;

    dtpSchedule[0] = new QDateEdit(fraSchedule);
    dtpSchedule[0]->setObjectName(QStringLiteral("dtpSchedule_0"));
    dtpSchedule[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpSchedule[0]->setCalendarPopup(true);
    form->addWidget(new QLabel(QStringLiteral("Schedule Date:"), fraSchedule), row, 0);
    form->addWidget(dtpSchedule[0], row++, 1, 1, 2);

    cboStartTime = new QComboBox(fraSchedule);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    // Editable so that times between the whole hours can be typed; currentRequest parses the text,
    // not the list index. NoInsert keeps a typed time from being added to the list.
    cboStartTime->setEditable(true);
    cboStartTime->setInsertPolicy(QComboBox::NoInsert);
    cboStartTime->addItems(StartTimes());
    form->addWidget(new QLabel(QStringLiteral("Starting Time :"), fraSchedule), row, 0);
    form->addWidget(cboStartTime, row++, 1, 1, 2);

    // Each pair: the code (filled by the search) and the text the user types.
    const auto addPair = [&](const QString &caption, std::array<QLineEdit *, 2> &pair, const QString &name,
                             QToolButton *&button, const QString &buttonName) {
        // The code box is read-only, so a code gets there through a search pick and not by typing.
        // saveRequest relies on this when it tests the codes.
        pair[0] = lineEdit(fraSchedule, name + QStringLiteral("_0"), true);
        pair[0]->setMaximumWidth(90);
        // Tab (and a pick's move on) goes from one typed box to the next.
        pair[0]->setFocusPolicy(Qt::ClickFocus);
        pair[1] = lineEdit(fraSchedule, name + QStringLiteral("_1"));
        button = searchButton(fraSchedule, buttonName);
        auto *line = new QHBoxLayout;
        line->addWidget(pair[0]);
        line->addWidget(pair[1], 1);
        line->addWidget(button);
        form->addWidget(new QLabel(caption, fraSchedule), row, 0);
        form->addLayout(line, row++, 1, 1, 2);
        // Enter in the typed box reaches the page through eventFilter, which tells the three boxes
        // apart by pointer.
        pair[1]->installEventFilter(this);
    };
    addPair(QStringLiteral("Procedure:"), txtOperation, QStringLiteral("txtOperation"), cmdProcedure,
            QStringLiteral("cmdProcedure"));
    addPair(QStringLiteral("Surgeon"), txtSurgeon, QStringLiteral("txtSurgeon"), Command1, QStringLiteral("Command1"));
    addPair(QStringLiteral("Anesthesiologist"), txtAnesthesiologist, QStringLiteral("txtAnesthesiologist"), Command2,
            QStringLiteral("Command2"));
    // The doctors' names are typed in capitals; the procedure keeps what is typed.
    ui::install<ui::UpperCaseFilter>(txtSurgeon[1]);
    ui::install<ui::UpperCaseFilter>(txtAnesthesiologist[1]);

    txtScheduleRemarks = new QPlainTextEdit(fraSchedule);
    txtScheduleRemarks->setObjectName(QStringLiteral("txtScheduleRemarks"));
    // Tab leaves the remarks instead of being typed into them, as in the single-line boxes.
    txtScheduleRemarks->setTabChangesFocus(true);
    txtScheduleRemarks->setMaximumHeight(70);
    form->addWidget(new QLabel(QStringLiteral("Remarks"), fraSchedule), row, 0, Qt::AlignTop);
    form->addWidget(txtScheduleRemarks, row++, 1, 1, 2);

    // The index decides the action in cmdSaveSchedule_Click: 0 saves, 1 leaves the chart, 2 closes
    // the details panel. That is why two buttons can both read "Exit".
    const QStringList captions{QStringLiteral("Save"), QStringLiteral("Exit"), QStringLiteral("Exit")};
    for (int i = 0; i < 3; ++i) {
        cmdSaveSchedule[i] = new QPushButton(captions[i], this);
        cmdSaveSchedule[i]->setObjectName(QStringLiteral("cmdSaveSchedule_%1").arg(i));
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        connect(cmdSaveSchedule[i], &QPushButton::clicked, this, [this, i] { cmdSaveSchedule_Click(i); });
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveSchedule[0]);
    buttons->addWidget(cmdSaveSchedule[1]);
    form->addLayout(buttons, row++, 0, 1, 3);
    left->addWidget(fraSchedule);
    left->addStretch(1);
    root->addLayout(left);

    auto *right = new QVBoxLayout;
    Schedule1 = new Scheduler::Schedule(this);
    Schedule1->setObjectName(QStringLiteral("Schedule1"));
    right->addWidget(Schedule1, 1);

    pictSchedule = new QGroupBox(QStringLiteral("Scheduled Details"), this);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    auto *details = new QGridLayout(pictSchedule);
    const auto addDetail = [&](int r, int c, const QString &caption, QLineEdit *box) {
        details->addWidget(new QLabel(caption, pictSchedule), r, c);
        details->addWidget(box, r, c + 1);
    };
    // The details boxes use index 2 of txtScheduleRoom and 2 to 5 of txtDuration.
    // Schedule1_BookingEvent fills them by the same numbers, so the two places must change
    // together.
    txtScheduleRoom[2] = lineEdit(pictSchedule, QStringLiteral("txtScheduleRoom_2"), true);
    for (int i = 2; i <= 5; ++i)
        txtDuration[i] = lineEdit(pictSchedule, QStringLiteral("txtDuration_%1").arg(i), true);
    addDetail(0, 0, QStringLiteral("Room"), txtScheduleRoom[2]);
    addDetail(0, 2, QStringLiteral("Schedule Date"), txtDuration[5]);
    addDetail(1, 0, QStringLiteral("Starting Time"), txtDuration[2]);
    addDetail(1, 2, QStringLiteral("Length/Duration"), txtDuration[3]);
    details->addWidget(new QLabel(QStringLiteral("Details"), pictSchedule), 2, 0);
    details->addWidget(txtDuration[4], 2, 1, 1, 3);
    details->addWidget(cmdSaveSchedule[2], 3, 3, Qt::AlignRight);
    // Stays hidden until a booking with text is opened in the scheduler.
    pictSchedule->hide();
    right->addWidget(pictSchedule);
    root->addLayout(right, 1);

    // The calendar has already moved its selection when this signal arrives, so a refused day has
    // to be put back by hand in MonthView1_DateClick.
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        guarded([&] { MonthView1_DateClick(date); });
    });
    // The slot answers through its int reference, so the connection must stay direct: a queued
    // call would come too late for the scheduler to read the answer.
    connect(Schedule1, &Scheduler::Schedule::BookingEvent, this, &ORSchedulePage::Schedule1_BookingEvent);
    connect(Command1, &QToolButton::clicked, this, [this] { guarded([&] { Command1_Click(); }); });
    connect(Command2, &QToolButton::clicked, this, [this] { guarded([&] { Command2_Click(); }); });
    connect(cmdProcedure, &QToolButton::clicked, this, [this] { guarded([&] { cmdProcedure_Click(); }); });
}

// --- loading --------------------------------------------------------------------

void ORSchedulePage::Form_Initialize()
{
    // Blocks the calendar's signals while its date is set from code. The date matters beyond
    // display, since LoadORSchedule reads the day to load from the calendar.
    QSignalBlocker quiet(MonthView1);
    MonthView1->setSelectedDate(serverNow().date());
}

void ORSchedulePage::LoadORRooms()
{
    // The batch lives until the function returns and so spans the changes of both reads. Each read
    // has its own try block, so a failure in one does not keep the other from running.
    Scheduler::Schedule::Batch batch(*Schedule1);
    db::Connection &conn = sqlconnection();
    try {
        // Reads before clearing: if the call throws, clearRooms is not reached and the old list
        // stays. A successful call without rows does leave the list empty.
        const db::Recordset rooms = conn.call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
        Schedule1->clearRooms();
        for (int r = 0; r < rooms.rowCount(); ++r)
            Schedule1->addRoom(rooms.textAt(r, QStringLiteral("Room Name")));
    } catch (const std::exception &) {
        // The scheduler keeps the rooms it had.
    }
    try {
        db::Recordset settings = conn.query(
            QStringLiteral("SELECT TOP 1 StartTime, DayLength, ScheduleIncrement FROM SCHEDULE..tbORApplication"));
        // Without a settings row the scheduler's start, length and increment stay as they were.
        if (!settings.eof()) {
            Schedule1->setDayStart(settings.dateTime(QStringLiteral("StartTime")).time());
            Schedule1->setDayLength(int(settings.number(QStringLiteral("DayLength"))));
            Schedule1->setScheduleIncrement(int(settings.number(QStringLiteral("ScheduleIncrement"))));
        }
    } catch (const std::exception &) {
        // The scheduler keeps its day.
    }
}

void ORSchedulePage::LoadORSchedule()
{
    Scheduler::Schedule::Batch batch(*Schedule1);
    // Resetting first keeps a second load of the same day from adding its bookings twice. Unlike
    // the reads in LoadORRooms, a failure here reaches the caller.
    Schedule1->resetAppointments(0);
    const QDate day = MonthView1->selectedDate();
    // Remembers which day was loaded, so that MonthView1_DateClick can return the calendar to it
    // when the user keeps the typed request.
    m_shownDay = day;
    db::Recordset rs = sqlconnection().call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {day});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A booking without text, start or length cannot be placed; the rest
        // of the day still shows.
        if (rs.isNull(QStringLiteral("Description")) || rs.isNull(QStringLiteral("StartTime"))
            || rs.isNull(QStringLiteral("Length")))
            continue;
        Schedule1->addAppointment(QString(), day, rs.text(QStringLiteral("RoomName")),
                                  rs.dateTime(QStringLiteral("StartTime")), int(rs.number(QStringLiteral("Length"))),
                                  rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("CategoryName")));
    }
}

void ORSchedulePage::ResetScheduleRequest()
{
    // The clock is read once, so that the date range, the date and the hour agree even when
    // midnight passes in between.
    const QDateTime now = serverNow();
    // Allows seven days, today included: on the 10th, the 10th to the 16th. The range is set
    // before the date, since a date edit forces its date into the range it has. The request starts
    // at today whatever day the calendar shows.
    dtpSchedule[0]->setDateRange(now.date(), now.date().addDays(6));
    dtpSchedule[0]->setDate(now.date());
    // The box gets the start of the running hour: at 2:45 PM it reads "2:00:00 PM". With today's
    // date that start is already past and saveRequest refuses it, so the user has to choose a
    // later time.
    cboStartTime->setEditText(wholeHourText(now.time()));
    txtScheduleRemarks->clear();
    // Must follow the date and time set above: hasUnsavedEntries compares against this snapshot,
    // and one taken earlier would report the defaults as the user's changes.
    m_requestWhen.take({dtpSchedule[0], cboStartTime});
    LoadORSchedule();
    clearRequestBoxes();
}

void ORSchedulePage::clearRequestBoxes()
{
    // Code and name are cleared together, so no code remains behind an empty name and passes the
    // check in saveRequest.
    for (auto *pair : {&txtOperation, &txtSurgeon, &txtAnesthesiologist}) {
        (*pair)[1]->clear();
        (*pair)[0]->clear();
    }
}

// --- the calendar and the scheduler -------------------------------------------

void ORSchedulePage::MonthView1_DateClick(const QDate &dateClicked)
{
    const QDate today = serverNow().date();
    // Counting months from year 0 makes the comparison work across a year's end: December 2024 is
    // 24300 and January 2025 is 24301, a difference of -1. A month further away is refused as
    // well, with the same two messages. Past days of the current month can be viewed.
    const int months = (dateClicked.year() * 12 + dateClicked.month()) - (today.year() * 12 + today.month());
    if (months != 0) {
        prompts::information(months < 0 ? QStringLiteral("Can't view last month's schedule.")
                                        : QStringLiteral("Can't view next month's schedule."),
                             Notification);
        // Only the calendar goes back; the scheduler keeps the day it shows.
        QSignalBlocker quiet(MonthView1);
        MonthView1->setSelectedDate(today);
        return;
    }
    // The day's load empties the request: typed work is asked about first,
    // and kept with the day shown.
    if (!mayReload()) {
        QSignalBlocker quiet(MonthView1);
        // Brings the calendar back in line with the bookings still on screen. A later
        // LoadORSchedule would otherwise read the day that was just declined.
        MonthView1->setSelectedDate(m_shownDay);
        return;
    }
    // The calendar already holds the clicked day, so the reset's LoadORSchedule reads that one.
    ResetScheduleRequest();
}

void ORSchedulePage::Schedule1_BookingEvent(int &cancel)
{
    const Scheduler::Appointment &booking = Schedule1->currentAppointment();
    // An appointment without text has no details to show: the event is declined through cancel,
    // and the panel keeps its state.
    if (booking.text.isEmpty()) {
        Schedule1->declineEvent(cancel);
        return;
    }
    txtScheduleRoom[2]->setText(booking.room);
    txtDuration[5]->setText(formats::formatDate(booking.day));
    txtDuration[2]->setText(formats::formatDateTime(booking.start));
    txtDuration[3]->setText(QString::number(booking.length));
    txtDuration[4]->setText(booking.text);
    pictSchedule->show();
}

// --- the searches ---------------------------------------------------------------

bool ORSchedulePage::pickDoctor(std::array<QLineEdit *, 2> &pair)
{
    clsCodeSearch &search = codeSearch();
    // Searches with what was typed so far. When the search returns false, both boxes stay
    // untouched and the caller learns that nothing was picked.
    if (!search.SearchListing(pair[1]->text(), 1))
        return false;
    pair[0]->setText(search.DoctorRecord.ResultCode);
    // Replaces the typed fragment with "Last, First", trimming each part so that padding does not
    // end up before the comma.
    pair[1]->setText(search.DoctorRecord.LastName.trimmed() + QStringLiteral(", ")
                     + search.DoctorRecord.FirstName.trimmed());
    return true;
}

bool ORSchedulePage::pickProcedure()
{
    clsCodeSearch &search = codeSearch();
    // Has to be set before SearchListing runs, so that the search starts with this section.
    search.OtherSectionID = QStringLiteral("OR");
    if (!search.SearchListing(txtOperation[1]->text(), 21))
        return false;
    txtOperation[0]->setText(search.OtherRevenueRecord.ResultCode);
    txtOperation[1]->setText(search.OtherRevenueRecord.OtherRevenue);
    return true;
}

// The buttons ignore the result, so a pick by mouse does not move the focus on as a pick by Enter
// does.
void ORSchedulePage::Command1_Click() { pickDoctor(txtSurgeon); }
void ORSchedulePage::Command2_Click() { pickDoctor(txtAnesthesiologist); }
void ORSchedulePage::cmdProcedure_Click() { pickProcedure(); }

bool ORSchedulePage::doctorKeyPress(std::array<QLineEdit *, 2> &pair, int index, int keyAscii)
{
    // The tests run left to right, so the search opens just for Enter in a typed box (index 1).
    // False means the key was not used and goes on to the box.
    if (index != 1 || !isEnter(keyAscii) || !pickDoctor(pair))
        return false;
    // A pick moves on to the next field and takes the Enter key.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // This Tab passes through eventFilter again, which lets it by because it is not Enter. The
    // code boxes and search buttons take focus by click alone, so from the surgeon the focus
    // reaches the anesthesiologist's typed box.
    ui::sendOwnKey(pair[1], tab);
    return true;
}

bool ORSchedulePage::txtSurgeon_KeyPress(int index, int keyAscii)
{
    return doctorKeyPress(txtSurgeon, index, keyAscii);
}

bool ORSchedulePage::txtAnesthesiologist_KeyPress(int index, int keyAscii)
{
    return doctorKeyPress(txtAnesthesiologist, index, keyAscii);
}

bool ORSchedulePage::txtOperation_KeyPress(int index, int keyAscii)
{
    // The procedure keeps the focus and lets the Enter key through.
    if (index == 1 && isEnter(keyAscii))
        pickProcedure();
    // The result is false even after a pick, so eventFilter never swallows the key for this box.
    return false;
}

bool ORSchedulePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (!isEnter(key))
        return QWidget::eventFilter(watched, event);
    // Set from inside the guarded call. If the search fails there, the value stays false and Enter
    // is handled as an ordinary key.
    bool consumed = false;
    guarded([&] {
        if (watched == txtSurgeon[1])
            consumed = txtSurgeon_KeyPress(1, key);
        else if (watched == txtAnesthesiologist[1])
            consumed = txtAnesthesiologist_KeyPress(1, key);
        else if (watched == txtOperation[1])
            consumed = txtOperation_KeyPress(1, key);
    });
    return consumed || QWidget::eventFilter(watched, event);
}

// --- the buttons ----------------------------------------------------------------

void ORSchedulePage::cmdSaveSchedule_Click(int index)
{
    // saveRequest reports an unreadable server clock by throwing, so it has to run inside guarded.
    guarded([&] {
        switch (index) {
        case 0:
            saveRequest();
            break;
        case 1:
            chart().exitChart();
            break;
        case 2:
            pictSchedule->hide();
            break;
        default:
            break;
        }
    });
}

ORScheduleRequest ORSchedulePage::currentRequest() const
{
    // Gathers the request afresh from the chart header, the boxes and the session on each call, so
    // the result is as current as the moment it is called.
    const ChartHeader header = chart().header();
    ORScheduleRequest request;
    request.IDNum = header.txtId;
    request.HospNum = header.txtPno;
    request.PatientName = header.txtPatient;
    const QTime time = formats::parseTime(cboStartTime->currentText());
    // Text that is no time leaves Start invalid, which saveRequest refuses along with a start in
    // the past.
    if (time.isValid())
        request.Start = QDateTime(dtpSchedule[0]->date(), time);
    request.ProcedureCode = txtOperation[0]->text();
    request.ProcedureName = txtOperation[1]->text();
    request.SurgeonCode = txtSurgeon[0]->text();
    request.SurgeonName = txtSurgeon[1]->text();
    request.AnesthesiologistCode = txtAnesthesiologist[0]->text();
    request.AnesthesiologistName = txtAnesthesiologist[1]->text();
    request.Remarks = txtScheduleRemarks->toPlainText();
    request.ValidatedUser = validation().ValidatedUserCode;
    request.DepartmentCode = session().DepartmentCode;
    return request;
}

void ORSchedulePage::saveRequest()
{
    const QString idNum = chart().header().txtId;
    // Tested first, so that a cleared patient is turned away before the user is asked for anything
    // else. The transaction below tests clearance again.
    if (IsDepartmentCleared(idNum, QStringLiteral("OR"))) {
        prompts::critical(QStringLiteral("Patient is already cleared. OR schedule may not proceed."),
                          QStringLiteral("Notification!"));
        return;
    }
    // Looks at the codes, not the names: a procedure or surgeon typed but not picked from the
    // search counts as missing. The anesthesiologist and the remarks may stay empty.
    if (txtOperation[0]->text().trimmed().isEmpty() || txtSurgeon[0]->text().trimmed().isEmpty()) {
        prompts::show(QStringLiteral("Can't Save Incomplete Data! Please enter procedure and assigned surgeon."),
                      prompts::Buttons::Ok, prompts::Icon::None, QString());
        return;
    }

    // The time of the operation is checked against the schedule database's clock.
    db::Connection &conn = sqlconnection();
    const db::Recordset when = conn.call(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"));
    const QDateTime transactionDate = when.eof() ? QDateTime() : when.dateTime(QStringLiteral("Tdate"));
    // Without a clock the start cannot be judged, so the save stops here instead of falling back
    // to another time.
    if (!transactionDate.isValid())
        throw db::DbError(QStringLiteral("The schedule database did not give its date and time."));
    // Updates the program-wide time that serverNow returns, so the date range and hour set after
    // the save follow this clock.
    session().ServerDate = transactionDate;

    const QDateTime start = currentRequest().Start;
    // The start must lie after the clock's current second. At 14:00:00.700 the clock counts as
    // 14:00:00, so 2:00:00 PM is refused and 2:01:00 PM passes.
    if (!start.isValid() || start <= toTheSecond(transactionDate)) {
        prompts::critical(QStringLiteral("Invalid Time of Operation"), Notification);
        return;
    }

    if (!validateUser())
        return;

    // Read again after the user check, because the request carries ValidatedUserCode; the one
    // built above for the time test may hold an earlier user.
    const ORScheduleRequest request = currentRequest();
    const ChartHeader header = chart().header();
    const SaveOutcome outcome = runSave([&] {
        // The checks and the save share this transaction, and commit comes last, so an exception
        // from one of them skips the commit.
        db::Transaction transaction(conn);
        // An operation is requested for a mother still in her stay, whom
        // the operating room has not cleared since the check above.
        if (header.readAsAdmitted())
            requireStillAdmitted(conn, request.IDNum, header.lastName());
        charging::requireNotClearedMeanwhile(conn, request.IDNum, QStringLiteral("OR"), header.lastName());
        conn.call(SaveProcedure, request.arguments());
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        chart().reloadPatient();   // her discharge or clearance shows; the request stays as typed
    // Outcomes other than Saved end here with the boxes untouched, so the user can correct the
    // request or try again.
    if (outcome != SaveOutcome::Saved)
        return;
    prompts::information(QStringLiteral("Schedule Data Successfully Saved!"), Notification);
    // Also reads the day's bookings again, so the scheduler reflects what is stored after the
    // save.
    ResetScheduleRequest();
    clearRequestBoxes();
    txtScheduleRemarks->clear();
}

// --- inside the chart -------------------------------------------------------------

void ORSchedulePage::loadPage()
{
    // Rooms come first, because the bookings placed afterwards refer to them by name. A failure in
    // reading rooms is absorbed there, while one in reading bookings leaves this method.
    LoadORRooms();
    ResetScheduleRequest();
}

bool ORSchedulePage::hasUnsavedEntries() const
{
    // Covers the code boxes as well as the names. Spaces alone do not count as an entry, and the
    // date and time count when they differ from the snapshot.
    for (const auto *pair : {&txtOperation, &txtSurgeon, &txtAnesthesiologist})
        for (const QLineEdit *box : *pair)
            if (!box->text().trimmed().isEmpty())
                return true;
    return !txtScheduleRemarks->toPlainText().trimmed().isEmpty() || m_requestWhen.changed();
}

void ORSchedulePage::emptyForAnother()
{
    clearRequestBoxes();
    txtScheduleRemarks->clear();
    // Drops the old defaults, so the previous patient's date and time no longer serve as the
    // comparison. The bookings can stay in the scheduler, since they are read by day and not by
    // patient.
    m_requestWhen.clear();
    pictSchedule->hide();
}

void ORSchedulePage::patientLoaded()
{
    // A schedule that cannot be read must not stop the rest of the chart's
    // load. The same mother loaded again keeps the request being typed (the
    // chart empties it before another mother): only the day's bookings are
    // read again.
    guarded([&] {
        LoadORRooms();
        // Must be asked before anything resets the request: ResetScheduleRequest would clear the
        // typed boxes and remarks, while LoadORSchedule leaves them alone.
        if (hasUnsavedEntries())
            LoadORSchedule();
        else
            ResetScheduleRequest();
    });
}

void registerScheduleOperationPage(ChartExtensions &chart)
{
    // Registers a factory and not a page: an ORSchedulePage is created when the factory is called,
    // for the context passed to it, and is handed over as a plain pointer.
    chart.setPage(ChartSlot::ScheduleOperation, [](ChartContext &c) { return new ORSchedulePage(c); });
}
