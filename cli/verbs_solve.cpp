#include "cli/args.h"
#include "cli/verbs.h"

int runSolve(int, char**) { failInput("solve: not available yet"); }
