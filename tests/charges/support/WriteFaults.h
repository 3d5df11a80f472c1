#pragma once

// The charge tests' names for the shared fault injection.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "support/FaultInjection.h"

namespace chargetest {

using testsupport::rowTexts;
using WriteFaults = testsupport::FaultInjection;

} // namespace chargetest
