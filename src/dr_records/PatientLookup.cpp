#include "dr_records/PatientLookup.h"

#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace dr_records {

namespace {

void fillStay(const registry::StayRecord &record, StayInfo &out)
{
    out.admissionDate = record.AdmissionDate;
    out.dischargeDate = record.DischargeDate;
    out.accountNumber = record.Account.AccountNumber;
    out.company = record.Account.Company;
}

} // namespace

bool LookUpPatient(const QString &numberOrLastName, const QString &firstName, const QString &middleName,
                   PatientMasterInfo &out)
{
    clsPatientSearch *search = session().PatientSearch;
    if (!search)
        return false;
    QString key = numberOrLastName, first = firstName, middle = middleName;
    if (!search->ValidatePatient(key, first, middle))
        return false;
    const registry::PatientRecord &master = search->PatientMaster;
    out.hospitalNumber = master.HospitalNumber;
    out.lastName = master.LastName;
    out.firstName = master.FirstName;
    out.middleName = master.MiddleName;
    out.sex = master.Sex;
    out.bloodType = master.BloodType;
    out.birthDate = registry::isZero(master.BirthDate) ? QDate() : master.BirthDate.date();
    out.houseStreet = master.Address.HouseStreet;
    out.barangay = master.Address.Barangay;
    out.town = master.Address.Town;
    out.province = master.Address.Province;
    return true;
}

bool LookUpAdmission(const QString &idNum, StayInfo &out)
{
    clsPatientSearch *search = session().PatientSearch;
    if (!search || !search->ValidateAdmission(idNum.trimmed()))
        return false;
    fillStay(search->Admission, out);
    out.roomId = search->Admission.Room.RoomID;
    return true;
}

bool LookUpOutPatientVisit(const QString &idNum, const QString &hospNum, StayInfo &out)
{
    clsPatientSearch *search = session().PatientSearch;
    if (!search || !search->PatientClass.clsOutPatient.OpenOutPatient(idNum.trimmed(), hospNum.trimmed()))
        return false;
    fillStay(search->PatientClass.clsOutPatient, out);
    out.roomId = QStringLiteral("OPD");
    return true;
}

} // namespace dr_records
