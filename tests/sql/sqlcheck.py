#!/usr/bin/env python3
"""Checks on the statements the program sends, run by CTest.

  sqlcheck.py procedures ROOT
      Every stored procedure the code calls by name ("STATION..sp_X" in
      src/) has an embedded stand-in: db/procedures/<DB>/<name>.sql or a
      C++ function registered with registerNativeProcedure.

  sqlcheck.py tsql ROOT LOG [--cache FILE] [--jobs N]
      Every statement parses as T-SQL (sqlfluff, dialect tsql) and uses no
      function only the embedded database has. The statements are those the
      test suite handed to db::Connection (LOG, written through DR_SQL_LOG;
      statements the tests write themselves are left out), every source of
      the report layouts in reports/, and an EXEC of every procedure called
      by name.
"""

import argparse
import hashlib
import json
import multiprocessing
import os
import re
import sys

HOSPITAL_DATABASES = {"STATION", "PATIENT_DATA", "BUILD_FILE", "INVENTORY", "BILLING", "RADIOLOGY",
                      "LABORATORY", "SCHEDULE", "MEDICARE", "PASSWORD"}


# --- C++ string literals -------------------------------------------------------

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'", "0": "\0"}
RAW_START = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(')
PLAIN_START = re.compile(r'(?:u8|u|U|L)?"')
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
WRAPPERS = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString", "QStringView", "QByteArrayLiteral"}


def cpp_tokens(text):
    """Words, string literals and punctuation of C++ source; comments dropped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif (m := RAW_START.match(text, i)):
            end = text.find(")" + m.group(1) + '"', m.end())
            end = n if end < 0 else end
            yield ("str", text[m.end():end])
            i = end + len(m.group(1)) + 2
        elif (m := PLAIN_START.match(text, i)):
            j, chars = m.end(), []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    chars.append(ESCAPES.get(text[j + 1], text[j + 1]))
                    j += 2
                else:
                    chars.append(text[j])
                    j += 1
            yield ("str", "".join(chars))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif (m := WORD.match(text, i)):
            yield ("word", m.group(0))
            i = m.end()
        else:
            yield ("punct", c)
            i += 1


def literal_groups(text):
    """Each run of adjacent string literals, joined as the compiler joins them
    (a QStringLiteral("…" "…") counts as one run), with the word before it."""
    tokens = list(cpp_tokens(text))
    groups, i = [], 0
    while i < len(tokens):
        if tokens[i][0] != "str":
            i += 1
            continue
        j, parts = i, []
        while j < len(tokens) and tokens[j][0] == "str":
            parts.append(tokens[j][1])
            j += 1
        before = i - 1
        if before >= 1 and tokens[before] == ("punct", "(") and tokens[before - 1][1] in WRAPPERS:
            before -= 2
        if before >= 1 and tokens[before] == ("punct", "("):
            groups.append(("".join(parts), tokens[before - 1][1]))
        else:
            groups.append(("".join(parts), None))
        i = j
    return groups


def source_files(root, folder):
    for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(dirpath, name)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def literals_of(root, folder):
    for path in source_files(root, folder):
        for text, function in literal_groups(read(path)):
            yield path, text, function


# --- procedures -------------------------------------------------------------------

OBJECT_NAME = re.compile(r"^\s*\[?(\w+)\]?\s*\.\s*(?:dbo\s*)?\.\s*\[?(\w+)\]?\s*$", re.I)
CREATED = re.compile(r"\bCREATE\s+(?:TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:\[?(\w+)\]?\s*\.\s*(?:dbo)?\s*\.\s*)?\[?(\w+)\]?",
                     re.I)


def schema_objects(root):
    """(DB, name) of every table and view of the embedded schema, lower case."""
    objects = set()
    schema = os.path.join(root, "db", "schema")
    for dirpath, _, filenames in os.walk(schema):
        for name in filenames:
            if not name.endswith(".sql"):
                continue
            folder = os.path.basename(dirpath) if dirpath != schema else name[:-4]
            for m in CREATED.finditer(read(os.path.join(dirpath, name))):
                objects.add(((m.group(1) or folder).upper(), m.group(2).lower()))
    return objects


def called_procedures(root):
    """{(DB, name): [where, ...]} of the procedures src/ names as "DB..name"
    (or "DB.dbo.name"): database objects that are no table or view."""
    tables = schema_objects(root)
    called = {}
    for path, text, _ in literals_of(root, "src"):
        m = OBJECT_NAME.match(text)
        if not m or m.group(1).upper() not in HOSPITAL_DATABASES:
            continue
        key = (m.group(1).upper(), m.group(2))
        if (key[0], key[1].lower()) in tables:
            continue
        called.setdefault(key, []).append((os.path.relpath(path, root), text))
    return called


def native_procedures(root):
    natives = set()
    for _, text, function in literals_of(root, "src"):
        m = OBJECT_NAME.match(text)
        if function == "registerNativeProcedure" and m:
            natives.add((m.group(1).upper(), m.group(2).lower()))
    return natives


def stand_in_scripts(root):
    scripts = set()
    folder = os.path.join(root, "db", "procedures")
    for database in os.listdir(folder):
        for name in os.listdir(os.path.join(folder, database)):
            if name.endswith(".sql"):
                scripts.add((database.upper(), name[:-4].lower()))
    return scripts


def check_procedures(root):
    called = called_procedures(root)
    available = stand_in_scripts(root) | native_procedures(root)
    missing = sorted(k for k in called if (k[0], k[1].lower()) not in available)
    for database, name in missing:
        where = ", ".join(sorted({w for w, _ in called[(database, name)]}))
        print(f"no stand-in for {database}..{name} (called in {where}): "
              f"write db/procedures/{database}/{name}.sql or register a native procedure")
    print(f"procedures with a stand-in: {len(called) - len(missing)} of {len(called)}")
    return not missing


# --- T-SQL -------------------------------------------------------------------------

SQL_PIECES = re.compile(r"('(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|\[[^\]]*\]|--[^\n]*|/\*.*?\*/)", re.S)
# Functions the embedded database registers or has that SQL Server does not know.
EMBEDDED_ONLY = re.compile(r"\b(TSQL_LEFT|TSQL_RIGHT|IFNULL|SUBSTR|INSTR|GROUP_CONCAT|PRINTF|STRFTIME|JULIANDAY|"
                           r"LAST_INSERT_ROWID|DATETIME|TOTAL_CHANGES|RANDOMBLOB)\s*\(", re.I)
# Diagnostics that only the embedded database is ever sent (query plans, settings).
EMBEDDED_DIAGNOSTIC = re.compile(r"^\s*(EXPLAIN|PRAGMA)\b", re.I)


def normalized(sql):
    return " ".join(sql.split())


def outside_literals(sql, replace):
    """`sql` with `replace` applied to the text outside literals, quoted names and comments."""
    parts = SQL_PIECES.split(sql)
    return "".join(p if k % 2 else replace(p) for k, p in enumerate(parts))


def with_named_markers(sql):
    """`?` markers as @p1, @p2, … (sqlfluff's T-SQL lexer has no `?`)."""
    counter = iter(range(1, 1 << 30))
    return outside_literals(sql, lambda p: re.sub(r"\?", lambda _: f"@p{next(counter)}", p))


def report_sources(root):
    for name in sorted(os.listdir(os.path.join(root, "reports"))):
        if not name.endswith(".json"):
            continue
        layout = json.loads(read(os.path.join(root, "reports", name)))
        sections = [layout] + list(layout.get("subreports", {}).values())
        for section in sections:
            for source in section.get("sources", {}).values():
                sql = source.get("sql") if isinstance(source, dict) else source
                yield "\n".join(sql) if isinstance(sql, list) else sql


STATEMENT_START = re.compile(r"^(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|EXEC|WITH)\b", re.I)


def written_by_tests(root):
    """Predicate: a statement the tests wrote themselves, whole or as the
    literal start of one they composed ("SELECT COUNT(*) FROM " + table)."""
    program = {normalized(t) for _, t, _ in literals_of(root, "src")}
    own = {normalized(t) for _, t, _ in literals_of(root, "tests")} - program
    starts = tuple(t for t in own if STATEMENT_START.match(t) and len(t) >= 12)
    # A test's statement with QString::arg() markers ("... %1 BEGIN ...") stands
    # for every statement it composes.
    patterns = [re.compile(".*?".join(re.escape(part) for part in re.split(r"%\d", t)) + "$")
                for t in own if STATEMENT_START.match(t) and re.search(r"%\d", t)]
    return lambda sql: (normalized(sql) in own or normalized(sql).startswith(starts)
                        or any(p.match(normalized(sql)) for p in patterns))


def statements_to_check(root, log):
    tests_own = written_by_tests(root)
    statements = set()
    if log and os.path.exists(log):
        with open(log, encoding="utf-8") as f:
            for line in f:
                if not line.strip():
                    continue
                sql = json.loads(line)["sql"]
                if tests_own(sql) or EMBEDDED_DIAGNOSTIC.match(sql):
                    continue
                statements.add(sql)
    statements.update(report_sources(root))
    for database, name in called_procedures(root):
        statements.add(f"EXEC {database}..{name}")
    return sorted(statements)


def verdict(sql):
    """None when `sql` is T-SQL the server can run, else why not."""
    from sqlfluff.core import FluffConfig, Linter
    global _linter
    if "_linter" not in globals():
        _linter = Linter(config=FluffConfig(overrides={"dialect": "tsql", "templater": "raw"}))
    embedded = EMBEDDED_ONLY.search(outside_literals(sql, lambda p: p))
    if embedded:
        return f"uses {embedded.group(1)}, which only the embedded database has"
    parsed = _linter.parse_string(with_named_markers(sql))
    if parsed.violations:
        return str(parsed.violations[0])
    return None


def statement_key(sql, version):
    return hashlib.sha1((version + "\n" + sql).encode("utf-8")).hexdigest()


def default_cache():
    """The verdicts outlive a build folder, as ccache's objects do: CI builds
    in a new clone every time on the same machine. A verdict is keyed by the
    statement and sqlfluff's version, so every checkout may share the file."""
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "dr-station", "tsql-parsed.txt")


def read_cache(path):
    try:
        with open(path, encoding="utf-8") as f:
            return set(f.read().split())
    except OSError:
        return set()


def add_to_cache(path, keys):
    try:
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        merged = read_cache(path) | keys   # another checkout may have added some meanwhile
        temporary = f"{path}.{os.getpid()}"
        with open(temporary, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(merged)) + "\n")
        os.replace(temporary, path)
    except OSError as e:
        print(f"(the verdicts were not kept: {e})")


