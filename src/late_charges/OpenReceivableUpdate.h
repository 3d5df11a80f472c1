#pragma once

#include <functional>

class QObject;

namespace latecharges {

// Opens "Receivable Update" (modeless; an open one is brought to the front).
// `closed` runs once when the window closes, `patientChosen` each time a
// late-charge patient is chosen in it, unless `context` has gone.
void OpenReceivableUpdate(QObject *context = nullptr, const std::function<void()> &closed = {},
                          const std::function<void()> &patientChosen = {});

} // namespace latecharges
