/*
 * Builds a PatientHeader by loading an admission or an out-patient visit through the
 * patient-search component and copying its values out. The number alone decides the path:
 * loadPatientHeader asks IsOutPatientVisit, then opens the visit or validates the admission, and
 * readVisit or readAdmission fills the header only if that succeeded. Both share the small copy
 * helpers. The text methods afterwards work from the header's own fields and the `visit` flag,
 * without going back to the component.
 */
#include "services/PatientHeader.h"

#include "platform/ui/Formats.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace {

PatientHeader::Doctor doctorOf(const registry::Doctor &doctor)
{
    return {doctor.Code, doctor.CompleteName};
}

// Copies what identifies the person. A zero birth date becomes an invalid QDateTime, so code that
// shows it has one test for "not recorded".
void readPatient(const registry::PatientRecord &who, PatientHeader &header)
{
    header.lastName = who.LastName;
    header.firstName = who.FirstName;
    header.middleName = who.MiddleName;
    header.sex = who.Sex;
    header.civilStatus = who.CivilStatus.Description;
    header.birthDate = registry::isZero(who.BirthDate) ? QDateTime() : who.BirthDate;
}

// These three values come from the master record on both paths; they stay empty when that record
// was not found.
void readMaster(const registry::PatientRecord &master, PatientHeader &header)
{
    header.bloodType = master.BloodType;
    header.address = master.Address.CompleteAddress;
    header.accountNumber = master.Account.AccountNumber;
}

// Takes the part that admissions and visits have in common. It replaces the idNum the caller put
// in with the number as the record holds it.
void readStay(const registry::StayRecord &stay, PatientHeader &header)
{
    header.idNum = stay.IDNumber;
    header.hospNum = stay.HospitalNumber;
    header.admitted = stay.AdmissionDate;
    header.discharged = registry::isZero(stay.DischargeDate) ? QDateTime() : stay.DischargeDate;
    header.stayAccount = stay.Account;
}

// Expects ValidateAdmission to have succeeded on the same `search`, because it reads the record
// that call left in search.Admission.
void readAdmission(clsPatientSearch &search, const QString &hospNum, PatientHeader &header)
{
    const registry::AdmissionRecord &admission = search.Admission;
    readStay(admission, header);
    readPatient(admission.Patient, header);
    header.age = admission.Age;
    header.roomId = admission.Room.RoomID;
    header.roomClass = admission.Room.RoomClassID;
    header.roomRate = admission.Room.RoomRate;
    header.stationName = admission.Room.Station.Description;
    header.admittingDiagnosis = admission.History.AdmittingDiagnosis;
    header.finalDiagnosis = admission.History.FinalDiagnosis;
    header.chiefComplaint = admission.History.ChiefComplaint;
    header.impression = admission.History.AdmittingImpression;
    header.mannerOfAdmission = admission.HowAdmitted.Description;
    header.doctors = {doctorOf(admission.AdmittingDoctor), doctorOf(admission.AttendingDoctor1),
                      doctorOf(admission.AttendingDoctor2)};
    // The master record carries what the admission's own patient row does
    // not. Loading the admission read that row already: read it again only
    // for another hospital number.
    if (admission.Patient.loaded()
        && admission.Patient.HospitalNumber.compare(hospNum.trimmed(), Qt::CaseInsensitive) == 0) {
        header.patientFound = true;
        readMaster(admission.Patient, header);
        return;
    }
    // If this load fails, only blood type, address and account number stay empty; the name and
    // stay are already filled from the admission.
    header.patientFound = search.PatientMaster.LoadPatient(hospNum);
    if (header.patientFound)
        readMaster(search.PatientMaster, header);
}

// Fills the stay first, so a visit whose patient cannot be loaded still shows its number, dates
// and doctors, with `found` true and `patientFound` false.
void readVisit(registry::OutPatientVisit &visit, PatientHeader &header)
{
    readStay(visit, header);
    header.roomId = QStringLiteral("OPD");
    header.chiefComplaint = visit.OPDHistory.ChiefComplaint;
    header.mannerOfAdmission = visit.OPDHistory.HowAdmitted.Description;
    header.doctors = {doctorOf(visit.Doctor1), doctorOf(visit.Doctor2), doctorOf(visit.Doctor3)};
    // The visit's own hospital number: the patient's load starts by emptying the record.
    const QString visitHospNum = visit.HospitalNumber;
    header.patientFound = visit.Patient.LoadPatient(visitHospNum);
    if (!header.patientFound)
        return;
    readPatient(visit.Patient, header);
    readMaster(visit.Patient, header);
    header.age = visit.Patient.Age;
}

} // namespace

QString PatientHeader::name() const
{
    return registry::completeName(lastName, firstName, middleName);
}

QString PatientHeader::birthDateText() const
{
    return formats::formatDate(birthDate);
}

QString PatientHeader::admittedText() const
{
    if (!admitted.isValid())
        return QString();
    return visit ? formats::formatDate(admitted) : formats::formatDateTime(admitted);
}

QString PatientHeader::dischargedText() const
{
    if (!discharged.isValid())
        return QString();
    return visit ? formats::formatDate(discharged) : formats::formatDateTime(discharged);
}

// Turns the box order into the prompt's order. An admission with admitting doctor A and attending
// doctors B and C gives B, C, A, while a visit keeps 1, 2, 3. Missing doctors stay in as empty
// codes, so the list has three entries.
QStringList PatientHeader::doctorCodes() const
{
    if (visit)
        return {doctors[0].code, doctors[1].code, doctors[2].code};
    return {doctors[1].code, doctors[2].code, doctors[0].code};
}

PatientHeader loadPatientHeader(clsPatientSearch &search, const QString &idNum, const QString &hospNum)
{
    PatientHeader header;
    // Set before anything is loaded, so a header that was not found still tells which number was
    // asked for.
    header.idNum = idNum;
    header.visit = IsOutPatientVisit(idNum);
    if (header.visit) {
        registry::OutPatientVisit &visit = search.PatientClass.clsOutPatient;
        header.found = visit.OpenOutPatient(idNum, hospNum);
        if (header.found)
            readVisit(visit, header);
    } else {
        header.found = search.ValidateAdmission(idNum);
        if (header.found)
            readAdmission(search, hospNum, header);
    }
    return header;
}

PatientHeader loadPatientHeader(const QString &idNum, const QString &hospNum)
{
    // Without the component the header still carries the number and the visit flag, and `found`
    // stays false.
    if (!session().PatientSearch) {
        PatientHeader header;
        header.idNum = idNum;
        header.visit = IsOutPatientVisit(idNum);
        return header;
    }
    return loadPatientHeader(*session().PatientSearch, idNum, hospNum);
}
