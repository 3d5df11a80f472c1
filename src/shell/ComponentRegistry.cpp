/*
 * Creates the wider system's components by their textual ID. A single registry maps each ID to a
 * factory, filled with the defaults on construction; createAny runs the factory and returns an
 * empty std::any when there is no component to give. reportComponentFailure is the way out for a
 * component the program cannot do without: it tells the user, runs the replaceable end action and
 * does not return normally.
 */
#include "shell/ComponentRegistry.h"

#include "wider/InputHelpers.h"
#include "platform/ui/Prompts.h"
#include "wider/CurrentUser.h"
#include "wider/ICDCodeSearch.h"
#include "wider/Labresultviewer.h"
#include "wider/PatientCard.h"
#include "wider/RVS.h"
#include "wider/clsChargeSlip.h"
#include "wider/clsCodeSearch.h"
#include "wider/clsConfinement.h"
#include "wider/clsConfinementResults.h"
#include "wider/clsDrug.h"
#include "wider/clsIssuedMedicines.h"
#include "wider/clsListDrugs.h"
#include "wider/clsListGeneric.h"
#include "wider/clsPatientSearch.h"
#include "wider/clsRequest.h"
#include "wider/clsResults.h"

#include <cstdlib>
#include <exception>

namespace shell {

ComponentRegistry &ComponentRegistry::instance()
{
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry()
{
    restoreDefaults();
}

void ComponentRegistry::restoreDefaults()
{
    // Emptied first, so that entries added or replaced since then do not survive the reset.
    m_factories.clear();
    // The ID is a key of its own and need not match the class name: KeyPressHelper, for instance,
    // is found under "InputHelpers.KeyPress".
    add<clsCurrentUser>(QStringLiteral("Tessix_User.clsCurrentuser"));
    add<clsListGeneric>(QStringLiteral("GenericDrugPicker.clsListGeneric"));
    add<clsListDrugs>(QStringLiteral("DrugPicker.clsListDrugs"));
    add<clsPatientSearch>(QStringLiteral("PatientRegistry.clsPatientSearch"));
    add<clsDrug>(QStringLiteral("DrugLookup.clsDrug"));
    add<Labresultviewer>(QStringLiteral("LabReports.Labresultviewer"));
    add<KeyPressHelper>(QStringLiteral("InputHelpers.KeyPress"));
    add<clsCodeSearch>(QStringLiteral("CodeLookup.clsCodeSearch"));
    add<ICDCodeSearch>(QStringLiteral("DiagnosisCodes.ICDCodeSearch"));
    add<clsRequest>(QStringLiteral("WardActivity.clsRequest"));
    add<clsResults>(QStringLiteral("WardActivity.clsResults"));
    add<clsConfinementResults>(QStringLiteral("WardActivity.clsConfinementResults"));
    add<clsConfinement>(QStringLiteral("WardActivity.clsConfinement"));
    add<RVS>(QStringLiteral("RVSTessix.RVS"));
    add<clsChargeSlip>(QStringLiteral("ChargeSlipPicker.clsChargeSlip"));
    add<clsIssuedMedicines>(QStringLiteral("IssuedItems.clsIssuedMedicines"));
    add<PatientCard>(QStringLiteral("PatientCard.Patient"));
}

std::any ComponentRegistry::createAny(const QString &progId) const
{
    const auto it = m_factories.constFind(progId);
    if (it == m_factories.constEnd())
        return {};
    // Only exceptions derived from std::exception become an empty result; others pass to the
    // caller.
    try {
        return (*it)();
    } catch (const std::exception &) {
        return {};   // a component whose creation fails counts as not registered
    }
}

// Returned by reference so that the action can be replaced. The default exits the process at once,
// without unwinding the callers' stack.
std::function<void()> &programEndAction()
{
    static std::function<void()> action = [] { std::exit(EXIT_FAILURE); };
    return action;
}

void reportComponentFailure(const QString &progId)
{
    prompts::information(QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
                         QStringLiteral("Notification"));
    // The action may have been set empty, and calling an empty std::function would throw
    // std::bad_function_call.
    if (programEndAction())
        programEndAction()();
    // Reached when the action is empty or returns; the throw keeps the caller from going on
    // without its component.
    throw ProgramEnded{};
}

} // namespace shell
