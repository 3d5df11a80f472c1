#pragma once

#include "wider/WardActivity.h"

// Nursing-activity component "WardActivity.clsResults": results of the examining departments,
// returned as recordsets. Held in `NurseResults`.
class clsResults : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;
};
