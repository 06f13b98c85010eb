#!/usr/bin/env python3
"""Sets reports of `dovrel-cli bench` side by side: compare-bench.py NATIVE WIN32 WIN64.

Prints per level the median time of a move at one thread and at all threads in each
report, the total time of level 8's middle-game moves (the bench games' and the file's)
and of each FForum set, with every Windows figure's ratio to
the native one, then each report's signature (the same search gives the same one).
"""
import re
import sys

NAMES = ("native", "win32", "win64")
LEVEL_ROW = re.compile(r"^\s*([1-8])\s+([\d.]+)\s+([\d.]+)\s+\d+\s+\d+\s+([\d.]+)\s+([\d.]+)\s")
SET_TITLE = re.compile(r"^exact solves of .*?([\w-]+)\.obf")
MIDGAME_TITLE = re.compile(r"^level 8 in the middle game: (?:.*?([\w-]+)\.obf|(.+))$")
SET_TOTAL = re.compile(r"^total: (\d+) positions, (\d+) nodes, ([\d.]+) seconds, ([\d.]+) seconds at (\d+) threads")
THREADS = re.compile(r"^\s+one thread\s+(\d+) threads")


def read_report(path):
    report = {"levels": {}, "sets": {}, "signature": "-", "threads": "?"}
    current_set = None
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            if match := THREADS.match(line):
                report["threads"] = match.group(1)
            elif match := LEVEL_ROW.match(line):
                report["levels"][int(match.group(1))] = (float(match.group(2)), float(match.group(4)))
            elif match := SET_TITLE.match(line):
                current_set = match.group(1)
            elif match := MIDGAME_TITLE.match(line):
                current_set = "level 8 " + (match.group(1) or match.group(2).replace("the ", ""))
            elif (match := SET_TOTAL.match(line)) and current_set:
                report["sets"][current_set] = (float(match.group(3)), float(match.group(4)))
            elif line.startswith("signature:"):
                report["signature"] = line.split()[1]
    return report


def ratio(value, native):
    return f"{value / native:5.2f}x" if native > 0 else "    -"


def row(label, figures):
    """figures: per report, a pair (one thread, all threads)."""
    cells = [label.ljust(22)]
    for thread in (0, 1):
        native = figures[0][thread]
        cells.append(f"{native:9.4f}")
        for other in figures[1:]:
            cells.append(f"{other[thread]:9.4f} {ratio(other[thread], native)}")
    return "  ".join(cells)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    reports = [read_report(path) for path in sys.argv[1:]]
    threads = reports[0]["threads"]
    head = ["".ljust(22)]
    for count in ("1 thread", f"{threads} threads"):
        head.append(f"{'native ' + count:>9}")
        head += [f"{name:>16}" for name in NAMES[1:]]
    print("seconds (median per move by level; total per middle-game and FForum set), Windows tools against native")
    print("  ".join(head))
    for level in sorted(reports[0]["levels"]):
        if all(level in report["levels"] for report in reports):
            print(row(f"level {level}", [report["levels"][level] for report in reports]))
    for name in reports[0]["sets"]:
        if all(name in report["sets"] for report in reports):
            print(row(name, [report["sets"][name] for report in reports]))
    for name, report in zip(NAMES, reports):
        print(f"signature {name}: {report['signature']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
