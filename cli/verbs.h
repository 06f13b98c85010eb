// The verbs of dovrel-cli, one family per file. Each takes the arguments after the
// verb and returns the exit status.
#pragma once

// The deepest midgame search that search accepts: the depth of the highest level.
const int MAX_SEARCH_DEPTH = 15;
// The last millisecond of the clock that --ms pins for the early random move.
const int LAST_CLOCK_MILLISECOND = 999;

int runEval(int argc, char** argv);    // verbs_engine.cpp
int runSearch(int argc, char** argv);  // verbs_engine.cpp
int runMove(int argc, char** argv);    // verbs_engine.cpp
int runSolve(int argc, char** argv);   // verbs_solve.cpp
int runPlay(int argc, char** argv);    // play.cpp
int runVerify(int argc, char** argv);  // verbs_verify.cpp
int runBench(int argc, char** argv);   // verbs_bench.cpp
int runNboard(int argc, char** argv);  // verbs_records.cpp
int runAnalyze(int argc, char** argv); // verbs_records.cpp
