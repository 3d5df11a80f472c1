#pragma once

// What the delivery-room record windows read of the patient registry, through
// the patient-search component (session().PatientSearch), which each lookup
// leaves loaded with what it found: a patient by hospital number or name, an
// admission, an out-patient visit. Without the component nothing is found.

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

// A patient by hospital number, or by last name, first name and middle name
// (the component's rules for names).
bool LookUpPatient(const QString &numberOrLastName, const QString &firstName, const QString &middleName,
                   PatientMasterInfo &out);
bool LookUpAdmission(const QString &idNum, StayInfo &out);
bool LookUpOutPatientVisit(const QString &idNum, const QString &hospNum, StayInfo &out);

} // namespace dr_records
