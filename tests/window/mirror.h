// The rules' mirror of the game: the rules' own board, settings and functions in
// this process hold what the game's board should be.
#pragma once

#include "rules/board.h"

void resetMirror();
// 1 when the screen (through Wine's GDI) shows exactly the mirror's discs.
int screenMatchesMirror();
// Plays a human square on the mirror (must be legal), then finds the computer
// replies that lead to the screen's board; 1 when such a sequence exists. Gives
// the number of computer moves and of the pass notices that sequence implies.
int followTurn(int humanSquare, int* computerMoves, int* expectedPasses);
// Plays a human square on the mirror alone (must be legal).
void playHumanOnMirror(int square);
// The discs turned in the turn that followTurn found, over all its moves: each is
// animated for at least FLIP_MILLISECONDS.
extern int lastTurnFlips;
const int FLIP_MILLISECONDS = 40 * 10;
// How many discs the square would turn for the color on the mirror (0: illegal).
int discsTurnedBy(int square, int color);
// The human's first legal square in board order, 0 when there is none.
int firstHumanSquare();
// The human's legal square that leaves the computer the fewest replies (the first
// among equals), 0 when there is none: a way to a pass notice.
int humanSquareLeavingFewestReplies();
// 1 when neither color has a legal square on the mirror.
int mirrorGameOver();
