/*
 * Keeps the nurses' notes of the chart's patient: one tab writes a new note, the other lists past
 * notes and shows, corrects, prints or deletes the clicked one. A click stores the note's date,
 * shift and text in m_shownNote, and updates and deletes compare the locked row with it before
 * writing. Editing is a state of its own, marked by the enabled "Update" button: editNote opens it
 * after an author check, and emptyChosenNote or another click ends it. Most actions finish by
 * loading the list again, which drops the pick, so the note number is read before any reload.
 */
#include "chart/pages/notes/NurseNotesPage.h"

#include "chart/ChartExtensions.h"
#include "platform/db/Connection.h"
#include "platform/db/SaveCheck.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridBinding.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/RowPick.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/access/UserValidation.h"
#include "services/checks/SaveChecks.h"
#include "services/reportcalls/ReportCall.h"
#include "wider/CurrentUser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

// The order matters: DefaultShift picks by index, new shift boxes start on the first entry, and
// the second entry sets the width of the list's shift column.
const std::array<const char *, 3> NurseNotesPage::Shifts = {"6AM-2PM", "2PM-10PM", "10PM-6AM"};

namespace {

// Statements enclose the note in quotes on the hospital's side, so an
// apostrophe is stored as a grave accent.
QString noteText(const QString &text)
{
    // Works on a copy, because QString::replace changes the string it is called on; character 96
    // is the grave accent.
    QString result = text;
    return result.replace(QLatin1Char('\''), QChar(96));
}

// Date and time of a note as the procedures take them: "MM/dd/yyyy hh:mm:ss AP".
QString noteDateTime(const QDateTimeEdit *date, const QDateTimeEdit *time)
{
    // Both boxes hold a full date and time inside; the date part counts from the first and the
    // time part from the second.
    return formats::formatDate(date->date()) + QLatin1Char(' ') + formats::formatTimeSeconds(time->time());
}

qlonglong noteNumber(const QString &text)
{
    // Text that is not a whole number gives 0 and no error: " 57 " becomes 57, while an empty cell
    // becomes 0.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QComboBox *shiftBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);   // a stored shift outside the list still shows
    for (const char *shift : NurseNotesPage::Shifts)
        box->addItem(QString::fromLatin1(shift));
    box->setCurrentText(QString::fromLatin1(NurseNotesPage::Shifts[0]));
    return box;
}

// Ends with a space because refuseEdit appends the author's name directly.
const QString NotAllowedToEdit = QStringLiteral("You are not allowed to edit this notes entered by: ");

} // namespace

NurseNotesPage::NurseNotesPage(ChartContext &chart)
    : ChartPage(chart, ChartSlot::NurseNotes)
{
    setObjectName(QStringLiteral("NurseNotesPage"));
    buildControls();
    // Needs the grid, so it comes after buildControls; it remembers which row the nurse really
    // clicked, as opposed to where the grid's cursor happens to rest.
    m_notePick = new ui::RowPick(*mshflexPrevNotes);
    // "Print Selection" prints the note the nurse clicked: off whenever the
    // pick goes (a reload, a delete, the cursor moved to another row).
    connect(m_notePick, &ui::RowPick::changed, this, [this](bool picked) {
        if (!picked)
            cmdNotesPrint->setEnabled(false);
    });

    // As the chart opens: "Save" only for an in-patient chart, the chosen
    // note's fields disabled and its text locked.
    cmdSaveNotes[0]->setEnabled(chart.inPatientChart());
    EnableNoteEditing(false);
    cmdNotesPrint->setEnabled(false);
}

NurseNotesPage::~NurseNotesPage() = default;

void NurseNotesPage::loadPage()
{
    // The list loads anew and no note is picked in it: the note shown (and
    // a correction of it, which the chart asked about) goes with the pick.
    emptyChosenNote();
    Get_NurseNotes();
}

void registerNurseNotesPage(ChartExtensions &chart)
{
    chart.setPage(ChartSlot::NurseNotes, [](ChartContext &c) { return new NurseNotesPage(c); });
}

// Works on whole hours from 0 to 23: 6 to 14 gives the first shift, 15 to 22 the second, and 23 or
// 0 to 5 the last. A time of 2:45 PM has hour 14 and so proposes "6AM-2PM"; the nurse can choose
// another shift in the box.
QString NurseNotesPage::DefaultShift(int hour)
{
    if (hour >= 6 && hour <= 14)
        return QString::fromLatin1(Shifts[0]);
    if (hour >= 15 && hour <= 22)
        return QString::fromLatin1(Shifts[1]);
    return QString::fromLatin1(Shifts[2]);
}

