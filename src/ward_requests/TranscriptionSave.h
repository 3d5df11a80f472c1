#pragma once

// Saving transcribed doctors' orders for the pharmacy: every complete row
// becomes one note, all of them under one assessment number ("AS" and the
// counter BILLING..tbAssessmentNum), in one transaction. The number is taken
// inside that transaction (the counter is raised first and read
// afterwards), so two workstations never share one, and a save that fails
// gives it back with everything else.

#include "services/logbook/StayGates.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db { class Connection; }

namespace wardrequests {

struct TranscriptionRow {
    QString code;
    QString description;
    QString dosage;
    QString quantity;
    QString amount;
    QString remarks;
    QString kind;   // "1" generic, "0" drug by the drug list, empty for a drug by the generic list
};

struct TranscriptionContext {
    QString hospNum;
    QString idNum;
    QString doctorCode;   // the admission's first attending doctor
    QString userCode;     // the logged-in employee
    QString station;      // DepartmentCode
    QString room;
    QDateTime serverDate;
    // The mother as the chart showed her (admitted): still so inside the save.
    logbook::StayGates gates;
};

// Takes the next assessment number ("AS" + counter) inside the caller's
// transaction; a hospital without the counter row starts at 1.
QString takeAssessmentNumber(db::Connection &conn);

// Saves `rows` and answers their number; empty (nothing written, no number
// taken) when there are none. Throws db::DbError (db::ChangedMeanwhile when
// a gate no longer holds) after rolling back.
QString saveTranscriptionNotes(db::Connection &conn, const QList<TranscriptionRow> &rows,
                               const TranscriptionContext &context);

// Revokes the pending notes of `code` under `assessmentNumber`, which the
// window listed as pending: a note the pharmacy processed or another
// workstation revoked meanwhile is db::ChangedMeanwhile and nothing changes.
void revokeTranscriptionNotes(db::Connection &conn, const QString &idNum, const QString &code,
                              const QString &assessmentNumber);

}   // namespace wardrequests
