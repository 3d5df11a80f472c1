/*
 * Lets a nurse enter when a mother's labor began and, if the box is ticked, when it ended, and
 * stores the pair under her admission number. Form_Load reads the stored rows and fills the
 * pickers, then sets the bounds that keep the end later than the start; the change handlers renew
 * those bounds as the start or the end date moves. Saving checks the times again, asks for
 * confirmation and user validation, and passes on the rows read at load so that a change made
 * elsewhere can stop it. The admission number and title must therefore be set before Form_Load
 * runs.
 */
#include "dr_records/frmLabor.h"

#include "dr_records/DrCommon.h"
#include "dr_records/LabelButton.h"
#include "dr_records/LaborRecord.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/Look.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

// Drops the milliseconds, which the pickers do not show. Without this, 10:00:00.900 would count as
// later than 10:00:00.100 although both read 10:00:00. An invalid time is handed back unchanged.
QTime toSecond(const QTime &t)
{
    return t.isValid() ? QTime(t.hour(), t.minute(), t.second()) : t;
}

QTime plusSecondsCapped(const QTime &t, int seconds)
{
    // A bound past midnight would wrap to the morning: keep it at the day's end.
    const int secs = QTime(0, 0).secsTo(toSecond(t)) + seconds;
    // 10:15:20 plus 60 gives 10:16:20. 23:59:30 plus 60 makes 86430 seconds, past the 86400 of a
    // day, so the result is 23:59:59.
    return secs >= 86400 ? QTime(23, 59, 59) : QTime(0, 0).addSecs(secs);
}

} // namespace

frmLabor::frmLabor(QWidget *parent)
    : StationDialog(parent)
{
    setObjectName(QStringLiteral("frmLabor"));
    setWindowTitle(QStringLiteral("Mother in Labor"));
    setModal(true);

    auto label = [this](int index, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("lblHeading_%1").arg(index));
        lblHeading[index] = l;
        return l;
    };
    label(0, QStringLiteral("Mother in Labor"));
    ui::styleHeading(lblHeading[0]);
    label(1, QStringLiteral("Date and time the patient started laboring:"));
    label(4, QStringLiteral("Date and time the patient ended laboring:"));
    label(2, QStringLiteral("Save"));
    label(3, QStringLiteral("Close"));

    // Even items are date pickers and odd items time pickers, so 0 and 1 form the start and 2 and
    // 3 the end. The casts give both branches the one pointer type that the conditional needs.
    for (int i = 0; i < 4; ++i) {
        QDateTimeEdit *picker = (i % 2 == 0) ? static_cast<QDateTimeEdit *>(new QDateEdit(this))
                                             : static_cast<QDateTimeEdit *>(new QTimeEdit(this));
        picker->setObjectName(QStringLiteral("DTPicker1_%1").arg(i));
        picker->setDisplayFormat(i % 2 == 0 ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("hh:mm:ss AP"));
        if (i % 2 == 0)
            picker->setCalendarPopup(true);
        DTPicker1[i] = picker;
    }
    chkEnded = new QCheckBox(QStringLiteral("Labor ended?"), this);
    chkEnded->setObjectName(QStringLiteral("chkEnded"));

    Shape1[1] = dr_records::makeButtonShape(QStringLiteral("Shape1_1"), this);
    Shape1[2] = dr_records::makeButtonShape(QStringLiteral("Shape1_2"), this);
    // Button 1 goes with heading 2 and button 2 with heading 3, which is why the connections below
    // pass 2 and 3 to lblHeading_Click.
    m_buttons[1] = new dr_records::LabelButton(lblHeading[2], Shape1[1]);
    m_buttons[2] = new dr_records::LabelButton(lblHeading[3], Shape1[2]);

    auto *grid = new QGridLayout;
    grid->addWidget(lblHeading[1], 0, 0, 1, 2);
    grid->addWidget(DTPicker1[0], 1, 0);
    grid->addWidget(DTPicker1[1], 1, 1);
    grid->addWidget(chkEnded, 2, 0, 1, 2);
    grid->addWidget(lblHeading[4], 3, 0, 1, 2);
    grid->addWidget(DTPicker1[2], 4, 0);
    grid->addWidget(DTPicker1[3], 4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Shape1[1]);
    buttons->addWidget(Shape1[2]);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading[0]);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_buttons[1], &dr_records::LabelButton::clicked, this, [this] { lblHeading_Click(2); });
    connect(m_buttons[2], &dr_records::LabelButton::clicked, this, [this] { lblHeading_Click(3); });
    // clicked fires for the user's click but not for setChecked, so Form_Load has to call
    // enableEndPickers itself after loading the box.
    connect(chkEnded, &QCheckBox::clicked, this, &frmLabor::chkEnded_Click);
    // The end time, item 3, has no handler because no other picker's bound depends on it.
    connect(DTPicker1[0], &QDateTimeEdit::dateChanged, this, [this] { DTPicker1_Change(0); });
    connect(DTPicker1[1], &QDateTimeEdit::timeChanged, this, [this] { DTPicker1_Change(1); });
    connect(DTPicker1[2], &QDateTimeEdit::dateChanged, this, [this] { DTPicker1_Change(2); });

    ui::install<ui::DropApostrophe>(this);
}

