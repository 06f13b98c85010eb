// The tool's choice of engine: search, move and solve print the same move and score
// with the fast engine (the default) and with --reference.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "endgame/solve.h"
#include "engine/computer.h"
#include "engine/search.h"
#include "fast/processor.h"
#include "fast/search_context.h"
#include "tests/test_support.h"
#include "tests/tool_output.h"

// Each command runs twice, the second time with --reference appended, and the two outputs must
// match once withoutCosts has taken out what may differ between engines.
TEST(FastTool, ReferenceAndFastEngineReportTheSameMoveAndScore) {
    // The single quotes are part of the command: the position has a space before its side to move,
    // and the quotes keep both in one argument.
    const std::string midgame =
        "'------------------X---X----XOOO----OXOOO--OOOX-------XX------XXX X'";
    const std::string endgame =
        "'-XXXXXX---XOOOO--XOXXOOX-OOOOOOOOOOOXXOOOOOXXOOX--XXOO----XXXXX- X'";
    const std::string commands[] = {
        "search " + midgame + " --depth 5", "move " + midgame + " --level 3",
        "move " + endgame + " --level 3", "move " + endgame + " --level 1 --endgame",
        "solve " + endgame + " --all"};
    for (const std::string& command : commands) {
        ToolResult fast = runTool(command);
        ToolResult reference = runTool(command + " --reference");
        EXPECT_EQ(fast.status, 0) << command << fast.err;
        EXPECT_EQ(reference.status, 0) << command << reference.err;
        EXPECT_NE(fast.out.find("nodes: "), std::string::npos) << fast.out;
        EXPECT_EQ(withoutCosts(fast.out), withoutCosts(reference.out)) << command;
    }
}

// The nodes that a command printed.
static long long printedNodes(const std::string& out) {
    // The 7 skips the label itself, and atoll stops at the first character that is no digit, so
    // "nodes: 123" followed by more lines gives 123. Without the label the result is -1, which no
    // real count equals.
    size_t at = out.find("nodes: ");
    return at == std::string::npos ? -1 : atoll(out.c_str() + at + 7);
}

// The same decision is made twice, once by calling decideComputerMove here and once through the
// tool, and the tool must print the count that the engine's own counters hold.
TEST(FastTool, MoveCountsTheSolversNodesOfEitherEngine) {
    // No quotes here, since parsePosition reads this text directly; they are added where the
    // command is built.
    const char* endgame = "-XXXXXX---XOOOO--XOXXOOX-OOOOOOOOOOOXXOOOOOXXOOX--XXOO----XXXXX- X";
    Position position;
    char error[ERROR_TEXT_SIZE];
    ASSERT_TRUE(parsePosition(endgame, &position, error)) << error;
    for (int reference = 0; reference <= 1; reference++) {
        // Several threads may visit a different number of nodes from run to run, so both sides are
        // held to one thread.
        fastEngine().setThreads(1);
        // The request must ask for what the command below asks for, level 1 with the endgame on,
        // or the counts would belong to different searches.
        MoveRequest request = {position, 1, 1, 0, reference ? REFERENCE_ENGINE : FAST_ENGINE};
        // Clearing first keeps the nodes of the previous round out of this one's count.
        clearEngineNodes();
        decideComputerMove(request);
        long long expected = reference ? searchNodes + solveNodes : fastEngineNodes();
        fastEngine().setThreads(0);
        ToolResult r = runTool("move '" + std::string(endgame) + "' --level 1 --endgame --threads 1" +
                               (reference ? " --reference" : ""));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(printedNodes(r.out), expected) << reference << r.out;
    }
}

TEST(FastTool, VerifyCountsAgreementsAndBenchPrintsItsTable) {
    ToolResult r = runTool("verify --positions 20 --seed 3 --games 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("positions: 20\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("disagreements: 0\n"), std::string::npos) << r.out;
    r = runTool("bench --levels 2 --reference-limit 10 --ffo 0");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n    2  "), std::string::npos) << r.out;
    size_t signature = r.out.find("signature: ");
    // An assertion, because substr below would throw if the label were missing.
    ASSERT_NE(signature, std::string::npos) << r.out;
    // The signature counts the nodes of one thread, whatever the other count is and
    // however often each move is made.
    ToolResult shared = runTool("bench --levels 2 --reference-limit 0 --ffo 0 --threads 3 --repeat 2");
    EXPECT_EQ(shared.status, 0) << shared.err;
    EXPECT_NE(shared.out.find("3 threads"), std::string::npos) << shared.out;
    // The 28 characters are the 11 of the label and the 17 that follow it.
    EXPECT_NE(shared.out.find(r.out.substr(signature, 28)), std::string::npos) << shared.out;
    r = runTool("verify --positions 5");
    EXPECT_EQ(r.status, 2);
}

// verify runs the copy of the hot code named, each copy that this processor can run;
// a name the program does not hold is refused.
TEST(FastTool, VerifyRunsTheCopyNamed) {
    for (int copy = 0; copy < engineCopyCount(); copy++) {
        if (!engineCopyRunsHere(copy)) continue;
        const std::string name = engineCopyAt(copy)->name;
        ToolResult r = runTool("verify --positions 6 --seed 5 --games 0 --copy " + name);
        EXPECT_EQ(r.status, 0) << name << r.err;
        // Position 0 means the output starts with this line, and the newline keeps a longer name
        // with the same beginning from matching.
        EXPECT_EQ(r.out.find("copy: " + name + "\n"), 0u) << r.out;
        EXPECT_NE(r.out.find("disagreements: 0\n"), std::string::npos) << r.out;
    }
    ToolResult r = runTool("verify --positions 6 --seed 5 --copy sse9");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("dovrel-cli: no copy sse9 in this program (it holds "), 0u) << r.err;
}

TEST(FastTool, BenchRefusesMissingOrBrokenProblemFiles) {
    char dir[] = "/tmp/dovrel-bench-data-XXXXXX";
    // mkdtemp writes the final name over the X's, so dir has to be a writable array and is copied
    // into data only afterwards.
    ASSERT_TRUE(mkdtemp(dir));
    const std::string data = dir;
    ToolResult r = runTool("bench --levels 0 --data " + data);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dovrel-cli: " + data + "/fforum-20-39.obf: No such file or directory\n");

    const std::string good = "XXXOXXXXOXXXXXXXOOXXXXXXOOOXXXXXOOOXXOO-OOOOO---OOOOOOO-OOOOOOO- X; "
                             "H5:+6; G6:-2;\n";
    std::ofstream(data + "/fforum-20-39.obf") << good << "\n" << good << "no problem\n";
    std::ofstream(data + "/fforum-40-59.obf") << good;
    r = runTool("bench --levels 0 --data " + data);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: " + data +
                         "/fforum-20-39.obf:4: position: unknown square character 'n' at 1\n");
    // The row of the second good problem is printed before the broken line stops the run. Its
    // number is 21, so the blank line takes no number, and its 6 is the count of empty squares in
    // the position.
    EXPECT_NE(r.out.find("    21        6     +6        +6  h5"), std::string::npos) << r.out;
    // The highest level's middle-game positions come from the data folder too.
    r = runTool("bench --levels 8 --ffo 0 --data " + data);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dovrel-cli: " + data + "/midgame-44-32.obf: No such file or directory\n");
    // The checks after mkdtemp are all EXPECTs, which let the test go on, so the folder is removed
    // even when one fails.
    EXPECT_EQ(system(("rm -rf " + data).c_str()), 0);
}
