#pragma once

// The bases of the station's windows: ui::StationWindow with the common error
// message for what a window's load throws (see platform/ui/StationWindow.h).

#include "platform/ui/StationWindow.h"
#include "services/Globals.h"

#include <QDialog>
#include <QWidget>

#include <utility>

struct CommonErrorMessage {
    template <class F>
    static void run(F &&handler)
    {
        guarded(std::forward<F>(handler));
    }
};

using StationDialog = ui::StationWindow<QDialog, CommonErrorMessage>;
using StationWidget = ui::StationWindow<QWidget, CommonErrorMessage>;
