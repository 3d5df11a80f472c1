#!/usr/bin/env python3
"""Joins the benchmark's native run with its callgrind run and judges each goal.

    verdict.py --native native.json [--callgrind-dumps PREFIX] [--rate N] [--calibrate]

A goal of G ms is met when the instructions of the measured stretch stay
within G x N (N: instructions per millisecond of processor time on the
benchmark machine, bench/Measure.h); a ratio to raw SQLite is the ratio of
the two statements' instructions in the same run. Wall and processor times
are printed beside the counts, never judged: a busy machine moves them by a
third. A row not counted under callgrind (left out there because its native
processor time was over ten times its goal) is judged by that processor
time, which a busy machine does not inflate tenfold.

Exits 1 when the program misses a goal (instructions over budget, a ratio
over its limit, a failed check: a full scan, a save that did not save, a
window that did not open), else 0.
"""

import argparse
import glob
import json
import re
import statistics
import sys

CPU_OVER_GOAL_JUDGED_NATIVELY = 10


def read_dumps(prefix):
    """Instruction counts by label: {key: [count of run 0, run 1, ...]}."""
    counts = {}
    for path in glob.glob(prefix + ".*"):
        label, total = None, None
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("desc: Trigger: Client Request: "):
                    label = line[len("desc: Trigger: Client Request: "):].strip()
                elif line.startswith("summary: ") or line.startswith("totals: "):
                    total = int(line.split()[1])
        if label is None or total is None or "#" not in label:
            continue
        key, run = label.rsplit("#", 1)
        counts.setdefault(key, {})[int(run)] = total
    return {k: [v[i] for i in sorted(v)] for k, v in counts.items()}


def later(values):
    return values[1:] if len(values) > 1 else values


def med(values):
    return statistics.median(values) if values else None


def fmt_ms(v):
    return "-" if v is None else f"{v:.2f}"


def fmt_count(v):
    return "-" if v is None else f"{v / 1e6:.1f}M"


def judge(rows, counts, rate):
    table, missed = [], []
    for row in rows:
        kind = row["kind"]
        wall, cpu = row.get("wall_ms", []), row.get("cpu_ms", [])
        line = {
            "group": row["group"],
            "what": row["what"],
            "wall": med(later(wall)),
            "first": wall[0] if wall else None,
            "cpu": med(later(cpu)),
            "instr": None,
            "instr_first": None,
            "budget": "",
            "ratio": "",
            "verdict": "",
            "rss": row.get("rss_last_mb", -1),
            "note": row.get("note", ""),
        }
        ok = row.get("ok", True)
        if kind == "ms" and row["goal_ms"] <= 0:
            c = counts.get(row["key"])   # one side of a ratio: judged with the ratio
            if c:
                line["instr"] = med(later(c))
            line["verdict"] = "-"
        elif kind == "ms":
            c = counts.get(row["key"])
            goal, first_goal = row["goal_ms"], row["first_goal_ms"]
            line["budget"] = f"{goal * rate / 1e6:.0f}M" + (f" ({first_goal * rate / 1e6:.0f}M)" if first_goal else "")
            if c:
                line["instr"] = med(later(c))
                line["instr_first"] = c[0]
                within = line["instr"] <= goal * rate and (not first_goal or c[0] <= first_goal * rate)
                line["ratio"] = f"{line['instr'] / (goal * rate):.2f}"
                line["verdict"] = "ok" if within and ok else "MISS"
            elif line["cpu"] is not None and line["cpu"] > CPU_OVER_GOAL_JUDGED_NATIVELY * goal:
                line["ratio"] = f"{line['cpu'] / goal:.1f} (CPU)"
                line["verdict"] = "MISS"
            else:
                line["verdict"] = "ok" if ok else "MISS"
                if ok:
                    line["verdict"] = "no count"
        elif kind == "ratio":
            a, b = counts.get(row["key"]), counts.get(row["ratio_of"])
            if a and b:
                r = med(later(a)) / med(later(b))
                line["instr"] = med(later(a))
                line["ratio"] = f"{r:.2f}x"
                line["budget"] = f"<= {row['limit']:.1f}x"
                line["verdict"] = "ok" if r <= row["limit"] else "MISS"
            else:
                line["budget"] = f"<= {row['limit']:.1f}x"
                line["verdict"] = "no count"
        elif kind == "check":
            line["verdict"] = "ok" if ok else "MISS"
        else:
            c = counts.get(row["key"])   # one side of a ratio: judged with the ratio
            if c:
                line["instr"] = med(later(c))
            line["verdict"] = "-"
        if row.get("rss_first_mb", -1) >= 0 and row.get("rss_last_mb", -1) - row["rss_first_mb"] > 2:
            line["note"] = (line["note"] + " " if line["note"] else "") + \
                f"memory grows {row['rss_first_mb']:.1f} -> {row['rss_last_mb']:.1f} MB"
        if line["verdict"] == "MISS":
            missed.append(line)
        table.append(line)
    return table, missed


