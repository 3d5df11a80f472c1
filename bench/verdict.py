#!/usr/bin/env python3
"""Judges the benchmark's rows by their processor time.

    verdict.py --native native.json [--callgrind-dumps PREFIX] [--recorded bench/recorded.json]
               [--record-counts]

A row with a goal of G ms is judged by the main thread's processor time
(user + system) of its runs, each from the command to the end of the paint
it causes. Each run is followed by a run of the reference workload (a fixed
query and a fixed page paint, bench/Measure.h), measured the same way: the
run's time over the reference's is how long it takes relative to that fixed
work at that moment, and that ratio times the reference's time on an idle
machine (recorded.json) is the row's time as the idle machine would give it.
The median of the later runs (at least nine) against G is the verdict; a
first run with a goal of its own is judged apart.

The goals hold in raw processor time too: the quiet runs' measured median
(unscaled) against the row's raw goal (its goal, or a tighter one that
leaves room for the slow processors: a preview's first page 30 ms, the
31-day audit's Last 400 ms, a window's later opening 12 ms). A row over its
raw goal misses, its line saying it met the scaled goal only by the
scaling. The later runs whose reference ran slow (a slow processor, or a
busy moment) are the slow processors' figure, printed beside; a row within
its raw goal on the quiet runs but over it on those is listed as meeting
its raw goal only on the fast processors (it does not fail).

A save's row is judged by its wall time too, less the time its thread
waited for a processor (the kernel's run-queue time, measured beside each
run): the commit and the file reads the nurse waits for take no processor
time, and a busy machine's queue is no part of the program.

A virtual machine's processors do not all run at one speed: a host's other
guests slow some of them down, and the thread moves between them. Those
moments slow the reference more than they slow the program (about 1.7
times against 1.35 times on the build machine), so a run scaled by a slow
reference is judged too kindly. The verdict therefore takes the quiet runs:
those whose reference took at most QUIET times the reference's quiet time
in this run (its tenth percentile); the benchmark runs a series on until
nine of its later runs are quiet. With fewer than nine, every later run is
judged, and the line says so.

Instruction counts (the run under callgrind) are a regression signal beside
it: a row counting over 10 % more than its recorded count is reported, and
does not fail. A ratio to raw SQLite is the ratio of the two statements'
instructions in the same run.

Exits 1 when a row misses its goal (or a check fails: a full scan, a save
that did not save, a window that did not open), 2 when the reference
workload ran over three times its idle time (the machine too busy to
judge), else 0. --record-counts writes the counts of this run into
recorded.json as the ones to compare with, for the hospital's size.
"""

import argparse
import glob
import json
import os
import statistics
import sys

BUSY = 3.0          # the reference over this many times its idle time: too busy to judge
COUNT_GROWTH = 0.10 # instructions over the recorded count by more than this: reported
QUIET = 1.3         # a run whose reference took at most this many times the quiet time is quiet (Measure.h, QuietBand)
QUIET_RUNS = 9      # the later quiet runs a verdict needs; with fewer, every later run is judged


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


def scaled(cpu, reference, idle):
    """Each run's processor time as the idle machine would give it (the measured time without a reference)."""
    out = []
    for i, c in enumerate(cpu):
        r = reference[i] if i < len(reference) else 0
        out.append(c / r * idle if r and r > 0 and idle else c)
    return out