// QDialog would turn Escape into reject(), so the key is taken here before the base class sees it.
void frmLabor::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close this window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmLabor::Form_Load()
{
    // The heading the opener set is the window's title as well.
    setWindowTitle(lblHeading[0]->text());
    guarded([&] { LoadServerDate(); });
    // What the save checks is read before what the window shows: a save by
    // another workstation in between makes this window's save stop.
    m_asRead = {};
    guarded([&] { m_asRead.currentRows = dr_records::ReadCurrentLabor(sqlconnection(), m_idNum); });
    // The name is what follows the first " - " of the title: "Mother in Labor - CRUZ, ANA" leaves
    // "CRUZ, ANA". A title without that separator leaves an empty name.
    m_asRead.motherLastName = dr_records::lastNameOf(lblHeading[0]->text().section(QStringLiteral(" - "), 1, -1));
    GetCurrentLaborData(m_idNum);
    enableEndPickers();
    // Set before the minimum date, because raising that minimum can move the end date and so run
    // applyEndTimeBound, which uses this offset.
    m_endTimeOffset = 60;
    DTPicker1[2]->setMinimumDate(DTPicker1[0]->date());
    // Called directly as well: when the end date does not move, no change signal comes to set the
    // time bound.
    applyEndTimeBound();
    // Taken last, so that values filled in or shifted by the bounds do not count as the user's own
    // changes.
    m_entries.take(this);
}

// The successful save leaves through accept() and so does not pass this question.
void frmLabor::reject()
{
    if (!m_entries.mayLeave())
        return;
    QDialog::reject();
}

void frmLabor::GetCurrentLaborData(const QString &idNum)
{
    // Unticked first, so a mother without a row, or with a row that has no end, shows as still
    // laboring.
    chkEnded->setChecked(false);
    // The server's time is preferred to the workstation's clock, which serves when no server date
    // is held.
    const QDateTime now = session().ServerDate.isValid() ? session().ServerDate : QDateTime::currentDateTime();
    // Bounds of an earlier showing must not clamp the values about to be
    // set, nor may the change handlers bound them half-way through.
    DTPicker1[2]->setMinimumDate(QDate(1900, 1, 1));
    DTPicker1[3]->setMinimumTime(QTime(0, 0));
    const QSignalBlocker block0(DTPicker1[0]), block1(DTPicker1[1]), block2(DTPicker1[2]), block3(DTPicker1[3]);

    auto setStart = [this](const QDateTime &t) {
        DTPicker1[0]->setDate(t.date());
        DTPicker1[1]->setTime(toSecond(t.time()));
    };
    auto setEnd = [this](const QDateTime &t) {
        DTPicker1[2]->setDate(t.date());
        DTPicker1[3]->setTime(toSecond(t.time()));
    };
    // The suggested end is a minute from now but stays on today's date: at 23:59:30 it is
    // 23:59:59. It is stored only if the box is ticked at the save.
    auto setDefaultEnd = [&] { setEnd(QDateTime(now.date(), plusSecondsCapped(now.time(), 60))); };

    try {
        const std::optional<dr_records::LaborData> row = dr_records::CurrentLabor(sqlconnection(), idNum);
        if (!row) {
            setStart(now);
            setDefaultEnd();
            return;
        }
        setStart(row->started);
        if (row->ended) {
            chkEnded->setChecked(true);
            setEnd(*row->ended);
        } else {
            setDefaultEnd();
        }
    } catch (const std::exception &e) {
        ShowFailure(e, [](const QString &description) {
            prompts::critical(description, QStringLiteral("GetCurrentLaborData"));
        });
    }
}

void frmLabor::enableEndPickers()
{
    DTPicker1[2]->setEnabled(chkEnded->isChecked());
    DTPicker1[3]->setEnabled(chkEnded->isChecked());
}

// With both dates equal, a start of 10:15:20 and an offset of 60 let the end begin at 10:16:20.
// With the end on a later day, 08:00:00 is a proper end for the same start, so the bound goes back
// to midnight.
void frmLabor::applyEndTimeBound()
{
    // The time pickers hold a time of day: the end time is bounded by the
    // start time only when both fall on the same day.
    if (DTPicker1[2]->date() == DTPicker1[0]->date())
        DTPicker1[3]->setMinimumTime(plusSecondsCapped(DTPicker1[1]->time(), m_endTimeOffset));
    else
        DTPicker1[3]->setMinimumTime(QTime(0, 0));
}

