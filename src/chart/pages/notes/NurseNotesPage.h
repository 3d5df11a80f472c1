#pragma once

#include "chart/ChartPage.h"
#include "platform/ui/UnsavedEntries.h"

#include <array>

struct ChartExtensions;
namespace db { class Connection; class Recordset; }

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class FlexGrid;
class RowPick;
}

// The chart's "&Nurses Notes" page (tab 4): a notebook with "Notes Entry"
// (a new note of the chart's patient) and "Past Notes" (the patient's notes,
// to read, correct, delete and print). A note is a row of
// STATION..tbNurseNotes. Get_NurseNotes runs on every selection of the tab.
class NurseNotesPage : public ChartPage {
    Q_OBJECT
public:
    explicit NurseNotesPage(ChartContext &chart);
    ~NurseNotesPage() override;

    // The shifts of both shift boxes, in list order.
    static const std::array<const char *, 3> Shifts;
    // The shift a new note gets at `hour` (0 to 23) of the server's clock.
    static QString DefaultShift(int hour);

    QTabWidget *SSNotebookNotes = nullptr;   // 0 "Notes Entry", 1 "Past Notes"
    // 0 date and 1 time of a new note, 2 date and 3 time of the chosen note.
    std::array<QDateTimeEdit *, 4> dtpNotes{};
    std::array<QComboBox *, 2> cboShift{};   // 0 new note, 1 chosen note
    QPlainTextEdit *txtNotesEntry = nullptr;
    ui::FlexGrid *mshflexPrevNotes = nullptr;
    QPlainTextEdit *txtPrevNotes = nullptr;
    QLabel *lblInfo12 = nullptr;   // "Entered By:"
    QLabel *lblInfo13 = nullptr;   // the chosen note's author
    std::array<QPushButton *, 3> cmdSaveNotes{};   // 0 "Save", 1 "Edit", 2 "Update"
    QPushButton *cmdNotesPrint = nullptr;   // "Print Selection"
    QPushButton *cmdDeleteNote = nullptr;   // "&Delete Selection"
    QPushButton *cmdPrintAll = nullptr;     // "Print &All Notes"
    QPushButton *cmdNotesExit = nullptr;    // "Exit"

    // The tab's loader: Get_NurseNotes.
    void loadPage() override;
    // A new note typed (its text, or a date, time or shift the nurse
    // changed), or a correction opened with "Edit" and changed.
    bool hasUnsavedEntries() const override;
    // The load keeps the text of a note being written; a date, time or
    // shift chosen for it, the note shown and an open correction it drops.
    bool loadDropsEntries() const override { return m_newNoteStamp.changed() || correctionChanged(); }
    // The note typed, the list of past notes and the chosen note go.
    void emptyForAnother() override;

    // The notes loader: server date, time and shift for a new note, the list
    // of past notes. Failures reach the caller.
    void Get_NurseNotes();
    // The past notes read again (another workstation may have written one),
    // the note chosen shown as stored; nothing while a correction is open.
    void readAgain() override;
    void EnableNoteEditing(bool enabled);

public slots:
    void cmdSaveNotes_Click(int index);
    void cmdDeleteNote_Click();
    void cmdNotesPrint_Click();
    void cmdPrintAll_Click();
    void cmdNotesExit_Click();
    void mshflexPrevNotes_Click();
    void txtNotesEntry_Change();

private:
    void buildControls();
    void saveNote();
    void editNote();
    void updateNote();
    // The clicked note's row, else the list's cursor (print, refusals).
    int noteRow() const;
    QString currentNoteNumber() const;   // trimmed column 5 of that row
    QString currentAuthor() const;       // trimmed column 3 of that row
    void refuseEdit();
    // A correction opened with "Edit" and changed, not yet stored.
    bool correctionChanged() const;
    // No note chosen: the panel empty, its commands off.
    void emptyChosenNote();
    // The list of past notes from STATION..Nurse_GetNotes.
    void listPastNotes();
    // The list read again with the note `number` chosen and shown as stored
    // (nothing chosen when it is gone).
    void showStoredNotes(const QString &number);
    // Inside the save's transaction: the chosen note still as the panel
    // showed it, else db::ChangedMeanwhile. The row as it stands.
    db::Recordset requireNoteAsShown(db::Connection &connection, const QVariant &number);

    // The author who opened the chosen note for correction ("Edit").
    QString m_editingUser;
    // The chosen note's row as the panel showed it: what an update or a
    // delete acts on. Empty when none was read.
    QStringList m_shownNote;
    ui::EntrySnapshot m_newNoteStamp; // the new note's date, time and shift as the loader set them
    ui::EntrySnapshot m_correction;   // the chosen note as "Edit" opened it
    int m_correctedRow = 0;           // the list row of the note "Edit" opened
    ui::RowPick *m_notePick = nullptr;   // the note the nurse clicked
};

// Supplies the chart's "&Nurses Notes" tab.
void registerNurseNotesPage(ChartExtensions &chart);
