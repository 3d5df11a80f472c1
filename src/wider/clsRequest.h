#pragma once

#include "wider/WardActivity.h"

// Nursing-activity component "WardActivity.clsRequest": request lists of the station's patients,
// returned as recordsets. Held in `NurseRequests`.
class clsRequest : public WardActivityComponent {
    Q_OBJECT
public:
    using WardActivityComponent::WardActivityComponent;
};
