#include "endgame/solve.h"

#include "rules/board.h"

long long solveNodes;

int solveTraceOn;
int solveTraceLength;
SolveEvent solveTrace[SOLVE_TRACE_SIZE];

const int ORDERED_MIN_EMPTIES = 8; // fastest-first from here up
const int PARITY_MIN_EMPTIES = 5;  // parity from here up to ORDERED_MIN_EMPTIES - 1
const int LAST_TWO_EMPTIES = 2;
const int MAX_RECORDED_MOVES = 64;

static inline void traceEvent(int variant, int empties, int square) {
    if (!solveTraceOn || solveTraceLength >= SOLVE_TRACE_SIZE) return;
    solveTrace[solveTraceLength++] = {variant, empties, square};
}

// The game is over: the empties go to the side that is ahead, a draw stays 0.
static int finalScore(int discDiff, int empties) {
    if (discDiff > 0) return discDiff + empties;
    if (discDiff < 0) return discDiff - empties;
    return 0;
}

// Takes a tried move's score into best and alpha when it raises them; 1 when it reaches
// beta and the call returns it.
static inline int takeScoreAndTestCutoff(int score, int* best, double* alpha, double beta) {
    if (score <= *best) return 0;
    *best = score;
    if ((double)score <= *alpha) return 0;
    *alpha = score;
    return (double)score >= beta;
}

// The child's difference after a move that flipped flips discs, from the opponent's side.
static inline int childDiscDiff(int discDiff, int flips) { return -(discDiff + 2 * flips + 1); }

int solveExact(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
               int discDiff, int prevMove) {
    if (empties >= ORDERED_MIN_EMPTIES)
        return solveOrdered(board, alpha, beta, colour, empties, discDiff, prevMove);
    if (empties >= PARITY_MIN_EMPTIES)
        return solveParity(board, alpha, beta, colour, empties, discDiff, prevMove);
    return solveSimple(board, alpha, beta, colour, empties, discDiff, prevMove);
}

// The mover has just played the second-to-last empty (flips discs) and the last one is
// the only listed node: settle it with flip tallies instead of two more calls.
static int lastSquareScore(SolverBoard& board, SolverColour colour, int discDiff, int flips) {
    SolverColour opponent = 2 - colour;
    int last = emptyList.next->square;
    int opponentFlips = flipTally(board, last, opponent, colour);
    if (opponentFlips > 0) return discDiff + 2 * (flips - opponentFlips);
    int moverFlips = flipTally(board, last, colour, opponent);
    if (moverFlips > 0) return discDiff + 2 * flips + 2 * moverFlips + 2;
    int moverDiff = discDiff + 2 * flips + 1; // odd with one empty left, never 0
    return moverDiff > 0 ? moverDiff + 1 : moverDiff - 1;
}

int solveSimple(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
                int discDiff, int prevMove) {
    solveNodes++;
    traceEvent(VARIANT_SIMPLE, empties, 0);
    SolverColour opponent = 2 - colour;
    int best = NO_MOVE_YET;
    EmptyCell* pred = &emptyList;
    for (EmptyCell* node = pred->next; node; pred = node, node = node->next) {
        int sq = node->square;
        int flips = applyFlips(board, sq, colour, opponent);
        if (!flips) continue;
        traceEvent(VARIANT_SIMPLE, empties, sq);
        board[sq] = (unsigned char)colour;
        pred->next = node->next;
        int score;
        if (empties == LAST_TWO_EMPTIES)
            score = lastSquareScore(board, colour, discDiff, flips);
        else
            score = -solveSimple(board, -beta, -alpha, opponent, empties - 1,
                                 childDiscDiff(discDiff, flips), sq);
        unflip(flips, opponent);
        board[sq] = S_EMPTY;
        pred->next = node;
        if (takeScoreAndTestCutoff(score, &best, &alpha, beta)) return score;
    }
    if (best != NO_MOVE_YET) return best;
    if (prevMove) return -solveSimple(board, -beta, -alpha, opponent, empties, -discDiff, 0);
    return finalScore(discDiff, empties);
}

// One pass of the parity search over the listed squares whose region bit meets mask.
// Gives 1 when a move cut the call off; best and alpha carry over between the passes.
static int parityPass(SolverBoard& board, uint32_t mask, int* best, double* alpha, double beta,
                      SolverColour colour, int empties, int discDiff) {
    SolverColour opponent = 2 - colour;
    EmptyCell* pred = &emptyList;
    for (EmptyCell* node = pred->next; node; pred = node, node = node->next) {
        if (!(node->regionBit & mask)) continue;
        int sq = node->square;
        int flips = applyFlips(board, sq, colour, opponent);
        if (!flips) continue;
        traceEvent(VARIANT_PARITY, empties, sq);
        board[sq] = (unsigned char)colour;
        pred->next = node->next;
        oddRegions ^= node->regionBit;
        int score;
        if (empties > PARITY_MIN_EMPTIES)
            score = -solveParity(board, -beta, -*alpha, opponent, empties - 1,
                                 childDiscDiff(discDiff, flips), sq);
        else
            score = -solveSimple(board, -beta, -*alpha, opponent, empties - 1,
                                 childDiscDiff(discDiff, flips), sq);
        oddRegions ^= node->regionBit;
        unflip(flips, opponent);
        board[sq] = S_EMPTY;
        pred->next = node;
        if (takeScoreAndTestCutoff(score, best, alpha, beta)) return 1;
    }
    return 0;
}

