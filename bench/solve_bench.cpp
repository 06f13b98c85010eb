// The exact endgame solver on the FForum problems: time and nodes of one full-window
// solve per problem. Problems with more than BENCH_MAX_EMPTIES empties are left out:
// the solver needs far longer than minutes for them.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include "endgame/solve.h"
#include "rules/board.h"

const int BENCH_MAX_EMPTIES = 22;
const int LINE_SIZE = 512;

struct ProblemFile {
    const char* path;
    int firstProblem;
};

static const ProblemFile PROBLEM_FILES[] = {
    {DOVREL_BENCH_DATA "/fforum-1-19.obf", 1},
    {DOVREL_BENCH_DATA "/fforum-20-39.obf", 20},
    {DOVREL_BENCH_DATA "/fforum-40-59.obf", 40},
    {DOVREL_BENCH_DATA "/fforum-60-79.obf", 60},
};

const int MAX_PROBLEMS = 80;
struct Problem {
    char squares[65];
    int sideToMove; // BLACK or WHITE
    int empties;
};
static Problem problems[MAX_PROBLEMS];
static int problemCount;

static void loadProblemBoard(const Problem& problem) {
    for (int i = 0; i < BOARD_CELLS; i++) board[i] = EMPTY;
    for (int i = 0; i < 64; i++) {
        char c = problem.squares[i];
        board[squareAt(i / 8, i % 8)] = c == 'X' ? BLACK : c == 'O' ? WHITE : EMPTY;
    }
}

static void BM_SolveFForum(benchmark::State& state, int index) {
    const Problem& problem = problems[index];
    long long nodes = 0;
    for (auto _ : state) {
        loadProblemBoard(problem);
        solveNodes = 0;
        benchmark::DoNotOptimize(solveBoardExactly(board, problem.sideToMove));
        nodes += solveNodes;
    }
    state.counters["empties"] = problem.empties;
    state.counters["nodes"] = benchmark::Counter((double)nodes, benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter((double)nodes, benchmark::Counter::kIsRate);
}

// Reads one line "64 squares, side; ..." into the next problem; 0 for a line that holds none.
static int readProblem(const char* line, Problem* problem) {
    if (strlen(line) < 66 || (line[65] != 'X' && line[65] != 'O')) return 0;
    memcpy(problem->squares, line, 64);
    problem->squares[64] = 0;
    problem->sideToMove = line[65] == 'X' ? BLACK : WHITE;
    problem->empties = 0;
    for (int i = 0; i < 64; i++) problem->empties += line[i] == '-';
    return 1;
}

static int registerProblems() {
    for (const ProblemFile& file : PROBLEM_FILES) {
        FILE* in = fopen(file.path, "r");
        if (!in) {
            fprintf(stderr, "solve_bench: cannot read %s\n", file.path);
            continue;
        }
        char line[LINE_SIZE];
        int number = file.firstProblem;
        while (fgets(line, sizeof(line), in) && problemCount < MAX_PROBLEMS) {
            Problem& problem = problems[problemCount];
            if (!readProblem(line, &problem)) continue;
            if (problem.empties <= BENCH_MAX_EMPTIES) {
                char name[64];
                snprintf(name, sizeof(name), "BM_SolveFForum/%02d", number);
                benchmark::RegisterBenchmark(name, BM_SolveFForum, problemCount)
                    ->Unit(benchmark::kMillisecond);
                problemCount++;
            }
            number++;
        }
        fclose(in);
    }
    return problemCount;
}

static int registeredProblems = registerProblems();
