/*
 * Decides whether a patient's chart may open the medicine or supply request windows, and whether a
 * finished request may be sent. Each road runs its checks in order and stops at the first refusal;
 * the helpers in the unnamed namespace show the message themselves, so a caller only has to
 * return. Window roads reload the chart's request lists once the menu or window has returned. The
 * send is checked twice: by SendGates, which talks to the user, and by the StayGates that
 * sendStayGates fills for the posting to test again.
 */
#include "ward_requests/WardRequestGates.h"

#include "chart/ChartComponents.h"
#include "chart/ChartContext.h"
#include "chart/ChartExtensions.h"
#include "platform/ui/Prompts.h"
#include "services/Globals.h"
#include "services/HospitalSettings.h"
#include "services/Parameters.h"
#include "services/ProgramState.h"
#include "services/UserRights.h"
#include "services/checks/PatientChecks.h"
#include "ward_requests/RequestEntryWindow.h"
#include "ward_requests/frmPharmacyRequest.h"
#include "wider/clsPatientSearch.h"

#include <Qt>

namespace wardrequests {

namespace {

QString clearedText(Revenue revenue)
{
    return QStringLiteral("Patient is already cleared by (")
           + (revenue == Revenue::Pharmacy ? QStringLiteral("Pharmacy") : QStringLiteral("Central Supply"))
           + QStringLiteral(" Department). If you have requests to make, notify the Billing staff immediately for "
                            "further instructions.");
}

QString cashBasisText(Revenue revenue)
{
    if (revenue == Revenue::Pharmacy)
        return QStringLiteral("The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the "
                              "Billing Officer. Please advise the patient/watcher to see the Billing staff immediately "
                              "for further instructions.");
    return QStringLiteral("The patient's account has been placed under cash basis for ( Central Supply Charges ) by the "
                          "Billing Officer. Please advice the patient/watcher to see the Billing staff immediately for "
                          "further instructions");
}

// True means refused, with the message already shown, so callers leave without a word of their
// own.
bool refuseWhenCleared(Revenue revenue, const ChartHeader &header)
{
    if (!IsDepartmentCleared(header.txtId, revenueCode(revenue)))
        return false;
    prompts::information(clearedText(revenue));
    return true;
}

// The hospital's setting is tested first: when it is off, the discharge notice isn't looked up and
// nothing is refused.
bool refuseAfterFinalOrder(const ChartHeader &header)
{
    if (!settings().NoRequestingAfterFinalNotice || !HasDischargeNotice(header.txtId))
        return false;
    prompts::critical(QStringLiteral("Final discharge order was already sent for ") + header.txtPatient
                      + QStringLiteral(".") + QStringLiteral("\r\n\r\n")
                      + QStringLiteral("You have to revoke the discharge order to send additional requests."));
    return true;
}

// The admission as the patient component reads it now; without one every
// department stays approved (the stand-in's defaults).
registry::AdmissionRecord currentAdmission(const QString &idNum)
{
    // The record is returned as a copy, so a later lookup through the same search component
    // doesn't alter what the caller holds.
    clsPatientSearch &search = chart::patientSearch();
    return search.ValidateAdmission(idNum.trimmed()) ? search.Admission : registry::AdmissionRecord();
}

// The cash-basis rule: an admission by its department flag, an out-patient
// visit by its rate type ("A", OPD cash, only with personal requests allowed).
bool cashBasisAllows(Revenue revenue, const registry::AdmissionRecord *admission, const QString &rateType)
{
    // A null `admission` stands for an out-patient visit. With a record only the department's flag
    // counts and `rateType` is ignored, which is why callers pass it empty for admissions.
    if (admission)
        return revenue == Revenue::Pharmacy ? admission->OkeyPH : admission->OkeyCS;
    // Rate "A" passes only when the parameter allows personal requests; another rate, or an empty
    // one, passes without asking the parameter.
    return rateType != QLatin1String("A") || Parameters().DRAllowRequestPersonalPx();
}

// For callers that hold only the visit number: it reads the admission afresh. OpenPharmacyEntry
// already has the record and uses the overload above, which saves a second read.
bool cashBasisAllows(Revenue revenue, bool admission, const QString &idNum, const QString &rateType)
{
    if (!admission)
        return cashBasisAllows(revenue, nullptr, rateType);
    const registry::AdmissionRecord record = currentAdmission(idNum);
    return cashBasisAllows(revenue, &record, rateType);
}

}   // namespace

QString revenueCode(Revenue revenue)
{
    return revenue == Revenue::Pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
}

QString locationCode(Revenue revenue)
{
    return revenue == Revenue::Pharmacy ? QStringLiteral("20") : QStringLiteral("21");
}

void PharmacyButton(ChartContext &chart)
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("1"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to request medicines!"));
            return;
        }
        const ChartHeader header = chart.header();
        // The closed account is tested before the clearance, and both before the menu, so a
        // refusal also skips the reload at the end.
        if (IsAccountClosed(chart.chartPatient()))
            return;
        if (refuseWhenCleared(Revenue::Pharmacy, header))
            return;
        // This is a notice and not a gate: the menu opens afterwards either way.
        if (IsPatientsMed(header.txtId))
            prompts::information(QStringLiteral("Records indicate that this Patient is under patients medicine."));
        showRequestMenu(QStringLiteral("PH"), chart);
        chart.reloadRequestLists();
    });
}

