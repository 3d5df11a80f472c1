#pragma once

// A debugging aid: with DR_SQL_LOG naming a file, every statement the program
// hands to a connection is appended to it as written (before the embedded
// rewrite), one JSON object a line: {"sql": "..."}. Several processes may
// append to one file. The test suite collects the statements this way and
// checks that each one is T-SQL the hospital's server can run.

#include <QString>

namespace db::statementlog {

// Appends `tsql` when the log is on; each text once per process.
void record(const QString &tsql);

} // namespace db::statementlog
