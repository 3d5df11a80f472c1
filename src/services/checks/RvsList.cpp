#include "CatalogueLookups.h"

#include "platform/db/Connection.h"
#include "services/Globals.h"
#include "services/ProgramState.h"
#include "wider/RVS.h"

void ShowRvsList()
{
    guarded([] {
        RVS *lookup = session().RVSLookup;
        if (!lookup)
            throw db::DbError(QStringLiteral("The relative-value-scale component is not available."));
        // Start-up does not connect this component: it works on the shared connection.
        if (!lookup->connection())
            lookup->setConnection(&sqlconnection());
        lookup->List();
    });
}

