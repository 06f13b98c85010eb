#!/usr/bin/env python3
"""The analyst's values against a reference, on a fixed set of positions or those of games.

usage: bench/analyst-error.py --cli PATH (--games FILE [--empties E] | --positions FILE)
                              [--depth D] [--threads N] [--selectivity S]
                              [--reference-engine CMD --reference-depth D]
                              [--engine CMD] [--protocol V] [--write FILE]

--games FILE holds games as move lists (a line's first word that is one, such as the
lines bench/nboard-match.py prints, where the list is the last word); each game gives
its position at E empties (24 by default), the side to move there, each position once.
--positions FILE holds one position a line, ';' and its reference value after it (as
--write FILE writes them), so that a set stays fixed without the reference at hand.

The reference is the exact result ('solve' of the tool), or with --reference-engine the
value of an NBoard engine's 'go' at --reference-depth. The value measured is the tool's
'search --analyst --depth D', or with --engine that of another NBoard engine's 'go' at
depth D. Prints each position with both values, then the mean absolute error, the mean
signed error and the correlation; --protocol is the NBoard version the engines are
greeted with (1 for engines that want it).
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


def game_positions(path, empties):
    positions, seen = [], set()
    for line in open(path):
        words = line.split()
        if not words:
            continue
        try:
            position = position_at(words[-1], empties)
        except ValueError:  # no move list
            continue
        if position and position not in seen:
            seen.add(position)
            positions.append((position, None))
    return positions


def fixed_positions(path):
    positions = []
    for line in open(path):
        line = line.split("%")[0].strip()
        if line:
            position, reference = line.split(";")[:2]
            positions.append((position.strip(), float(reference)))
    return positions


def tool(cli, *arguments):
    out = subprocess.run([cli, *arguments], capture_output=True, text=True, check=True).stdout
    return dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)


class ValuingEngine(match.Engine):
    """An NBoard engine asked for its value of single positions."""

    def value(self, position):
        board, side = position.split()
        board = board.replace("X", match.BLACK)
        self.send("set game (;GM[Othello]BO[8 %s %s];)" % (board, "*" if side == "X" else "O"))
        self.sync()
        self.send("go")
        answer = self.read_until("===")[3:].strip()
        words = answer.split("/") if "/" in answer else answer.split()
        return float(words[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--games")
    parser.add_argument("--positions")
    parser.add_argument("--empties", type=int, default=24)
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--threads", type=int, default=1)
    parser.add_argument("--selectivity", type=int, default=0, help="the analyst's (default 0: full width)")
    parser.add_argument("--reference-engine", help="an NBoard engine's command, the reference")
    parser.add_argument("--reference-depth", type=int, default=20)
    parser.add_argument("--engine", help="an NBoard engine's command, measured instead of the analyst")
    parser.add_argument("--protocol", type=int, default=2)
    parser.add_argument("--write", help="writes the positions with their reference values")
    args = parser.parse_args()
    if bool(args.games) == bool(args.positions):
        parser.error("one of --games and --positions")
    positions = fixed_positions(args.positions) if args.positions else game_positions(args.games, args.empties)
    reference = measured = None
    if args.reference_engine:
        reference = ValuingEngine(args.reference_engine, args.reference_depth, args.protocol)
    if args.engine:
        measured = ValuingEngine(args.engine, args.depth, args.protocol)
    written = open(args.write, "w") if args.write else None
    pairs = []
    try:
        for position, known in positions:
            if known is not None:
                exact = known
            elif reference:
                exact = reference.value(position)
            else:
                exact = float(tool(args.cli, "solve", position, "--threads", str(args.threads))["score"])
            if measured:
                value = measured.value(position)
            else:
                value = float(tool(args.cli, "search", position, "--analyst", "--depth", str(args.depth),
                                   "--threads", str(args.threads), "--selectivity",
                                   str(args.selectivity))["score"])
            pairs.append((value, exact))
            if written:
                written.write("%s; %+g\n" % (position, exact))
            print("%s value %+.1f reference %+g" % (position, value, exact), flush=True)
    finally:
        for engine in (reference, measured):
            if engine:
                engine.close()
        if written:
            written.close()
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
