// The exact solvers' limit: how many empty squares they take, and the guard that ends
// the program beyond it. The reference solver and the fast engine call the same guard,
// so both stop at the same positions with the same line.
#pragma once

const int MAX_SOLVER_EMPTIES = 32;

// With more than MAX_SOLVER_EMPTIES listed empties (the four centre squares are never
// listed) one line on stderr and the program ends (abort); otherwise nothing happens.
void abortBeyondSolverLimit(int listedEmpties);
