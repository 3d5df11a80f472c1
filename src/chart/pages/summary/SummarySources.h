#pragma once

// What the clinical summary reads of a patient and a confinement through the
// patient-search component (PatientSearch): it makes the confinement the
// component's current admission or visit, as the summary's build does, and
// makes the chart's own patient current again afterwards.

#include <QDateTime>
#include <QString>

// The patient's personal information above the confinement list.
struct PersonalInformation {
    QString CompleteAddress;
    QString BirthPlace;
    QString Nationality;
    QString Religion;
    QString CivilStatus;
    QString SpouseName;
    QString FatherName;
    QString MotherName;
};

// The values of the summary's personal and admission block.
struct ConfinementSummaryData {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Age;
    QString IDNumber;
    QString Sex;                 // as recorded ("M" male)
    QString HospitalNumber;
    QString CivilStatus;
    QString Room;                // the admission's room; "ER/OPD" for a visit
    QString BirthDate;           // "MM/dd/yyyy"; empty when not recorded
    QString AttendingPhysician;
    QString AdmittingDoctor;     // empty for a visit
    QString AdmittingDiagnosis;  // empty for a visit
    QString ChiefComplaint;
    QString FinalDiagnosis;
};

// The patient record of the chart's admission or visit (`idNum`, by the
// out-patient rule on the trimmed number; `hospNum` the chart's), read again.
// False when the stay is not found.
bool LoadPersonalInformation(const QString &idNum, const QString &hospNum, PersonalInformation &info);

// Makes the confinement `idNum` the component's current admission
// (ValidateAdmission) or visit (OpenOutPatient with the chart's hospital
// number) and reads its values; false when it is not found.
bool LoadConfinement(const QString &idNum, const QString &chartHospNum, ConfinementSummaryData &data);

// Makes the chart's own admission or visit current again (trimmed numbers).
void RestoreChartPatient(const QString &idNum, const QString &hospNum);

// AdmissionDate of the component's current admission (invalid when none).
QDateTime CurrentAdmissionDate();
