#include "chart/pages/summary/SummarySources.h"

#include "platform/db/Connection.h"
#include "platform/ui/Formats.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace {

[[maybe_unused]] QString dateText(const QDateTime &value)
{
    return formats::formatDate(value);
}

[[maybe_unused]] QString dateText(const QString &value)
{
    return value;
}

bool isVisit(const QString &idNum)
{
    return IsOutPatientVisit(idNum.trimmed());
}

// The patient-search component once it holds admissions, visits and their
// patients; until then the registry is read directly (below).
template <class Search>
concept HoldsStays = requires(Search &s, const QString &t) {
    s.ValidateAdmission(t);
    s.PatientClass.clsOutPatient.OpenOutPatient(t, t);
    s.Admission.IDNumber;
    s.Admission.Patient.Refresh();
    s.PatientClass.clsOutPatient.Patient.LoadPatient(t);
};

template <class Record>
void personalFrom(const Record &p, PersonalInformation &info)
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

template <class Record>
void namesFrom(const Record &p, ConfinementSummaryData &data)
{
    data.LastName = p.LastName;
    data.FirstName = p.FirstName;
    data.MiddleName = p.MiddleName;
    data.Sex = p.Sex;
    data.CivilStatus = p.CivilStatus.Description;
    data.BirthDate = dateText(p.BirthDate);
}

// Opens the visit with its patient record.
template <class Search>
bool openVisit(Search &search, const QString &idNum, const QString &hospNum)
{
    auto &visit = search.PatientClass.clsOutPatient;
    if (!visit.OpenOutPatient(idNum, hospNum))
        return false;
    if (visit.Patient.HospitalNumber.trimmed() != visit.HospitalNumber.trimmed())
        visit.Patient.LoadPatient(visit.HospitalNumber);
    return true;
}

template <class Search>
bool personalThroughComponent(Search *search, const QString &idNum, const QString &hospNum, PersonalInformation &info,
                              bool &found)
{
    if constexpr (HoldsStays<Search>) {
        if (!search)
            return false;
        const QString id = idNum.trimmed();
        if (isVisit(id)) {
            auto &visit = search->PatientClass.clsOutPatient;
            if (visit.IDNumber.trimmed() != id && !openVisit(*search, id, hospNum.trimmed()))
                return found = false, true;
            visit.Patient.Refresh();
            personalFrom(visit.Patient, info);
        } else {
            if (search->Admission.IDNumber.trimmed() != id && !search->ValidateAdmission(id))
                return found = false, true;
            search->Admission.Patient.Refresh();
            personalFrom(search->Admission.Patient, info);
        }
        found = true;
        return true;
    } else {
        Q_UNUSED(search);
        Q_UNUSED(idNum);
        Q_UNUSED(hospNum);
        Q_UNUSED(info);
        Q_UNUSED(found);
        return false;
    }
}