void frmLabor::chkEnded_Click()
{
    enableEndPickers();
}

void frmLabor::DTPicker1_Change(int index)
{
    switch (index) {
    case 0:
        // An end date earlier than the new start date is pushed up to it: moving the start from
        // the 5th to the 7th turns an end on the 6th into the 7th. The time bound is then set
        // anew, since the two dates may have become equal or ceased to be.
        DTPicker1[2]->setMinimumDate(DTPicker1[0]->date());
        DTPicker1[2]->update();
        applyEndTimeBound();
        break;
    case 1:
        // Once the start time is changed, the end may follow by one second, the smallest gap
        // EndIsAfterStart accepts. Form_Load puts the offset back to 60.
        m_endTimeOffset = 1;
        applyEndTimeBound();
        break;
    case 2:
        applyEndTimeBound();
        break;
    default:
        break;
    }
}

// Different dates decide alone, whatever the times. On one date the times must differ by at least
// a second: 10:00:00 to 10:00:01 passes, equal times do not.
bool frmLabor::EndIsAfterStart(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                               const QTime &endTime)
{
    if (startDate != endDate)
        return startDate < endDate;
    return toSecond(endTime) > toSecond(startTime);
}

bool frmLabor::CheckPreviousLaborDate(const QString &idNum)
{
    try {
        return dr_records::HasLaborRows(sqlconnection(), idNum);
    } catch (const std::exception &e) {
        ShowUnexpectedError(e);
        return false;
    }
}

// Headings 0, 1 and 4 are plain captions and do nothing here.
void frmLabor::lblHeading_Click(int index)
{
    if (index == 2)
        save();
    else if (index == 3)
        reject();
}

// The checks run before the questions, so nobody is asked to confirm or validate entries that
// would be refused anyway. Each early return leaves the window open with nothing stored.
void frmLabor::save()
{
    if (m_idNum.trimmed().isEmpty()) {
        prompts::information(QStringLiteral("Please select patient."), kNotification);
        return;
    }
    // Times still to come cannot have been seen: the list would count a
    // labor that has not begun (a negative time in labor).
    LoadServerDate();
    const QDateTime now = session().ServerDate;
    const QDateTime started(DTPicker1[0]->date(), toSecond(DTPicker1[1]->time()));
    // The start has no milliseconds, so one in the present second still passes: 10:15:20 is not
    // later than 10:15:20.700. Without a valid server date this test is skipped.
    if (now.isValid() && started > now) {
        prompts::information(QStringLiteral("The labor cannot start after the present time (%1). Enter the date and "
                                            "time the patient started laboring.")
                                 .arg(formats::formatDateTime(now)),
                             kNotification);
        DTPicker1[0]->setFocus();
        return;
    }
    // The end pickers are compared even while the box is unticked, so the end they hold must stay
    // later than the start.
    if (!EndIsAfterStart(DTPicker1[0]->date(), DTPicker1[1]->time(), DTPicker1[2]->date(), DTPicker1[3]->time())) {
        prompts::information(
            QStringLiteral("Date/time labor ended must not be equal or earlier than date/time started labor."),
            kNotification);
        return;
    }
    if (CheckPreviousLaborDate(m_idNum)
        && !prompts::question(
            QStringLiteral("Previous labor record will be overwritten. Are you sure to perform this transaction?"),
            kConfirmation)) {
        return;
    }
    if (!validateOrAskAgain(QStringLiteral("Labor data was not saved! \nAre you sure this mother is in labor?"),
                            kConfirmation, ValidationFor::Transaction, prompts::Icon::Question))
        return;

    dr_records::LaborData labor;
    labor.started = QDateTime(DTPicker1[0]->date(), toSecond(DTPicker1[1]->time()));
    // Left unset while the box is unticked; a row without an end is how GetCurrentLaborData
    // recognizes a labor still going on.
    if (chkEnded->isChecked())
        labor.ended = QDateTime(DTPicker1[2]->date(), toSecond(DTPicker1[3]->time()));
    try {
        dr_records::SaveLabor(sqlconnection(), m_idNum, labor, validation().ValidatedUserCode, m_asRead);
    } catch (const std::exception &e) {
        // After a change elsewhere, Form_Load also renews m_asRead, so the next save is compared
        // with the rows now shown and not with the outdated ones.
        ShowFailure(
            e, [](const QString &description) { prompts::critical(description, QStringLiteral("lblheading_click")); },
            m_entries);
        // Another workstation saved or revoked her labor: nothing was
        // stored, and the window shows her labor as stored now.
        if (IsChangedMeanwhile(e))
            Form_Load();
        return;
    }
    prompts::information(QStringLiteral("Mother successfully tagged as in labor."), kNotification);
    accept();
}
