#pragma once

#include "wider/WardActivity.h"

// Nursing-activity component "WardActivity.clsConfinementResults": results of the confinement,
// returned as recordsets. Held in `NurseConfinementResults`.
class clsConfinementResults : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;
};
