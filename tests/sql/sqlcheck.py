#!/usr/bin/env python3
"""Checks on the statements the program sends, run by CTest.

  sqlcheck.py procedures ROOT
      Every stored procedure the code calls by name ("STATION..sp_X" in
      src/) has an embedded stand-in: db/procedures/<DB>/<name>.sql or a
      C++ function registered with registerNativeProcedure.

  sqlcheck.py tsql ROOT LOG [--record] [--log-only] [--jobs N]
      Every statement parses as T-SQL (sqlfluff, dialect tsql) and uses no
      function only the embedded database has. The statements are those the
      test suite handed to db::Connection (LOG, written through DR_SQL_LOG;
      statements the tests write themselves are left out), every source of
      the report layouts in reports/, and an EXEC of every procedure called
      by name. Statements that differ only in literal values and in the
      length of value lists are one shape, parsed once; the shapes that
      parsed before (tests/sql/tsql-parsed.txt, and tsql-parsed.txt beside
      LOG) are not parsed again.
"""

import argparse
import hashlib
import json
import os
import re
import selectors
import subprocess
import sys
import time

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


NUMBER = re.compile(r"(?<![\w@#$.])(?:0x[0-9A-Fa-f]*|\d+\.?\d*(?:[eE][-+]?\d+)?|\.\d+)(?![\w@#$])")
VALUE = r"(?:N?''|\?|(?<![\w@#$.])0)"
# A parenthesised list of values only (an IN list, a VALUES row, a marker per
# item), and a run of such one-value rows: the list's length is no part of
# the statement's shape.
VALUE_LIST = re.compile(rf"\(\s*({VALUE})(?:\s*,\s*{VALUE})+\s*\)")
ROW_RUN = re.compile(rf"(\({VALUE}\))(?:\s*,\s*\({VALUE}\))+")


def shape(sql):
    """The statement with every literal value as '' or 0, comments and runs of
    blanks as one blank, and each list of values as one value: statements
    that differ only there parse alike, so one parse answers for all."""
    pieces = SQL_PIECES.split(sql)
    out = []
    for k, piece in enumerate(pieces):
        if k % 2 == 0:
            out.append(NUMBER.sub("0", piece))
        elif piece.startswith("'"):
            out.append("''")
        elif piece.startswith(("--", "/*")):
            out.append(" ")
        else:
            out.append(piece)
    text = normalized("".join(out))
    text = VALUE_LIST.sub(r"(\1)", text)
    return ROW_RUN.sub(r"\1", text)


def lines_of(value):
    return "\n".join(value) if isinstance(value, list) else value


def with_shared_statements(root, sql, include):
    """A source's statement with the shared statements it includes put in
    place, as the report engine reads it ("{Name}" is reports/Name.sql with
    its holes filled)."""
    for name, holes in include.items():
        text = read(os.path.join(root, "reports", name + ".sql"))
        shared = "\n".join(l for l in text.split("\n") if l.strip() and not l.strip().startswith("--"))
        for hole, value in holes.items():
            shared = shared.replace("{" + hole + "}", lines_of(value))
        sql = sql.replace("{" + name + "}", shared)
    return sql


def report_sources(root):
    for name in sorted(os.listdir(os.path.join(root, "reports"))):
        if not name.endswith(".json"):
            continue
        layout = json.loads(read(os.path.join(root, "reports", name)))
        sections = [layout] + list(layout.get("subreports", {}).values())
        for section in sections:
            for source in section.get("sources", {}).values():
                sql = lines_of(source.get("sql") if isinstance(source, dict) else source)
                if isinstance(source, dict) and "include" in source:
                    sql = with_shared_statements(root, sql, source["include"])
                yield sql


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


def logged_statements(log):
    statements = set()
    if log and os.path.exists(log):
        with open(log, encoding="utf-8") as f:
            for line in f:
                if line.strip():
                    statements.add(json.loads(line)["sql"])
    return statements


def statements_to_check(root, log, log_only=False):
    statements = logged_statements(log)
    if log_only:
        return sorted(statements)
    tests_own = written_by_tests(root)
    statements = {s for s in statements if not tests_own(s) and not EMBEDDED_DIAGNOSTIC.match(s)}
    statements.update(report_sources(root))
    for database, name in called_procedures(root):
        statements.add(f"EXEC {database}..{name}")
    return sorted(statements)


# --- parsing with sqlfluff ---------------------------------------------------------

