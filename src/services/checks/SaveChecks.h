#pragma once

// Checks several saves make inside their transaction (platform/db/SaveCheck.h)
// on what their window read of the patient's stay.

#include <QString>

namespace db { class Connection; }

// The stay (an admission, or an out-patient visit for a number ending in
// "B") is still without a discharge date. Otherwise throws
// db::ChangedMeanwhile: "<name> was discharged on <date and time> meanwhile on
// another workstation[ by <who>]. The window now shows it." For saves whose
// window read the mother as admitted; `name` is how the window names her
// (empty: "The patient"). A stay that is not found passes: the save's own
// statements decide what a missing stay means.
void requireStillAdmitted(db::Connection &connection, const QString &idNum, const QString &name);
