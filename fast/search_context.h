// The fast engine's one search context: it owns the threads that share a search, the
// split points where they meet, the tables and the counters. A position goes in as a
// value and a result comes out; nothing of the game's state is read or written.
// One search runs at a time: starting another while one runs is a fault of the caller
// and ends the program. Any thread may ask the running search to stop.
#pragma once

#include <atomic>
#include <stddef.h>
#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/search_progress.h"

struct SearchTeam;
struct MidgameTable;
struct EndgameTable;
struct ProofTable;
struct EngineCopy;

// What to search: the position (the mover's discs and the other side's), whether the
// game is in its endgame mode (every line scored exactly by the solver), and what is
// wanted of it.
enum SearchGoal {
    // The best root move and its value, as the computer chooses it: the mover is the
    // computer and depth is odd. In endgame mode the root is solved exactly; the
    // depth then only marks the line on which the reference solver's guard of its
    // empties would end the program, as it ends it here.
    SEARCH_BEST_MOVE,
    // The value of the position within alpha..beta, fail-soft: the midgame search
    // depth plies deep (the computer to move at odd depths), or in endgame mode the
    // exact final disc difference, the window then clamped to -64..64. Deep enough, it
    // runs on the context's threads: the value within the window is the same on any
    // number of them, a bound outside it may differ.
    SEARCH_VALUE,
    // The exact final disc difference and the lowest square among the moves that
    // reach it, whatever the mode; depth, alpha and beta are not used.
    SEARCH_SOLVE,
};

struct SearchRequest {
    Bits own, opp;
    int endgameMode;
    SearchGoal goal;
    int depth;
    int alpha, beta; // SEARCH_VALUE only
};

struct SearchResult {
    int value; // the root's value (for SEARCH_VALUE a bound outside the window)
    int move;  // the best root move's square (10..80); 0 when there is none or none was asked
    int depth; // the depth searched
    long long nodes;
    long long scored; // positions scored to order moves, not among the nodes
    int threads;  // how many threads shared the search
    int stopped;  // 1 when a stop request cut the search short: value and move mean nothing
};

// The counters of the fast engine since they were last cleared: the nodes of the
// midgame search and of the exact solver, and the positions that the ordering searches
// of both scored (a peer engine that counts its ordering as nodes compares with the sum).
struct SearchCounters {
    long long searchNodes;
    long long solveNodes;
    long long scoredPositions;
};

// The memory of the tables, the midgame search's and the solver's together: 64 and 96
// MiB. The pages are the system's only once entries are written to them.
const int DEFAULT_TABLE_MIB = 160;

// Made once and never destroyed (its threads stay parked until the process ends).
class SearchContext {
  public:
    // The tables in about tableMiB of memory of their own (less where the system has
    // not that much to give).
    explicit SearchContext(int tableMiB);
    SearchResult search(const SearchRequest& request);

    // From any thread: the running search returns as soon as it can, its result marked
    // stopped, and nothing it found after the request goes into the tables. The request
    // stands, stopping every search that starts, until clearStopRequest.
    void requestStop();
    void clearStopRequest();
    int stopRequested() const;
    // 1 while a search runs.
    int searching() const;
    // From any thread: how far the running (or the last) search has come.
    SearchProgressSnapshot progress() const;

    // The threads a search may use: 0 (the default) means every processor that the
    // process may run on (as it was when the context was made); at most
    // MAX_SEARCH_THREADS.
    void setThreads(int count);
    int threadsAsSet() const; // what setThreads was given
    int threads() const;

    // The memory the tables take.
    size_t tableBytes() const;
    // Forgets what the tables hold (for runs that must not profit from an earlier one).
    void clearTables();
    // Forgets the exact solver's table alone: all that a solve from an empty table needs.
    void clearSolveTable();

    SearchCounters counters() const;
    void clearCounters();

    // The copy of the hot code that runs (see processor.h): by default the one chosen
    // for this processor; tests pick another to compare them.
    void useEngineCopy(int index);
    int engineCopyInUse() const;

  private:
    SearchResult run(const SearchRequest& request);
    int midgameValue(int threads, Bits own, Bits opp, int depth, int alpha, int beta);
    int threadsFor(int shares) const;
    void prepareThreads(int count);
    void countThreads(int count, int exact); // adds the threads' counts to the totals

    SearchTeam* team;
    MidgameTable* midgame;
    EndgameTable* endgame;
    ProofTable* proof;
    const EngineCopy* copy;
    int copyIndex;
    int threadCount = 0;
    int processors; // processorsAvailable() when the context was made
    SearchCounters totals = {0, 0, 0};
    std::atomic<int> running{0};
};

// The process's one search context.
SearchContext& fastEngine();
// Shorthands over the one context for the tools: the exact value within alpha..beta
// (fail-soft), and the exact value with the lowest of the best moves (move 0: none).
int exactValueWithin(Bits own, Bits opp, int alpha, int beta);
SearchResult solveExactly(Bits own, Bits opp);
// The position of a board with the color to move, as a request wants it.
void loadSearchPosition(SearchRequest* request, const int* board, int color);
