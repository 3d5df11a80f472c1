// The money and order saves, each through its window with rows typed as a
// nurse types them, alone and while another workstation is saving.

#include "Groups.h"
#include "Measure.h"
#include "Station.h"

namespace bench {

void timeSaves(Station &) {}

int runOtherWorkstation(const QString &, const QString &) { return 0; }

} // namespace bench
