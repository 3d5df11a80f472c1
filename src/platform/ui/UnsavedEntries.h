#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace ui {

struct TypedEntry;

// Asks, before a window drops entries the user typed and has not saved,
// whether to drop them: "There are entries in this window that were not
// saved. Discard them?" (Yes and No, titled "Confirmation"). True for Yes.
// A window that has its own closing question asks this one first.
bool confirmDiscard();

// What the entry controls of a window (or of a part of it) hold at one
// moment, kept to tell later whether the user has changed anything: taken
// when the window has loaded and again after each save.
//
//   m_entries.take({this});               // end of the load, after a save
//   if (!m_entries.mayLeave()) return;    // leaving
//
// Entry controls are the text boxes and text areas the user can type into,
// date and number boxes, combo boxes, check boxes and option buttons, list
// selections and the texts of table cells; labels and read-only boxes are
// not entries.
class EntrySnapshot {
public:
    // Controls (and what lies in them) that are not entries of their own,
    // such as an in-place editor whose text goes into a grid cell. Text the
    // user has typed into such an editor (a QLineEdit, shown) since it last
    // took a cell's text still counts as a change: it is not in the cell yet.
    void ignore(QWidget *control);

    void take(std::initializer_list<QWidget *> roots);
    void take(QWidget *root) { take({root}); }
    // Adds these roots' entries as they are now to what is kept (boxes that
    // have just become editable), the rest kept as it was.
    void takeAlso(std::initializer_list<QWidget *> roots);
    // Nothing kept: changed() is false until the next take().
    void clear() { m_kept.clear(); }

    bool changed() const;
    // Nothing changed, or the user agreed to drop the changes (confirmDiscard()).
    bool mayLeave() const { return !changed() || confirmDiscard(); }

    // What the user changed since the snapshot, read before a refused save
    // shows the record as stored (KeptEntries.h): each box changed with its
    // text, each tick changed, the option now chosen, each list item chosen
    // or let go, each table row that is new or changed.
    QList<TypedEntry> typedEntries() const;

    // What a control holds as text; a null text for a control that is no entry.
    static QString valueOf(const QWidget *control);

private:
    struct Kept {
        QPointer<QWidget> control;
        QString value;
    };
    bool ignored(const QWidget *control) const;
    bool typedInIgnored() const;

    QList<Kept> m_kept;
    QList<QPointer<QWidget>> m_ignored;
};

} // namespace ui