void NurseNotesPage::buildControls()
{
    auto *root = new QVBoxLayout(this);
    SSNotebookNotes = new QTabWidget(this);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    root->addWidget(SSNotebookNotes, 1);

    // Even indexes make a date box and odd ones a time box: 0 and 1 belong to the new note, 2 and
    // 3 to the chosen past note. Both kinds are handed back as QDateTimeEdit, their common base,
    // so one array can hold them.
    auto dateBox = [](QWidget *parent, int index) -> QDateTimeEdit * {
        QDateTimeEdit *edit = nullptr;
        if (index % 2 == 0) {
            edit = new QDateEdit(parent);
            edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            edit->setCalendarPopup(true);
        } else {
            edit = new QTimeEdit(parent);
            edit->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        }
        edit->setObjectName(QStringLiteral("dtpNotes_%1").arg(index));
        return edit;
    };
    auto button = [](QWidget *parent, const char *caption, const QString &name) {
        auto *b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(name);
        return b;
    };

    // --- Notes Entry
    auto *entry = new QWidget(SSNotebookNotes);
    auto *entryGrid = new QGridLayout(entry);
    dtpNotes[0] = dateBox(entry, 0);
    dtpNotes[1] = dateBox(entry, 1);
    cboShift[0] = shiftBox(entry, QStringLiteral("cboShift_0"));
    entryGrid->addWidget(new QLabel(QStringLiteral("Date :"), entry), 0, 0);
    entryGrid->addWidget(dtpNotes[0], 0, 1);
    entryGrid->addWidget(new QLabel(QStringLiteral("Time :"), entry), 0, 2);
    entryGrid->addWidget(dtpNotes[1], 0, 3);
    entryGrid->addWidget(new QLabel(QStringLiteral("Shift :"), entry), 0, 4);
    entryGrid->addWidget(cboShift[0], 0, 5);
    entryGrid->addWidget(new QLabel(QStringLiteral("Notes...."), entry), 1, 0, 1, 6);
    txtNotesEntry = new QPlainTextEdit(entry);
    txtNotesEntry->setObjectName(QStringLiteral("txtNotesEntry"));
    entryGrid->addWidget(txtNotesEntry, 2, 0, 1, 6);
    cmdSaveNotes[0] = button(entry, "Save", QStringLiteral("cmdSaveNotes_0"));
    entryGrid->addWidget(cmdSaveNotes[0], 3, 5);
    entryGrid->setRowStretch(2, 1);
    SSNotebookNotes->addTab(entry, QStringLiteral("Notes Entry"));

    // --- Past Notes
    auto *past = new QWidget(SSNotebookNotes);
    auto *pastGrid = new QGridLayout(past);
    mshflexPrevNotes = new ui::FlexGrid(past);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    // The one fixed column moves the data to columns 1 to 5; the column numbers used in the rest
    // of the page count from there.
    mshflexPrevNotes->setFixedCols(1);
    mshflexPrevNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexPrevNotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pastGrid->addWidget(mshflexPrevNotes, 0, 0, 1, 6);
    lblInfo12 = new QLabel(QStringLiteral("Entered By:"), past);
    lblInfo12->setObjectName(QStringLiteral("lblInfo_12"));
    lblInfo13 = new QLabel(past);
    lblInfo13->setObjectName(QStringLiteral("lblInfo_13"));
    pastGrid->addWidget(lblInfo12, 1, 0);
    pastGrid->addWidget(lblInfo13, 1, 1, 1, 5);
    dtpNotes[2] = dateBox(past, 2);
    dtpNotes[3] = dateBox(past, 3);
    cboShift[1] = shiftBox(past, QStringLiteral("cboShift_1"));
    pastGrid->addWidget(new QLabel(QStringLiteral("Date :"), past), 2, 0);
    pastGrid->addWidget(dtpNotes[2], 2, 1);
    pastGrid->addWidget(new QLabel(QStringLiteral("Time :"), past), 2, 2);
    pastGrid->addWidget(dtpNotes[3], 2, 3);
    pastGrid->addWidget(new QLabel(QStringLiteral("Shift :"), past), 2, 4);
    pastGrid->addWidget(cboShift[1], 2, 5);
    txtPrevNotes = new QPlainTextEdit(past);
    txtPrevNotes->setObjectName(QStringLiteral("txtPrevNotes"));
    pastGrid->addWidget(txtPrevNotes, 3, 0, 1, 6);
    auto *pastButtons = new QHBoxLayout;
    cmdSaveNotes[1] = button(past, "Edit", QStringLiteral("cmdSaveNotes_1"));
    cmdSaveNotes[2] = button(past, "Update", QStringLiteral("cmdSaveNotes_2"));
    cmdNotesPrint = button(past, "Print Selection", QStringLiteral("cmdNotesPrint"));
    cmdDeleteNote = button(past, "&Delete Selection", QStringLiteral("cmdDeleteNote"));
    cmdPrintAll = button(past, "Print &All Notes", QStringLiteral("cmdPrintAll"));
    for (QPushButton *b : {cmdSaveNotes[1], cmdSaveNotes[2], cmdNotesPrint, cmdDeleteNote, cmdPrintAll})
        pastButtons->addWidget(b);
    pastGrid->addLayout(pastButtons, 4, 0, 1, 6);
    pastGrid->setRowStretch(0, 1);
    pastGrid->setRowStretch(3, 1);
    SSNotebookNotes->addTab(past, QStringLiteral("Past Notes"));

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdNotesExit = button(this, "Exit", QStringLiteral("cmdNotesExit"));
    bottom->addWidget(cmdNotesExit);
    root->addLayout(bottom);

    // The index is captured by value and selects the action in cmdSaveNotes_Click: 0 saves, 1
    // edits, 2 updates.
    for (int i = 0; i < 3; ++i)
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { guarded([&] { cmdSaveNotes_Click(i); }); });
    connect(cmdDeleteNote, &QPushButton::clicked, this, [this] { guarded([&] { cmdDeleteNote_Click(); }); });
    connect(cmdNotesPrint, &QPushButton::clicked, this, [this] { guarded([&] { cmdNotesPrint_Click(); }); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { guarded([&] { cmdPrintAll_Click(); }); });
    connect(cmdNotesExit, &QPushButton::clicked, this, [this] { guarded([&] { cmdNotesExit_Click(); }); });
    connect(mshflexPrevNotes, &ui::FlexGrid::Click, this, [this] { guarded([&] { mshflexPrevNotes_Click(); }); });
    // Also fires when code changes the text, such as the clear after a save.
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, [this] { txtNotesEntry_Change(); });
}

