#pragma once

// The wider system's components the record windows reach through session(),
// on the test's connection. The chart's own stand-ins need none of this.
//
//   testsupport::RegistryComponents components;   // a fixture member
//   components.install(conn());                   // in SetUp

#include "wider/clsCodeSearch.h"
#include "wider/clsDrug.h"
#include "wider/PatientCard.h"
#include "wider/clsPatientSearch.h"

namespace db { class Connection; }

namespace testsupport {

// The patient search, the code search (in search mode), the drug component
// and the patient card, installed as session().PatientSearch,
// session().CodeSearch, session().DrugComponent and session().PatientInfo
// until destroyed.
struct RegistryComponents {
    clsPatientSearch patientSearch;
    clsCodeSearch codeSearch;
    clsDrug drug;
    PatientCard patientCard;

    RegistryComponents() = default;
    RegistryComponents(const RegistryComponents &) = delete;
    RegistryComponents &operator=(const RegistryComponents &) = delete;
    ~RegistryComponents();

    void install(db::Connection &conn);
};

} // namespace testsupport