template <class Visit>
QString visitDiagnosis(const Visit &visit)
{
    if constexpr (requires { visit.OPDHistory.Diagnosis1.Description; })
        return visit.OPDHistory.Diagnosis1.Description;
    else
        return sqlconnection()
            .query(QStringLiteral("SELECT Diagnosis FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
                   {visit.IDNumber.trimmed()})
            .textAt(0, QStringLiteral("Diagnosis"));
}

template <class Search>
bool confinementThroughComponent(Search *search, const QString &idNum, const QString &hospNum,
                                 ConfinementSummaryData &data, bool &found)
{
    if constexpr (HoldsStays<Search>) {
        if (!search)
            return false;
        data = ConfinementSummaryData();
        if (isVisit(idNum)) {
            found = openVisit(*search, idNum, hospNum);
            if (!found)
                return true;
            const auto &visit = search->PatientClass.clsOutPatient;
            namesFrom(visit.Patient, data);
            data.Age = visit.Patient.Age;
            data.IDNumber = visit.IDNumber;
            data.HospitalNumber = visit.HospitalNumber;
            data.Room = QStringLiteral("ER/OPD");
            data.AttendingPhysician = visit.Doctor1.CompleteName;
            data.ChiefComplaint = visit.OPDHistory.ChiefComplaint;
            data.FinalDiagnosis = visitDiagnosis(visit);
        } else {
            found = search->ValidateAdmission(idNum);
            if (!found)
                return true;
            const auto &admission = search->Admission;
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
        }
        return true;
    } else {
        Q_UNUSED(search);
        Q_UNUSED(idNum);
        Q_UNUSED(hospNum);
        Q_UNUSED(data);
        Q_UNUSED(found);
        return false;
    }
}

template <class Search>
bool restoreThroughComponent(Search *search, const QString &idNum, const QString &hospNum)
{
    if constexpr (HoldsStays<Search>) {
        if (!search)
            return false;
        if (isVisit(idNum))
            openVisit(*search, idNum.trimmed(), hospNum.trimmed());
        else
            search->ValidateAdmission(idNum.trimmed());
        return true;
    } else {
        Q_UNUSED(search);
        Q_UNUSED(idNum);
        Q_UNUSED(hospNum);
        return false;
    }
}

template <class Search>
QDateTime admissionDateOf(Search *search)
{
    if constexpr (requires(Search &s) { QDateTime(s.Admission.AdmissionDate); }) {
        if (search)
            return search->Admission.AdmissionDate;
    } else {
        Q_UNUSED(search);
    }
    return QDateTime();
}

// --- The registry read directly ---------------------------------------------------

QString doctorName(const db::Recordset &rs, const QString &prefix)
{
    if (rs.isNull(prefix + QStringLiteral("Last")))
        return QString();
    return rs.text(prefix + QStringLiteral("Last")).trimmed() + QStringLiteral(", ")
           + rs.text(prefix + QStringLiteral("First")).trimmed() + QLatin1Char(' ')
           + rs.text(prefix + QStringLiteral("Middle")).trimmed();
}

const QString masterColumns = QStringLiteral(
    "m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, m.CivilStatus, "
    "CONCAT(ISNULL(m.Address, ''), CASE WHEN ISNULL(m.Address, '') <> '' AND ISNULL(m.City, '') <> '' THEN ', ' ELSE '' END, "
    "ISNULL(m.City, '')) AS CompleteAddress, m.BirthPlace, m.Nationality, m.Religion, m.Spouse, m.Father, m.Mother");

db::Recordset readStay(const QString &idNum, const QString &hospNum)
{
    if (isVisit(idNum)) {
        return sqlconnection().query(
            QStringLiteral("SELECT o.IDNum, o.HospNum, o.Age, %1, "
                           "d.LastName AS DrLast, d.FirstName AS DrFirst, d.MiddleName AS DrMiddle, "
                           "h.ChiefComplaint, h.Diagnosis AS FinalDiagnosis "
                           "FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                           "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.Doctor1 "
                           "LEFT JOIN PATIENT_DATA..tbOutPatientHistory h ON h.IDNum = o.IDNum "
                           "WHERE o.IDNum = ? AND (? = '' OR o.HospNum = ?)")
                .arg(masterColumns),
            {idNum.trimmed(), hospNum.trimmed(), hospNum.trimmed()});
    }
    return sqlconnection().query(
        QStringLiteral("SELECT p.IDNum, p.HospNum, p.Age, p.RoomID, %1, "
                       "d.LastName AS DrLast, d.FirstName AS DrFirst, d.MiddleName AS DrMiddle, "
                       "a.LastName AS AdmLast, a.FirstName AS AdmFirst, a.MiddleName AS AdmMiddle, "
                       "h.ADMDiagnosis, h.ChiefComplaint, h.FinalDiagnosis "
                       "FROM PATIENT_DATA..tbPatient p JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor a ON a.DoctorID = p.AdmittingDr "
                       "LEFT JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = p.IDNum "
                       "WHERE p.IDNum = ?")
            .arg(masterColumns),
        {idNum.trimmed()});
}

} // namespace

bool LoadPersonalInformation(const QString &idNum, const QString &hospNum, PersonalInformation &info)
{
    info = PersonalInformation();
    bool found = false;
    if (personalThroughComponent(session().PatientSearch, idNum, hospNum, info, found))
        return found;
    const db::Recordset rs = readStay(idNum, hospNum);
    if (rs.eof())
        return false;
    info.CompleteAddress = rs.text(QStringLiteral("CompleteAddress")).trimmed();
    info.BirthPlace = rs.text(QStringLiteral("BirthPlace"));
    info.Nationality = rs.text(QStringLiteral("Nationality"));
    info.Religion = rs.text(QStringLiteral("Religion"));
    info.CivilStatus = rs.text(QStringLiteral("CivilStatus"));
    info.SpouseName = rs.text(QStringLiteral("Spouse"));
    info.FatherName = rs.text(QStringLiteral("Father"));
    info.MotherName = rs.text(QStringLiteral("Mother"));
    return true;
}

bool LoadConfinement(const QString &idNum, const QString &chartHospNum, ConfinementSummaryData &data)
{
    data = ConfinementSummaryData();
    bool found = false;
    if (confinementThroughComponent(session().PatientSearch, idNum.trimmed(), chartHospNum, data, found))
        return found;
    const db::Recordset rs = readStay(idNum, isVisit(idNum) ? chartHospNum : QString());
    if (rs.eof())
        return false;
    data.LastName = rs.text(QStringLiteral("LastName"));
    data.FirstName = rs.text(QStringLiteral("FirstName"));
    data.MiddleName = rs.text(QStringLiteral("MiddleName"));
    data.Sex = rs.text(QStringLiteral("Sex")).trimmed();
    data.CivilStatus = rs.text(QStringLiteral("CivilStatus"));
    data.BirthDate = formats::formatDate(rs.dateTime(QStringLiteral("BirthDate")));
    data.Age = rs.text(QStringLiteral("Age"));
    data.IDNumber = rs.text(QStringLiteral("IDNum"));
    data.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    data.AttendingPhysician = doctorName(rs, QStringLiteral("Dr"));
    data.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    data.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    if (isVisit(idNum)) {
        data.Room = QStringLiteral("ER/OPD");
    } else {
        data.Room = rs.text(QStringLiteral("RoomID"));
        data.AdmittingDoctor = doctorName(rs, QStringLiteral("Adm"));
        data.AdmittingDiagnosis = rs.text(QStringLiteral("ADMDiagnosis"));
    }
    return true;
}

void RestoreChartPatient(const QString &idNum, const QString &hospNum)
{
    restoreThroughComponent(session().PatientSearch, idNum, hospNum);
}

QDateTime CurrentAdmissionDate()
{
    return admissionDateOf(session().PatientSearch);
}