def keep_stack_chunks_in_malloc():
    """CPython 3.11 maps a fresh 16 KB chunk of its frame stack each time the
    calls go deeper than the chunk, and unmaps it on the way back. sqlfluff's
    parser recurses up and down across such a boundary thousands of times a
    second, and the mapping, zeroing and unmapping cost as much system time as
    the parse costs user time. Without pymalloc (PYTHONMALLOC=malloc) that
    allocator serves only these chunks, so it may hand them out from malloc,
    which keeps freed memory for the next one. The chunk mapped before this
    call must never reach free(): the process ends with os._exit."""
    if os.environ.get("PYTHONMALLOC") != "malloc":
        return
    try:
        import ctypes

        class MemAllocator(ctypes.Structure):
            _fields_ = [("ctx", ctypes.c_void_p), ("malloc", ctypes.c_void_p), ("calloc", ctypes.c_void_p),
                        ("realloc", ctypes.c_void_p), ("free", ctypes.c_void_p)]

        class ArenaAllocator(ctypes.Structure):
            _fields_ = [("ctx", ctypes.c_void_p), ("alloc", ctypes.c_void_p), ("free", ctypes.c_void_p)]

        raw = MemAllocator()
        ctypes.pythonapi.PyMem_GetAllocator(0, ctypes.byref(raw))   # PYMEM_DOMAIN_RAW: malloc(ctx, n), free(ctx, p)
        # The arena's free(ctx, p, size) reaches the raw free(ctx, p); the size is not read.
        ctypes.pythonapi.PyObject_SetArenaAllocator(ctypes.byref(ArenaAllocator(raw.ctx, raw.malloc, raw.free)))
    except (ImportError, AttributeError, OSError):
        pass


def tsql_worker():
    """One sqlfluff process: a JSON statement a line in, a JSON verdict a line
    out (null: it parses, else the first parse error), until stdin closes."""
    keep_stack_chunks_in_malloc()
    code = 1
    try:
        from sqlfluff.core import FluffConfig, Linter
        linter = Linter(config=FluffConfig(overrides={"dialect": "tsql", "templater": "raw"}))
        for line in sys.stdin:
            try:
                parsed = linter.parse_string(with_named_markers(json.loads(line)))
                why = str(parsed.violations[0]) if parsed.violations else None
            except Exception as e:   # a statement sqlfluff cannot handle is no T-SQL it can vouch for
                why = f"sqlfluff failed: {e!r}"
            sys.stdout.write(json.dumps(why) + "\n")
            sys.stdout.flush()
        code = 0
    finally:
        sys.stdout.flush()
        sys.stderr.flush()
        os._exit(code)


def parse_in_workers(shapes, jobs, on_verdict):
    """Parses `shapes` in `jobs` sqlfluff processes, longest first (the long
    ones set the time), and hands each verdict to on_verdict(shape, why) as it
    comes."""
    if not shapes:
        return
    env = dict(os.environ, PYTHONMALLOC="malloc")
    command = [sys.executable, os.path.abspath(__file__), "tsql-worker"]
    workers = [subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                                text=True, encoding="utf-8")
               for _ in range(max(1, min(jobs, len(shapes))))]
    waiting = sorted(shapes, key=len, reverse=True)
    asked = {}
    selector = selectors.DefaultSelector()

    def next_for(worker):
        if waiting:
            asked[worker] = waiting.pop(0)
            worker.stdin.write(json.dumps(asked[worker]) + "\n")
            worker.stdin.flush()
        else:
            selector.unregister(worker.stdout)
            worker.stdin.close()

    try:
        for worker in workers:
            selector.register(worker.stdout, selectors.EVENT_READ, worker)
            next_for(worker)
        while asked:
            for key, _ in selector.select():
                worker = key.data
                line = worker.stdout.readline()
                if not line:
                    raise RuntimeError(f"a sqlfluff process ended (exit {worker.wait()}) while parsing:\n"
                                       f"    {asked[worker][:400]}")
                on_verdict(asked.pop(worker), json.loads(line))
                next_for(worker)
    finally:
        for worker in workers:
            if worker.poll() is None and not worker.stdin.closed:
                worker.stdin.close()
            worker.wait()


def sqlfluff_version():
    try:
        from importlib.metadata import version
        return version("sqlfluff")
    except Exception:
        import sqlfluff
        return sqlfluff.__version__


def shape_key(text, version):
    return hashlib.sha1((version + "\n" + text).encode("utf-8")).hexdigest()


def read_keys(path):
    try:
        with open(path, encoding="utf-8") as f:
            return {line.strip() for line in f if line.strip() and not line.startswith("#")}
    except OSError:
        return set()


