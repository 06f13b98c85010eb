/*
 * Holds the endgame solver's working position in global state and supplies the moves on it.
 * loadSolverBoard copies a game board into bordered cells, then prepareEndgame labels the regions
 * of empties, finds which have odd size and links the empties in search order. After that,
 * applyFlips turns discs and records their addresses on the undo stack, and unflip takes them
 * back. The counting functions walk the same lines but change nothing. As the state is shared, one
 * position is held at a time.
 */
#include "endgame/position.h"

// applyFlips, flipTally and captureDirections walk only the directions whose bit is set here. A
// missing bit would hide captures from all three alike, while a needless one on a playing square
// would only cost a walk that finds nothing.
const unsigned char DIRECTION_MASKS[BOARD_CELLS] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,
    0x51, 0x51, 0x57, 0x57, 0x57, 0x57, 0x16, 0x16, 0, // row 1
    0x51, 0x51, 0x57, 0x57, 0x57, 0x57, 0x16, 0x16, 0, // row 2
    0x79, 0x79, 0xFF, 0xFF, 0xFF, 0xFF, 0xB6, 0xB6, 0, // row 3
    0x79, 0x79, 0xFF, 0xFF, 0xFF, 0xFF, 0xB6, 0xB6, 0, // row 4
    0x79, 0x79, 0xFF, 0xFF, 0xFF, 0xFF, 0xB6, 0xB6, 0, // row 5
    0x79, 0x79, 0xFF, 0xFF, 0xFF, 0xFF, 0xB6, 0xB6, 0, // row 6
    0x29, 0x29, 0xAB, 0xAB, 0xAB, 0xAB, 0xA2, 0xA2, 0, // row 7
    0x29, 0x29, 0xAB, 0xAB, 0xAB, 0xAB, 0xA2, 0xA2, 0, // row 8
    0,    0,    0,    0,    0,    0,    0,    0,    0};

// The direction bits of DIRECTION_MASKS.
enum DirectionBit {
    BIT_UP_LEFT = 0x80,    // -10
    BIT_DOWN_RIGHT = 0x40, // +10
    BIT_UP = 0x20,         // -9
    BIT_DOWN = 0x10,       // +9
    BIT_UP_RIGHT = 0x08,   // -8
    BIT_DOWN_LEFT = 0x04,  // +8
    BIT_LEFT = 0x02,       // -1
    BIT_RIGHT = 0x01       // +1
};

// Groups: 0-3 diagonally next to the corners, 4-11 orthogonally next to them, then the
// groups of c2 (12-19), d2 (20-27), d3 (28-35), d1 (36-43), c3 (44-47), c1 (48-55),
// the corners (56-59) and the centre (60-63).
const int SOLVE_ORDER[SOLVE_ORDER_SIZE] = {
    20, 25, 65, 70, 11, 16, 19, 26, //
    64, 71, 74, 79, 21, 24, 29, 34, //
    56, 61, 66, 69, 22, 23, 38, 43, //
    47, 52, 67, 68, 31, 32, 39, 42, //
    48, 51, 58, 59, 13, 14, 37, 44, //
    46, 53, 76, 77, 30, 33, 57, 60, //
    12, 15, 28, 35, 55, 62, 75, 78, //
    10, 17, 73, 80, 40, 41, 49, 50, //
};

SolverBoard solverBoard;
// One bit names each region, and a filled square holds 0, so it adds nothing to the parity in
// oddRegions.
uint32_t squareRegion[BOARD_CELLS];
uint32_t oddRegions;
// The head of the list is not a square: the first empty is emptyList.next, and a null there means
// none is listed.
EmptyCell emptyList;
// Nodes are taken from the start of the pool at each build, so a new list overwrites the nodes of
// the one before.
EmptyCell emptyCellPool[EMPTY_CELL_POOL_SIZE];
// Holds addresses only, not the colours that stood there, so unflip must be told the colour.
// undoTop points at the next free slot.
unsigned char* undoStack[UNDO_STACK_SIZE];
unsigned char** undoTop = undoStack;

SolverCounts loadSolverBoard(const Board& gameBoard) {
    SolverCounts counts = {0, 0, 0};
    // All cells start as border, so those that are neither a disc nor a playing square keep a
    // value that stops every line walk.
    for (int i = 0; i < BOARD_CELLS; i++) solverBoard[i] = S_BORDER;
    for (int i = 0; i < BOARD_CELLS; i++) {
        if (gameBoard[i] == WHITE) {
            solverBoard[i] = S_WHITE;
            counts.white++;
        } else if (gameBoard[i] == BLACK) {
            solverBoard[i] = S_BLACK;
            counts.black++;
        } else if (isPlayableSquare(i)) {
            solverBoard[i] = S_EMPTY;
            counts.empties++;
        }
    }
    return counts;
}

// The four neighbours that come before a square in index order, and after it.
static const int EARLIER_NEIGHBOURS[4] = {-10, -9, -8, -1};
static const int LATER_NEIGHBOURS[4] = {10, 9, 8, 1};