// "Edit" is in the list with "Update" and the fields, so passing false turns it off as well, until
// a click on a note offers it again.
void NurseNotesPage::EnableNoteEditing(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(cmdSaveNotes[1]), static_cast<QWidget *>(cmdSaveNotes[2]),
                       static_cast<QWidget *>(dtpNotes[2]), static_cast<QWidget *>(dtpNotes[3]),
                       static_cast<QWidget *>(cboShift[1]), static_cast<QWidget *>(txtPrevNotes)})
        w->setEnabled(enabled);
    txtPrevNotes->setReadOnly(!enabled);
}

// --- Loading --------------------------------------------------------------------

void NurseNotesPage::Get_NurseNotes()
{
    // The date limits, the proposed time and the proposed shift all come from the server's clock,
    // not the workstation's.
    LoadServerDate();
    const QDateTime server = session().ServerDate;
    const ChartHeader header = chart().header();

    const QDate admitted = formats::parseDate(header.txtDateAdmitted);
    // The lower limit of the patient shown before is removed first; it would otherwise stay in
    // force when the new admission date cannot be parsed.
    dtpNotes[0]->clearMinimumDate();
    dtpNotes[0]->setMaximumDate(server.date());
    // Qt raises the maximum when a minimum above it is set. With an admission dated the 10th and a
    // server date of the 9th, the smaller date is used and the maximum stays on the 9th.
    if (admitted.isValid())
        dtpNotes[0]->setMinimumDate(qMin(admitted, server.date()));
    dtpNotes[0]->setDate(server.date());
    dtpNotes[1]->setTime(server.time());

    // No note is picked after a reload, so "Edit" waits for a click.
    cmdSaveNotes[1]->setEnabled(false);
    cboShift[0]->setCurrentText(DefaultShift(server.time().hour()));
    // What the nurse changes of these from now on is typed work.
    m_newNoteStamp.take({dtpNotes[0], dtpNotes[1], cboShift[0]});

    listPastNotes();
    txtNotesEntry->setFocus();
}

