#pragma once

// What the delivery-room record windows read of the patient registry: a
// patient by hospital number or name, an admission, an out-patient visit.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace dr_records {

struct PatientMasterInfo {
    QString hospitalNumber;
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex;
    QString bloodType;
    QDate birthDate;   // invalid when not recorded
    QString houseStreet;
    QString barangay;
    QString town;
    QString province;
};

struct StayInfo {
    QString roomId;
    QDateTime admissionDate;
    QDateTime dischargeDate;   // invalid while not discharged
    QString accountNumber;
    QString company;           // the account's guarantor
};

// A patient by hospital number (first part alone), or by last name, first
// name and middle name (each the beginning of the name; empty parts match
// any). When several patients match, the first by name is taken.
bool LookUpPatient(const QString &numberOrLastName, const QString &firstName, const QString &middleName,
                   PatientMasterInfo &out);
bool LookUpAdmission(const QString &idNum, StayInfo &out);
bool LookUpOutPatientVisit(const QString &idNum, const QString &hospNum, StayInfo &out);

} // namespace dr_records
