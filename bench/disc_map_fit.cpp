// The data behind the NBoard engine's middle-game values in discs: positions of games
// that the computer plays against itself at level 2 after a few random moves, each
// with the heuristic value of its best move at the depths of the levels 1 to 4 and its
// exact final disc difference for the side to move. Prints the map that the engine
// uses, discs = 64 tanh(value / s) with s fitted by least squares, beside the
// least-squares line for comparison, their errors, and per value range the mean exact
// result against the map.
//
//   dovrel-disc-fit [POSITIONS] [SEED]
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "engine/computer.h"
#include "engine/move_values.h"
#include "common/weights.h"
#include "fast/bitboard.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "verify/verify.h"

namespace {

const int RANDOM_PLIES = 8;
const int FEWEST_EMPTIES = 12;
const int MOST_EMPTIES = 20;
const int FIT_LEVEL_DEPTHS[] = {1, 3, 5, 7};

struct Sample {
    double value, discs;
};

// A game from the start to the given number of empties: random moves first, then the
// computer's move at level 2 for both sides. 1 when the side to move can move there.
int playToEmpties(unsigned* state, int empties, Position* position) {
    if (!randomGamePosition(state, 4 + RANDOM_PLIES, position)) return 0;
    while (countEmpties(*position) > empties) {
        if (!colorHasMove(position->cells, position->sideToMove)) {
            position->sideToMove = opponentOf(position->sideToMove);
            if (!colorHasMove(position->cells, position->sideToMove)) return 0;
            continue;
        }
        MoveRequest request = {*position, 2, 0, localMilliseconds(), FAST_ENGINE};
        placeDisc(position->cells, decideComputerMove(request).square, position->sideToMove);
        position->sideToMove = opponentOf(position->sideToMove);
    }
    return colorHasMove(position->cells, position->sideToMove);
}

double tanhError(const Sample* samples, int n, double scale) {
    double squares = 0;
    for (int i = 0; i < n; i++) {
        double error = samples[i].discs - 64 * tanh(samples[i].value / scale);
        squares += error * error;
    }
    return squares;
}

int exactValue(const Position& position) {
    Bits own, opp;
    loadMoverBits(position.cells, position.sideToMove, &own, &opp);
    return exactValueWithin(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
}

} // namespace

int main(int argc, char** argv) {
    int wanted = argc > 1 ? atoi(argv[1]) : 3000;
    unsigned state = argc > 2 ? (unsigned)atoi(argv[2]) : 22;
    Sample* samples = (Sample*)calloc(wanted, sizeof(Sample));
    int n = 0;
    for (int k = 0; n < wanted; k++) {
        int empties = FEWEST_EMPTIES + k % (MOST_EMPTIES - FEWEST_EMPTIES + 1);
        Position position;
        if (!playToEmpties(&state, empties, &position)) continue;
        int depth = FIT_LEVEL_DEPTHS[k % 4];
        RootValue best;
        ValuedRoot root = {position, depth, 0, FAST_ENGINE};
        bestComputerMoves(root, 1, &best);
        if (best.value >= WIN_SCORE || best.value <= -WIN_SCORE) continue;
        samples[n].value = best.value;
        samples[n].discs = exactValue(position);
        n++;
    }
    double sv = 0, sd = 0, svv = 0, svd = 0;
    for (int i = 0; i < n; i++) {
        sv += samples[i].value;
        sd += samples[i].discs;
        svv += samples[i].value * samples[i].value;
        svd += samples[i].value * samples[i].discs;
    }
    double b = (n * svd - sv * sd) / (n * svv - sv * sv);
    double a = (sd - b * sv) / n;
    double squares = 0, absolute = 0, spread = 0;
    for (int i = 0; i < n; i++) {
        double error = samples[i].discs - (a + b * samples[i].value);
        squares += error * error;
        absolute += fabs(error);
        spread += (samples[i].discs - sd / n) * (samples[i].discs - sd / n);
    }
    // The scale s of the tanh map, by golden-section search of the squared error.
    double lo = 100, hi = 20000;
    for (int step = 0; step < 100; step++) {
        double m1 = hi - (hi - lo) / 1.618034, m2 = lo + (hi - lo) / 1.618034;
        if (tanhError(samples, n, m1) < tanhError(samples, n, m2))
            hi = m2;
        else
            lo = m1;
    }
    double scale = (lo + hi) / 2;
    printf("positions: %d (%d..%d empties, depths 1 3 5 7)\n", n, FEWEST_EMPTIES, MOST_EMPTIES);
    printf("fit: discs = %.4f + %.6f * value\n", a, b);
    printf("line: rms error %.2f discs, mean absolute error %.2f discs\n", sqrt(squares / n),
           absolute / n);
    double tanhAbsolute = 0;
    for (int i = 0; i < n; i++)
        tanhAbsolute += fabs(samples[i].discs - 64 * tanh(samples[i].value / scale));
    printf("map: discs = 64 tanh(value / %.0f)\n", scale);
    printf("map: rms error %.2f discs, mean absolute error %.2f discs\n",
           sqrt(tanhError(samples, n, scale) / n), tanhAbsolute / n);
    printf("spread of the results alone: %.2f discs\n", sqrt(spread / n));
    const int EDGES[] = {-20000, -6000, -3000, -1500, -800, -400, -200, 0, 200, 400, 800, 1500, 3000, 6000, 20000};
    const int RANGES = (int)(sizeof EDGES / sizeof EDGES[0]) - 1;
    for (int r = 0; r < RANGES; r++) {
        int count = 0;
        double sum = 0, value = 0;
        for (int i = 0; i < n; i++)
            if (samples[i].value >= EDGES[r] && samples[i].value < EDGES[r + 1]) {
                count++;
                sum += samples[i].discs;
                value += samples[i].value;
            }
        if (count)
            printf("value %6d..%6d: %4d positions, mean value %7.1f, mean result %+6.1f, map %+6.1f\n",
                   EDGES[r], EDGES[r + 1], count, value / count, sum / count,
                   64 * tanh(value / count / scale));
    }
    free(samples);
    return 0;
}
