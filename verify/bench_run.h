// The bench's runs: the computer's move on every fixed position of real games at one
// level, by the fast engine at a thread count or by the reference in a child process
// stopped at a time limit, and the exact solve of a problem at one thread and at many;
// the signature of the node counts. The tool's bench prints what these return.
#pragma once

#include "rules/notation.h"

const int MAX_BENCH_POSITIONS = 64;
const int TIMEOUTS_BEFORE_SKIP = 2; // stopped reference moves after which a level runs no more

// The fast engine's moves of one level on every bench position at one thread count.
struct LevelCosts {
    double seconds[MAX_BENCH_POSITIONS];
    double nodes[MAX_BENCH_POSITIONS]; // whole numbers, as doubles for the median
    int squares[MAX_BENCH_POSITIONS];
    double totalSeconds;
};
// Each move from empty tables, made repeats times (at least 1): the first move's square
// and nodes with the shortest time, since on a busy machine the other work only ever
// adds to a time.
LevelCosts fastMovesAt(int level, int threads, int repeats);
// The same on the given positions (count at most MAX_BENCH_POSITIONS), the computer to
// move in each, in the middle game's mode.
LevelCosts fastMovesOn(const Position* positions, int count, int level, int threads, int repeats);

// The reference's moves of one level, each in a child process stopped after limit
// seconds (none when limit is 0), set against the fast engine's moves.
struct ReferenceCosts {
    int finished;          // moves that finished in time
    double medianSeconds;  // of those
    int same;              // of those, the moves the fast engine matched
    double timeRatio;      // the reference's time over the fast engine's on them
};
// 1 and the costs; 0 with the reason in error (ERROR_TEXT_SIZE) when no child could be
// started.
int referenceMovesAt(int level, int limit, const LevelCosts& fast, ReferenceCosts* costs,
                     char* error);

double medianOf(const double* values, int n);
double largestOf(const double* values, int n);

// The exact solve of a problem from empty tables at one thread and at the given count,
// each made repeats times (at least 1), the shortest time kept.
struct SolveCost {
    int score;       // at one thread
    int move;        // the lowest best square at one thread; 0 when there is none
    long long nodes; // at one thread: they repeat from run to run
    long long scored; // positions scored by the ordering searches, at one thread
    double seconds;
    double sharedSeconds; // at the thread count
    int agrees;           // 1 when both thread counts give the same score and move
};
SolveCost benchSolve(const Position& position, int threads, int repeats);

// The signature of node counts (FNV-1a over them, in order).
const unsigned long long SIGNATURE_START = 1469598103934665603ULL;
unsigned long long addToSignature(unsigned long long signature, long long nodes);