// Gives each empty square the label of its first empty earlier neighbour, or a new bit when it has
// none. With 10, 12 and 20 empty, 10 gets bit 1, 12 gets bit 2 and 20 takes 1 from square 10. The
// backward pass then lowers 12 to 1 through square 20.
static void labelRegionsForward(const SolverBoard& board) {
    uint32_t nextBit = 1;
    for (int sq = FIRST_SQUARE; sq <= LAST_SQUARE; sq++) {
        if (board[sq] != S_EMPTY) {
            squareRegion[sq] = 0;
            continue;
        }
        int labelled = 0;
        for (int n = 0; n < 4 && !labelled; n++) {
            int neighbour = sq + EARLIER_NEIGHBOURS[n];
            if (board[neighbour] != S_EMPTY) continue;
            squareRegion[sq] = squareRegion[neighbour];
            labelled = 1;
        }
        if (!labelled) {
            // Two squares that start a label never touch, so there are at most 16, one for each
            // 2x2 block, and the shift stays within 32 bits.
            squareRegion[sq] = nextBit;
            nextBit <<= 1;
        }
    }
}

// Takes the smallest label among the square and the given neighbours that are empty.
static void mergeWithNeighbours(const SolverBoard& board, int sq, const int neighbours[4]) {
    for (int n = 0; n < 4; n++) {
        int neighbour = sq + neighbours[n];
        // The test for empty is needed because a filled square's label 0 would win every
        // comparison.
        if (board[neighbour] == S_EMPTY && squareRegion[neighbour] < squareRegion[sq])
            squareRegion[sq] = squareRegion[neighbour];
    }
}

// Three passes and no more: a region that winds back on itself may keep two labels,
// which only changes the order in which moves are tried.
static void labelRegions(const SolverBoard& board) {
    labelRegionsForward(board);
    // Going backward against later neighbours lets a small label travel up a whole chain in one
    // pass; the next loop carries it down again.
    for (int sq = LAST_SQUARE; sq >= FIRST_SQUARE; sq--)
        if (board[sq] == S_EMPTY) mergeWithNeighbours(board, sq, LATER_NEIGHBOURS);
    for (int sq = FIRST_SQUARE; sq <= LAST_SQUARE; sq++)
        if (board[sq] == S_EMPTY) mergeWithNeighbours(board, sq, EARLIER_NEIGHBOURS);
}

// Links the empties from SOLVE_ORDER entry 59 down to entry 0; gives their number.
static int buildEmptyList(const SolverBoard& board) {
    // The tail starts at the head, so the first node is linked like any other. The corners,
    // entries 56 to 59, come first in the list.
    EmptyCell* tail = &emptyList;
    int count = 0;
    for (int entry = SOLVE_ORDER_LAST_LISTED; entry >= 0; entry--) {
        int sq = SOLVE_ORDER[entry];
        if (board[sq] != S_EMPTY) continue;
        EmptyCell* node = &emptyCellPool[count];
        tail->next = node;
        node->prev = tail;
        node->square = sq;
        node->regionBit = squareRegion[sq];
        tail = node;
        count++;
    }
    tail->next = nullptr;
    return count;
}

// Needs a loaded board. The labels must come first, since both the parity and the list nodes copy
// them.
void prepareEndgame(SolverBoard& board) {
    labelRegions(board);
    oddRegions = 0;
    // Equal labels cancel in pairs: three squares of label 1 and two of label 2 leave 1, so only
    // the first region is odd.
    for (int sq = FIRST_SQUARE; sq <= LAST_SQUARE; sq++) oddRegions ^= squareRegion[sq];
    abortBeyondSolverLimit(buildEmptyList(board));
}

// The one line walk: the number of opponent discs that the move captures along the
// step, 0 when it captures nothing. Written out for the six lengths a line allows;
// only opponent discs lead on, and they stand on playing squares, so the walk never
// leaves the 91 cells and stops on the border.
static inline int capturedAlong(const unsigned char* cell, int step, SolverColour colour,
                                SolverColour opponent) {
    if (cell[step] != opponent) return 0;
    // An empty or border cell ends the run with 0. With two opponent discs and then an own disc,
    // this test passes on and the next line gives 2.
    if (cell[2 * step] != opponent) return cell[2 * step] == colour ? 1 : 0;
    if (cell[3 * step] != opponent) return cell[3 * step] == colour ? 2 : 0;
    if (cell[4 * step] != opponent) return cell[4 * step] == colour ? 3 : 0;
    if (cell[5 * step] != opponent) return cell[5 * step] == colour ? 4 : 0;
    if (cell[6 * step] != opponent) return cell[6 * step] == colour ? 5 : 0;
    return cell[7 * step] == colour ? 6 : 0;
}

static inline void flipCell(unsigned char* cell, SolverColour colour) {
    *cell = (unsigned char)colour;
    *undoTop++ = cell;
}

