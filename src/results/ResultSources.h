#pragma once

// The results component as the result tabs use it: the one start-up made
// (session().NurseResults), or a program-lifetime stand-in where there is
// none (tests, tools); either way on the shared connection.

#include "platform/db/Recordset.h"

class clsResults;
class QString;

namespace results {

clsResults &nurseResults();

// GetResults of the admission or visit `idNum` on the shared connection:
// "1" X-ray, "2" ultrasound, "3" CT, "4" laboratory.
db::Recordset nurseResultList(const QString &idNum, const QString &resultType);

} // namespace results
