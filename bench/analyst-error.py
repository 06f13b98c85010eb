#!/usr/bin/env python3
"""The analyst's values against the exact result, on positions of given games.

usage: bench/analyst-error.py --cli PATH --games FILE [--empties E] [--depth D]
                              [--threads N] [--selectivity S]

FILE holds games as move lists (a line's first word that is one, such as the lines
bench/nboard-match.py prints, where the list is the last word); each game gives its
position at E empties (24 by default), the side to move there. For each, the tool's
'search --analyst --depth D' against 'solve': prints both and the mean absolute error,
the mean signed error and the correlation.
"""
import argparse
import importlib.util
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
match_source = importlib.util.spec_from_file_location("match", os.path.join(HERE, "nboard-match.py"))
match = importlib.util.module_from_spec(match_source)
match_source.loader.exec_module(match)


def position_at(moves_text, empties):
    board, color = match.start_board(), match.BLACK
    for i in range(0, len(moves_text), 2):
        if 64 - board.count(match.BLACK) - board.count(match.WHITE) <= empties:
            break
        square = match.parse_square(moves_text[i:i + 2])
        if square is not None:
            match.play(board, square, color)
        color = match.WHITE if color == match.BLACK else match.BLACK
    if not match.legal_squares(board, color):
        return None  # a pass here: left out
    if 64 - board.count(match.BLACK) - board.count(match.WHITE) != empties:
        return None
    return "".join("X" if c == match.BLACK else c for c in board) + (" X" if color == match.BLACK else " O")


def tool(cli, *arguments):
    out = subprocess.run([cli, *arguments], capture_output=True, text=True, check=True).stdout
    return dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--games", required=True)
    parser.add_argument("--empties", type=int, default=24)
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--threads", type=int, default=1)
    parser.add_argument("--selectivity", type=int, default=0, help="the analyst's (default 0: full width)")
    args = parser.parse_args()
    pairs = []
    seen = set()
    for line in open(args.games):
        words = line.split()
        if not words:
            continue
        try:
            position = position_at(words[-1], args.empties)
        except ValueError:  # no move list
            continue
        if not position or position in seen:
            continue
        seen.add(position)
        exact = int(tool(args.cli, "solve", position, "--threads", str(args.threads))["score"])
        found = tool(args.cli, "search", position, "--analyst", "--depth", str(args.depth),
                     "--threads", str(args.threads), "--selectivity", str(args.selectivity))
        value = float(found["score"])
        pairs.append((value, exact))
        print("%s analyst %+.1f exact %+d" % (position, value, exact), flush=True)
    n = len(pairs)
    errors = [v - e for v, e in pairs]
    mv = sum(v for v, _ in pairs) / n
    me = sum(e for _, e in pairs) / n
    cov = sum((v - mv) * (e - me) for v, e in pairs)
    sv = math.sqrt(sum((v - mv) ** 2 for v, _ in pairs))
    se = math.sqrt(sum((e - me) ** 2 for _, e in pairs))
    print("positions: %d\nmean absolute error: %.2f\nmean error: %+.2f\ncorrelation: %.2f"
          % (n, sum(abs(x) for x in errors) / n, sum(errors) / n, cov / (sv * se) if sv and se else 0))


if __name__ == "__main__":
    main()