// The count is taken before any cell changes, then the cases fall through: 3 flips the cells
// three, two and one step away.
void flipDirection(unsigned char* cell, int step, SolverColour colour, SolverColour opponent) {
    // From the disc farthest from the move square back to the one next to it.
    switch (capturedAlong(cell, step, colour, opponent)) {
    case 6:
        flipCell(cell + 6 * step, colour);
        [[fallthrough]];
    case 5:
        flipCell(cell + 5 * step, colour);
        [[fallthrough]];
    case 4:
        flipCell(cell + 4 * step, colour);
        [[fallthrough]];
    case 3:
        flipCell(cell + 3 * step, colour);
        [[fallthrough]];
    case 2:
        flipCell(cell + 2 * step, colour);
        [[fallthrough]];
    case 1:
        flipCell(cell + step, colour);
        break;
    default:
        break;
    }
}

int countLine(const unsigned char* cell, int step, SolverColour colour, SolverColour opponent) {
    return capturedAlong(cell, step, colour, opponent);
}

int lineCaptures(const unsigned char* cell, int step, SolverColour colour, SolverColour opponent) {
    return capturedAlong(cell, step, colour, opponent) != 0;
}

// Neither checks nor fills the move square: the caller places and removes that disc. Lines in
// different directions share only that square, so flips in one cannot alter another. The result is
// the count to hand to unflip, 0 for an illegal move.
int applyFlips(SolverBoard& board, int square, SolverColour colour, SolverColour opponent) {
    unsigned char** before = undoTop;
    unsigned char* cell = board + square;
    int mask = DIRECTION_MASKS[square];
    if (mask & BIT_UP_LEFT) flipDirection(cell, -10, colour, opponent);
    if (mask & BIT_DOWN_RIGHT) flipDirection(cell, 10, colour, opponent);
    if (mask & BIT_UP) flipDirection(cell, -9, colour, opponent);
    if (mask & BIT_DOWN) flipDirection(cell, 9, colour, opponent);
    if (mask & BIT_UP_RIGHT) flipDirection(cell, -8, colour, opponent);
    if (mask & BIT_DOWN_LEFT) flipDirection(cell, 8, colour, opponent);
    if (mask & BIT_LEFT) flipDirection(cell, -1, colour, opponent);
    if (mask & BIT_RIGHT) flipDirection(cell, 1, colour, opponent);
    return (int)(undoTop - before);
}

// The number applyFlips would return, with the board and the undo stack left alone.
int flipTally(SolverBoard& board, int square, SolverColour colour, SolverColour opponent) {
    const unsigned char* cell = board + square;
    int mask = DIRECTION_MASKS[square];
    int total = 0;
    if (mask & BIT_UP_LEFT) total += countLine(cell, -10, colour, opponent);
    if (mask & BIT_DOWN_RIGHT) total += countLine(cell, 10, colour, opponent);
    if (mask & BIT_UP) total += countLine(cell, -9, colour, opponent);
    if (mask & BIT_DOWN) total += countLine(cell, 9, colour, opponent);
    if (mask & BIT_UP_RIGHT) total += countLine(cell, -8, colour, opponent);
    if (mask & BIT_DOWN_LEFT) total += countLine(cell, 8, colour, opponent);
    if (mask & BIT_LEFT) total += countLine(cell, -1, colour, opponent);
    if (mask & BIT_RIGHT) total += countLine(cell, 1, colour, opponent);
    return total;
}

// Counts lines, not discs: a move taking three discs on one line and one on another gives 2 here
// and 4 from flipTally.
int captureDirections(SolverBoard& board, int square, SolverColour colour, SolverColour opponent) {
    const unsigned char* cell = board + square;
    int mask = DIRECTION_MASKS[square];
    int total = 0;
    if (mask & BIT_UP_LEFT) total += lineCaptures(cell, -10, colour, opponent);
    if (mask & BIT_DOWN_RIGHT) total += lineCaptures(cell, 10, colour, opponent);
    if (mask & BIT_UP) total += lineCaptures(cell, -9, colour, opponent);
    if (mask & BIT_DOWN) total += lineCaptures(cell, 9, colour, opponent);
    if (mask & BIT_UP_RIGHT) total += lineCaptures(cell, -8, colour, opponent);
    if (mask & BIT_DOWN_LEFT) total += lineCaptures(cell, 8, colour, opponent);
    if (mask & BIT_LEFT) total += lineCaptures(cell, -1, colour, opponent);
    if (mask & BIT_RIGHT) total += lineCaptures(cell, 1, colour, opponent);
    return total;
}

// The colour is the one the discs had before the move, the opponent's of the side that moved.
// Moves must be undone last first, each with its own count, or the wrong cells are popped.
void unflip(int count, SolverColour colour) {
    for (int i = 0; i < count; i++) **--undoTop = (unsigned char)colour;
}

int mobilityCount(SolverBoard& board, SolverColour colour) {
    // This works because the two disc colours add up to 2.
    SolverColour opponent = 2 - colour;
    int moves = 0;
    // Tests listed empties only, so the list must match the board. A result of 0 means no listed
    // square is a legal move.
    for (EmptyCell* node = emptyList.next; node; node = node->next)
        if (captureDirections(board, node->square, colour, opponent)) moves++;
    return moves;
}
