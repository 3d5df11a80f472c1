#pragma once

// Every date the data layer reads becomes a local date-time, and with TZ
// unset the C library looks at the system's time-zone file again at each
// such conversion (a file-system call per date a list shows: a third of
// the time of a long result list). Naming that same file in TZ, once,
// before the first conversion, lets the library read it once. A TZ the
// user has set is kept.
void pinLocalTimeZone();