// Rebuilds the list alone and leaves the new note's boxes as they are, which lets showStoredNotes
// refresh it while a note is being typed. Columns 1 to 4 show the date and time, shift, author and
// user ID; column 5 carries the note number.
void NurseNotesPage::listPastNotes()
{
    const ChartHeader header = chart().header();
    mshflexPrevNotes->Clear();
    // A heading row and one blank row. mshflexPrevNotes_Click recognises the empty list by exactly
    // this shape.
    mshflexPrevNotes->setRows(2);
    mshflexPrevNotes->setHeaders({QString(), QStringLiteral("Date / Time"), QStringLiteral("Day Shift"),
                                  QStringLiteral("Entered By"), QStringLiteral("User ID"), QString()});
    const std::array<int, 6> widths = {1, 1700, 1000, 2500, 1000, 0};
    for (int c = 0; c < 6; ++c)
        mshflexPrevNotes->setColWidthTwips(c, widths[c]);

    const db::Recordset notes = sqlconnection().call(QStringLiteral("STATION..Nurse_GetNotes"), {header.txtId});
    if (notes.isEmpty()) {
        // A list without notes takes no clicks.
        mshflexPrevNotes->setEnabled(false);
    } else {
        mshflexPrevNotes->setEnabled(true);
        // Bound to the result: its columns follow the fixed column, its field
        // names become the headings; the first is the note's date and time.
        const auto dateAndTime = [](const QVariant &value) {
            // A value that is not a valid date is shown as its plain text, so the cell does not
            // turn blank.
            const QDateTime when = db::Recordset::toDateTime(value);
            return when.isValid() ? formats::formatDate(when) + QLatin1Char(' ') + formats::formatTime(when)
                                  : db::Recordset::toText(value);
        };
        ui::bindRecordset(*mshflexPrevNotes, notes,
                          {.columns = ui::GridColumns::allFields(1, 5).format(1, dateAndTime), .captions = true});
        // Kept at width zero after the binding too: the column holds the number that
        // currentNoteNumber reads, which is of no use to the nurse.
        mshflexPrevNotes->setColWidthTwips(5, 0);
    }
    // The date and time, the shift and the author read whole.
    const QDateTime widest = formats::parseDateTime(formats::widestDateTime());
    mshflexPrevNotes->fitColWidth(1, formats::formatDate(widest) + QLatin1Char(' ') + formats::formatTime(widest));
    mshflexPrevNotes->fitColWidth(2, QString::fromLatin1(Shifts[1]));
    for (int c = 3; c <= 4; ++c)
        mshflexPrevNotes->fitColWidth(c);
}

void NurseNotesPage::readAgain()
{
    // The enabled "Update" button is the sign of an open correction.
    if (cmdSaveNotes[2]->isEnabled())
        return;   // a correction is open: its note stays as it stands
    // The number is read before showStoredNotes runs, since that drops the pick. Without a pick
    // the list is loaded and no note is shown.
    showStoredNotes(m_notePick->has() ? currentNoteNumber() : QString());
}

void NurseNotesPage::showStoredNotes(const QString &number)
{
    // Comes first so that the click simulated below finds no open correction and does not ask
    // about dropping one.
    emptyChosenNote();
    listPastNotes();
    const int row = number.isEmpty() ? -1 : mshflexPrevNotes->findRow(5, number);
    // Row 0 is the heading, so anything below 1 means there is no note to show: none was asked
    // for, or it is no longer listed. The panel then stays empty.
    if (row < 1)
        return;
    mshflexPrevNotes->setRow(row);
    // Called directly to take the pick and fill the panel just as the nurse's own click would.
    mshflexPrevNotes_Click();
}

