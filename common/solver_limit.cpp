/*
 * Lets 32 listed empties through; from 33 on, prints the count and aborts the process.
 */
#include "common/solver_limit.h"

#include <stdio.h>
#include <stdlib.h>

void abortBeyondSolverLimit(int listedEmpties) {
    if (listedEmpties <= MAX_SOLVER_EMPTIES) return;
    fprintf(stderr, "endgame solver: %d empty squares, more than the %d it can solve\n",
            listedEmpties, MAX_SOLVER_EMPTIES);
    abort();
}