int solveParity(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
                int discDiff, int prevMove) {
    solveNodes++;
    traceEvent(VARIANT_PARITY, empties, 0);
    uint32_t mask = oddRegions;
    int best = NO_MOVE_YET;
    // The regions with an odd number of empties first, then the others.
    if (parityPass(board, mask, &best, &alpha, beta, colour, empties, discDiff)) return best;
    if (parityPass(board, ~mask, &best, &alpha, beta, colour, empties, discDiff)) return best;
    if (best != NO_MOVE_YET) return best;
    SolverColour opponent = 2 - colour;
    if (prevMove) return -solveParity(board, -beta, -alpha, opponent, empties, -discDiff, 0);
    return finalScore(discDiff, empties);
}

// Records every legal move with the key minus the opponent's replies; gives their number.
static int recordOrderedMoves(SolverBoard& board, SolverColour colour, EmptyCell** moves,
                              int* keys) {
    SolverColour opponent = 2 - colour;
    int count = 0;
    EmptyCell* pred = &emptyList;
    for (EmptyCell* node = pred->next; node; pred = node, node = node->next) {
        int sq = node->square;
        int flips = applyFlips(board, sq, colour, opponent);
        if (!flips) continue;
        board[sq] = (unsigned char)colour;
        pred->next = node->next;
        int replies = mobilityCount(board, opponent);
        pred->next = node;
        unflip(flips, opponent);
        board[sq] = S_EMPTY;
        moves[count] = node;
        keys[count] = -replies;
        count++;
    }
    return count;
}

// Selection step: the first position from i on with the largest key gives the move to
// try; position i's move and key take its place.
static EmptyCell* takeFastestMove(EmptyCell** moves, int* keys, int i, int count) {
    int chosen = i;
    for (int j = i + 1; j < count; j++)
        if (keys[j] > keys[chosen]) chosen = j;
    EmptyCell* node = moves[chosen];
    moves[chosen] = moves[i];
    keys[chosen] = keys[i];
    return node;
}

static inline void unlinkCell(EmptyCell* node) {
    node->prev->next = node->next;
    if (node->next) node->next->prev = node->prev;
}

static inline void relinkCell(EmptyCell* node) {
    node->prev->next = node;
    if (node->next) node->next->prev = node;
}

int solveOrdered(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
                 int discDiff, int prevMove) {
    solveNodes++;
    traceEvent(VARIANT_ORDERED, empties, 0);
    SolverColour opponent = 2 - colour;
    EmptyCell* moves[MAX_RECORDED_MOVES];
    int keys[MAX_RECORDED_MOVES];
    int count = recordOrderedMoves(board, colour, moves, keys);
    if (count == 0) {
        if (prevMove) return -solveOrdered(board, -beta, -alpha, opponent, empties, -discDiff, 0);
        return finalScore(discDiff, empties);
    }
    int best = NO_MOVE_YET;
    for (int i = 0; i < count; i++) {
        EmptyCell* node = takeFastestMove(moves, keys, i, count);
        int sq = node->square;
        int flips = applyFlips(board, sq, colour, opponent);
        traceEvent(VARIANT_ORDERED, empties, sq);
        board[sq] = (unsigned char)colour;
        unlinkCell(node);
        oddRegions ^= node->regionBit;
        int score;
        if (empties > ORDERED_MIN_EMPTIES)
            score = -solveOrdered(board, -beta, -alpha, opponent, empties - 1,
                                  childDiscDiff(discDiff, flips), sq);
        else
            score = -solveParity(board, -beta, -alpha, opponent, empties - 1,
                                 childDiscDiff(discDiff, flips), sq);
        oddRegions ^= node->regionBit;
        unflip(flips, opponent);
        board[sq] = S_EMPTY;
        relinkCell(node);
        if (takeScoreAndTestCutoff(score, &best, &alpha, beta)) return score;
    }
    return best;
}

SolverStart prepareSolverFor(const Board& cells, int color) {
    SolverCounts counts = loadSolverBoard(cells);
    prepareEndgame(solverBoard);
    if (color == BLACK) return {S_BLACK, counts.empties, counts.black - counts.white};
    return {S_WHITE, counts.empties, counts.white - counts.black};
}

int solveBoardExactly(const Board& cells, int color) {
    SolverStart start = prepareSolverFor(cells, color);
    return solveExact(solverBoard, SOLVE_FULL_ALPHA, SOLVE_FULL_BETA, start.colour, start.empties,
                      start.discDiff, 1);
}

// The human is to move at every leaf that the midgame search scores.
int scoreEndgameLeaf() { return -solveBoardExactly(board, colorOfSide(SIDE_HUMAN)); }
