/*
 * Runs the gates of a department request in a fixed order and stops at the first that refuses. The
 * user's right, the closed account, the department's clearance and the discharge order come first,
 * for ticking and unticking alike. Only a ticked entry goes on to the admission record, where a
 * table row decides between a cash-basis flag and a billing date. The patient search behind those
 * last checks is shared with the chart, and its records are read again for each request.
 */
#include "orders/RequestGates.h"

#include "chart/ChartComponents.h"
#include "chart/ChartContext.h"
#include "platform/ui/Prompts.h"
#include "services/HospitalSettings.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/checks/PatientChecks.h"
#include "wider/clsPatientSearch.h"

namespace orders {

namespace {

using Flag = bool registry::AdmissionRecord::*;

// How a department without a cash-basis flag tests the closed account.
enum class ClosedTest { None, AdmissionOrVisit, AdmissionOnly };

// A row uses either its flag or its closed test. With a flag, chargePhrase and closing make up the
// refusal and closedTest is not read; with a null flag only closedTest counts.
struct DepartmentGate {
    const char *revenueId;
    const char *clearedName;
    // A pointer to a member of the admission record; true there means the department's charges are
    // approved. It must be tested for null before use.
    Flag cashBasisFlag;
    const char *chargePhrase;
    char closing;              // the cash-basis message's closing sentence, A to D
    ClosedTest closedTest;
};

// Keep each code unique: clearedDepartmentName takes the first matching row, RequestGates the
// last. A department added without a flag needs a closed test other than None, or an out-patient
// and an in-patient are both judged by the admission.
const DepartmentGate departments[] = {
    {"LB", "Laboratory", &registry::AdmissionRecord::OkeyLab, "for ( Laboratory Charges ) by the Billing Officer. ", 'A', ClosedTest::None},
    {"US", "Ultrasound", &registry::AdmissionRecord::OkeyUltra, "for ( Ultrasound Charges ) by the Billing Officer. ", 'A', ClosedTest::None},
    {"XR", "Xray", &registry::AdmissionRecord::OkeyXray, "for ( Xray Charges ) by the Billing Officer. ", 'A', ClosedTest::None},
    {"PT", "Physical Therapy", &registry::AdmissionRecord::OkeyPT, "for ( Physical Therapy Charges ) by the Billing Officer. ", 'C', ClosedTest::None},
    {"CT", "CT-Scan ", &registry::AdmissionRecord::OkeyCT, "for ( CT Scan Charges ) by the Billing Officer. ", 'A', ClosedTest::None},
    {"PA", "Pulmonary", &registry::AdmissionRecord::OkeyRTS, "for ( Pulmonary Charges ) by the Billing Officer. ", 'B', ClosedTest::None},
    {"AU", "Audiometry", &registry::AdmissionRecord::OkeyAU, "for ( Audiometry Charges ) by the Credit & Collection Officer. ", 'D', ClosedTest::None},
    {"NU", "Nuclear Medicine", &registry::AdmissionRecord::OkeyNU, "for ( Nuclear Charges ) by the Billing Officer. ", 'C', ClosedTest::None},
    {"HS", "Heart Station", &registry::AdmissionRecord::OkeyHS, "for ( Heart Station/Cardio Charges ) by the Billing Officer. ", 'A', ClosedTest::None},
    {"MI", "MAGNETIC RESONANCE IMAGING", nullptr, "", 0, ClosedTest::AdmissionOrVisit},
    {"MR", "MAGNETIC RESONANCE IMAGING", nullptr, "", 0, ClosedTest::AdmissionOrVisit},
    {"WC", "CENTRE FOR WOMEN", nullptr, "", 0, ClosedTest::AdmissionOrVisit},
    {"NE", "Neurology", nullptr, "", 0, ClosedTest::AdmissionOnly},
};

// A and B differ only in the final full stop. Every letter without a case of its own gets D's
// sentence; rows with closing 0 have no flag and so do not come here.
QString closingSentence(char letter)
{
    switch (letter) {
    case 'A': return QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
    case 'B': return QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions");
    case 'C': return QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions");
    default: return QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
    }
}

// Only three departments have their own wording, and only when the caller is not the
// other-department list; the rest share the general sentence.
QString refusalText(GateCaller caller, const QString &revenueId)
{
    if (caller != GateCaller::OtherDepartments) {
        if (revenueId == QLatin1String("LB"))
            return QStringLiteral("Sorry, you don't have access right to Request Laboratory Exams!");
        if (revenueId == QLatin1String("US"))
            return QStringLiteral("Sorry, you don't have access right to Request Ultrasound Exams!");
        if (revenueId == QLatin1String("XR"))
            return QStringLiteral("Sorry, you don't have access right to Request Xray Exams!");
    }
    return QStringLiteral("Sorry, you don't have access right to request exams!");
}

// The admission as the patient component holds it, read again; a patient
// without an admission (an out-patient) reads as one with every department
// approved and an open account.
registry::AdmissionRecord currentAdmission(const QString &idNum)
{
    // The record is returned by value, so the caller's copy stays as it is when the shared search
    // is next used.
    clsPatientSearch &search = chart::patientSearch();
    return search.ValidateAdmission(idNum.trimmed()) ? search.Admission : registry::AdmissionRecord();
}

bool visitIsBilled(const QString &idNum)
{
    registry::OutPatientVisit &visit = chart::patientSearch().PatientClass.clsOutPatient;
    // A visit that cannot be opened counts as not billed, and its billing date is then not looked
    // at.
    return visit.OpenOutPatient(idNum.trimmed(), QString()) && visit.BillingDate.isValid();
}

}   // namespace

// The code is compared exactly, without trimming. For a code outside the table the answer is the
// caller's own name, which is empty by default.
QString clearedDepartmentName(const QString &revenueId, const QString &otherItemName)
{
    for (const DepartmentGate &d : departments)
        if (revenueId == QLatin1String(d.revenueId))
            return QString::fromLatin1(d.clearedName);
    return otherItemName;
}

bool FinalDischargeOrderBlocks(const ChartHeader &header, bool tell)
{
    // The setting is tested first, so the notice is not looked up where the hospital has no such
    // rule. `tell` changes only the message, not the answer.
    if (!settings().NoRequestingAfterFinalNotice || !HasDischargeNotice(header.txtId))
        return false;
    if (tell)
        prompts::critical(QStringLiteral("Final discharge order was already sent for ") + header.txtPatient + QStringLiteral(".")
                          + QStringLiteral("\r\n\r\n") + QStringLiteral("You have to revoke the discharge order to send additional requests."));
    return true;
}

GateResult RequestGates(GateCaller caller, const QString &revenueId, const ChartHeader &header, const ChartPatient &patient,
                        const QString &otherItemName, bool ticked)
{
    const auto refused = [](GateResult::Refusal refusal) { return GateResult{refusal}; };
    // Stays null for a code outside the table; such a request is then judged by the admission's
    // billing date.
    const DepartmentGate *department = nullptr;
    for (const DepartmentGate &d : departments)
        if (revenueId == QLatin1String(d.revenueId))
            department = &d;

    if (!HasUserRight(QStringLiteral("1"))) {
        prompts::information(refusalText(caller, revenueId));
        return refused(GateResult::UserRight);
    }
    // Returns the refusal without a message from this function, unlike the right and clearance
    // gates around it.
    if (IsAccountClosed(patient))
        return refused(GateResult::AccountClosed);
    if (IsDepartmentCleared(header.txtId, revenueId)) {
        prompts::information(QStringLiteral("Patient is already cleared by (") + clearedDepartmentName(revenueId, otherItemName)
                             + QStringLiteral(" Department). ")
                             + QStringLiteral("If you have requests to make, notify the Billing staff")
                             + QStringLiteral(" immediately for further instructions."));
        return refused(GateResult::DepartmentCleared);
    }
    // `ticked` doubles as `tell`: unticking is refused too, but silently.
    if (FinalDischargeOrderBlocks(header, ticked))
        return refused(GateResult::DischargeNotice);
    // Unticking ends here, before the admission is read.
    if (!ticked)
        return {};

    const bool inPatient = patient.inPatient();
    const registry::AdmissionRecord admission = currentAdmission(header.txtId);
    if (department && department->cashBasisFlag) {
        char closing = department->closing;
        // A laboratory request from the search button gets sentence B in place of the table's A.
        if (caller == GateCaller::SearchButton && revenueId == QLatin1String("LB"))
            closing = 'B';
        // The chart's own lists approve every out-patient; the other-department
        // list goes by the admission's flag alone.
        const bool approved = admission.*(department->cashBasisFlag) || (caller != GateCaller::OtherDepartments && !inPatient);
        // With the flag false, an out-patient passes from the chart list or search button but is
        // refused from the other-department list; an in-patient is refused from all three.
        if (!approved) {
            prompts::exclamation(QStringLiteral("The patient's account has been placed under cash basis ")
                                 + QString::fromLatin1(department->chargePhrase) + closingSentence(closing));
            return refused(GateResult::CashBasis);
        }
        // A department with a flag is settled here and never reaches the billing-date test below.
        return {};
    }
    // A code outside the table is tested like "NE", by the admission alone.
    const ClosedTest test = department ? department->closedTest : ClosedTest::AdmissionOnly;
    // For an out-patient, "MI", "MR" and "WC" look at the visit's billing date, while "NE" and
    // unlisted codes still look at the admission. Without an admission the blank record has no
    // valid date, so those pass. Any valid date counts as closed.
    const bool closed = (test == ClosedTest::AdmissionOrVisit && !inPatient) ? visitIsBilled(header.txtId)
                                                                               : admission.BillingDate.isValid();
    if (closed) {
        prompts::exclamation(QStringLiteral("The patient's account has already been closed . ")
                             + QStringLiteral("If you have charges to make, notify the Billing staff")
                             + QStringLiteral(" immediately for further instructions."));
        return refused(GateResult::ClosedAccount);
    }
    return {};
}

}   // namespace orders
