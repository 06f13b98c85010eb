// The fast engine's tables under many threads at once, and the solver's table
// forgotten by its stamps: an entry read back always belongs to the position looked
// up, and a forgotten table behaves as an empty one.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "fast/endgame_table.h"
#include "fast/hash.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "tests/test_support.h"
#include "verify/verify.h"

const Bits SHARED_OWN = 0x0000001008000000ULL; // d5 and e4: every position's mover
const int COLLIDING = 6;

// Positions with the same mover's discs whose other discs put them in one bucket.
template <class BucketOf> static std::vector<Bits> collidingOpponents(BucketOf bucketOf) {
    std::vector<Bits> opps;
    unsigned state = 99;
    uint32_t target = 0;
    while ((int)opps.size() < COLLIDING) {
        Bits opp = (((Bits)nextRandom(&state) << 32) | nextRandom(&state)) & ~SHARED_OWN;
        if (opps.empty()) target = bucketOf(SHARED_OWN, opp);
        if (bucketOf(SHARED_OWN, opp) == target) opps.push_back(opp);
    }
    return opps;
}

// Threads store the positions over and over, each always with the same bounds of its
// own, and look them up in between: whatever a look-up finds must be the bounds of
// the position it asked for. Returns the number of wrong entries read.
template <class Store, class Check>
static int hammer(const std::vector<Bits>& opps, Store store, Check check) {
    const int THREADS = 8, ROUNDS = 200000;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; t++)
        threads.emplace_back([&, t] {
            unsigned state = 1000u + (unsigned)t;
            for (int r = 0; r < ROUNDS; r++) {
                int k = (int)(nextRandom(&state) % COLLIDING);
                store(opps[k], k);
                int j = (int)(nextRandom(&state) % COLLIDING);
                if (!check(opps[j], j)) wrong.fetch_add(1);
            }
        });
    for (std::thread& thread : threads) thread.join();
    return wrong.load();
}

// A table of its own memory for one test, and its buckets.
const int TEST_TABLE_BITS = 12;
template <class Table, void (*release)(Table*)> struct TestTable {
    Table table;
    ~TestTable() { release(&table); }
    Table* get() { return &table; }
    std::function<uint32_t(Bits, Bits)> bucketOf() {
        uint32_t mask = table.mask;
        return [mask](Bits own, Bits opp) { return tableBucketOf(own, opp, mask); };
    }
};

TEST(FastTables, EndgameEntriesReadBackBelongToThePositionAskedFor) {
    TestTable<EndgameTable, releaseEndgameTable> table;
    ASSERT_TRUE(allocateEndgameTable(table.get(), TEST_TABLE_BITS));
    std::vector<Bits> opps = collidingOpponents(table.bucketOf());
    int wrong = hammer(
        opps,
        [&](Bits opp, int k) {
            storeEndgameEntry(table.get(), SHARED_OWN, opp, 10 + k, -2 * k, 2 * k + 1, k);
        },
        [&](Bits opp, int j) {
            EndgameBounds b;
            if (!findEndgameEntry(table.get(), SHARED_OWN, opp, &b)) return true;
            return b.empties == 10 + j && b.lower == -2 * j && b.upper == 2 * j + 1 && b.move == j;
        });
    EXPECT_EQ(wrong, 0);
}

TEST(FastTables, MidgameEntriesReadBackBelongToThePositionAskedFor) {
    TestTable<MidgameTable, releaseMidgameTable> table;
    ASSERT_TRUE(allocateMidgameTable(table.get(), TEST_TABLE_BITS));
    ageMidgameTable(table.get());
    std::vector<Bits> opps = collidingOpponents(table.bucketOf());
    int wrong = hammer(
        opps,
        [&](Bits opp, int k) {
            storeMidgameEntry(table.get(), SHARED_OWN, opp, 3 + k, -100 * k, 100 * k + 7, k);
        },
        [&](Bits opp, int j) {
            MidgameBounds b;
            if (!findMidgameEntry(table.get(), SHARED_OWN, opp, &b)) return true;
            return b.depth == 3 + j && b.lower == -100 * j && b.upper == 100 * j + 7 && b.move == j;
        });
    EXPECT_EQ(wrong, 0);
}

