#pragma once

// A save refused because another workstation changed the record shows the
// record as stored: what the user had typed would be gone with it. The save
// runner keeps it within her reach instead: under the refusal's message
// ("What you typed, copied to the clipboard:" and a line per entry) and on
// the clipboard, to compare with the stored record and type or paste again.
//
//   runSave(m_entries, [&] { ... });          // what differs from the window's snapshot
//   runSave({txtPrecautions}, [&] { ... });   // these boxes as they stand
//
// A window whose boxes keep her entries after the refusal hands nothing.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QListWidget;
class QTableWidget;

namespace ui {

class EntrySnapshot;

// One entry as the user left it: what the window calls it ("Anesthesia
// Type", "Family History, Hypertension", "Row 2") and its value ("SPINAL",
// "ticked", "Code: CS0002, Qty: 4").
struct TypedEntry {
    QString caption;
    QString value;
    bool pastes = false;   // a box's text: goes back into its box as it stands
    // "<caption>: <value>", or the value alone when nothing names it.
    QString line() const;
};

// What the window calls an entry control: the text of a check box or option
// button; else the label whose buddy it is, the label its form layout gives
// it, the label before it in its grid or box layout (or above it in its grid
// column), its accessible name; else the title of its group box or tab page.
// A group box's or tab page's title comes first where a label was found
// ("Anesthesiologists, 1st Asst."): the same label in two groups names two
// entries. Mnemonics and a closing colon are dropped.
QString entryCaption(const QWidget *control);

// The entries a control holds as they stand, those with a value: a box's
// text, a check box ticked, the option chosen, a list's chosen items (an
// item by its Qt::AccessibleTextRole when its text carries more than shows), a
// table's rows that hold text (a row by its visible columns' headings).
// None for a password box or a control that is no entry.
QList<TypedEntry> entriesOf(const QWidget *control);

// The pieces entriesOf and EntrySnapshot::typedEntries() share: a box's
// text ("(empty)" when emptied), a check box ticked or not, the option
// chosen, a list's item chosen or not, a table's row by its visible
// columns; a table's row by its visible columns' headings. A null value for
// a password box, an empty row or a control that is no entry.
TypedEntry boxEntry(const QWidget *control);
// What a box (text, date, number or combo box) holds as text; false for a
// password box or a control that is no box.
bool boxText(const QWidget *control, QString *text);
TypedEntry buttonEntry(const QAbstractButton *button);
TypedEntry itemEntry(const QListWidget *list, int item);
TypedEntry rowEntry(const QTableWidget *table, int row);
// A row as `texts` (a text per column) held it, named as that row or, for a
// row no longer there, "row <n> removed".
TypedEntry rowEntry(const QTableWidget *table, int row, const QStringList &texts, bool removed);

// Her entries, read when a save is refused and before the window shows the
// record as stored.
class TypedEntries {
public:
    // Nothing to keep: the window keeps her entries in its boxes.
    TypedEntries() = default;
    // What she changed since the snapshot was taken.
    TypedEntries(const EntrySnapshot &snapshot);   // NOLINT: handed as it stands to the save runner
    // These controls' entries as they stand (entriesOf).
    TypedEntries(std::initializer_list<QWidget *> controls);
    // What the window tells itself (rows it keeps outside its controls).
    explicit TypedEntries(std::function<QList<TypedEntry>()> read);

    // And what `more` tells: a snapshot together with the window's own rows.
    TypedEntries &plus(std::function<QList<TypedEntry>()> more);

    QList<TypedEntry> read() const;

private:
    const EntrySnapshot *m_snapshot = nullptr;
    QList<QPointer<QWidget>> m_controls;
    QList<std::function<QList<TypedEntry>()>> m_readers;
};

// `message` with `entries` under it, after putting them on the clipboard (a
// single entry as its bare value, ready to paste back into its box; several
// as "<caption>: <value>" lines; boxes that share their label, such as a date
// and its time, on one line). `message` unchanged when there are none.
QString keepWithinReach(const QString &message, const QList<TypedEntry> &entries);

} // namespace ui
