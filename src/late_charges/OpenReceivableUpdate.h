#pragma once

#include <functional>

class QObject;

namespace latecharges {

// Opens "Receivable Update" (modeless; an open one is brought to the front).
// `closed` runs once when the window closes, unless `context` has gone.
void OpenReceivableUpdate(QObject *context = nullptr, const std::function<void()> &closed = {});

} // namespace latecharges
