// The fast engine against the reference engine: the same evaluation, the same root
// move and score of the search, the same exact values and the same computer moves on
// positions from random games of every phase, and the same whole games.
#include <gtest/gtest.h>

#include <string.h>

#include "endgame/solve.h"
#include "engine/computer.h"
#include "engine/search.h"
#include "engine/evaluate.h"
#include "fast/bitboard.h"
#include "fast/fast_eval.h"
#include "fast/processor.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "tests/test_support.h"
#include "verify/verify.h"

// The sanitizer build runs several times slower: it checks a quarter of the positions.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const int SIZE_DIVISOR = 4;
#else
const int SIZE_DIVISOR = 1;
#endif

const int SHARDS = 8;                               // run in parallel by the test runner
const int POSITIONS_PER_SHARD = 256 / SIZE_DIVISOR; // 2048 in all
// The fast engine's threads and copy (see copies.h) in each shard: the values must
// depend on neither. Shards 2 and 3 run the copy without the population-count
// instruction, the others the one the processor suits.
const int SHARD_THREADS[SHARDS] = {1, 1, 1, 1, 2, 3, 4, 7};
const int SHARD_TAKES_COPY_FOR_EVERY_PROCESSOR[SHARDS] = {0, 0, 1, 1, 0, 0, 0, 0};

// The fast engine's thread count for one test, restored afterwards.
struct SearchThreadsFor {
    int saved;
    explicit SearchThreadsFor(int threads) : saved(fastEngine().threadsAsSet()) {
        fastEngine().setThreads(threads);
    }
    ~SearchThreadsFor() { fastEngine().setThreads(saved); }
};

// One shard of the comparison: the checks of the tool's verify verb, from a seed of
// its own.
class FastEngineShard : public ::testing::TestWithParam<int> {};

TEST_P(FastEngineShard, AgreesWithTheReferenceOnRandomPositions) {
    int shard = GetParam();
    SearchThreadsFor threads(SHARD_THREADS[shard]);
    int savedCopy = fastEngine().engineCopyInUse();
    if (SHARD_TAKES_COPY_FOR_EVERY_PROCESSOR[shard]) fastEngine().useEngineCopy(engineCopyCount() - 1);
    resetGame();
    unsigned state = 7919u * (unsigned)(shard + 1);
    VerifyTally tally = {};
    for (int p = 0; p < POSITIONS_PER_SHARD; p++)
        verifyNextPosition(&state, p, DEFAULT_DEEP_EVERY, DEFAULT_SOLVE_EMPTIES, &tally);
    for (int kind = 0; kind < CHECK_KINDS; kind++)
        EXPECT_EQ(tally.differed[kind], 0) << CHECK_NAMES[kind] << ": " << verifyFailure;
    EXPECT_EQ(tally.agreed[CHECK_DEPTH_5], POSITIONS_PER_SHARD);
    EXPECT_GT(tally.agreed[CHECK_DEPTH_7], 0);
    EXPECT_GT(tally.agreed[CHECK_LEVEL_4], 0);
    EXPECT_GT(tally.agreed[CHECK_LEVEL_5], 0);
    EXPECT_GT(tally.agreed[CHECK_SOLVE], 0);
    fastEngine().useEngineCopy(savedCopy);
}

INSTANTIATE_TEST_SUITE_P(FastEngineAgreement, FastEngineShard, ::testing::Range(0, SHARDS));

// Whole games, the human's moves drawn from the seed: each level with either color for
// the computer, the fast engine on one thread for the first color and on three for
// the other.
class FastEngineGame : public ::testing::TestWithParam<int> {};

TEST_P(FastEngineGame, PlaysTheReferenceEnginesMoves) {
    int game = GetParam(), level = 1 + game % WHOLE_GAME_LEVELS;
    int computerPlaysBlack = game / WHOLE_GAME_LEVELS;
    SearchThreadsFor threads(computerPlaysBlack ? 3 : 1);
    resetGame();
    EXPECT_TRUE(agreeOnWholeGame(level, 100 + (unsigned)game, computerPlaysBlack)) << verifyFailure;
}

INSTANTIATE_TEST_SUITE_P(FastEngineAgreement, FastEngineGame,
                         ::testing::Range(0, 2 * WHOLE_GAME_LEVELS));

