#include "results/ResultSources.h"

#include "platform/db/Connection.h"
#include "services/ProgramState.h"
#include "wider/clsResults.h"

#include <memory>

namespace results {

clsResults &nurseResults()
{
    static std::unique_ptr<clsResults> standIn;
    clsResults *held = session().NurseResults;
    if (!held) {
        if (!standIn)
            standIn = std::make_unique<clsResults>();
        held = standIn.get();
    }
    // The connection changes with the login (tests log in once per case).
    held->setConnection(&sqlconnection());
    return *held;
}

db::Recordset nurseResultList(const QString &idNum, const QString &resultType)
{
    return nurseResults().GetResults(sqlconnection().connectionString(), idNum, resultType);
}

} // namespace results
