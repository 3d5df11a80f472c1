#pragma once

// The shared checks and lookups, one header per family.

#include "services/checks/CatalogueLookups.h"
#include "services/checks/CheckValues.h"
#include "services/checks/PatientChecks.h"
#include "services/checks/ProfileGrid.h"
#include "services/checks/RateLetter.h"
#include "services/checks/RequestChecks.h"
#include "services/checks/SlipNumbers.h"