db::Recordset NurseNotesPage::requireNoteAsShown(db::Connection &connection, const QVariant &number)
{
    // Must run inside the caller's transaction: the update lock lasts until that ends, so the row
    // compared here is the row the caller then corrects or deletes.
    const db::Recordset note = db::readToSave(
        connection,
        QStringLiteral("SELECT TransDate, Dayshift, Notes, UserID FROM STATION..tbNurseNotes WITH (UPDLOCK, HOLDLOCK) "
                       "WHERE TransNum = ?"),
        {number});
    // The same three fields, in the same order, as mshflexPrevNotes_Click puts in m_shownNote;
    // positions 0 and 2 are also used on their own below. An empty list stands for a deleted note.
    const QStringList now = note.isEmpty() ? QStringList()
                                           : QStringList{note.text("TransDate"), note.text("Dayshift"), note.text("Notes")};
    // With nothing in m_shownNote there is nothing to compare, and an existing row is accepted. A
    // deleted note fails in either case.
    if (!now.isEmpty() && (m_shownNote.isEmpty() || now == m_shownNote))
        return note;
    const QString name = chart().header().lastName();
    // Builds the message from what is known, such as "NAME's note of DATE TIME was deleted", or
    // just "The note was changed" when neither the name nor the shown note is at hand.
    QString what = (name.isEmpty() ? QStringLiteral("The") : name + QStringLiteral("'s")) + QStringLiteral(" note");
    if (!m_shownNote.isEmpty()) {
        const QDateTime when = db::Recordset::toDateTime(m_shownNote.at(0));
        what += QStringLiteral(" of ") + formats::formatDate(when) + QLatin1Char(' ') + formats::formatTime(when);
    }
    QString who;
    if (now.isEmpty()) {
        // Deleted: its log line names who deleted it.
        const db::Recordset log = m_shownNote.isEmpty()
            ? db::Recordset()
            : connection.query(QStringLiteral("SELECT TOP 1 UserID FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = ? "
                                              "ORDER BY Transdate DESC"),
                               {chart().header().txtId, QStringLiteral("DELETED NURSE NOTES: ") + m_shownNote.at(2)});
        // The log is searched for the very text cmdDeleteNote_Click writes, prefix and note
        // together, so the two prefixes must stay alike. The newest matching line counts; without
        // one the message names nobody.
        who = log.eof() ? QString() : EmployeeLastName(log.text(0));
    } else {
        who = EmployeeLastName(note.text("UserID"));   // only its author corrects a note
    }
    // Passed false outright, because the comparison above has already failed; this is what ends
    // the caller's save as changed meanwhile.
    db::requireStillAsRead(connection, false,
                           db::changedMeanwhileMessage(what + (now.isEmpty() ? QStringLiteral(" was deleted")
                                                                             : QStringLiteral(" was changed")),
                                                       who));
    return note;
}

bool NurseNotesPage::hasUnsavedEntries() const
{
    // A note of blanks is a note too; a correction counts while it is open.
    return !txtNotesEntry->toPlainText().isEmpty() || m_newNoteStamp.changed() || correctionChanged();
}

bool NurseNotesPage::correctionChanged() const
{
    // The button is tested along with the snapshot, so differences in the fields count only while
    // "Edit" has them open.
    return cmdSaveNotes[2]->isEnabled() && m_correction.changed();
}

void NurseNotesPage::emptyForAnother()
{
    txtNotesEntry->clear();
    // The date, time and shift boxes keep their old values until Get_NurseNotes sets them;
    // dropping the snapshot stops those values from counting as unsaved work for the next patient.
    m_newNoteStamp.clear();
    mshflexPrevNotes->Clear();
    mshflexPrevNotes->setRows(2);
    emptyChosenNote();
}

// The common way back to "no note chosen". It clears the pick, the stored copy, the correction and
// the editing user together, since one left behind could be applied to the next note. The list and
// the new note are not touched.
void NurseNotesPage::emptyChosenNote()
{
    m_notePick->forget();
    m_shownNote.clear();
    m_correction.clear();
    m_correctedRow = 0;
    m_editingUser.clear();
    EnableNoteEditing(false);
    lblInfo13->clear();
    txtPrevNotes->clear();
    cmdNotesPrint->setEnabled(false);
}

