/*
 * Runs the shared patient-search component on a number or name and copies the record it is left
 * holding into the caller's plain struct, which is written only after a successful search.
 */
#include "dr_records/PatientLookup.h"

#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace dr_records {

bool LookUpPatient(const QString &numberOrLastName, const QString &firstName, const QString &middleName,
                   PatientMasterInfo &out)
{
    clsPatientSearch *search = session().PatientSearch;
    if (!search)
        return false;
    // The search works on named copies, so the caller's texts stay as they were.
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
    // A zero birth date becomes an invalid QDate, the struct's sign for not recorded.
    out.birthDate = registry::isZero(master.BirthDate) ? QDate() : master.BirthDate.date();
    out.houseStreet = master.Address.HouseStreet;
    out.barangay = master.Address.Barangay;
    out.town = master.Address.Town;
    out.province = master.Address.Province;
    return true;
}

} // namespace dr_records
