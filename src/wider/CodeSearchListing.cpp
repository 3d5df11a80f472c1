#include "CodeSearchListing.h"

#include "CodeSearchKinds.h"
#include "CodeSearchPicker.h"

#include "platform/ui/FailureWords.h"
#include "platform/ui/Prompts.h"

#include <QApplication>

bool CodeSearchListing::SearchListing(const QString &text, int kind)
{
    const CodeSearchKind *k = findCodeSearchKind(kind);
    db::Connection *connection = searchConnection();
    if (!k || !connection)
        return false;
    try {
        CodeRow row;
        const bool exact = !text.trimmed().isEmpty() && findCodeRow(*connection, *k, text, OtherSectionID, &row);
        if (!exact) {
            if (!searchMode())
                return false;
            // A catalogue with nothing in the section has nothing to pick:
            // no empty list to close before the caller looks elsewhere.
            if (searchCodeRows(*connection, *k, QString(), OtherSectionID, 1).isEmpty())
                return false;
            CodeSearchPicker picker(*connection, *k, OtherSectionID, QApplication::activeWindow());
            std::optional<CodeRow> picked = picker.pick(text);
            if (!picked)
                return false;
            row = *picked;
        }
        k->fill(*this, row);
        return true;
    } catch (const std::exception &e) {
        // The callers rely on the answer alone: a search that cannot run
        // finds nothing, and the user is told why (a search saves nothing:
        // not the save's words of a wait).
        prompts::information(ui::failureDescription(e));
        return false;
    }
}
