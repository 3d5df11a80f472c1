#!/usr/bin/env python3
"""Fills a fresh demo folder with a small generated hospital and checks what
the benchmarks rely on: the row counts, every row the generator reports
written, the indexes as the schema made them, the text comparison the
indexes were built with, the long result list of the latest Delivery Room
mother, the same rows again for the same seed and moment, a run whose
writing fails reported as failed, and that a filled folder is not filled
twice.

    check_generator.py <DeliveryRoomDemoData> <generate-hospital-data>
"""

import datetime
import importlib.machinery
import importlib.util
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

demo_data, generator_path = sys.argv[1], sys.argv[2]
sys.dont_write_bytecode = True   # no compiled copy of the generator beside it
loader = importlib.machinery.SourceFileLoader("generator", generator_path)
spec = importlib.util.spec_from_loader("generator", loader)
generator = importlib.util.module_from_spec(spec)
loader.exec_module(generator)

results = []


def check(name, ok, detail=""):
    results.append(bool(ok))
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


# A fixed end of the history: two runs with the same seed give the same rows.
MOMENT = "2026-03-02 10:30:00"


def table_rows(folder):
    """Rows in every table of the folder, as "DATABASE.table" → count."""
    counts = {}
    for database in generator.DATABASES:
        conn = open_folder(folder, database)
        for (name,) in conn.execute("SELECT name FROM sqlite_master WHERE type = 'table'").fetchall():
            counts["%s.%s" % (database, name)] = conn.execute('SELECT COUNT(*) FROM "%s"' % name).fetchone()[0]
        conn.close()
    return {table.lower(): count for table, count in counts.items()}


def reported_rows(output):
    """The generator's closing table of rows added, as "database.table" → count."""
    rows = {}
    for line in output.splitlines():
        words = line.split()
        if len(words) == 2 and line.startswith("  ") and "." in words[0] and words[1].isdigit():
            rows[words[0].lower()] = int(words[1])
    return rows


def days_between(earlier, later):
    """Days from one stored time ("YYYY-MM-DD HH:MM:SS") to another."""
    parse = lambda text: datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S")
    return (parse(later) - parse(earlier)).total_seconds() / 86400


# The history ends at --now: what of it lies after (the generated stays:
# admissions of 8 digits, visits of 8 and a "B"), as "DB.table.column: rows".
HISTORY = {
    "STATION": [("tbNurseCommunicationFile", ("RequestDate", "ProcessDate", "RevokeDate", "ResultDate")),
                ("tbStationLogs", ("Transdate",)), ("tbNurseDietOrder", ("TransDate",)),
                ("tbDRAssessment", ("AssessDate",)), ("TBNURSEDISCHARGENOTICE", ("OrderedDate", "Noticedate")),
                ("tbNurseDepartmentClearance", ("ClearDate",)), ("tbNurseVitalSigns", ("TransDate",)),
                ("tbNurseNotes", ("TransDate",)), ("tbDepartmentResult", ("RequestDate", "ResultDate"))],
    "PATIENT_DATA": [("tbPatient", ("AdmDate", "DcrDate", "BillingDate", "InvoiceDate")),
                     ("tbOutPatient", ("AdmDate", "DcrDate", "BillingDate", "InvoiceDate")),
                     ("tbPatientRoomTransfer", ("TransferDate",))],
    "BILLING": [("tbBillDailyBill", ("TransDate",)), ("tbBillOPDailyOut", ("TransDate",))],
    "INVENTORY": [("tbInvStockCard", ("TransDate",))],
    "LABORATORY": [("tbLabResult", ("ResultDate",))],
}


def history_ahead(folder):
    ahead = []
    for database, tables in HISTORY.items():
        conn = open_folder(folder, database)
        for table, columns in tables:
            for column in columns:
                found = conn.execute('SELECT COUNT(*) FROM "%s" WHERE LENGTH(IDNum) IN (8, 9) AND %s > ?' % (table, column),
                                     (MOMENT,)).fetchone()[0]
                if found:
                    ahead.append("%s.%s.%s: %d" % (database, table, column, found))
        conn.close()
    return ahead


def all_rows(folder):
    """Every row of the folder, table by table, in the order written."""
    found = {}
    for database in generator.DATABASES:
        conn = open_folder(folder, database)
        for (name,) in conn.execute("SELECT name FROM sqlite_master WHERE type = 'table'").fetchall():
            order = "" if name == "sqlite_sequence" else " ORDER BY rowid"
            rows = conn.execute('SELECT * FROM "%s"%s' % (name, order)).fetchall()
            found[database + "." + name] = sorted(rows) if name == "sqlite_sequence" else rows
        conn.close()
    return found


