#pragma once

// The laboratory request form of a send: its rows in the laboratory
// database (keyed by the send), the print group that lets the form be
// reprinted, and the report "LabRequestForm.RPT" with its parameters.

#include "orders/SendRequests.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace orders {

// What the form prints of the patient, as the chart shows it.
struct LabFormPatient {
    QString txtPno, txtId, txtPatient, txtAge, txtSex, txtRoom;
    QString accountNumber;        // the chart's account number of the patient
    bool inPatient = true;        // the patient list showed in-patients
    QString accommodation;        // the admission's accommodation (in-patients)
};

// The values of the layout's parameters, in its order. `formKey` selects the
// rows the form prints; `copyMark` is given only when not null ("D": a reprint).
struct LabFormValues {
    QString txtPno, txtId, txtPatient, txtAge, txtSex, txtRoom;
    QString accommodation;
    QString referenceNum;
    QString formKey;
    QString stat;                 // "Y": STAT
    QString doctorName;
    QString patientKind;          // "In-Patient" or "Out-Patient"
    QString userCode;
    QString section;
    QString copyMark;
};
QVariantList labRequestFormParameters(const LabFormValues &values);

// One row of the form as the laboratory keeps it.
struct LabRequestFormRow {
    QString exam, specimen, section, requestUser, stat, accountNumber, requestNum, doctorCode, requestDate;
};

// Writes the rows of one form under `formKey` for `userCode` in one
// transaction, after clearing an earlier build of the same form; with a
// `printGroup` each request is tagged with it for the reprint.
void writeLabFormRows(db::Connection &connection, const QString &userCode, const QString &formKey,
                      const QList<LabRequestFormRow> &rows, const QString &printGroup = QString());

// Shows the form: after a send in the non-modal preview, a reprint (its copy
// mark set) in the modal one.
void showLabRequestForm(const LabFormValues &values);

// Writes the form rows of a committed send with laboratory lines, tags its
// requests with their print group when the hospital reprints forms, and
// shows the form. The rows and tags are written in one transaction; any
// failure is thrown after it has been rolled back (the requests themselves
// stay sent). A send whose STAT list is empty shows nothing.
void saveLabRequestForm(db::Connection &connection, const SendContext &send, const SentRequests &sent,
                        const LabFormPatient &patient);

// The message when the form failed after the requests were committed.
void reportLabFormFailure(const std::exception &e, const QString &referenceNum);

}   // namespace orders
