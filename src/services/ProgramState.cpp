#include "ProgramState.h"

#include "HospitalSettings.h"
#include "Parameters.h"
#include "access/CurrentDoctors.h"
#include "charging/ChargingValues.h"
#include "checks/CheckValues.h"
#include "checks/RateLetter.h"
#include "platform/db/Connection.h"
#include "wider/CurrentUser.h"

SessionContext &session()
{
    static SessionContext instance;
    return instance;
}

PatientContext &patient()
{
    static PatientContext instance;
    return instance;
}

UserValidationResult &validation()
{
    static UserValidationResult instance;
    return instance;
}

RequestPrompts &requestPrompts()
{
    static RequestPrompts instance;
    return instance;
}

RemarksValues &remarksValues()
{
    static RemarksValues instance;
    return instance;
}

ReportDates &reportDates()
{
    static ReportDates instance;
    return instance;
}

db::Connection &sqlconnection()
{
    clsCurrentUser *user = session().CurrentUser;
    if (!user)
        throw db::DbError(QStringLiteral("Nobody is logged in."));
    return user->sqlconnection();
}

QString ChartPatient::rateLetter() const
{
    return GetPatientRateLetter(IDNum, PatientType, RoomID);
}

namespace {
template <class Component>
Component &created(Component *component, const QString &name)
{
    if (!component)
        throw db::DbError(QStringLiteral("The %1 is not available.").arg(name));
    return *component;
}
} // namespace

clsDrug &drugComponent()
{
    return created(session().DrugComponent, QStringLiteral("drug component"));
}

clsCodeSearch &codeSearch()
{
    return created(session().CodeSearch, QStringLiteral("code search"));
}

ChartPatient chosenPatient()
{
    const PatientContext &p = patient();
    ChartPatient chosen;
    chosen.HospNum = p.HospNum;
    chosen.IDNum = p.IDNum;
    chosen.PatientType = p.PatientType;
    chosen.PatientName = p.PatientName;
    chosen.RoomClass = p.RoomClass;
    chosen.RoomID = p.RoomID;
    chosen.RoomRate = p.RoomRate;
    chosen.RoomRateText = p.RoomRateText;
    chosen.AdmissionDate = p.AdmissionDate;
    chosen.DischargeDate = p.DischargeDate;
    chosen.AccountNum = p.AccountNum;
    chosen.Guarantor = p.Guarantor;
    chosen.DaysConfined = p.DaysConfined;
    chosen.StationName = p.StationName;
    chosen.PatientAddress = p.PatientAddress;
    chosen.Doctors = p.Doctors;
    chosen.SlipHeaderText = p.SlipHeaderText;
    chosen.SlipAccountText = p.SlipAccountText;
    return chosen;
}

ChartPatient patientOfStay(const QString &idNum, const QString &hospNum)
{
    ChartPatient stay;
    stay.IDNum = idNum;
    stay.HospNum = hospNum;
    stay.PatientType = IsOutPatientVisit(idNum) ? QStringLiteral("O") : QStringLiteral("I");
    return stay;
}

void resetProgramState()
{
    session() = SessionContext{};
    patient() = PatientContext{};
    validation() = UserValidationResult{};
    requestPrompts() = RequestPrompts{};
    remarksValues() = RemarksValues{};
    reportDates() = ReportDates{};
    resetHospitalSettings();
    Parameters().resetToUnloaded();
    resetCheckValues();
    charging::resetChargingValues();
    CurrentDoctors().clear();
}