with tempfile.TemporaryDirectory(prefix="dr-generator-") as folder, \
        tempfile.TemporaryDirectory(prefix="dr-generator-") as scratch:
    subprocess.run([demo_data, folder], check=True, stdout=subprocess.DEVNULL)
    files_before = sorted(os.listdir(folder))
    twin = os.path.join(scratch, "twin")
    shutil.copytree(folder, twin)
    indexes_before = index_definitions(folder)
    counts = {
        "admissions": "SELECT COUNT(*) FROM tbPatient WHERE IDNum BETWEEN '20000000' AND '29999999'",
        "patients": "SELECT COUNT(*) FROM tbMaster WHERE HospNum BETWEEN '1000000' AND '1999999'",
        "visits": "SELECT COUNT(*) FROM tbOutPatient",
    }
    patient = open_folder(folder, "PATIENT_DATA")
    before = {what: patient.execute(sql).fetchone()[0] for what, sql in counts.items()}
    patient.close()
    rows_before = table_rows(folder)
    run = subprocess.run([sys.executable, generator_path, folder, "--admissions", "200", "--now", MOMENT],
                         capture_output=True, text=True)
    check("generator exits 0", run.returncode == 0, run.stderr)
    reported = reported_rows(run.stdout)
    rows_after = table_rows(folder)
    # The catalogues' codes the demo already has keep the demo's rows.
    lost = {table: (count, rows_after.get(table, 0) - rows_before.get(table, 0))
            for table, count in reported.items()
            if rows_after.get(table, 0) - rows_before.get(table, 0) != count and not table.startswith("build_file.")}
    check("every row reported is in its table", len(reported) > 40 and not lost, str(lost))
    check("nothing but the databases left in the folder", sorted(os.listdir(folder)) == files_before,
          str(sorted(os.listdir(folder))))

    patient = open_folder(folder, "PATIENT_DATA")
    expected = {"admissions": 200, "patients": 167, "visits": int(167 * 1.6)}
    for what, sql in counts.items():
        got = patient.execute(sql).fetchone()[0] - before[what]
        check("%d %s added" % (expected[what], what), got == expected[what], "found %d" % got)
    # Billing invoices a stay 3 to 14 days after its discharge, once billed:
    # the stays discharged in the last three days are all open, those of more
    # than two weeks ago all invoiced.
    open_stays = 0
    for table, generated in (("tbPatient", "IDNum BETWEEN '20000000' AND '29999999'"),
                             ("tbOutPatient", "IDNum BETWEEN '30000000' AND '39999999B'")):
        stays = patient.execute("SELECT DcrDate, BillingDate, InvoiceDate FROM %s WHERE %s AND DcrDate IS NOT NULL"
                                % (table, generated)).fetchall()
        ago = [days_between(s[0], MOMENT) for s in stays]
        recent = [s for s, days in zip(stays, ago) if days < 3]
        old = [s for s, days in zip(stays, ago) if days > 14 + 8 / 24]
        waiting = [days for s, days in zip(stays, ago) if s[2] is None]
        lags = [days_between(s[0], s[2]) for s in stays if s[2]]
        open_stays += len(waiting)
        check("%s: the last three days' discharges not invoiced" % table, all(s[2] is None for s in recent),
              str(recent[:3]))
        check("%s: only the last two weeks' discharges wait" % table, all(days < 14 + 8 / 24 for days in waiting),
              str(sorted(waiting)[-3:]))
        check("%s: earlier discharges invoiced, billed first" % table,
              len(old) > len(stays) // 2 and all(s[2] and s[1] and s[1] <= s[2] for s in old), str(old[:3]))
        check("%s: invoiced 3 to 14 days after the discharge, before now" % table,
              lags and all(3 <= lag < 15 for lag in lags) and all(s[2] < MOMENT for s in stays if s[2]),
              str(sorted(lags)[:3] + sorted(lags)[-3:]))
    check("discharged stays still open to late charges", open_stays > 0)
    station = open_folder(folder, "STATION")
    requests = station.execute("SELECT COUNT(*) FROM tbNurseCommunicationFile WHERE RequestNum >= '900000000'").fetchone()[0]
    logbook = station.execute("SELECT COUNT(*) FROM tbNurseLogBook WHERE RequestNum >= '900000000'").fetchone()[0]
    check("a logbook line for every request", requests > 400 and logbook == requests, "%d / %d" % (requests, logbook))

    check("nothing of the history lies after --now", not history_ahead(folder), str(history_ahead(folder)))
    station.execute("ATTACH DATABASE ? AS P", (os.path.join(folder, "PATIENT_DATA.db"),))
    disorder = station.execute(
        "SELECT COUNT(*) FROM tbNurseCommunicationFile c "
        "JOIN (SELECT IDNum, AdmDate, DcrDate FROM P.tbPatient UNION ALL SELECT IDNum, AdmDate, DcrDate FROM P.tbOutPatient) s "
        "ON s.IDNum = c.IDNum WHERE LENGTH(c.IDNum) IN (8, 9) AND (c.RequestDate < s.AdmDate "
        "OR (s.IDNum LIKE '%B' AND s.DcrDate IS NOT NULL AND c.RequestDate > s.DcrDate) "
        "OR c.ProcessDate < c.RequestDate OR c.RevokeDate < c.RequestDate OR c.ResultDate < c.ProcessDate)").fetchone()[0]
    station.execute("DETACH DATABASE P")
    check("a request is sent during its stay, then processed or revoked, then resulted", disorder == 0,
          "%d out of order" % disorder)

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

    # The same seed and moment on a copy of the fresh folder: the same rows, in the same order.
    rerun = subprocess.run([sys.executable, generator_path, twin, "--admissions", "200", "--now", MOMENT],
                           capture_output=True, text=True)
    first_rows, second_rows = all_rows(folder), all_rows(twin)
    differing = [table for table in first_rows if first_rows[table] != second_rows.get(table)]
    check("the same seed and moment give the same rows",
          rerun.returncode == 0 and sum(map(len, first_rows.values())) > 5000 and not differing,
          rerun.stderr + str(differing))

with tempfile.TemporaryDirectory(prefix="dr-generator-") as folder:
    # The benchmark's long result list: the latest Delivery Room mother still
    # in the house, 500 laboratory examinations and a result in five more
    # departments. A day of history holds mothers still in the house.
    subprocess.run([demo_data, folder], check=True, stdout=subprocess.DEVNULL)
    run = subprocess.run([sys.executable, generator_path, folder, "--admissions", "100", "--years", "0",
                          "--now", MOMENT], capture_output=True, text=True)
    check("a day of history: generator exits 0", run.returncode == 0, run.stderr)
    check("a day of history: nothing of it lies after --now", not history_ahead(folder), str(history_ahead(folder)))
    laboratory = open_folder(folder, "LABORATORY")
    mother, exams = laboratory.execute("SELECT IDNum, COUNT(DISTINCT RequestNum) FROM tbLabResult WHERE RequestNum "
                                       "BETWEEN '950000000' AND '950999999' GROUP BY IDNum").fetchone() or (None, 0)
    laboratory.close()
    station = open_folder(folder, "STATION")
    departments = station.execute("SELECT DepartmentID, SectionID, Result FROM tbDepartmentResult WHERE IDNum = ? "
                                  "AND RequestNum BETWEEN '951000000' AND '951999999' ORDER BY RequestNum",
                                  (mother,)).fetchall()
    station.close()
    patient = open_folder(folder, "PATIENT_DATA")
    in_house = patient.execute("SELECT COUNT(*) FROM tbPatient WHERE IDNum = ? AND DcrDate IS NULL",
                               (mother,)).fetchone()[0]
    patient.close()
    check("the latest mother has 500 laboratory examinations", exams == 500 and in_house == 1,
          "%s: %d, in the house: %d" % (mother, exams, in_house))
    check("her results in five more departments, with their sections",
          departments == [("HS", "HS", None), ("PT", "PT", "Ambulatory."), ("NU", "NU", None), ("PF", "PF", None),
                          ("NE", "NE", None)], str(departments))


# A writing process that fails (a trigger turns the nurses' notes away) fails the run.
with tempfile.TemporaryDirectory(prefix="dr-generator-") as folder:
    subprocess.run([demo_data, folder], check=True, stdout=subprocess.DEVNULL)
    station = open_folder(folder, "STATION")
    station.execute("CREATE TRIGGER turn_notes_away BEFORE INSERT ON tbNurseNotes "
                    "BEGIN SELECT RAISE(ABORT, 'notes turned away'); END")
    station.commit()
    station.close()
    failed = subprocess.run([sys.executable, generator_path, folder, "--admissions", "200"],
                            capture_output=True, text=True, timeout=900)
    check("a run whose writing fails exits non-zero and says so",
          failed.returncode != 0 and "notes turned away" in failed.stderr and "not usable" in failed.stderr
          and "visits in" not in failed.stdout, failed.stdout[-300:] + failed.stderr[-600:])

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
