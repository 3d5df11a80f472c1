#!/usr/bin/env python3
"""The T-SQL check still refuses what SQL Server would refuse.

    sqlcheck_test.py SQLCHECK

Writes a small statement log the way DR_SQL_LOG does, runs `SQLCHECK tsql`
on it with no verdicts from earlier runs, and expects each statement that
is no T-SQL reported with its text, the others counted by shape, and the
shapes that parsed written to the verdicts file; a second run finds them
there and parses nothing.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

NOT_TSQL = [
    # Functions only the embedded database has.
    ("uses IFNULL", "SELECT IFNULL(LastName, '') FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
    ("uses SUBSTR", "SELECT SUBSTR(IDNum, 1, 3) FROM PATIENT_DATA..tbPatient WHERE HospNum = ?"),
    # Syntax errors: a doubled keyword, a list left open.
    ("", "SELECT LastName FROM FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
    ("", "UPDATE STATION..tbNurseLogBook SET Remarks = ? WHERE RequestNum IN (?, ?"),
]
# Two shapes: the statements of each differ only in values and list lengths.
TSQL = [
    "SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum IN (?, ?)",
    "SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum IN (?, ?, ?, ?)",
    "SELECT TOP 5 IDNum FROM PATIENT_DATA..tbPatient WHERE HospNum = '0001' AND DATEDIFF(day, AdmDate, GETDATE()) < 3",
    "SELECT TOP 20 IDNum FROM PATIENT_DATA..tbPatient WHERE HospNum = 'X-9' AND DATEDIFF(day, AdmDate, GETDATE()) < 30",
]


def run(sqlcheck, folder, statements):
    log = os.path.join(folder, "statements.jsonl")
    with open(log, "w", encoding="utf-8") as f:
        for sql in statements:
            f.write(json.dumps({"sql": sql}) + "\n")
    command = [sys.executable, sqlcheck, "tsql", folder, log, "--log-only", "--jobs", "2",
               "--known", os.path.join(folder, "none.txt"), "--verdicts", os.path.join(folder, "verdicts.txt")]
    done = subprocess.run(command, capture_output=True, text=True)
    print(done.stdout + done.stderr)
    return done.returncode, done.stdout


def reported(out):
    """[(why, [statement, ...]), ...]: each "not T-SQL: why" line with the
    indented statements under it."""
    reports, current = [], None
    for line in out.splitlines():
        if line.startswith("not T-SQL: "):
            current = (line[len("not T-SQL: "):], [])
            reports.append(current)
        elif line.startswith("    ") and current:
            current[1].append(line.strip())
        else:
            current = None
    return reports


def main():
    sqlcheck = sys.argv[1]
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        code, out = run(sqlcheck, folder, [sql for _, sql in NOT_TSQL] + TSQL)
        expect(code == 1, f"the check exits 1 on statements that are no T-SQL (exit {code})")
        reports = reported(out)
        for why, sql in NOT_TSQL:
            expect(any(sql in statements and why in reason for reason, statements in reports),
                   f"reported with its statement ({why or 'a parse error'}): {sql}")
        for sql in TSQL:
            expect(sql not in out, f"not reported: {sql}")
        expect("statements: 8, shapes: 6;" in out, "eight statements in six shapes")
        with open(os.path.join(folder, "verdicts.txt"), encoding="utf-8") as f:
            kept = [line for line in f.read().split() if re.fullmatch(r"[0-9a-f]{40}", line)]
        expect(len(kept) == 2, f"the two shapes that parse are kept as they come ({len(kept)} kept)")

        code, out = run(sqlcheck, folder, TSQL)
        expect(code == 0, f"the check passes on T-SQL (exit {code})")
        expect("parsed now: 0 shapes (2 parsed before)" in out, "the kept verdicts are used")

    for what in failures:
        print("FAILED: " + what)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
