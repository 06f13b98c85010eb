// dovrel-cli as a function: one command line run in-process, its input, output and
// errors on the streams of cli/command.h.
#pragma once

// Runs the command line argv[0..argc) (argv[0] is the verb) and gives its exit status:
// 0 done, 1 a verification found a disagreement, 2 bad input (one line on toolErr).
int runTool(int argc, char** argv);
