#include "cli/args.h"
#include "cli/verbs.h"

int runVerify(int, char**) { failInput("verify: not available yet"); }
int runBench(int, char**) { failInput("bench: not available yet"); }
