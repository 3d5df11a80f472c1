#include "discharge/DischargePatient.h"

#include "chart/ChartComponents.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

namespace discharge {

bool holdStay(const QString &idNum, bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    const QString key = idNum.trimmed();
    if (inPatient) {
        if (search.Admission.loaded() && search.Admission.IDNumber.compare(key, Qt::CaseInsensitive) == 0)
            return true;
        return search.ValidateAdmission(key);
    }
    registry::OutPatientVisit &visit = search.PatientClass.clsOutPatient;
    if (visit.loaded() && visit.IDNumber.compare(key, Qt::CaseInsensitive) == 0)
        return true;
    return visit.OpenOutPatient(key, QString());
}

void refreshStay(bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    if (inPatient)
        search.Admission.Refresh();
    else
        search.PatientClass.clsOutPatient.Refresh();
}

QDateTime stayAdmissionDate(bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    return inPatient ? search.Admission.AdmissionDate : search.PatientClass.clsOutPatient.AdmissionDate;
}

QDateTime stayBillingDate(bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    return inPatient ? search.Admission.BillingDate : search.PatientClass.clsOutPatient.BillingDate;
}

QDateTime serverNow()
{
    if (!session().ServerDate.isValid())
        LoadServerDate();
    return session().ServerDate;
}

} // namespace discharge
