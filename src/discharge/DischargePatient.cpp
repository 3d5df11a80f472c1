#include "discharge/DischargePatient.h"

#include "chart/ChartComponents.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "wider/clsPatientSearch.h"

#include <QApplication>

namespace discharge {

bool holdStay(const QString &idNum, bool inPatient)
{
    clsPatientSearch &search = chart::patientSearch();
    const QString key = idNum.trimmed();
    // Read afresh: what the component holds may be older than the data.
    if (inPatient)
        return search.ValidateAdmission(key);
    return search.PatientClass.clsOutPatient.OpenOutPatient(key, QString());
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

QDateTime wholeSeconds(const QDateTime &value)
{
    if (!value.isValid())
        return value;
    const QTime t = value.time();
    return QDateTime(value.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDateTime serverNow()
{
    if (!session().ServerDate.isValid())
        LoadServerDate();
    return session().ServerDate;
}

} // namespace discharge

namespace discharge {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace discharge
