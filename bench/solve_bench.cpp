// The exact endgame solver on the FForum problems: time and nodes of one full-window
// solve per problem. Problems with more than BENCH_MAX_EMPTIES empties are left out:
// the solver needs far longer than minutes for them.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include "endgame/solve.h"
#include "rules/board.h"
#include "rules/notation.h"
#include "verify/problem_file.h"

const int BENCH_MAX_EMPTIES = 22;

struct ProblemSetFile {
    const char* path;
    int firstProblem;
};

static const ProblemSetFile PROBLEM_FILES[] = {
    {DOVREL_BENCH_DATA "/fforum-1-19.obf", 1},
    {DOVREL_BENCH_DATA "/fforum-20-39.obf", 20},
    {DOVREL_BENCH_DATA "/fforum-40-59.obf", 40},
    {DOVREL_BENCH_DATA "/fforum-60-79.obf", 60},
};

const int MAX_PROBLEMS = 80;
static Position problems[MAX_PROBLEMS];
static int problemCount;

static void BM_SolveFForum(benchmark::State& state, int index) {
    const Position& position = problems[index];
    long long nodes = 0;
    for (auto _ : state) {
        solveNodes = 0;
        benchmark::DoNotOptimize(solveBoardExactly(position.cells, position.sideToMove));
        nodes += solveNodes;
    }
    state.counters["empties"] = countEmpties(position);
    state.counters["nodes"] = benchmark::Counter((double)nodes, benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter((double)nodes, benchmark::Counter::kIsRate);
}

// The problems of one file, each registered as a benchmark of its own; a line that is
// no problem is named on stderr and left out.
static void registerFile(const ProblemSetFile& file, FILE* in) {
    ProblemFile reader = problemFileOf(in, 1);
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    int number = file.firstProblem;
    for (ProblemLineOutcome outcome;
         problemCount < MAX_PROBLEMS &&
         (outcome = readProblemFileLine(&reader, &line, error)) != PROBLEM_FILE_END;) {
        if (outcome != PROBLEM_LINE_READ) {
            fprintf(stderr, "solve_bench: %s:%d: %s\n", file.path, line.number, error);
            continue;
        }
        if (countEmpties(line.problem.position) <= BENCH_MAX_EMPTIES) {
            char name[64];
            snprintf(name, sizeof(name), "BM_SolveFForum/%02d", number);
            problems[problemCount] = line.problem.position;
            benchmark::RegisterBenchmark(name, BM_SolveFForum, problemCount)
                ->Unit(benchmark::kMillisecond);
            problemCount++;
        }
        number++;
    }
}

static int registerProblems() {
    for (const ProblemSetFile& file : PROBLEM_FILES) {
        FILE* in = fopen(file.path, "r");
        if (!in) {
            fprintf(stderr, "solve_bench: cannot read %s\n", file.path);
            continue;
        }
        registerFile(file, in);
        fclose(in);
    }
    return problemCount;
}

static int registeredProblems = registerProblems();