def quiet_time(native):
    """The reference's quiet time in this run: the benchmark's own figure, else the tenth percentile of the file's."""
    if native.get("reference_quiet_ms"):
        return native["reference_quiet_ms"]
    references = sorted(r for row in native["rows"] for r in row.get("reference_ms", []) if r > 0)
    return references[len(references) // 10] if references else None


def judged_runs(cpu, wall, ref, quiet, run_queue=()):
    """The later runs the verdict takes: (cpu, wall, reference, run-queue wait) of the quiet ones, else of every later one."""
    runs = later(list(zip(cpu, wall, ref + [0] * (len(cpu) - len(ref)),
                          list(run_queue) + [-1] * (len(cpu) - len(run_queue)))))
    calm = [r for r in runs if quiet and 0 < r[2] <= QUIET * quiet]
    return (calm, True) if len(calm) >= QUIET_RUNS else (runs, False)


def taken_indexes(cpu, ref, quiet):
    """The indexes of the runs judged_runs takes."""
    runs = list(range(1, len(cpu))) if len(cpu) > 1 else list(range(len(cpu)))
    calm = [i for i in runs if quiet and i < len(ref) and 0 < ref[i] <= QUIET * quiet]
    return calm if len(calm) >= QUIET_RUNS else runs


def wall_parts(row, indexes):
    """Where the judged runs' wall time went besides the processor (medians):
    the wait for a processor, for another workstation's lock (less the
    busy handler's own work, which the processor time holds), the disk's
    syncs and the other file calls; None for a row that kept no such counts."""
    if "lock_wait_ms" not in row or not indexes:
        return None

    def median_of(field):
        values = row.get(field, [])
        taken = [values[i] for i in indexes if i < len(values)]
        return med(taken) if taken else 0.0

    wall, cpu = median_of("wall_ms"), median_of("cpu_ms")
    queue = max(median_of("run_queue_ms"), 0.0)
    lock = max(median_of("lock_wait_ms") - median_of("lock_wait_cpu_ms"), 0.0)
    sync, files = median_of("sync_ms"), median_of("file_ms")
    return {"off": max(wall - cpu, 0.0), "queue": queue, "lock": lock, "lock_waits": median_of("lock_waits"),
            "sync": sync, "syncs": median_of("syncs"), "files": files,
            "rest": max(wall - cpu - queue - lock - sync, 0.0)}


def slow_runs(cpu, ref, quiet):
    """The later runs' processor times whose reference ran slow: a slow processor (or a busy moment)."""
    runs = later(list(zip(cpu, ref + [0] * (len(cpu) - len(ref)))))
    return [c for c, r in runs if quiet and r > QUIET * quiet]


def judge(rows, counts, recorded_counts, idle, quiet):
    table, missed, grown = [], [], []
    for row in rows:
        kind = row["kind"]
        wall, cpu, ref = row.get("wall_ms", []), row.get("cpu_ms", []), row.get("reference_ms", [])
        runs = scaled(cpu, ref, idle)
        taken, calm = judged_runs(cpu, wall, ref, quiet, row.get("run_queue_ms", []))
        ready = [w - q for _, w, _, q in taken if q is not None and q >= 0]
        waits = wall_parts(row, taken_indexes(cpu, ref, quiet))
        line = {
            "group": row["group"], "what": row["what"], "key": row.get("key", ""),
            "waits": waits,
            "cpu": med(scaled([c for c, _, _, _ in taken], [r for _, _, r, _ in taken], idle)) if cpu else None,
            "measured": med([c for c, _, _, _ in taken]), "wall": med([w for _, w, _, _ in taken]),
            "ready": med(ready) if (row.get("judge_wall") or row["group"] == "saves") and ready else None,
            "runs": len(cpu),
            "taken": "" if not any(ref) else f"{len(taken)} quiet" if calm else f"all {len(taken)} later (few quiet)",
            "goal": "", "ratio": "", "verdict": "", "note": row.get("note", ""),
            "instr": None, "raw_goal": None, "slow": None, "slow_runs": 0, "fast_only": False,
        }
        ok = row.get("ok", True)
        c = counts.get(line["key"])
        if c:
            line["instr"] = med(later(c))
            was = recorded_counts.get(line["key"])
            if was and line["instr"] > was * (1 + COUNT_GROWTH):
                grown.append((line["what"], line["instr"], was))
        if kind == "ms" and row["goal_ms"] > 0:
            goal, first_goal = row["goal_ms"], row.get("first_goal_ms", 0)
            raw_goal = row.get("raw_goal_ms") or goal
            line["raw_goal"] = raw_goal
            line["goal"] = f"< {goal:g} ms" + (f" (first < {first_goal:g})" if first_goal else "") \
                + (f", < {raw_goal:g} raw" if raw_goal != goal else "")
            slow = slow_runs(cpu, ref, quiet)
            line["slow"], line["slow_runs"] = med(slow), len(slow)
            within = line["cpu"] is not None and line["cpu"] <= goal
            ratio = line["cpu"] / goal if line["cpu"] is not None else None
            if first_goal and runs:
                within = within and runs[0] <= first_goal
                ratio = max(ratio or 0, runs[0] / first_goal)
            if line["ready"] is not None and row.get("judge_wall"):
                within = within and line["ready"] <= goal
                ratio = max(ratio or 0, line["ready"] / goal)
            line["ratio"] = f"{ratio:.2f}" if ratio is not None else ""
            # The goals hold in raw processor time too: the quiet runs' measured
            # median (a save's wall time less its waits as well) within the raw goal.
            raw_over = line["measured"] is not None and line["measured"] > raw_goal
            line["verdict"] = "ok" if within and ok and not raw_over else "MISSED"
            if within and ok and raw_over:
                line["note"] = (line["note"] + " " if line["note"] else "") + \
                    f"met only by the scaling: measured {line['measured']:.2f} ms over the raw goal"
            elif line["verdict"] == "ok" and line["slow"] is not None and line["slow"] > raw_goal:
                line["fast_only"] = True
                line["note"] = (line["note"] + " " if line["note"] else "") + \
                    f"raw goal met only on the fast processors: {line['slow']:.2f} ms on the slow ones"
        elif kind == "ratio":
            a, b = counts.get(row["key"]), counts.get(row["ratio_of"])
            line["goal"] = f"<= {row['limit']:.1f}x raw"
            if a and b:
                r = med(later(a)) / med(later(b))
                line["ratio"] = f"{r:.2f}x"
                line["verdict"] = "ok" if r <= row["limit"] else "MISSED"
            else:
                line["verdict"] = "no count"
        elif kind == "check":
            line["verdict"] = "ok" if ok else "MISSED"
        else:
            line["verdict"] = "-"
        if row.get("rss_first_mb", -1) >= 0 and row.get("rss_last_mb", -1) - row["rss_first_mb"] > 2:
            line["note"] = (line["note"] + " " if line["note"] else "") + \
                f"memory grows {row['rss_first_mb']:.1f} -> {row['rss_last_mb']:.1f} MB"
        if line["verdict"] == "MISSED":
            missed.append(line)
        table.append(line)
    return table, missed, grown


def print_table(table):
    print("\nVerdict: CPU is the main thread's processor time relative to the reference workload, as on the idle machine"
          "\n(median of the later quiet runs); raw is the same without the reference's scale, judged against the raw goal"
          "\n(the goal, or the tighter one after it); slow processors: the raw median of the later runs whose reference ran"
          "\nslow (a slow processor or a busy moment); wall the wall-clock time\n")
    group = None
    for line in table:
        if line["group"] != group:
            group = line["group"]
            print(f"\n[{group}]")
        cpu = f"CPU {line['cpu']:8.2f} ms" if line["cpu"] is not None else f"{'':15}"
        raw = f"raw {line['measured']:8.2f} ms" if line["measured"] is not None and line["raw_goal"] else f"{'':15}"
        extra = []
        if line["measured"] is not None:
            extra.append((f"slow processors {line['slow']:.2f} ms raw ({line['slow_runs']} runs), "
                          if line["slow"] is not None else "")
                         + f"wall {line['wall']:.2f} ms"
                         + (f" ({line['ready']:.2f} ms without the waits for a processor)" if line["ready"] is not None else "")
                         + f", {line['runs']} runs" + (f", {line['taken']}" if line["taken"] else ""))
        if line["instr"] is not None:
            extra.append(f"{line['instr'] / 1e6:.1f}M instr")
        w = line.get("waits")
        if w and line["group"] == "saves":
            extra.append(f"wall beyond the processor {w['off']:.2f} ms: waiting for a processor {w['queue']:.2f}, "
                         f"for another workstation's lock {w['lock']:.2f} ({w['lock_waits']:g} waits), "
                         f"disk syncs {w['sync']:.2f} ({w['syncs']:g}), the rest {w['rest']:.2f} "
                         f"(file reads and writes {w['files']:.2f}, partly on the processor)")
        if line["note"]:
            extra.append(line["note"])
        print(f"  {line['what'][:62]:<62} {cpu}  {raw}  {line['goal']:<34} {line['ratio']:>6}  {line['verdict']:<8}"
              + (f"  [{'; '.join(extra)}]" if extra else ""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--callgrind-dumps", default="")
    parser.add_argument("--recorded", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "recorded.json"))
    parser.add_argument("--record-counts", action="store_true")
    args = parser.parse_args()
    with open(args.native, encoding="utf-8") as f:
        native = json.load(f)
    with open(args.recorded, encoding="utf-8") as f:
        recorded = json.load(f)
    size = str(int(native.get("admissions", 0)))
    idle = recorded["reference_idle_cpu_ms"]
    counts = read_dumps(args.callgrind_dumps) if args.callgrind_dumps else {}
    quiet = quiet_time(native)
    table, missed, grown = judge(native["rows"], counts, recorded.get("instructions", {}).get(size, {}), idle, quiet)
    print_table(table)

    references = [r for row in native["rows"] for r in row.get("reference_ms", []) if r > 0]
    load = med(references) / idle if references else None
    if load is not None:
        print(f"\nReference workload: median {med(references):.2f} ms over {len(references)} runs, "
              f"{load:.2f} times its idle {idle:.2f} ms (too busy to judge over {BUSY:g} times); "
              f"quiet {quiet:.2f} ms, a run is quiet up to {QUIET * quiet:.2f} ms")
    if counts:
        if grown:
            print(f"\nInstruction counts over {COUNT_GROWTH:.0%} above their recorded count ({size} admissions):")
            for what, now, was in grown:
                print(f"  {what[:62]:<62} {now / 1e6:.1f}M, recorded {was / 1e6:.1f}M (+{now / was - 1:.0%})")
        else:
            print(f"\nInstruction counts: none over {COUNT_GROWTH:.0%} above its recorded count ({size} admissions)")
        if args.record_counts:
            recorded.setdefault("instructions", {})[size] = {
                k: med(later(v)) for k, v in sorted(counts.items())}
            with open(args.recorded, "w", encoding="utf-8") as f:
                json.dump(recorded, f, indent=1, sort_keys=True)
                f.write("\n")
            print(f"(instruction counts recorded for {size} admissions in {args.recorded})")

    fast_only = [line["what"] for line in table if line["fast_only"]]
    if fast_only:
        print(f"\nRaw goals met only on the fast processors (the slow runs' raw median over the raw goal): "
              + "; ".join(fast_only))
    print(f"\n{len(missed)} goals missed" + (": " + "; ".join(m["what"] for m in missed) if missed else ""))
    if load is not None and load > BUSY:
        print(f"the machine is too busy to judge: the reference took {load:.1f} times its idle time")
        return 2
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
