/*
 * Draws one day's bookings as a table, rooms across and times down, and turns a click into the
 * current appointment. Each accepted change to the rooms, the hours or the bookings ends in
 * rebuild, which derives the whole grid again from those fields and fills m_cellAppointment, the
 * map from cell to booking. clickCell reads that map, so it relies on the last rebuild matching
 * the present lists. While a Batch lives, rebuild only notes that a redraw is due, and the last
 * Batch to end carries it out.
 */
#include "chart/pages/orschedule/Schedule.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Scheduler {

namespace {

// Soft colours, one per category (the same category always gets the same).
QColor categoryColour(const QString &category)
{
    static const QColor palette[] = {QColor(0xCC, 0xE5, 0xFF), QColor(0xD5, 0xF5, 0xD0), QColor(0xFF, 0xE8, 0xC2),
                                     QColor(0xF3, 0xD6, 0xF5), QColor(0xFF, 0xF7, 0xB8), QColor(0xD9, 0xD9, 0xD9)};
    // Case and surrounding spaces do not count, so "minor" and " MINOR " share a colour. With six
    // colours, different categories can also land on the same one.
    const auto index = qHash(category.trimmed().toUpper()) % (sizeof palette / sizeof palette[0]);
    return palette[index];
}

QString timeText(const QTime &time) { return QLocale::c().toString(time, QStringLiteral("h:mm AP")); }

} // namespace