def print_table(table, rate):
    print(f"\nVerdict (budget = goal x {rate / 1e6:.2f}M instructions per ms; wall and CPU are medians of the later runs)\n")
    header = f"{'what':<58} {'wall ms (first)':>19} {'CPU ms':>8} {'instr (first)':>17} {'budget':>13} {'ratio':>10} {'verdict':>8} {'RSS MB':>7}"
    group = None
    for line in table:
        if line["group"] != group:
            group = line["group"]
            print(f"\n[{group}]")
            print(header)
        wall = f"{fmt_ms(line['wall'])} ({fmt_ms(line['first'])})" if line["wall"] is not None else ""
        instr = f"{fmt_count(line['instr'])} ({fmt_count(line['instr_first'])})" if line["instr_first"] is not None else (
            fmt_count(line["instr"]) if line["instr"] is not None else "")
        rss = f"{line['rss']:.1f}" if line["rss"] is not None and line["rss"] >= 0 else ""
        print(f"{line['what'][:58]:<58} {wall:>19} {fmt_ms(line['cpu']) if line['cpu'] is not None else '':>8} "
              f"{instr:>17} {line['budget']:>13} {line['ratio']:>10} {line['verdict']:>8} {rss:>7}"
              + (f"  {line['note']}" if line["note"] else ""))


def calibrate(rows, counts):
    """Instructions per millisecond of the quietest processor time, row by row and overall."""
    total_instr, total_cpu = 0, 0.0
    print("\nCalibration: instructions / quietest processor time of the same stretch")
    for row in rows:
        c = counts.get(row["key"])
        cpu = later(row.get("cpu_ms", []))
        if row["kind"] != "ms" or not c or not cpu or min(cpu) < 1.0:
            continue
        quietest = min(cpu)
        instr = med(later(c))
        total_instr += instr
        total_cpu += quietest
        print(f"  {row['what'][:60]:<60} {instr / 1e6:9.1f}M / {quietest:8.2f} ms = {instr / quietest / 1e6:6.2f}M per ms")
    if total_cpu > 0:
        print(f"  overall: {total_instr / total_cpu / 1e6:.2f}M instructions per ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--callgrind-dumps", default="")
    parser.add_argument("--rate", type=float, required=True)
    parser.add_argument("--calibrate", action="store_true")
    args = parser.parse_args()
    with open(args.native, encoding="utf-8") as f:
        native = json.load(f)
    counts = read_dumps(args.callgrind_dumps) if args.callgrind_dumps else {}
    table, missed = judge(native["rows"], counts, args.rate)
    print_table(table, args.rate)
    if args.calibrate:
        calibrate(native["rows"], counts)
    print(f"\n{len(missed)} goals missed" + (": " + "; ".join(m["what"] for m in missed) if missed else ""))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
