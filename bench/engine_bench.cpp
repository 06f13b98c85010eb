// The reference engine's costs: the legality scan, the evaluation and the midgame
// search at depths 1 to 7, over the fixed midgame positions.
#include <benchmark/benchmark.h>

#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "verify/bench_positions.h"

static void BM_LegalityScan(benchmark::State& state) {
    long long squares = 0;
    for (auto _ : state) {
        for (int p = 0; p < MIDGAME_POSITION_COUNT; p++) {
            // Loading is inside the timed loop, so its cost is part of the measured time here and
            // in the benchmarks below.
            loadBenchPosition(MIDGAME_POSITIONS[p]);
            int legal = 0;
            for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
                legal += isLegalForColor(s, BLACK) + isLegalForColor(s, WHITE);
            // Without this use of the sum the compiler could drop the scan as dead work.
            benchmark::DoNotOptimize(legal);
            // Counts one unit per legality call: each index in the range is asked about for both
            // colours.
            squares += 2 * (LAST_SQUARE - FIRST_SQUARE + 1);
        }
    }
    state.counters["squares/s"] = benchmark::Counter((double)squares, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LegalityScan);

static void BM_EvaluatePosition(benchmark::State& state) {
    long long evaluations = 0;
    for (auto _ : state) {
        for (int p = 0; p < MIDGAME_POSITION_COUNT; p++) {
            loadBenchPosition(MIDGAME_POSITIONS[p]);
            benchmark::DoNotOptimize(evaluatePosition());
            evaluations++;
        }
    }
    state.counters["evals/s"] =
        benchmark::Counter((double)evaluations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluatePosition);

static void BM_SearchMidgame(benchmark::State& state) {
    int depth = (int)state.range(0);
    long long nodes = 0;
    for (auto _ : state) {
        for (int p = 0; p < MIDGAME_POSITION_COUNT; p++) {
            loadBenchPosition(MIDGAME_POSITIONS[p]);
            // Zeroed before each search, so that the sum below takes in the nodes of this search
            // alone.
            searchNodes = 0;
            searchRoot(depth, colorOfSide(SIDE_COMPUTER));
            nodes += searchNodes;
        }
    }
    // kAvgIterations divides by the iterations, giving the nodes of one pass over the positions,
    // while kIsRate divides by the time.
    state.counters["nodes"] = benchmark::Counter((double)nodes, benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter((double)nodes, benchmark::Counter::kIsRate);
}
// The range steps by 2, so the depths run are 1, 3, 5 and 7.
BENCHMARK(BM_SearchMidgame)->DenseRange(1, 7, 2)->Unit(benchmark::kMillisecond);
