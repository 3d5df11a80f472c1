#pragma once

// A day planner of the operating rooms: one column per room, one row per
// increment of the day, and the day's bookings (appointments) drawn over the
// rows they cover. A click on a cell makes the booking under it (or an empty
// one) the current appointment and raises BookingEvent.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

class QTableWidget;

namespace Scheduler {

struct Appointment {
    QString key;
    QDate day;
    QString room;
    QDateTime start;
    int length = 0;     // minutes
    QString text;
    QString category;
};

class Schedule : public QWidget {
    Q_OBJECT
public:
    explicit Schedule(QWidget *parent = nullptr);

    // Rooms, in the order added. A booking of a room not in the list gets a
    // column of its own after them ("(No room)" for a booking without one).
    void clearRooms();
    void addRoom(const QString &name);
    QStringList rooms() const { return m_rooms; }

    // The day shown: its first time, its length in hours and the minutes of
    // one row. A length or increment that is not positive is ignored.
    void setDayStart(const QTime &start);
    void setDayLength(int hours);
    void setScheduleIncrement(int minutes);
    QTime dayStart() const { return m_dayStart; }
    int dayLength() const { return m_dayLength; }
    int scheduleIncrement() const { return m_increment; }

    // Removes every appointment (the program passes 0).
    void resetAppointments(int which = 0);
    void addAppointment(const QString &key, const QDate &day, const QString &room, const QDateTime &start, int length,
                        const QString &text, const QString &category);
    const QList<Appointment> &appointments() const { return m_appointments; }

    // The appointment last clicked; an empty text for a cell with none.
    const Appointment &currentAppointment() const { return m_current; }

    // What the control does with a booking event the program leaves to it:
    // the event is declined (its argument set to 0) and the cell selection cleared.
    void declineEvent(int &cancel);

    // The grid (rows: times, columns: rooms), for display and tests.
    QTableWidget *grid() const { return m_grid; }
    // Row and column of a time and room; -1 when outside the grid.
    int rowOf(const QTime &time) const;
    int columnOf(const QString &room) const;
    // Acts as a click on the cell.
    void clickCell(int row, int column);

    // While a Batch lives, changes draw the grid once, when it ends: drawing it
    // again for every room and booking was the most of opening a chart.
    class Batch {
    public:
        explicit Batch(Schedule &schedule) : m_schedule(schedule) { ++schedule.m_batches; }
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Schedule &m_schedule;
    };

signals:
    // A cell was clicked; `cancel` starts at 0.
    void BookingEvent(int &cancel);

private:
    void rebuild();
    QStringList columns() const;
    static QString roomTitle(const QString &room);

    QTableWidget *m_grid = nullptr;
    QStringList m_rooms;
    QTime m_dayStart{0, 0};
    int m_dayLength = 24;
    int m_increment = 30;
    QList<Appointment> m_appointments;
    Appointment m_current;
    // For each cell (row * columns + column), the appointment shown there; -1 none.
    QList<int> m_cellAppointment;
    int m_batches = 0;
    bool m_rebuildDue = false;   // a change came during a batch
};

} // namespace Scheduler
