#pragma once

// The chart's "Schedule Operation" page (tab 7): the operating rooms'
// schedule of a day (month calendar and scheduler, read from the SCHEDULE
// database) and the frame "Request for Operation Schedule" in which the nurse
// asks the operating-room department to book an operation for the chart's
// patient (SCHEDULE..sp_Save_RequestORSchedule). The chart runs LoadORRooms
// and ResetScheduleRequest when the tab is chosen (right "12") and whenever
// it loads its patient.

#include "chart/ChartPage.h"
#include "platform/ui/UnsavedEntries.h"

#include <QDateTime>
#include <QVariantList>

#include <array>

struct ChartExtensions;

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace Scheduler { class Schedule; }

// What a request carries, as the form holds it.
struct ORScheduleRequest {
    QString IDNum;               // txtId
    QString HospNum;             // txtPno
    QString PatientName;         // txtPatient
    QDateTime Start;             // date of dtpSchedule(0) and the time of cboStartTime
    QString ProcedureCode;       // txtOperation(0)
    QString ProcedureName;       // txtOperation(1)
    QString SurgeonCode;         // txtSurgeon(0)
    QString SurgeonName;         // txtSurgeon(1)
    QString AnesthesiologistCode;   // txtAnesthesiologist(0)
    QString AnesthesiologistName;   // txtAnesthesiologist(1)
    QString Remarks;             // txtScheduleRemarks
    QString ValidatedUser;       // ValidatedUserCode
    QString DepartmentCode;

    // "Patient Name :<name> Procedure :<procedure> Surgeon:<surgeon> Anesthesiologist :<anesthesiologist> "
    QString description() const;
    // The 26 arguments of SCHEDULE..sp_Save_RequestORSchedule, in order:
    // start, description, start, IDNum, validated user, procedure, surgeon and
    // anesthesiologist codes, hospital number, department, remarks, fourteen
    // NULLs, procedure description. The start goes as a date-time value.
    QVariantList arguments() const;
};

class ORSchedulePage : public ChartPage {
    Q_OBJECT
public:
    explicit ORSchedulePage(ChartContext &chart);
    ~ORSchedulePage() override;

    // The 23 starting hours of the list: "1:00:00 AM" .. "11:00:00 PM", no midnight.
    static QStringList StartTimes();

    QCalendarWidget *MonthView1 = nullptr;
    Scheduler::Schedule *Schedule1 = nullptr;
    QGroupBox *fraSchedule = nullptr;               // "Request for Operation Schedule"
    std::array<QDateEdit *, 1> dtpSchedule{};       // 0 "Schedule Date:"
    QComboBox *cboStartTime = nullptr;              // "Starting Time :"
    std::array<QLineEdit *, 2> txtOperation{};      // 0 code, 1 description
    std::array<QLineEdit *, 2> txtSurgeon{};        // 0 doctor code, 1 name
    std::array<QLineEdit *, 2> txtAnesthesiologist{};
    QToolButton *cmdProcedure = nullptr;            // search buttons of the three rows
    QToolButton *Command1 = nullptr;                // surgeon
    QToolButton *Command2 = nullptr;                // anesthesiologist
    QPlainTextEdit *txtScheduleRemarks = nullptr;
    std::array<QPushButton *, 3> cmdSaveSchedule{}; // 0 "Save", 1 "Exit", 2 "Exit" of the details panel
    QGroupBox *pictSchedule = nullptr;              // "Scheduled Details"
    std::array<QLineEdit *, 3> txtScheduleRoom{};   // only 2, "Room"
    // 2 "Starting Time", 3 "Length/Duration", 4 "Details", 5 "Schedule Date"
    std::array<QLineEdit *, 6> txtDuration{};

    // The chart is loading: the calendar shows the server's day.
    void Form_Initialize() override;
    // The tab's loader, and the chart's patient (re)loaded: the rooms and an
    // empty request.
    void loadPage() override;
    void patientLoaded() override;
    // A procedure, doctor or remark typed, or a date or starting time
    // chosen, for a request not saved.
    bool hasUnsavedEntries() const override;
    // The request form emptied.
    void emptyForAnother() override;
    // The scheduler's rooms and day from the schedule database. A room list or
    // settings row that cannot be read leaves the scheduler as far as it got.
    void LoadORRooms();
    // The bookings of the calendar's day. Failures reach the caller.
    void LoadORSchedule();
    // Empties the request form for the server's date and hour and reloads
    // the calendar's day. Failures reach the caller.
    void ResetScheduleRequest();

    // The request as the form holds it; Start is invalid when the starting
    // time is no time.
    ORScheduleRequest currentRequest() const;

public slots:
    void cmdSaveSchedule_Click(int index);
    void MonthView1_DateClick(const QDate &dateClicked);
    void Schedule1_BookingEvent(int &cancel);
    void Command1_Click();
    void Command2_Click();
    void cmdProcedure_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void saveRequest();
    void clearRequestBoxes();
    // Enter in a description box (index 1); true when the key is consumed.
    bool txtSurgeon_KeyPress(int index, int keyAscii);
    bool txtAnesthesiologist_KeyPress(int index, int keyAscii);
    bool txtOperation_KeyPress(int index, int keyAscii);
    bool doctorKeyPress(std::array<QLineEdit *, 2> &pair, int index, int keyAscii);
    bool pickDoctor(std::array<QLineEdit *, 2> &pair);
    bool pickProcedure();

    QDate m_shownDay;   // the day the scheduler shows
    // The request's date and starting time as the reset set them.
    ui::EntrySnapshot m_requestWhen;
};

// Supplies the chart's "Schedule Operation" tab.
void registerScheduleOperationPage(ChartExtensions &chart);
