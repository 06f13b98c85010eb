// The fast engine's search context: a position in, a result out; a stop request from
// another thread ends a running search at once, leaves the tables sound, and a second
// search while one runs is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fast/search_context.h"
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
