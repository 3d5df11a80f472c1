#pragma once

// The patient index's search of the patient registry, through the
// patient-search component (session().PatientSearch), which it leaves loaded
// with what it found: a patient by hospital number or by name. Without the
// component nothing is found. A stay's header: services/PatientHeader.h.

#include <QDate>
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

// A patient by hospital number, or by last name, first name and middle name
// (the component's rules for names).
bool LookUpPatient(const QString &numberOrLastName, const QString &firstName, const QString &middleName,
                   PatientMasterInfo &out);

} // namespace dr_records