void NurseNotesPage::mshflexPrevNotes_Click()
{
    // A click while a correction is open would show another note (or this
    // one as stored) over it: the nurse says whether to drop it first.
    if (correctionChanged() && !ui::confirmDiscard()) {
        // The click has already moved the grid's cursor, and that move drops the pick. Both are
        // put back on the row being corrected, so "Update" still means the note that "Edit"
        // opened.
        mshflexPrevNotes->setRow(m_correctedRow);
        m_notePick->take();
        return;
    }
    m_correction.clear();
    // Emptied before the new note is read, so when the reading below finds nothing the old note's
    // copy is not compared with a different row.
    m_shownNote.clear();
    m_notePick->take();
    // A plain click never opens a correction; "Update" stays off until editNote has checked the
    // author. Whether "Edit" is offered at all depends on the EditNurseNotes parameter.
    cmdSaveNotes[2]->setEnabled(false);
    cmdSaveNotes[1]->setEnabled(Parameters().EditNurseNotes());
    // The blank row of an empty list: there is no note behind it to read.
    if (mshflexPrevNotes->Rows() == 2 && mshflexPrevNotes->TextMatrix(1, 1).isEmpty())
        return;
    LoadServerDate();
    lblInfo13->setText(QLatin1Char(' ') + currentAuthor());

    const QString number = currentNoteNumber();
    bool numeric = false;
    const qlonglong transNum = number.toLongLong(&numeric);
    // A cell without a number runs no query and is treated like a note that no longer exists.
    const db::Recordset note = numeric
        ? sqlconnection().query(QStringLiteral("Select * from station..tbNurseNotes where transnum = ?"), {transNum})
        : db::Recordset();
    if (note.isEmpty()) {
        cmdNotesPrint->setEnabled(false);
        return;
    }
    // Kept as the recordset gives it, not as the boxes show it, so that requireNoteAsShown
    // compares like with like; the boxes could reformat the values.
    m_shownNote = {note.text("TransDate"), note.text("Dayshift"), note.text("Notes")};
    const QDateTime when = note.dateTime("transdate");
    dtpNotes[2]->setDate(when.date());
    dtpNotes[3]->setTime(when.time());
    cboShift[1]->setCurrentText(note.text("Dayshift"));
    txtPrevNotes->setPlainText(note.text("Notes"));
    cmdNotesPrint->setEnabled(true);
}

void NurseNotesPage::txtNotesEntry_Change()
{
    // The empty-note refusal in saveNote turns "Save" off, and typing turns it on again here. The
    // clear after a successful save passes through here too, which makes the button ready for the
    // next note.
    if (chart().inPatientChart())
        cmdSaveNotes[0]->setEnabled(true);
}

int NurseNotesPage::noteRow() const
{
    // Falls back to the grid's cursor when nothing was clicked. Actions that change or print a
    // note therefore ask m_notePick first and do not rely on this row alone.
    return m_notePick->has() ? m_notePick->row() : mshflexPrevNotes->Row();
}

QString NurseNotesPage::currentNoteNumber() const
{
    return mshflexPrevNotes->TextMatrix(noteRow(), 5).trimmed();
}

QString NurseNotesPage::currentAuthor() const
{
    return mshflexPrevNotes->TextMatrix(noteRow(), 3).trimmed();
}

// --- Save, edit, update ------------------------------------------------------------

void NurseNotesPage::cmdSaveNotes_Click(int index)
{
    switch (index) {
    case 0: saveNote(); break;
    case 1: editNote(); break;
    case 2: updateNote(); break;
    default: break;
    }
}

void NurseNotesPage::saveNote()
{
    // Tests for no text at all; a note of blanks passes and is saved.
    if (txtNotesEntry->toPlainText().isEmpty()) {
        prompts::information(QStringLiteral("No data to save?"), QStringLiteral("Notification"));
        cmdSaveNotes[0]->setEnabled(false);
        return;
    }
    // Asked before the transaction opens, so no lock is held while the nurse identifies herself.
    if (!validateUntilDone(QStringLiteral("Are you sure you want to save these Nurses Notes?")))
        return;
    LoadServerDate();

    db::Connection &connection = sqlconnection();
    const ChartHeader header = chart().header();
    // Turned off before the save starts, so the same note cannot be sent a second time from this
    // button; any outcome but Saved turns it on again.
    cmdSaveNotes[0]->setEnabled(false);
    const SaveOutcome outcome = runSave([&] {
        db::Transaction transaction(connection);
        // A note is written for a mother still in her stay.
        if (header.readAsAdmitted())
            requireStillAdmitted(connection, header.txtId, header.lastName());
        // The note is signed with the user just validated, who may be someone other than the user
        // logged in at the workstation.
        connection.call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                        {header.txtId, noteDateTime(dtpNotes[0], dtpNotes[1]), noteText(txtNotesEntry->toPlainText()),
                         cboShift[0]->currentText(), validation().ValidatedUserCode, session().DepartmentCode});
        transaction.commit();
    });
    if (outcome != SaveOutcome::Saved) {
        cmdSaveNotes[0]->setEnabled(true);   // the note is still there to save again
        if (outcome == SaveOutcome::ChangedMeanwhile)
            chart().reloadPatient();   // her discharge shows; the note stays as typed
        return;
    }

    dtpNotes[0]->setDate(session().ServerDate.date());
    // Cleared only once the note is stored; the failed outcomes above leave the typed text in
    // place. Get_NurseNotes then lists the new note and proposes a fresh date, time and shift.
    txtNotesEntry->clear();
    Get_NurseNotes();
}

