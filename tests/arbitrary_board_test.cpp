// Boards that no game reaches: random discs on random squares, either side to move.
// Every verb either refuses such a board (status 2, one line) or answers the same with
// the fast engine and with the reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tests/tool_output.h"

namespace {

unsigned nextNumber(unsigned* state) {
    *state = *state * 1103515245u + 12345u;
    return *state >> 16;
}

// A board of the given number of empty squares, any square, the other squares black or
// white at random, and a random side to move.
std::string arbitraryBoard(unsigned* state, int empties) {
    std::string squares(64, 'X');
    for (char& square : squares)
        if (nextNumber(state) % 2) square = 'O';
    for (int placed = 0; placed < empties;) {
        int square = (int)(nextNumber(state) % 64);
        if (squares[square] != '-') squares[square] = '-', placed++;
    }
    return squares + (nextNumber(state) % 2 ? " X" : " O");
}

const char* const CENTRE_REFUSAL =
    "dovrel-cli: position: the centre squares d4, e4, d5 and e5 must hold discs\n";

// 1 when the command answered, 0 when it was refused. A board with an empty centre
// square is the fast engine's alone: the reference refuses it.
int expectRefusedOrTheSame(const std::string& command) {
    ToolResult fast = runTool(command);
    ToolResult reference = runTool(command + " --reference");
    if (reference.err == CENTRE_REFUSAL) {
        EXPECT_EQ(fast.status, 0) << command << fast.err;
        return 1;
    }
    EXPECT_EQ(fast.status, reference.status) << command << "\n" << fast.err << reference.err;
    if (fast.status == 2) {
        EXPECT_EQ(fast.err, reference.err) << command;
        EXPECT_EQ(fast.err.find('\n'), fast.err.size() - 1) << command;
        return 0;
    }
    EXPECT_EQ(fast.status, 0) << command << fast.err;
    EXPECT_EQ(withoutCosts(fast.out), withoutCosts(reference.out)) << command;
    return 1;
}

} // namespace

TEST(ArbitraryBoards, EveryVerbRefusesOrAgreesWithTheReference) {
    unsigned state = 2026;
    const int BOARDS = 24;
    const int SOLVED_EMPTIES = 12; // small enough for the reference solver at once
    int commands = 0, answered = 0;
    for (int b = 0; b < BOARDS; b++) {
        // From nearly full boards, which the solver takes, to nearly empty ones.
        int empties = b < BOARDS / 2 ? 3 + b % 10 : 14 + (b * 7) % 46;
        std::string board = "'" + arbitraryBoard(&state, empties) + "'";
        std::vector<std::string> boardCommands = {"search " + board + " --depth 1",
                                                  "search " + board + " --depth 3",
                                                  "move " + board + " --level 2 --ms 500"};
        if (empties <= SOLVED_EMPTIES) {
            boardCommands.push_back("move " + board + " --level 1 --ms 500 --endgame");
            boardCommands.push_back("solve " + board + " --all");
        }
        for (const std::string& command : boardCommands) {
            answered += expectRefusedOrTheSame(command);
            commands++;
        }
    }
    // Most boards hold discs on the centre squares and are answered.
    EXPECT_GT(answered, commands / 2);
}
