#include "ProgramState.h"

#include "HospitalSettings.h"
#include "Parameters.h"
#include "access/CurrentDoctors.h"
#include "charging/ChargingValues.h"
#include "checks/CheckValues.h"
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
    return patient();
}

void PatientContext::chooseOutsideList(const ChartPatient &chosen)
{
    static_cast<ChartPatient &>(*this) = chosen;
    ListRow = 0;
    ListRow2 = 0;
    NumbersOnly = false;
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
