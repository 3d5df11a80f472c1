#include "services/checks/Checks.h"
