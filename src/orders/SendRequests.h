#pragma once

// Sending the order list: every row becomes a pending request of its
// department through the nursing logbook, in one transaction with the
// laboratory lines of the request form, the bill-adjustment notes and the
// departments' direct charges. Either all of it is stored or none of it.

#include "orders/OrderLine.h"
#include "services/logbook/StayGates.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace db { class Connection; }

namespace orders {

// Who sends what for whom, read once before the send starts.
struct SendContext {
    QString txtPno;               // the header's hospital and visit numbers, as shown
    QString txtId;
    QString patientType;          // "I" or "O"
    QString stationCode;          // the requesting station ("DR")
    QString userCode;             // who validated the send
    QString doctorCode;           // the requesting doctor
    QString doctorName;
    QString supervisorCode;       // set: each row gets a bill-adjustment note
    QString validationRemarks;
    QString transplantID;         // the patient's tags at the moment of the send
    QString dialysisID;
    QDateTime serverDate;         // every row carries this time
    // Keys the laboratory lines of this send (and its request form), so that
    // two sends, even of one user at two workstations, never touch each
    // other's rows.
    QString sendId;
    bool lbDirect = false, xrDirect = false, usDirect = false, ctDirect = false, hsDirect = false;
    // The gates the chart passed before the validation, made again first
    // inside the send (another workstation may have discharged her meanwhile).
    logbook::StayGates gates;
    // Each department of the list by the name its clearance refusal gives
    // it: a department that cleared her meanwhile is named so in the send's
    // refusal (unnamed: by its code).
    QHash<QString, QString> departmentNames;

    // The server date as the statements take it: "MM/dd/yyyy hh:mm:ss AM/PM".
    QString requestDate() const;
};

// What a committed send leaves for its request form.
struct SentRequests {
    QStringList requestNumbers;   // one per row, in the list's order
    bool laboratory = false;      // the send held a laboratory row
    QString labReferenceNum;      // the laboratory's reference number when it is charged directly
};

// A new send id (a generated, unique text).
QString newSendId();

// Sends `lines` in one transaction on `connection`. A failure rolls the
// whole send back before the error leaves, so the caller reports it on an
// unchanged database; a gate that no longer holds, or a department of the
// list that has cleared her meanwhile, is db::ChangedMeanwhile.
SentRequests sendOrders(db::Connection &connection, const QList<OrderLine> &lines, const SendContext &context);

// The amount of a row as a number: the number its text starts with ("
// 1650" gives 1650, "12abc" 12), 0 when it starts with none.
double leadingNumber(const QString &text);

}   // namespace orders
