// dovrel-cli: evaluates, searches, solves and plays Othello positions with the
// engine of the Dovrel game.
#include "cli/tool.h"

int main(int argc, char** argv) { return runTool(argc - 1, argv + 1); }