// A new stamp forgets every entry of the solver's table, also when the stamps come
// round and the memory is cleared instead.
TEST(FastTables, ANewStampForgetsTheSolversTable) {
    TestTable<EndgameTable, releaseEndgameTable> table;
    ASSERT_TRUE(allocateEndgameTable(table.get(), TEST_TABLE_BITS));
    EndgameBounds bounds;
    for (uint32_t start : {1u, MAX_TABLE_STAMP - 1, MAX_TABLE_STAMP}) {
        table.get()->stamp = start;
        storeEndgameEntry(table.get(), SHARED_OWN, 1, 12, -4, 4, 3);
        ASSERT_TRUE(findEndgameEntry(table.get(), SHARED_OWN, 1, &bounds)) << start;
        forgetEndgameEntries(table.get());
        EXPECT_FALSE(findEndgameEntry(table.get(), SHARED_OWN, 1, &bounds)) << start;
        EXPECT_GE(table.get()->stamp, 1u);
        storeEndgameEntry(table.get(), SHARED_OWN, 2, 12, -4, 4, 3);
        EXPECT_TRUE(findEndgameEntry(table.get(), SHARED_OWN, 2, &bounds)) << start;
    }
}

// Solving after the solver's table was forgotten is the very search of a solve from
// cleared tables: the same nodes, whatever was solved before.
TEST(FastTables, ASolveAfterForgettingIsTheSolveFromEmptyTables) {
    SearchContext& context = fastEngine();
    context.setThreads(1);
    for (unsigned seed = 60; seed <= 64; seed++) {
        resetGame();
        int color = playRandomGame(seed, 44 + (int)(seed % 3)); // 18 to 20 empties
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        context.clearTables();
        SearchResult fresh = solveExactly(own, opp);
        resetGame();
        int otherColor = playRandomGame(seed + 100, 46);
        Bits otherOwn, otherOpp;
        loadMoverBits(board, otherColor, &otherOwn, &otherOpp);
        solveExactly(otherOwn, otherOpp); // fills the table with other positions
        context.clearSolveTable();
        SearchResult again = solveExactly(own, opp);
        EXPECT_EQ(again.value, fresh.value) << seed;
        EXPECT_EQ(again.move, fresh.move) << seed;
        EXPECT_EQ(again.nodes, fresh.nodes) << seed;
    }
    context.setThreads(0);
}

// The midgame table's entries of earlier searches still count, and are the first that a
// new position in their bucket replaces: the current search's deeper entry stays.
TEST(FastTables, TheMidgameTableReplacesEarlierSearchesFirst) {
    TestTable<MidgameTable, releaseMidgameTable> table;
    ASSERT_TRUE(allocateMidgameTable(table.get(), TEST_TABLE_BITS));
    std::vector<Bits> opps = collidingOpponents(table.bucketOf());
    MidgameBounds bounds;
    storeMidgameEntry(table.get(), SHARED_OWN, opps[0], 9, -5, 5, 1); // an earlier search, deep
    ageMidgameTable(table.get());
    storeMidgameEntry(table.get(), SHARED_OWN, opps[1], 7, -3, 3, 2);
    EXPECT_TRUE(findMidgameEntry(table.get(), SHARED_OWN, opps[0], &bounds));
    EXPECT_TRUE(findMidgameEntry(table.get(), SHARED_OWN, opps[1], &bounds));
    storeMidgameEntry(table.get(), SHARED_OWN, opps[2], 5, -1, 1, 3);
    EXPECT_FALSE(findMidgameEntry(table.get(), SHARED_OWN, opps[0], &bounds));
    ASSERT_TRUE(findMidgameEntry(table.get(), SHARED_OWN, opps[1], &bounds));
    EXPECT_EQ(bounds.depth, 7);
    ASSERT_TRUE(findMidgameEntry(table.get(), SHARED_OWN, opps[2], &bounds));
    EXPECT_EQ(bounds.depth, 5);
}