void NurseNotesPage::refuseEdit()
{
    // currentAuthor reads the list, so the name shown is that of the picked row.
    prompts::critical(NotAllowedToEdit + currentAuthor(), QStringLiteral("Notification"));
    cmdSaveNotes[1]->setEnabled(false);
}

void NurseNotesPage::editNote()
{
    if (!m_notePick->orRefuse(QStringLiteral("note to edit")))
        return;
    if (!validateUntilDone(QStringLiteral("Are you sure you want to Edit this Nurses Notes?")))
        return;
    const QString user = validation().ValidatedUserCode.trimmed();
    // The author is checked in the database and not against the list's User ID column, which may
    // be older. A number that reads as 0 or a note since deleted is refused the same way if no row
    // matches.
    const db::Recordset mine = sqlconnection().query(
        QStringLiteral("Select 1 from Station..tbNurseNotes Where TransNum = ? and UserID = ?"),
        {noteNumber(currentNoteNumber()), user});
    if (mine.isEmpty()) {
        refuseEdit();
        return;
    }
    // Kept for updateNote, which checks the author again without a second validation.
    m_editingUser = user;
    dtpNotes[2]->setEnabled(true);
    dtpNotes[3]->setEnabled(true);
    cboShift[1]->setEnabled(true);
    txtPrevNotes->setEnabled(true);
    txtPrevNotes->setReadOnly(false);
    cmdSaveNotes[2]->setEnabled(true);
    // Taken after the fields hold the stored note, so only what the nurse changes from here on
    // counts as a correction. The row goes with it, for mshflexPrevNotes_Click to return to.
    m_correction.take({dtpNotes[2], dtpNotes[3], cboShift[1], txtPrevNotes});
    m_correctedRow = m_notePick->row();
}

void NurseNotesPage::updateNote()
{
    // The correction belongs to the note "Edit" opened: the cursor moved
    // off it means another note, never to be overwritten with this text.
    if (!m_notePick->orRefuse(QStringLiteral("note to correct")))
        return;
    // The author check and the correction are one transaction, so the note
    // cannot change hands between them; a note another workstation changed
    // or deleted since the panel showed it is not written over. The
    // hospital's procedure keeps its own four arguments.
    const QString number = currentNoteNumber();
    db::Connection &connection = sqlconnection();
    bool notTheAuthor = false;
    const SaveOutcome outcome = runSave(m_correction, [&] {
        db::Transaction transaction(connection);
        // The returned row is not needed here. The call is made for its comparison and its lock,
        // which keeps the note unchanged through the author check and the correction.
        requireNoteAsShown(connection, noteNumber(number));
        const db::Recordset mine = connection.query(
            QStringLiteral("Select 1 from Station..tbNurseNotes Where TransNum = ? and UserID = ?"),
            {noteNumber(number), m_editingUser});
        if (mine.isEmpty()) {
            // Returning from the lambda looks like an ordinary end to runSave, so the flag carries
            // the refusal out. It has to be tested before the outcome.
            transaction.rollback();
            notTheAuthor = true;
            return;
        }
        cmdSaveNotes[1]->setEnabled(false);
        cmdSaveNotes[2]->setEnabled(false);
        dtpNotes[2]->setEnabled(false);
        dtpNotes[3]->setEnabled(false);
        cboShift[1]->setEnabled(false);
        txtPrevNotes->setEnabled(false);
        txtPrevNotes->setReadOnly(true);
        // The order differs from the call in saveNote: here the shift comes first and the note
        // number last.
        connection.call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                        {cboShift[1]->currentText(), noteDateTime(dtpNotes[2], dtpNotes[3]),
                         noteText(txtPrevNotes->toPlainText()), noteNumber(number)});
        transaction.commit();
    });
    if (notTheAuthor) {
        // Refused as "Edit" refuses: only "Edit" turns off.
        refuseEdit();
        return;
    }
    // The list and the panel are loaded again and the typed correction is dropped; if the note
    // still exists, it is picked and shown as another workstation left it.
    if (outcome == SaveOutcome::ChangedMeanwhile)
        showStoredNotes(number);
    if (outcome != SaveOutcome::Saved)
        return;
    prompts::information(QStringLiteral("Nurses Notes Successfully Updated!"), QStringLiteral("Notification"));
    Get_NurseNotes();
}

