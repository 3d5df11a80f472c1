#pragma once

// Setting the station's next charge-slip number by hand: the first number
// from a typed start whose plain slip "C<n>D" no bill line or stock card
// carries yet. Searching writes nothing; storing replaces the counter only
// when it still holds the value the user was shown (checked inside the
// store's transaction, platform/db/SaveCheck.h), so a number another
// workstation took meanwhile is never handed out again by setting the
// counter back over it.

#include "services/numbering/SlipNumbering.h"

#include <QString>

namespace db { class Connection; }

namespace numbering {

struct SequenceResult {
    enum class Kind {
        Found,            // `number` is free (and, for a store, now the counter)
        NotAWholeNumber,  // the typed start is not a positive whole number
        NoSteppingRow,    // the start is used and STATION..tbCLChargeSlip has no row to step with
        NoCounterRow,     // STATION..tbDRChargeSlip has no row
    };
    Kind kind = Kind::Found;
    qint64 number = 0;
    qint64 counter = -1;
};

// The typed start as a number: a positive whole number that fits the
// counter column; 0 otherwise.
qint64 sequenceStart(const QString &typed);

// The first free number from the typed start. Reads only.
SequenceResult FindNextChargeSlip(db::Connection &connection, const QString &typed, const UsedTest &isUsed = {});

// Searches again and, in one transaction, sets the counter to the number
// found when it still holds `shownCounter` (else db::ChangedMeanwhile: "The
// next charge slip number was changed to <n> meanwhile on another
// workstation. The window now shows it."); the stepping row is left holding
// the stored number when the search stepped.
SequenceResult storeNextChargeSlip(db::Connection &connection, const QString &typed, qint64 shownCounter,
                                   const UsedTest &isUsed = {});

} // namespace numbering
