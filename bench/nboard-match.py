#!/usr/bin/env python3
"""Plays two NBoard engines against each other from a file of openings, both colours.

usage: bench/nboard-match.py --first "CMD" --second "CMD" --openings FILE
                             [--depth D] [--second-depth D] [--skip K] [--games N]
                             [--quiet] [--first-protocol V] [--second-protocol V]

Each opening (a move list such as f5d6c3d3c4f4f5f6, one a line; '#' lines are comments)
is played twice, each engine black once. Every move is asked for by 'set game' with the
whole game so far and 'go'; the program is the arbiter of the rules. Prints one line per
game (with each engine's seconds over its moves) and the first engine's wins, draws,
losses, points and mean disc difference, and each engine's mean and longest seconds a
move (the wall time from 'go' to its answer).
"""
import argparse
import shlex
import subprocess
import sys
import time

DIRECTIONS = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]
BLACK, WHITE, EMPTY = "*", "O", "-"


def start_board():
    board = [EMPTY] * 64
    board[27], board[28], board[35], board[36] = WHITE, BLACK, BLACK, WHITE
    return board


def flips(board, square, color):
    if board[square] != EMPTY:
        return []
    other = WHITE if color == BLACK else BLACK
    row, col = divmod(square, 8)
    found = []
    for dr, dc in DIRECTIONS:
        r, c, line = row + dr, col + dc, []
        while 0 <= r < 8 and 0 <= c < 8 and board[8 * r + c] == other:
            line.append(8 * r + c)
            r, c = r + dr, c + dc
        if line and 0 <= r < 8 and 0 <= c < 8 and board[8 * r + c] == color:
            found += line
    return found


def legal_squares(board, color):
    return [s for s in range(64) if flips(board, s, color)]


def play(board, square, color):
    for s in flips(board, square, color) + [square]:
        board[s] = color


def square_name(square):
    return "abcdefgh"[square % 8] + str(square // 8 + 1)


def parse_square(text):
    text = text.strip().lower()
    if text in ("pa", "pass"):
        return None
    return "abcdefgh".index(text[0]) + 8 * (int(text[1]) - 1)


def ggf(moves):
    """The game from the standard start, passes written PA."""
    text = "(;GM[Othello]PC[match]BO[8 " + "".join(start_board()) + " *]"
    for color, square in moves:
        text += ("B[" if color == BLACK else "W[") + ("PA" if square is None else square_name(square).upper()) + "]"
    return text + ";)"


class Engine:
    def __init__(self, command, depth, protocol):
        self.process = subprocess.Popen(shlex.split(command), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        self.pings = 0
        self.seconds = []  # each move's wall time, from 'go' to the answer
        self.send("nboard %d" % protocol)
        self.send("set depth %d" % depth)
        self.sync()

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def read_until(self, starts):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            if line.startswith(starts):
                return line.strip()

    def sync(self):
        self.pings += 1
        self.send("ping %d" % self.pings)
        self.read_until("pong %d" % self.pings)

    def move(self, moves):
        self.send("set game " + ggf(moves))
        self.sync()
        started = time.monotonic()
        self.send("go")
        answer = self.read_until("===")
        self.seconds.append(time.monotonic() - started)
        return parse_square(answer.split()[1].split("/")[0])

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()


def play_game(opening, black, white):
    """The final disc difference for black, and the moves."""
    board, color, moves = start_board(), BLACK, []
    for square in opening:
        if not legal_squares(board, color):
            moves.append((color, None))
            color = WHITE if color == BLACK else BLACK
        if square not in legal_squares(board, color):
            raise ValueError("opening: %s is not legal" % square_name(square))
        play(board, square, color)
        moves.append((color, square))
        color = WHITE if color == BLACK else BLACK
    while True:
        legal = legal_squares(board, color)
        if not legal:
            other = WHITE if color == BLACK else BLACK
            if not legal_squares(board, other):
                break
            moves.append((color, None))
            color = other
            continue
        square = (black if color == BLACK else white).move(moves)
        if square not in legal:
            raise RuntimeError("illegal move %s" % (square_name(square) if square is not None else "PA"))
        play(board, square, color)
        moves.append((color, square))
        color = WHITE if color == BLACK else BLACK
    b, w = board.count(BLACK), board.count(WHITE)
    empties = 64 - b - w
    diff = b - w
    return diff + empties if diff > 0 else diff - empties if diff < 0 else 0, moves


def read_openings(path):
    openings = []
    for line in open(path):
        line = line.split("#")[0].strip()
        if line:
            openings.append([parse_square(line[i:i + 2]) for i in range(0, len(line), 2)])
    return openings


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--first", required=True, help="the first engine's command")
    parser.add_argument("--second", required=True, help="the second engine's command")
    parser.add_argument("--openings", required=True)
    parser.add_argument("--depth", type=int, default=8)
    parser.add_argument("--second-depth", type=int, help="the second's depth (default --depth)")
    parser.add_argument("--skip", type=int, default=0, help="the first K openings left out")
    parser.add_argument("--games", type=int, help="N openings alone (after those skipped)")
    parser.add_argument("--quiet", action="store_true", help="the totals alone")
    parser.add_argument("--first-protocol", type=int, default=2,
                        help="the NBoard version the first is greeted with (default 2)")
    parser.add_argument("--second-protocol", type=int, default=2,
                        help="the same for the second (some engines want 1)")
    args = parser.parse_args()
    openings = read_openings(args.openings)[args.skip:]
    openings = openings[: args.games]
    first = Engine(args.first, args.depth, args.first_protocol)
    second = Engine(args.second, args.second_depth or args.depth, args.second_protocol)
    wins = draws = losses = 0
    total = 0
    try:
        for n, opening in enumerate(openings, args.skip + 1):
            for first_black in (1, 0):
                black, white = (first, second) if first_black else (second, first)
                before = len(first.seconds), len(second.seconds)
                diff, moves = play_game(opening, black, white)
                spent = sum(first.seconds[before[0]:]), sum(second.seconds[before[1]:])
                ours = diff if first_black else -diff
                total += ours
                wins += ours > 0
                draws += ours == 0
                losses += ours < 0
                if not args.quiet:
                    line = "".join("PA" if s is None else square_name(s) for _, s in moves)
                    print("%d %s first %+d %.1fs second %.1fs %s"
                          % (n, "black" if first_black else "white", ours, spent[0], spent[1], line),
                          flush=True)
    finally:
        first.close()
        second.close()
    games = wins + draws + losses
    print("games: %d\nfirst W/D/L: %d/%d/%d\npoints: %.1f of %d\nmean disc difference: %+.2f"
          % (games, wins, draws, losses, wins + 0.5 * draws, games, total / games if games else 0))
    for name, engine in (("first", first), ("second", second)):
        moves = engine.seconds
        print("%s seconds a move: mean %.3f longest %.3f over %d moves"
              % (name, sum(moves) / len(moves) if moves else 0, max(moves, default=0), len(moves)))


if __name__ == "__main__":
    sys.exit(main())