Schedule::Schedule(QWidget *parent) : QWidget(parent), m_grid(new QTableWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setObjectName(QStringLiteral("ScheduleGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setMinimumSectionSize(110);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    connect(m_grid, &QTableWidget::cellClicked, this, &Schedule::clickCell);
    rebuild();
}

void Schedule::clearRooms()
{
    m_rooms.clear();
    rebuild();
}

void Schedule::addRoom(const QString &name)
{
    m_rooms << name;
    rebuild();
}

void Schedule::setDayStart(const QTime &start)
{
    if (!start.isValid())
        return;
    // Seconds are dropped so that rows begin on whole minutes: 7:30:45 becomes 7:30.
    m_dayStart = QTime(start.hour(), start.minute());
    rebuild();
}

void Schedule::setDayLength(int hours)
{
    if (hours <= 0)
        return;
    // Beyond 24 hours the row labels would repeat times of day.
    m_dayLength = std::min(hours, 24);
    rebuild();
}

void Schedule::setScheduleIncrement(int minutes)
{
    if (minutes <= 0)
        return;
    m_increment = std::min(minutes, 24 * 60);
    rebuild();
}

void Schedule::resetAppointments(int which)
{
    Q_UNUSED(which);
    m_appointments.clear();
    // m_current is a copy, so it would outlive the cleared list if it were not reset here.
    m_current = Appointment();
    rebuild();
}

void Schedule::addAppointment(const QString &key, const QDate &day, const QString &room, const QDateTime &start,
                              int length, const QString &text, const QString &category)
{
    m_appointments.append({key, day, room, start, length, text, category});
    rebuild();
}

void Schedule::declineEvent(int &cancel)
{
    cancel = 0;
    m_grid->clearSelection();
}

QString Schedule::roomTitle(const QString &room)
{
    return room.trimmed().isEmpty() ? QStringLiteral("(No room)") : room;
}

// The rooms in the order added, then each further room that a booking names, once. Names are
// compared exactly, so a difference in case or spacing makes another column. Every booking
// therefore has a column.
QStringList Schedule::columns() const
{
    QStringList names = m_rooms;
    for (const Appointment &a : m_appointments) {
        if (!names.contains(a.room))
            names << a.room;
    }
    return names;
}

int Schedule::columnOf(const QString &room) const
{
    return int(columns().indexOf(room));
}

// Counts whole increments from the day's start: with a start of 7:00 and rows of 30 minutes, 8:45
// is 105 minutes on and falls in row 3. The row limit comes from the grid itself, so rebuild must
// set the row count before it calls this.
int Schedule::rowOf(const QTime &time) const
{
    if (!time.isValid())
        return -1;
    const int minutes = m_dayStart.secsTo(time) / 60;
    const int rows = m_grid->rowCount();
    if (minutes < 0)
        return -1;
    const int row = minutes / m_increment;
    return row < rows ? row : -1;
}

// Batches may nest; only the one that brings the count to 0 draws, and only if a change asked for
// it. The count drops first, since rebuild would otherwise put the drawing off again.
Schedule::Batch::~Batch()
{
    if (--m_schedule.m_batches == 0 && m_schedule.m_rebuildDue)
        m_schedule.rebuild();
}

void Schedule::rebuild()
{
    if (m_batches > 0) {
        m_rebuildDue = true;
        return;
    }
    m_rebuildDue = false;
    const QStringList names = columns();
    // Part of an increment at the end of the day gets no row, but there is always at least one,
    // even when the increment is longer than the day.
    const int rows = std::max(1, m_dayLength * 60 / m_increment);
    // This drops the header labels along with the items, so both headers are set again below.
    m_grid->clear();
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(int(names.size()));
    QStringList headers;
    for (const QString &name : names)
        headers << roomTitle(name);
    m_grid->setHorizontalHeaderLabels(headers);
    QStringList times;
    for (int r = 0; r < rows; ++r)
        times << timeText(m_dayStart.addSecs(r * m_increment * 60));
    m_grid->setVerticalHeaderLabels(times);

    // Sized with the same row and column counts as the grid; clickCell computes the same index.
    m_cellAppointment = QList<int>(rows * names.size(), -1);
    for (int i = 0; i < m_appointments.size(); ++i) {
        const Appointment &a = m_appointments.at(i);
        const int column = int(names.indexOf(a.room));
        // A booking outside the hours shown stands in the first or last row.
        int first = rowOf(a.start.time());
        // A booking without a valid time also goes to the last row, because secsTo gives 0 for it.
        if (first < 0)
            first = m_dayStart.secsTo(a.start.time()) < 0 ? 0 : rows - 1;
        // Rounded up, so 45 minutes in rows of 30 take (45 + 29) / 30 = 2 rows; a length of 0
        // still takes one. What runs past the last row is cut off.
        const int span = std::max(1, (a.length + m_increment - 1) / m_increment);
        const int last = std::min(rows - 1, first + span - 1);
        for (int r = first; r <= last; ++r) {
            // With 3 columns, row 2 and column 1 give cell 7. "Earlier" below means added first,
            // not starting first.
            int &cell = m_cellAppointment[r * names.size() + column];
            if (cell >= 0)
                continue;   // an overlapping booking: the earlier one keeps the cell
            cell = i;
            // Only the first row carries the time and text; the rows after it show the colour, and
            // the tooltip is on all of them.
            auto *item = new QTableWidgetItem(r == first ? timeText(a.start.time()) + QStringLiteral(" ") + a.text
                                                         : QString());
            item->setBackground(categoryColour(a.category));
            item->setToolTip(a.text);
            m_grid->setItem(r, column, item);
        }
    }
}

void Schedule::clickCell(int row, int column)
{
    const int columnCount = m_grid->columnCount();
    if (row < 0 || column < 0 || row >= m_grid->rowCount() || column >= columnCount)
        return;
    // -1 stands for a cell without a booking, both as stored by rebuild and as the fallback here.
    const int index = m_cellAppointment.value(row * columnCount + column, -1);
    if (index >= 0) {
        m_current = m_appointments.at(index);
    } else {
        // An empty cell: an appointment without text at that room and time.
        m_current = Appointment();
        m_current.room = columns().value(column);
        // The widget holds no date of its own, so the day is borrowed from the first booking. With
        // no bookings the day stays null and the start is not a valid date-time; room and length
        // are still filled in.
        const QDate day = m_appointments.isEmpty() ? QDate() : m_appointments.first().day;
        m_current.day = day;
        m_current.start = QDateTime(day, m_dayStart.addSecs(row * m_increment * 60));
        m_current.length = m_increment;
    }
    // m_current is set before the signal goes out, so a handler can read the clicked booking
    // through currentAppointment().
    int cancel = 0;
    emit BookingEvent(cancel);
}

} // namespace Scheduler
