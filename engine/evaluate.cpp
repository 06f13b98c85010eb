/*
 * Scores a position from the computer's side. In endgame mode the exact solver answers; otherwise
 * one pass counts discs and moves, and a second weighs key discs, which are corners at first and
 * stable discs once the board is fuller.
 */
#include "engine/evaluate.h"

#include "endgame/solve.h"
#include "rules/board.h"

int isCornerSquare(int square) {
    return square == 10 || square == 17 || square == 73 || square == 80;
}

// The edge is found from the index alone: border cells hold EMPTY like empty squares.
static int leavesBoard(int index, int step) {
    // Vertical rays stay in their column and never meet the side border; a step of 1 from square
    // 17 reaches 18, a multiple of 9, and ends.
    if (step != 9 && step != -9 && index % BOARD_WIDTH == 0) return 1;
    if (step < -1 && index <= 8) return 1;
    if (step > 1 && index >= 82) return 1;
    return 0;
}

enum RayKind { RAY_OPEN, RAY_ANCHORED, RAY_FULL };

// An empty square gives RAY_OPEN even when opposing discs come before it. A ray that leaves the
// board at once is RAY_ANCHORED.
static int rayKind(int square, int step, int opponent) {
    int passedOpponent = 0;
    for (int index = square + step; !leavesBoard(index, step); index += step) {
        if (board[index] == EMPTY) return RAY_OPEN;
        if (board[index] == opponent) passedOpponent = 1;
    }
    return passedOpponent ? RAY_FULL : RAY_ANCHORED;
}

// A capture needs an empty square at one end and an opposing disc at the other. An anchored side
// offers neither, and two full sides leave no square to play.
static int lineIsSafe(int square, int step, int opponent) {
    int first = rayKind(square, -step, opponent);
    if (first == RAY_ANCHORED) return 1;
    int second = rayKind(square, step, opponent);
    if (second == RAY_ANCHORED) return 1;
    return first == RAY_FULL && second == RAY_FULL;
}

// The four lines in their order, each named by the step of its second ray.
static const int STABILITY_LINES[4] = {1, 9, 8, 10};

// The square must hold a disc, as the opponent is derived from its colour.
int isStableDisc(int square) {
    if (isCornerSquare(square)) return 1;
    int opponent = opponentOf(board[square]);
    for (int line = 0; line < 4; line++)
        if (!lineIsSafe(square, STABILITY_LINES[line], opponent)) return 0;
    return 1;
}

int evaluatePosition() {
    if (gameState.endgameMode) return scoreEndgameLeaf();
    int human = colorOfSide(SIDE_HUMAN);
    int computer = colorOfSide(SIDE_COMPUTER);
    int humanDiscs = 0, computerDiscs = 0, humanMoves = 0, computerCanMove = 0;
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++) {
        if (board[i] == human) humanDiscs++;
        if (board[i] == computer) computerDiscs++;
        humanMoves += isLegalForColor(i, human);
        if (!computerCanMove) computerCanMove = isLegalForColor(i, computer);
    }
    // A drawn final position scores as a loss for the computer.
    if (humanMoves == 0 && !computerCanMove)
        return computerDiscs > humanDiscs ? WIN_SCORE : -WIN_SCORE;

    int stablePhase = humanDiscs + computerDiscs >= STABILITY_PHASE_DISCS;
    int keyBalance = 0, otherBalance = 0;
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++) {
        if (board[i] == EMPTY) continue;
        int isKey = stablePhase ? isStableDisc(i) : isCornerSquare(i);
        int sign = board[i] == computer ? 1 : -1;
        // Other discs count in reverse: 5 of the computer's and 8 of the human's give -5 + 8 = 3.
        if (isKey)
            keyBalance += sign;
        else
            otherBalance -= sign;
    }
    return KEY_DISC_WEIGHT * keyBalance + OTHER_DISC_WEIGHT * otherBalance -
           HUMAN_MOBILITY_WEIGHT * humanMoves;
}