// Only the user right is tested here. The account, clearance and cash-basis checks for supplies
// are made in CSR, before the entry window opens.
void CentralSupplyButton(ChartContext &chart)
{
    guarded([&] {
        if (!HasUserRight(QStringLiteral("1"))) {
            prompts::information(QStringLiteral("Sorry, you don't have access right to Request Central Supplies!"));
            return;
        }
        showRequestMenu(QStringLiteral("CS"), chart);
        chart.reloadRequestLists();
    });
}

void CSR(ChartContext &chart)
{
    guarded([&] {
        const ChartHeader header = chart.header();
        if (IsAccountClosed(chart.chartPatient()))
            return;
        if (refuseWhenCleared(Revenue::CentralSupply, header))
            return;
        const bool admission = chart.chartPatient().inPatient();
        // The rate type is looked up for out-patients only; for an admission the cash-basis rule
        // goes by the CS flag.
        const QString rateType = admission ? QString() : GetOPDRateType(header.txtId.trimmed());
        if (!cashBasisAllows(Revenue::CentralSupply, admission, header.txtId, rateType)) {
            prompts::exclamation(cashBasisText(Revenue::CentralSupply));
            return;
        }
        showRequestEntry(Revenue::CentralSupply, chart);
        chart.reloadRequestLists();
    });
}

void OpenPharmacyEntry(ChartContext &chart)
{
    guarded([&] {
        const ChartHeader header = chart.header();
        const bool admission = chart.chartPatient().inPatient();
        clsPatientSearch &search = chart::patientSearch();
        QDateTime billed;
        QString rateType;
        // Read once: its billing date and its cash-basis flags.
        registry::AdmissionRecord stay;
        // Both branches fill `billed`, the sign of a closed account, but from different records:
        // the admission for an in-patient, the visit for an out-patient. A visit that can't be
        // opened leaves `billed` invalid and `rateType` empty.
        if (admission) {
            stay = currentAdmission(header.txtId);
            billed = stay.BillingDate;
        } else {
            registry::OutPatientVisit &visit = search.PatientClass.clsOutPatient;
            if (visit.OpenOutPatient(header.txtId.trimmed(), QString())) {
                billed = visit.BillingDate;
                rateType = visit.RateType;
            }
        }
        // Clearance comes before the billing date here, so a patient who is both cleared and
        // billed gets the clearance message, with its own instructions.
        if (refuseWhenCleared(Revenue::Pharmacy, header))
            return;
        // A valid billing date alone marks the account as closed. This road reads it from the
        // record just loaded and doesn't call IsAccountClosed.
        if (billed.isValid()) {
            prompts::exclamation(QStringLiteral("The patient's account has already been closed . ")
                                 + QStringLiteral("If you have charges to make, notify the Billing staff")
                                 + QStringLiteral(" immediately for further instructions."));
            return;
        }
        // The pointer also tells the rule which kind of stay it has: `stay` for an admission, null
        // for a visit judged by its rate type.
        if (!cashBasisAllows(Revenue::Pharmacy, admission ? &stay : nullptr, rateType)) {
            prompts::exclamation(cashBasisText(Revenue::Pharmacy));
            return;
        }
        showRequestEntry(Revenue::Pharmacy, chart);
        chart.reloadRequestLists();
    });
}

// Works from the header alone, without a chart, so the patient and the kind of stay are both
// derived from its numbers. Cash basis comes last, after the final-order check that the F6 road
// doesn't make.
bool MedicineRequestGates(const ChartHeader &header)
{
    if (IsAccountClosed(patientOfStay(header.txtId, header.txtPno)))
        return false;
    if (refuseWhenCleared(Revenue::Pharmacy, header))
        return false;
    if (refuseAfterFinalOrder(header))
        return false;
    const bool admission = !IsOutPatientVisit(header.txtId);
    const QString rateType = admission ? QString() : GetOPDRateType(header.txtId.trimmed());
    if (!cashBasisAllows(Revenue::Pharmacy, admission, header.txtId, rateType)) {
        prompts::exclamation(cashBasisText(Revenue::Pharmacy));
        return false;
    }
    return true;
}

// Cash basis isn't asked again at this point; it is settled when the entry window is opened.
bool SendGates(Revenue revenue, const ChartHeader &header)
{
    if (IsAccountClosed(patientOfStay(header.txtId, header.txtPno)))
        return false;
    if (refuseWhenCleared(revenue, header))
        return false;
    return !refuseAfterFinalOrder(header);
}

logbook::StayGates sendStayGates(Revenue revenue, const ChartHeader &header)
{
    // These values must stay in step with SendGates: the same revenue code for the clearance, and
    // the same setting that decides whether a final order counts. A gate added to one belongs in
    // the other.
    logbook::StayGates gates;
    gates.idNum = header.txtId;
    gates.name = header.txtPatient;
    gates.admitted = header.txtDateDischarged.trimmed().isEmpty();
    gates.accountOpen = true;
    gates.notClearedBy = revenueCode(revenue);
    gates.noFinalOrder = settings().NoRequestingAfterFinalNotice;
    return gates;
}

void registerWardRequests(ChartExtensions &chart)
{
    // The index is the chart's action button number, 1 for the pharmacy and 2 for central supply.
    // The buttons lead to the menus, while the keys below go straight to the entry windows.
    chart.actions[1] = [](ChartContext &c) { PharmacyButton(c); };
    chart.actions[2] = [](ChartContext &c) { CentralSupplyButton(c); };
    chart.keys.insert(Qt::Key_F6, [](ChartContext &c) { OpenPharmacyEntry(c); });
    chart.keys.insert(Qt::Key_F7, [](ChartContext &c) { CSR(c); });
}

}   // namespace wardrequests
