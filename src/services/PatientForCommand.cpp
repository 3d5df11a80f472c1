/*
 * Hands a command its own copy of the chosen patient, or prompts and returns nothing.
 */
#include "services/PatientForCommand.h"

#include "platform/ui/Prompts.h"

std::optional<PatientContext> patientForCommand()
{
    const PatientContext &p = patient();
    if (p.coherent())
        return p;
    prompts::information(QStringLiteral("Please select patient."), QStringLiteral("Notification"));
    return std::nullopt;
}
