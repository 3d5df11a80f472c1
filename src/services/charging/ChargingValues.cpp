/*
 * Holds the one shared charge-entry record and resets it by assigning defaults.
 */
#include "services/charging/ChargingValues.h"

namespace charging {

ChargingValues &chargingValues()
{
    static ChargingValues values;
    return values;
}

void resetChargingValues()
{
    chargingValues() = ChargingValues();
}

} // namespace charging
