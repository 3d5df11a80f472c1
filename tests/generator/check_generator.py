#!/usr/bin/env python3
"""Fills a fresh demo folder with a small generated hospital and checks what
the benchmarks rely on: the row counts, the indexes as the schema made them,
the text comparison the indexes were built with, and that a filled folder is
not filled twice.

    check_generator.py <DeliveryRoomDemoData> <generate-hospital-data>
"""

import importlib.machinery
import importlib.util
import os
import sqlite3
import subprocess
import sys
import tempfile

demo_data, generator_path = sys.argv[1], sys.argv[2]
loader = importlib.machinery.SourceFileLoader("generator", generator_path)
spec = importlib.util.spec_from_loader("generator", loader)
generator = importlib.util.module_from_spec(spec)
loader.exec_module(generator)

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print("%s %s%s" % ("PASS" if ok else "FAIL", name, (": " + detail) if detail and not ok else ""))


def open_folder(folder, database):
    conn = sqlite3.connect(os.path.join(folder, database + ".db"))
    conn.create_collation("CI", generator.collate_ci)
    return conn


def index_definitions(folder):
    found = set()
    for database in generator.DATABASES:
        conn = open_folder(folder, database)
        found |= {(database, name, sql) for name, sql in
                  conn.execute("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")}
        conn.close()
    return found


with tempfile.TemporaryDirectory(prefix="dr-generator-") as folder:
    subprocess.run([demo_data, folder], check=True, stdout=subprocess.DEVNULL)
    indexes_before = index_definitions(folder)
    counts = {
        "admissions": "SELECT COUNT(*) FROM tbPatient WHERE IDNum BETWEEN '20000000' AND '29999999'",
        "patients": "SELECT COUNT(*) FROM tbMaster WHERE HospNum BETWEEN '1000000' AND '1999999'",
        "visits": "SELECT COUNT(*) FROM tbOutPatient",
    }
    patient = open_folder(folder, "PATIENT_DATA")
    before = {what: patient.execute(sql).fetchone()[0] for what, sql in counts.items()}
    patient.close()
    run = subprocess.run([sys.executable, generator_path, folder, "--admissions", "200"],
                         capture_output=True, text=True)
    check("generator exits 0", run.returncode == 0, run.stderr)

    patient = open_folder(folder, "PATIENT_DATA")
    expected = {"admissions": 200, "patients": 167, "visits": int(167 * 1.6)}
    for what, sql in counts.items():
        got = patient.execute(sql).fetchone()[0] - before[what]
        check("%d %s added" % (expected[what], what), got == expected[what], "found %d" % got)
    station = open_folder(folder, "STATION")
    requests = station.execute("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum >= '900000000'").fetchone()[0]
    logbook = station.execute("SELECT COUNT(*) FROM tbNurseLogBook WHERE RequestNum >= '900000000'").fetchone()[0]
    check("a logbook line for every request", requests > 400 and logbook == requests, "%d / %d" % (requests, logbook))

    check("the same indexes as the schema made", index_definitions(folder) == indexes_before,
          str(index_definitions(folder) ^ indexes_before))
    for database, conn in (("STATION", station), ("PATIENT_DATA", patient)):
        verdict = conn.execute("PRAGMA integrity_check").fetchall()
        check("%s indexes in the program's order" % database, verdict == [("ok",)], str(verdict[:3]))
    patient.close()
    station.close()

    again = subprocess.run([sys.executable, generator_path, folder, "--admissions", "200"],
                           capture_output=True, text=True)
    check("a filled folder is not filled again", again.returncode != 0 and "already holds" in again.stderr,
          again.stderr)

# The compiled comparison against the Python one, beyond ASCII and with trailing blanks.
conn = sqlite3.connect(":memory:")
scratch = tempfile.TemporaryDirectory(prefix="dr-generator-")
conn.execute("ATTACH DATABASE ? AS PROBE", (os.path.join(scratch.name, "PROBE.db"),))
compiled = generator.install_collation(conn, "PROBE")
texts = ["", " ", "a", "A ", "abc", "ABD", "abc  ", "Zeta", "zeta", "[x", "_y", "Peña", "PEÑA", "peñb", "Straße",
         "STRASSE", "é", "E", "ÉCOLE", "école ", "ecole"]
wrong = [(a, b) for a in texts for b in texts
         if conn.execute("SELECT (? COLLATE CI > ?) - (? COLLATE CI < ?)", (a, b, a, b)).fetchone()[0]
         != generator.collate_ci(a, b)]
check("the generator's text comparison is the program's", not wrong, str(wrong[:5]))
check("the text comparison runs compiled", compiled)

failed = results.count(False)
print("%d passed, %d failed" % (len(results) - failed, failed))
sys.exit(1 if failed else 0)
