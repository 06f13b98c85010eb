// Helpers shared by the unit tests: setting up boards and running the tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/notation.h"

// Clears the game state to the program's start: default settings, flags 0, empty board.
void resetGame();
// Fills the board from the 64 squares a1..h8 of the position notation (X black, O white,
// - empty).
void setBoard(const char* squares);
// The board as 64 characters a1..h8.
std::string boardText();
// Square index of a name such as "e3".
int sq(const char* name);

// The next mask of a fixed xorshift sequence: the same masks on every run and machine.
inline uint64_t nextTestMask(uint64_t& state) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
}

// The discs of a random position for the bitboard tests, the i-th of a sequence: the
// board sparser one time in three and fuller another, the mover with few discs one
// time in five, so that lines run out at discs, at empty squares and at the edge.
struct TestDiscs {
    uint64_t own, opp;
};
inline TestDiscs nextTestDiscs(uint64_t& state, int i) {
    uint64_t occupied = nextTestMask(state);
    if (i % 3 == 1) occupied &= occupied >> 19;
    if (i % 3 == 2) occupied |= occupied << 29;
    uint64_t own = occupied & nextTestMask(state);
    if (i % 5 == 0) own &= own >> 11;
    return {own, occupied & ~own};
}

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};
// Runs dovrel-cli with the arguments (a shell-quoted string) and optional standard input.
ToolResult runTool(const std::string& arguments, const std::string& input = "");
// The same with the arguments passed as they are, without a shell.
ToolResult runToolWith(const std::vector<std::string>& arguments, const std::string& input = "");
// In a child process: runs dovrel-cli with the arguments on the streams as they stand.
[[noreturn]] void execTool(const std::vector<std::string>& arguments);

// The problems of a file of tests/data, one a line; a line that is no problem fails
// the test.
std::vector<Problem> readProblemFile(const char* name);

// From the standard start, plays random legal moves (passing when needed) until the
// board holds the given number of discs or the game ends; returns the color to move.
int playRandomGame(unsigned seed, int discs);

// The fast engine's root search for the color at the depth on the game's board, in the
// game's mode: what the computer would play.
SearchResult fastRootOnBoard(int depth, int color);