def check_tsql(root, log, cache_path, jobs):
    import sqlfluff
    statements = statements_to_check(root, log)
    cache = read_cache(cache_path)
    keys = {s: statement_key(s, sqlfluff.__version__) for s in statements}
    todo = [s for s in statements if keys[s] not in cache]
    with multiprocessing.Pool(max(1, min(jobs, len(todo)))) as pool:
        results = dict(zip(todo, pool.map(verdict, todo, chunksize=1)))
    failed = [(s, why) for s, why in results.items() if why]
    for sql, why in sorted(failed):
        print(f"not T-SQL: {why}\n    {normalized(sql)[:400]}")
    add_to_cache(cache_path, {keys[s] for s, why in results.items() if not why})
    print(f"statements parsed as T-SQL: {len(statements) - len(failed)} of {len(statements)}"
          f" ({len(statements) - len(todo)} known from earlier runs)")
    return not failed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("check", choices=["procedures", "tsql"])
    parser.add_argument("root")
    parser.add_argument("log", nargs="?")
    parser.add_argument("--cache", default=default_cache(),
                        help="file of the statements that parsed before (a key a line); default: %(default)s")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    if args.check == "procedures":
        ok = check_procedures(args.root)
    else:
        ok = check_tsql(args.root, args.log, args.cache, args.jobs)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