KNOWN_HEADER = """\
# Shapes of the statements the test suite sends that parsed as T-SQL: one
# key a line, the SHA-1 of sqlfluff's version, a newline and the shape
# (tests/sql/sqlcheck.py, shape()). A shape that is not here is parsed; a
# new sqlfluff version parses every shape again. Refreshed after a whole
# suite's run with: tests/sql/sqlcheck.py tsql . build/sql/statements.jsonl --record
"""


def check_tsql(root, log, known_path, verdicts_path, jobs, record=False, log_only=False):
    started = time.monotonic()
    version = sqlfluff_version()
    statements = statements_to_check(root, log, log_only)
    by_shape = {}
    for sql in statements:
        by_shape.setdefault(shape(sql), []).append(sql)
    keys = {s: shape_key(s, version) for s in by_shape}
    in_repo = read_keys(known_path)
    known = in_repo | read_keys(verdicts_path)

    failed = {}
    for text in by_shape:
        embedded = EMBEDDED_ONLY.search(outside_literals(text, lambda p: p))
        if embedded:
            failed[text] = f"uses {embedded.group(1)}, which only the embedded database has"
    todo = [s for s in by_shape if keys[s] not in known and s not in failed]
    parsed_before = len(by_shape) - len(todo) - len(failed)

    if verdicts_path:
        os.makedirs(os.path.dirname(os.path.abspath(verdicts_path)), exist_ok=True)
    with open(verdicts_path or os.devnull, "a", encoding="utf-8") as verdicts:
        def on_verdict(text, why):
            if why:
                failed[text] = why
            else:
                verdicts.write(keys[text] + "\n")   # as it comes: a stopped run keeps what it parsed
                verdicts.flush()
        parse_in_workers(todo, jobs, on_verdict)

    for text, why in sorted(failed.items(), key=lambda item: by_shape[item[0]][0]):
        print(f"not T-SQL: {why}")
        for sql in by_shape[text][:5]:
            print(f"    {normalized(sql)[:600]}")
        if len(by_shape[text]) > 5:
            print(f"    (and {len(by_shape[text]) - 5} more statements of this shape)")

    passing = [s for s in by_shape if s not in failed]
    new = sorted(s for s in passing if keys[s] not in in_repo)
    print(f"statements: {len(statements)}, shapes: {len(by_shape)}; "
          f"not T-SQL: {len(failed)} shapes, {sum(len(by_shape[s]) for s in failed)} statements; "
          f"parsed now: {len(todo)} shapes ({parsed_before} parsed before) "
          f"in {time.monotonic() - started:.1f} s")
    if record:
        with open(known_path, "w", encoding="utf-8") as f:
            f.write(KNOWN_HEADER + "".join(k + "\n" for k in sorted(keys[s] for s in passing)))
        print(f"{known_path}: {len(passing)} shapes recorded")
    elif new:
        print(f"{len(new)} shapes that parse are not in {os.path.relpath(known_path, root)} yet "
              f"(--record after a whole suite's run adds them):")
        for text in new:
            print(f"    {keys[text]}  {text[:120]}")
    return not failed


def usable_cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 2


def main():
    if sys.argv[1:2] == ["tsql-worker"]:
        tsql_worker()
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("check", choices=["procedures", "tsql"])
    parser.add_argument("root")
    parser.add_argument("log", nargs="?")
    parser.add_argument("--known", help="the file of shapes that parsed, kept in the repository; "
                                        "default: tests/sql/tsql-parsed.txt under ROOT")
    parser.add_argument("--verdicts", help="the file this run adds each shape that parses to, as it comes; "
                                           "default: tsql-parsed.txt beside LOG")
    parser.add_argument("--record", action="store_true",
                        help="write the shapes of this run that parse into the --known file (whole suite's LOG)")
    parser.add_argument("--log-only", action="store_true",
                        help="check only LOG's statements, all of them (no report sources, no procedures)")
    parser.add_argument("--jobs", type=int, default=usable_cores())
    args = parser.parse_args()
    if args.check == "procedures":
        ok = check_procedures(args.root)
    else:
        known = args.known or os.path.join(args.root, "tests", "sql", "tsql-parsed.txt")
        verdicts = args.verdicts or (os.path.join(os.path.dirname(os.path.abspath(args.log)), "tsql-parsed.txt")
                                     if args.log else None)
        ok = check_tsql(args.root, args.log, known, verdicts, args.jobs, args.record, args.log_only)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
