#pragma once

// One rule for a window that turns from one subject to another (the chart
// from one mother to the next, say) while its parts may hold entries typed
// for the first: ask once, then empty every part, so nothing typed for one
// subject is saved under the next.
//
//   if (!ui::mayTurnToAnother(parts)) return;   // the user kept the entries
//   ... load the next subject ...

#include <QList>

namespace ui {

// A part of such a window: a page, a grid, a panel.
class EntryPart {
public:
    virtual ~EntryPart() = default;
    // Entries typed, ticked or chosen and not yet saved.
    virtual bool hasUnsavedEntries() const = 0;
    // Drops whatever the part holds for its subject (typed entries, rows
    // shown, the chosen row), leaving it as it is before any subject loads.
    virtual void emptyForAnother() = 0;
};

// When any part holds unsaved entries, asks confirmDiscard() once: No
// leaves every part as it is and answers false. Otherwise (nothing typed,
// or Yes) every part empties itself and the answer is true.
bool mayTurnToAnother(const QList<EntryPart *> &parts);

} // namespace ui
