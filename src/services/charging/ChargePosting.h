#pragma once

// Posting the rows of a charge-entry grid under one charge slip: the checks
// that refuse a save before anything is written, and the writes themselves,
// all in one transaction: service rows on the bill (Nurse_AppendCharging),
// stock rows on the stock card and in the slip's print table, the oxygen
// monitoring, the supervised price changes and the doctors'-meal log. A
// failure anywhere undoes the whole save and leaves the grid as it was.

#include "services/numbering/SlipNumbering.h"

#include <QDateTime>
#include <QString>

#include <optional>

class clsDrug;
namespace db { class Connection; }

namespace charging {

class ChargeEntryGrid;

// Who posts, for whom, and the switches the posting follows.
struct PostingContext {
    QString HospNum;
    QString IDNum;
    QString RoomID;
    QString StationCode;          // the window's department ("DR")
    QString PatientType;          // "I" or "O"
    QString UserCode;             // the validated user
    QString RequestingDoctorCode;
    QString RequestingDoctorName;
    QDateTime ServerDate;         // one posting time for every row
    bool NotifyZeroAmount = false;
    bool DoctorsMealSetting = false;
    bool IsAllowEditAmount = false;
    bool OnlyShowPackageCSlip = false;
    // A pharmacy row needs its dosage only where the entry asks for one
    // (ShowDosagePostMedicines); without the dosage step it posts as a supply.
    bool DosageRequired = false;
    // The stock tests (AllowZeroOnHand): the stock rows' quantities must
    // still be on hand when the save writes them.
    bool StockTest = false;
    QString PatientName;          // how the save's messages name her
};

// Why a save is refused before it writes anything.
struct PostingRefusal {
    enum class Kind { Blank, NoQuantity, Duplicate, ZeroAmount, Incomplete, NoDosage };
    Kind kind;
    QString text;
    int row = -1;   // the row named, when one is
};

// Every check of the grid, the dosage id of each pharmacy row included where
// the dosage step runs, so that a refused save has written nothing. Nothing: the save may go on.
std::optional<PostingRefusal> checkBeforePosting(ChargeEntryGrid &grid, const PostingContext &context);

// The readings of an oxygen row charged by PSI reading (an "OX" row whose
// column 11 reads above 0) under `slip`; false for any other row.
bool saveOxygenReading(db::Connection &connection, const ChargeEntryGrid &grid, int row, const QString &idNum,
                       const QString &slip, const QString &userCode);

// What a save posted.
struct PostedSlip {
    QString slipNumber;   // empty: no row was complete, nothing was written
    int services = 0;
    int stockItems = 0;
};

// Posts every complete row of `grid` under one new slip number of `form`
// in one transaction on `connection`; stock rows go through `drug` (which
// works on the same connection). Rows that are not complete are left out.
// Throws db::DbError with nothing written; with the stock tests on, a
// SaveRefused (with the entry's own message) when the stock on hand no
// longer covers a stock row, another workstation having charged it since the
// quantity was typed. The grid is not changed except
// that a doctors'-meal row without an amount gets "0", as its log says.
PostedSlip postCharges(db::Connection &connection, clsDrug &drug, ChargeEntryGrid &grid, const PostingContext &context,
                       const numbering::SlipForm &form);

} // namespace charging
