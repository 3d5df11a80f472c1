#pragma once

// What a patient's header shows, read once through the patient-search
// component: the patient, and her admission or out-patient visit. The chart,
// the operating chart, the delivery record and the patient index each put
// these values into their own boxes.
//
//   const PatientHeader header = loadPatientHeader(idNum, hospNum);
//   if (!header.found)
//       return;
//   txtPatient->setText(header.name());

#include "wider/PatientRecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

class clsPatientSearch;

struct PatientHeader {
    struct Doctor {
        QString code;
        QString name;   // "LAST, FIRST MIDDLE"; empty when none
    };

    bool found = false;          // the admission or the visit exists
    bool visit = false;          // an out-patient visit (its number ends in "B")
    // The patient's master record was read: an admission's by the hospital
    // number given (blood type, address and account come from it), a visit's
    // patient (every patient value of a visit comes from it).
    bool patientFound = false;
    QString idNum;               // as the admission or visit holds it (when found)
    QString hospNum;

    // The patient.
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex;
    QString civilStatus;         // its description
    QDateTime birthDate;         // invalid when not recorded
    QString age;                 // an admission's recorded age; a visit's patient's age
    QString bloodType;
    QString address;             // the complete address
    QString accountNumber;       // the account of the patient's master record

    // The stay.
    QDateTime admitted;
    QDateTime discharged;        // invalid while not discharged
    QString roomId;              // "OPD" for a visit
    QString roomClass;
    double roomRate = 0;
    QString stationName;
    registry::Account stayAccount;
    QString admittingDiagnosis;
    QString finalDiagnosis;      // an admission's (a visit's history carries none)
    QString chiefComplaint;
    QString impression;
    QString mannerOfAdmission;
    // In the order of the header's doctor boxes: an admission's admitting
    // doctor, first and second attending doctors; a visit's doctors 1 to 3.
    std::array<Doctor, 3> doctors{};

    // "LAST, FIRST MIDDLE", each part without its trailing blanks.
    QString name() const;
    // "MM/dd/yyyy"; empty when not recorded.
    QString birthDateText() const;
    // An admission's date and time ("MM/dd/yyyy hh:mm:ss AP"), a visit's
    // date; empty when there is none.
    QString admittedText() const;
    QString dischargedText() const;
    // The doctor codes as the requesting-doctor prompt lists them
    // (CurrentDoctors): an admission's first and second attending doctors
    // and its admitting doctor; a visit's doctors 1 to 3.
    QStringList doctorCodes() const;
};

// Reads the header of the admission or visit `idNum` of hospital number
// `hospNum` through `search`, which is left holding what it read.
PatientHeader loadPatientHeader(clsPatientSearch &search, const QString &idNum, const QString &hospNum);
// The same through the program's component (session().PatientSearch);
// without one nothing is found.
PatientHeader loadPatientHeader(const QString &idNum, const QString &hospNum);
