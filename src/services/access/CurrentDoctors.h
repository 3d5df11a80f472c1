#pragma once

#include <QStringList>

// The current patient's doctor codes, filled when a chart loads its patient:
// for an admission the attending doctors 1 and 2 and the admitting doctor,
// for an out-patient visit its doctors 1 to 3, in this order. Empty until a
// chart has been loaded. The requesting-doctor prompt proposes the first.
QStringList &CurrentDoctors();
