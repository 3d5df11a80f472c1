#pragma once

#include "wider/WardActivity.h"

// Nursing-activity component "WardActivity.clsConfinement": confinement data of an admission,
// returned as recordsets. Held in `NurseConfinement`.
class clsConfinement : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;
};
