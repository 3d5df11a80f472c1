/*
 * Owns the program-wide values as function-local statics, each created on first use and handed out
 * by reference, so a write through one accessor call is seen by the next. On top of them it gives
 * checked access to the shared connection and components, and lets a window borrow the place of
 * the chosen patient and give it back.
 */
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
// Turns a null component pointer into a db::DbError, so callers can use the reference without a
// test of their own.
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

void PatientHeldOutsideList::hold(const ChartPatient &chosen)
{
    // With station patient A, holding B and then C keeps A as the one to restore. If the list
    // chose D in between, D is saved instead.
    if (!m_station || !stillChosen())
        m_station = patient();
    PatientContext &current = patient();
    // Overwrites only the ChartPatient part; OperatingNum and the reload marks stay as they were.
    static_cast<ChartPatient &>(current) = chosen;
    current.ListRow = 0;
    current.ListRow2 = 0;
    current.NumbersOnly = false;
    m_held = chosen;
}

void PatientHeldOutsideList::letGo()
{
    if (m_station && stillChosen()) {
        // Saved first because the next assignment replaces the whole context, including marks
        // changed while the patient was held.
        const ChartReloadFlags reload = patient().Reload;
        patient() = *m_station;
        patient().Reload = reload;
    }
    // Emptied in either case, so the destructor's call after an explicit letGo() does nothing.
    m_station.reset();
}

// The patient list writes the row it stands on whenever it chooses.
bool PatientHeldOutsideList::stillChosen() const
{
    const PatientContext &current = patient();
    return current.ListRow == 0 && !current.NumbersOnly && current.IDNum == m_held.IDNum
           && current.HospNum == m_held.HospNum;
}

// Only the two numbers and the type are filled; name, room and the rest keep their defaults.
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
