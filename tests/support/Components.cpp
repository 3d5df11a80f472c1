/*
 * Lends the struct's own members to the global session for a test: install() connects them and
 * publishes their addresses, and the destructor withdraws them so the session keeps no dangling
 * pointers.
 */
#include "Components.h"

#include "services/ProgramState.h"

namespace testsupport {

RegistryComponents::~RegistryComponents()
{
    // A slot is cleared only while it still holds this object's member, so a replacement set later
    // survives.
    if (session().PatientSearch == &patientSearch)
        session().PatientSearch = nullptr;
    if (session().CodeSearch == &codeSearch)
        session().CodeSearch = nullptr;
    if (session().DrugComponent == &drug)
        session().DrugComponent = nullptr;
    if (session().PatientInfo == &patientCard)
        session().PatientInfo = nullptr;
}

void RegistryComponents::install(db::Connection &conn)
{
    patientSearch.InitConnection(conn, QString());
    codeSearch.setConnection(&conn);
    codeSearch.SearchMode = true;
    session().PatientSearch = &patientSearch;
    session().CodeSearch = &codeSearch;
    drug.setConnection(&conn);
    session().DrugComponent = &drug;
    patientCard.setConnection(&conn);
    session().PatientInfo = &patientCard;
}

} // namespace testsupport
