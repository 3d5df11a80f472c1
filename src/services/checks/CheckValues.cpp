/*
 * Holds the one CheckValues object that lookups and windows share, created at first use.
 */
#include "CheckValues.h"

CheckValues &checkValues()
{
    static CheckValues instance;
    return instance;
}

void resetCheckValues()
{
    checkValues() = CheckValues{};
}
