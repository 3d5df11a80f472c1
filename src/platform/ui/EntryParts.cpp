/*
 * Looks through the parts once before touching any of them, so a refused confirmation returns with
 * nothing emptied; null entries in the list are skipped.
 */
#include "platform/ui/EntryParts.h"

#include "platform/ui/UnsavedEntries.h"

#include <algorithm>

namespace ui {

bool mayTurnToAnother(const QList<EntryPart *> &parts)
{
    const bool typed = std::any_of(parts.begin(), parts.end(),
                                   [](const EntryPart *part) { return part && part->hasUnsavedEntries(); });
    if (typed && !confirmDiscard())
        return false;
    for (EntryPart *part : parts) {
        if (part)
            part->emptyForAnother();
    }
    return true;
}

} // namespace ui