// Deeper than the reference can follow: the fast root's move and value at depth 9 on
// one thread are those on several, whatever the split points found.
TEST(FastEngine, RootSearchIsTheSameOnAnyNumberOfThreads) {
    const int THREAD_COUNTS[] = {2, 3, 8};
    int searched = 0;
    for (unsigned seed = 1; searched < 24 / SIZE_DIVISOR; seed++) {
        resetGame();
        int color = playRandomGame(seed, 14 + (int)(seed % 26));
        settings.computerPlaysBlack = color == BLACK;
        if (sideHasNoMove(SIDE_COMPUTER)) continue;
        searched++;
        SearchThreadsFor one(1);
        fastEngine().clearTables(); // each search from empty tables, so that all of it runs
        SearchResult alone = fastRootOnBoard(9, color);
        for (int threads : THREAD_COUNTS) {
            SearchThreadsFor several(threads);
            fastEngine().clearTables();
            SearchResult shared = fastRootOnBoard(9, color);
            EXPECT_EQ(shared.value, alone.value)
                << "seed " << seed << ", " << threads << " threads";
            EXPECT_EQ(shared.move, alone.move) << "seed " << seed << ", " << threads << " threads";
        }
    }
}

// Every copy of the search (with and without the population-count instruction, on
// a processor that has it): on one thread the very same search.
TEST(FastEngine, EveryCopyOfTheSearchSearchesTheSameTree) {
    SearchContext& context = fastEngine();
    int saved = context.engineCopyInUse();
    SearchThreadsFor one(1);
    for (unsigned seed = 41; seed <= 52; seed++) {
        resetGame();
        int color = playRandomGame(seed, 16 + (int)(seed % 30));
        settings.computerPlaysBlack = color == BLACK;
        if (sideHasNoMove(SIDE_COMPUTER)) continue;
        context.useEngineCopy(engineCopyCount() - 1); // the copy for every processor
        context.clearTables();
        SearchResult first = fastRootOnBoard(9, color);
        for (int copy = 0; copy < engineCopyCount() - 1; copy++) {
            if (!engineCopyRunsHere(copy)) continue;
            context.useEngineCopy(copy);
            context.clearTables();
            SearchResult other = fastRootOnBoard(9, color);
            EXPECT_EQ(other.value, first.value) << seed << " " << engineCopyAt(copy)->name;
            EXPECT_EQ(other.move, first.move) << seed << " " << engineCopyAt(copy)->name;
            EXPECT_EQ(other.nodes, first.nodes) << seed;
        }
    }
    context.useEngineCopy(saved);
}

// Boards filled at random, not reached in play: discs of one color only, full
// boards, lone discs and so on still score the same.
TEST(FastEngineAgreement, EvaluationOnArbitraryBoards) {
    unsigned state = 12345;
    for (int n = 0; n < 20000 / SIZE_DIVISOR; n++) {
        Position position;
        for (int i = 0; i < BOARD_CELLS; i++) position.cells[i] = EMPTY;
        int fill = (int)(nextRandom(&state) % 101);
        int whiteShare = (int)(nextRandom(&state) % 101);
        for (int bit = 0; bit < 64; bit++) {
            if ((int)(nextRandom(&state) % 100) >= fill) continue;
            position.cells[squareOfBit(bit)] =
                (int)(nextRandom(&state) % 100) < whiteShare ? WHITE : BLACK;
        }
        position.sideToMove = n % 2 ? BLACK : WHITE;
        ASSERT_TRUE(agreeOnEvaluation(position)) << verifyFailure;
    }
}

// A root where the computer must pass or the game is over: the fast root has no move
// to give, its score unset as the reference's, and the value of the pass searched as
// the reference searches it, in both modes.
TEST(FastEngineAgreement, RootWithoutAMoveGivesWhatTheReferenceGives) {
    int roots = 0;
    for (unsigned seed = 1; seed <= 4000 && roots < 40; seed++) {
        resetGame();
        Position position;
        position.sideToMove = playRandomGame(seed, 40 + (int)(seed % 25));
        memcpy(position.cells, board, sizeof(Board));
        if (colorHasMove(position.cells, position.sideToMove)) continue;
        int endgameMode = countEmpties(position) <= DEFAULT_SOLVE_EMPTIES;
        for (int depth = 1; depth <= 5; depth += 2)
            EXPECT_TRUE(agreeOnRootSearch(position, depth, endgameMode)) << verifyFailure;
        roots++;
    }
    EXPECT_EQ(roots, 40);
}

// The game's chooseComputerMove searches with the fast engine alone.
TEST(FastEngine, TheGamesComputerPlaysThroughTheFastEngine) {
    resetGame();
    settings.level = 3;
    newGame();
    placeDisc(board, sq("d3"), colorOfSide(SIDE_HUMAN));
    clearEngineNodes();
    chooseComputerMove();
    EXPECT_GT(fastEngineNodes(), 0);
    EXPECT_EQ(searchNodes + solveNodes, 0);
}
