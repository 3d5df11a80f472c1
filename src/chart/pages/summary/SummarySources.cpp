#include "chart/pages/summary/SummarySources.h"

#include "chart/ChartComponents.h"
#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace {

bool isVisit(const QString &idNum)
{
    return IsOutPatientVisit(idNum.trimmed());
}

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

void namesFrom(const registry::PatientRecord &p, ConfinementSummaryData &data)
{
    data.LastName = p.LastName;
    data.FirstName = p.FirstName;
    data.MiddleName = p.MiddleName;
    data.Sex = p.Sex;
    data.CivilStatus = p.CivilStatus.Description;
    data.BirthDate = formats::formatDate(p.BirthDate);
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
    return rs.isEmpty() ? QString() : rs.textAt(0, QStringLiteral("Diagnosis"));
}

} // namespace

bool LoadPersonalInformation(const QString &idNum, const QString &hospNum, PersonalInformation &info)
{
    info = PersonalInformation();
    clsPatientSearch &search = chart::patientSearch();
    const QString id = idNum.trimmed();
    // Loading the stay again reads its patient record again (the refresh).
    if (isVisit(id)) {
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
    clsPatientSearch &search = chart::patientSearch();
    const QString id = idNum.trimmed();
    if (isVisit(id)) {
        if (!openVisit(search, id, chartHospNum))
            return false;
        const registry::OutPatientVisit &visit = search.PatientClass.clsOutPatient;
        namesFrom(visit.Patient, data);
        data.Age = visit.Patient.Age;
        data.IDNumber = visit.IDNumber;
        data.HospitalNumber = visit.HospitalNumber;
        data.Room = QStringLiteral("ER/OPD");
        data.AttendingPhysician = visit.Doctor1.CompleteName;
        data.ChiefComplaint = visit.OPDHistory.ChiefComplaint;
        data.FinalDiagnosis = visitDiagnosis(visit.IDNumber);
        return true;
    }
    if (!search.ValidateAdmission(id))
        return false;
    const registry::AdmissionRecord &admission = search.Admission;
    namesFrom(admission.Patient, data);
    data.Age = admission.Age;
    data.IDNumber = admission.IDNumber;
    data.HospitalNumber = admission.HospitalNumber;
    data.Room = admission.Room.RoomID;
    data.AttendingPhysician = admission.AttendingDoctor1.CompleteName;
    data.AdmittingDoctor = admission.AdmittingDoctor.CompleteName;
    data.AdmittingDiagnosis = admission.History.AdmittingDiagnosis;
    data.ChiefComplaint = admission.History.ChiefComplaint;
    data.FinalDiagnosis = admission.History.FinalDiagnosis;
    return true;
}

void RestoreChartPatient(const QString &idNum, const QString &hospNum)
{
    clsPatientSearch &search = chart::patientSearch();
    if (isVisit(idNum))
        openVisit(search, idNum.trimmed(), hospNum.trimmed());
    else
        search.ValidateAdmission(idNum.trimmed());
}

QDateTime CurrentAdmissionDate()
{
    return chart::patientSearch().Admission.AdmissionDate;
}