// --- Delete, print, exit --------------------------------------------------------------

void NurseNotesPage::cmdDeleteNote_Click()
{
    // Only the note the nurse clicked: the list's cursor rests on its first
    // note after every load, whoever wrote it.
    if (currentNoteNumber().isEmpty() && !m_notePick->has()) {
        // Tested before the pick is demanded, so an empty list says there is nothing to delete and
        // does not ask for a click on a note.
        prompts::information(QStringLiteral("Sorry, no data to delete."), QStringLiteral("Notification"));
        return;
    }
    if (!m_notePick->orRefuse(QStringLiteral("note to delete")))
        return;
    // Copied now because the reloads further down empty the pick it is read through.
    const QString number = currentNoteNumber();
    if (number.isEmpty()) {
        prompts::information(QStringLiteral("Sorry, no data to delete."), QStringLiteral("Notification"));
        return;
    }
    if (!validateUser())
        return;
    const QString user = validation().ValidatedUserCode;

    // The note goes together with its log line, or neither does: a note
    // deleted without a trace of who deleted it is lost for good. The log
    // keeps the note's own text, read with the delete; a note changed or
    // deleted since the panel showed it is left for the nurse to see first.
    db::Connection &connection = sqlconnection();
    const SaveOutcome outcome = runSave([&] {
        db::Transaction transaction(connection);
        // Must come before the delete: the log line needs the note's text, and this locked read is
        // the last chance to get it.
        const db::Recordset note = requireNoteAsShown(connection, noteNumber(number));
        connection.execute(QStringLiteral("DELETE Station..tbNurseNotes WHERE TransNum = ?"), {noteNumber(number)});
        // The prefix and the unaltered text are what requireNoteAsShown later searches for to name
        // who deleted the note.
        connection.call(QStringLiteral("STATION..sp_Save_Station_Logs"),
                        {chart().header().txtId, QStringLiteral("DELETED NURSE NOTES: ") + note.text("Notes"), user,
                         session().DepartmentCode});
        transaction.commit();
    });
    if (outcome == SaveOutcome::ChangedMeanwhile)
        showStoredNotes(number);
    if (outcome != SaveOutcome::Saved)
        return;
    // A list load does not clear the panel, so the deleted note's text would still stand there
    // without the call that follows.
    Get_NurseNotes();
    // The deleted note is gone from the panel too: nothing is chosen now.
    emptyChosenNote();
}

void NurseNotesPage::cmdNotesPrint_Click()
{
    if (!m_notePick->orRefuse(QStringLiteral("note to print")))
        return;
    // Limited to one note by its number, next to the admission number; cmdPrintAll_Click passes no
    // note number and needs no pick.
    reportcalls::showReport({QStringLiteral("\\Reports\\NursesNotes.rpt"),
                             {chart().header().txtId.trimmed(), noteNumber(currentNoteNumber()), settings().HospitalAddress},
                             false, QStringLiteral("Nurses Notes")});
}

void NurseNotesPage::cmdPrintAll_Click()
{
    // Without a current user the report gets an empty employee name.
    const QString employee = session().CurrentUser ? session().CurrentUser->EmployeeName : QString();
    reportcalls::showReport({QStringLiteral("\\Reports\\NursesNotes_PrintAll.rpt"),
                             {chart().header().txtId.trimmed(), employee}, false, QStringLiteral("Nurses Notes")});
}

void NurseNotesPage::cmdNotesExit_Click()
{
    // While the header's name starts with a blank, "Exit" does nothing and the chart stays open.
    if (!chart().header().nameStartsWithBlank())
        chart().exitChart();
}
