// The fast engine's search context: a position in, a result out; a stop request from
// another thread ends a running search at once, leaves the tables sound, and a second
// search while one runs is refused. Its threads, and the count of them by default.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif

#include "fast/search_context.h"
#include "fast/threads.h"
#include "rules/board.h"
#include "tests/test_support.h"

// A middle-game position whose search at depth 15 takes far longer than the test.
static SearchRequest longSearch() {
    resetGame();
    int color = playRandomGame(5, 24);
    SearchRequest request = {};
    loadSearchPosition(&request, board, color);
    request.goal = SEARCH_BEST_MOVE;
    request.depth = 15;
    return request;
}

static void waitUntilSearching(const SearchContext& context) {
    while (!context.searching()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class SearchContextStop : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { fastEngine().setThreads(GetParam()); }
    void TearDown() override {
        fastEngine().clearStopRequest();
        fastEngine().setThreads(0);
    }
};

// The stopped search returns; what it stored before the request is sound, so that the
// next search finds what a search from empty tables finds.
TEST_P(SearchContextStop, StopsARunningSearchAndLeavesTheTablesSound) {
    SearchContext& context = fastEngine();
    SearchRequest request = longSearch();
    context.clearTables();
    SearchResult stopped;
    std::thread searcher([&] { stopped = context.search(request); });
    waitUntilSearching(context);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    context.requestStop();
    searcher.join();
    EXPECT_EQ(stopped.stopped, 1);
    EXPECT_FALSE(context.searching());

    context.clearStopRequest();
    request.depth = 9;
    SearchResult after = context.search(request);
    context.clearTables();
    SearchResult fresh = context.search(request);
    EXPECT_EQ(after.stopped, 0);
    EXPECT_EQ(after.value, fresh.value);
    EXPECT_EQ(after.move, fresh.move);
}

// A request stands until it is cleared: a search that starts under it stops at once,
// an exact solve as well.
TEST_P(SearchContextStop, ARequestStandsUntilCleared) {
    SearchContext& context = fastEngine();
    SearchRequest request = longSearch();
    context.requestStop();
    EXPECT_EQ(context.search(request).stopped, 1);
    request.goal = SEARCH_SOLVE;
    EXPECT_EQ(context.search(request).stopped, 1);
    context.clearStopRequest();
    request.goal = SEARCH_BEST_MOVE;
    request.depth = 3;
    EXPECT_EQ(context.search(request).stopped, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, SearchContextStop, ::testing::Values(1, 4));

TEST(SearchContextDeathTest, ASecondSearchWhileOneRunsEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SearchContext& context = fastEngine();
            SearchRequest request = longSearch();
            std::thread searcher([&] { context.search(request); });
            waitUntilSearching(context);
            context.search(request);
            searcher.join();
        },
        "a search was started while another one runs");
}

// The pool's threads run each round's indexes exactly once, whatever the count of the
// round before: none sleeps through a round, none runs one twice.
TEST(ThreadPool, EveryIndexRunsOnceInEveryRound) {
    static ThreadPool& pool = *new ThreadPool; // its threads stay parked after the test
    struct Round {
        std::atomic<int> runs[MAX_SEARCH_THREADS];
    };
    for (int r = 0; r < 3000; r++) {
        int count = 1 + (r * 7) % 9;
        Round round;
        for (auto& runs : round.runs) runs.store(0);
        pool.run(count, [](int index, void* context) { ((Round*)context)->runs[index]++; }, &round);
        for (int i = 0; i < MAX_SEARCH_THREADS; i++)
            ASSERT_EQ(round.runs[i].load(), i < count ? 1 : 0) << "round " << r << " index " << i;
    }
}

TEST(Processors, CpuQuotaRoundsUpAndNoLimitIsZero) {
    const struct {
        const char* cpuMax;
        int cpus;
    } cases[] = {
        {"max 100000\n", 0},    {"150000 100000\n", 2}, {"100000 100000", 1},
        {"50000 100000\n", 1},  {"800000 100000\n", 8}, {"", 0},
        {"garbage", 0},         {"-1 100000\n", 0},     {"100000 0\n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cpusOfQuota(c.cpuMax), c.cpus) << c.cpuMax;
}

#if defined(__linux__)
// The default thread count follows the processors the process may run on: pinned to
// two of them, the tool's bench runs on two threads, not on every one of the machine.
TEST(Processors, TheDefaultThreadCountFollowsTheAffinity) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int before = processorsAvailable();
    if (CPU_COUNT(&all) < 2 || before < 2) GTEST_SKIP() << "fewer than two processors";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; taken < 2; cpu++)
        if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &two), taken++;
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    int pinned = processorsAvailable();
    ToolResult r = runTool("bench --levels 1 --reference-limit 0 --ffo 0");
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(pinned, 2);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" 2 threads"), std::string::npos) << r.out;
}

static void pinToOneProcessor() {
    cpu_set_t all, one;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    for (int cpu = 0;; cpu++)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    sched_setaffinity(0, sizeof one, &one);
}

// 1 when the request's value and move on sixteen threads are those of one thread.
static int sixteenThreadsFindWhatOneFinds(const SearchRequest& request) {
    SearchContext& context = fastEngine();
    SearchResult results[2];
    for (int i = 0; i < 2; i++) {
        context.setThreads(i ? 16 : 1);
        context.clearTables();
        results[i] = context.search(request);
    }
    return results[0].value == results[1].value && results[0].move == results[1].move;
}

// 0 when sixteen threads on one processor solve and search as one thread does, and a
// stop ends their search.
static int sixteenThreadsOnOneProcessor() {
    pinToOneProcessor();
    int same = 1;
    for (unsigned seed = 11; seed <= 12; seed++) {
        resetGame();
        int color = playRandomGame(seed, 45 + (int)(seed % 2)); // 18 or 19 empties
        SearchRequest request = {};
        loadSearchPosition(&request, board, color);
        request.goal = SEARCH_SOLVE;
        same &= sixteenThreadsFindWhatOneFinds(request);
    }
    SearchRequest request = longSearch();
    request.depth = 9;
    same &= sixteenThreadsFindWhatOneFinds(request);
    request.depth = 15;
    SearchContext& context = fastEngine();
    SearchResult stopped;
    std::thread searcher([&] { stopped = context.search(request); });
    waitUntilSearching(context);
    context.requestStop();
    searcher.join();
    return !same || !stopped.stopped;
}

// Threads that outnumber the processors: there the helpers mostly wait descheduled or
// asleep, and an owner waits for helpers that do not run. In a process of its own,
// whose threads are all made after the pinning.
TEST(SolverThreadsOnOneProcessorDeathTest, SixteenThreadsFindWhatOneFindsAndStop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exit(sixteenThreadsOnOneProcessor()), ::testing::ExitedWithCode(0), "");
}
#endif
