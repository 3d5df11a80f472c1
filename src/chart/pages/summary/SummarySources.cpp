/*
 * Gathers patient and stay values for the summary through the one component that
 * chart::patientSearch() hands out. Both loads tell an out-patient visit from an admission and
 * read the values that kind of stay has. Loading changes which stay the component holds, so the
 * chart's own patient has to be put back with RestoreChartPatient once other confinements have
 * been read. CurrentAdmissionDate answers for the admission the component holds at that moment.
 */
#include "chart/pages/summary/SummarySources.h"

#include "chart/ChartComponents.h"
#include "platform/db/Connection.h"
#include "services/PatientHeader.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace {

// Copies the texts out of the record, so info keeps its values when the component later loads
// another stay.
void personalFrom(const registry::PatientRecord &p, PersonalInformation &info)
{
    info.CompleteAddress = p.Address.CompleteAddress.trimmed();
    info.BirthPlace = p.BirthPlace;
    info.Nationality = p.Nationality.Description;
    info.Religion = p.Religion.Description;
    info.CivilStatus = p.CivilStatus.Description;
    info.SpouseName = p.Spouse.SpouseName;
    info.FatherName = p.Father.FatherName;
    info.MotherName = p.Mother.MotherName;
}

// Opens the visit together with its patient record.
bool openVisit(clsPatientSearch &search, const QString &idNum, const QString &hospNum)
{
    registry::OutPatientVisit &visit = search.PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(idNum, hospNum))
        return false;
    const QString visitHospNum = visit.HospitalNumber;   // a copy: the load starts by emptying the record
    visit.Patient.LoadPatient(visitHospNum);
    return true;
}

// The visit's diagnosis (the component's visit history carries the chief
// complaint only). A visit without a history row has none.
QString visitDiagnosis(const QString &idNum)
{
    const db::Recordset rs = sqlconnection().query(
        QStringLiteral("SELECT Diagnosis FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {idNum.trimmed()});
    // Only the first row returned is read.
    return rs.isEmpty() ? QString() : rs.textAt(0, QStringLiteral("Diagnosis"));
}

} // namespace

bool LoadPersonalInformation(const QString &idNum, const QString &hospNum, PersonalInformation &info)
{
    // Emptied first, so that a stay that is not found leaves no values of an earlier patient
    // behind.
    info = PersonalInformation();
    clsPatientSearch &search = chart::patientSearch();
    const QString id = idNum.trimmed();
    // Loading the stay again reads its patient record again (the refresh).
    if (IsOutPatientVisit(id)) {
        if (!openVisit(search, id, hospNum.trimmed()))
            return false;
        personalFrom(search.PatientClass.clsOutPatient.Patient, info);
        return true;
    }
    if (!search.ValidateAdmission(id))
        return false;
    personalFrom(search.Admission.Patient, info);
    return true;
}

bool LoadConfinement(const QString &idNum, const QString &chartHospNum, ConfinementSummaryData &data)
{
    data = ConfinementSummaryData();
    const PatientHeader header = loadPatientHeader(chart::patientSearch(), idNum.trimmed(), chartHospNum);
    if (!header.found)
        return false;
    data.LastName = header.lastName;
    data.FirstName = header.firstName;
    data.MiddleName = header.middleName;
    data.Sex = header.sex;
    data.CivilStatus = header.civilStatus;
    data.BirthDate = header.birthDateText();
    data.Age = header.age;
    data.IDNumber = header.idNum;
    data.HospitalNumber = header.hospNum;
    data.ChiefComplaint = header.chiefComplaint;
    // The doctor list reads differently by kind of stay: entry 0 is the attending physician of a
    // visit, but the admitting doctor of an admission, whose attending physician is entry 1.
    if (header.visit) {
        data.Room = QStringLiteral("ER/OPD");
        data.AttendingPhysician = header.doctors[0].name;
        // The header's own diagnosis fields are used for admissions; a visit's diagnosis takes a
        // query of its own.
        data.FinalDiagnosis = visitDiagnosis(header.idNum);
        return true;
    }
    data.Room = header.roomId;
    data.AttendingPhysician = header.doctors[1].name;
    data.AdmittingDoctor = header.doctors[0].name;
    data.AdmittingDiagnosis = header.admittingDiagnosis;
    data.FinalDiagnosis = header.finalDiagnosis;
    return true;
}

// A visit is reopened with both numbers, an admission with its own number alone.
void RestoreChartPatient(const QString &idNum, const QString &hospNum)
{
    clsPatientSearch &search = chart::patientSearch();
    if (IsOutPatientVisit(idNum))
        openVisit(search, idNum.trimmed(), hospNum.trimmed());
    else
        search.ValidateAdmission(idNum.trimmed());
}

QDateTime CurrentAdmissionDate()
{
    return chart::patientSearch().Admission.AdmissionDate;
}
