// The NBoard engine: exchanges from files, the computer's moves and values against
// the reference engine, bad lines, and the verbs nboard and analyze of the tool.
#include <gtest/gtest.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cli/disc_value.h"
#include "cli/nboard.h"
#include "engine/computer.h"
#include "engine/move_values.h"
#include "engine/search.h"
#include "fast/search_context.h"
#include "rules/clock.h"
#include "rules/game_record.h"
#include "rules/position_load.h"
#include "tests/test_support.h"

// The midgame and endgame of the exchange files' game at level 1, passes included.
static const char* const GAME_WITH_PASSES =
    "d3c3f5f4e3f2e2f3c2e1b2c5c4b4g2a1f1g1a2a3g3c1b1d2d1h2h1h4h3g4b6g6f6g7d6a7h5c6b3d7h8"
    "g5h6h7e6g8f7e7f8PAa4a5b5PAa6c7a8PAd8e8b7c8b8";
// The computer draws some early moves from the clock, so the session and the requests to the
// reference engine must use the same milliseconds to get the same move.
const int PINNED_CLOCK = 500;

// The engine of the test's session.
static NboardEngine engine;

// The engine's answer to one line, line by line.
static std::vector<std::string> answer(const std::string& line) {
    // open_memstream allocates the buffer and sets both variables; they can be relied on once the
    // stream is flushed or closed, so fclose comes before they are read.
    char* buffer = 0;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    answerNboardLine(&engine, line, out);
    fclose(out);
    std::vector<std::string> lines;
    // The text is copied by size before the buffer, which belongs to the caller of open_memstream,
    // is freed.
    std::string text(buffer, size);
    free(buffer);
    // A closing line end adds no empty line: for "a\nb\n" the starts are 0 and 2, and the next, 4,
    // is the size. No output at all gives an empty list, which is how tests recognise a silent
    // command.
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        // A last line without an end is still taken; end + 1 then lies beyond the text and stops
        // the loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// "*" in the pattern stands for any run of characters.
static bool matches(const char* pattern, const char* text) {
    // At the end of the pattern the text must end too, so a pattern has to cover the whole line
    // and not just its beginning.
    if (!*pattern) return !*text;
    // A star either matches nothing and is dropped, or swallows one character and stays. With
    // "a*c" and "abbc" it takes both b's and is dropped at c; at the end of the text it can only
    // be dropped.
    if (*pattern == '*') return matches(pattern + 1, text) || (*text && matches(pattern, text + 1));
    return *pattern == *text && matches(pattern + 1, text + 1);
}

// Puts each line on an indented line of its own for the failure messages; an empty answer adds
// nothing.
static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n    " + line;
    return text;
}

// The expected lines are patterns for matches(), the received ones plain text, so a star sent by
// the engine has no special meaning.
static void expectAnswer(const std::string& sent, const std::vector<std::string>& got,
                         const std::vector<std::string>& expected) {
    // Comparing the counts first keeps expected[i] within its list; the loop then stops at the
    // first line that differs.
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); i++)
        same = matches(expected[i].c_str(), got[i].c_str());
    EXPECT_TRUE(same) << "to: " << sent << "\n  answered:" << joined(got)
                      << "\n  expected:" << joined(expected);
}

// Gives a test a fresh board, clock and engine, so nothing of an earlier session leaks in. The
// clock stays pinned after the call until somebody sets CLOCK_NOT_PINNED.
static void startSession() {
    resetGame();
    pinnedMilliseconds = PINNED_CLOCK;
    engine = newNboardEngine(MAX_LEVEL);
}

// Lines "< " are sent one at a time; the lines "> " after each are its whole answer.
static void runExchange(const char* name) {
    std::ifstream file(std::string(DOVREL_TEST_DATA) + "/nboard/" + name);
    ASSERT_TRUE(file.good()) << name;
    startSession();
    std::string line, sent;
    std::vector<std::string> got, expected;
    // Tells whether a line has been sent yet: before the first "< " there is no answer to compare.
    bool started = false;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The two-character prefix is checked here so that substr(2) below is in range; a line of
        // just the prefix stands for an empty command or an empty answer line.
        ASSERT_TRUE(line.size() >= 2 && (line[0] == '<' || line[0] == '>') && line[1] == ' ')
            << name << ": " << line;
        // Expected lines are only collected at this point. Their end is known when the next "< "
        // or the end of the file comes, so the comparison waits until then.
        if (line[0] == '>') {
            expected.push_back(line.substr(2));
            continue;
        }
        // This checks the previous command, before sent, got and expected are overwritten for the
        // new one.
        if (started) expectAnswer(sent, got, expected);
        sent = line.substr(2);
        got = answer(sent);
        expected.clear();
        started = true;
    }
    // The last command has no "< " after it, so its answer is compared here.
    expectAnswer(sent, got, expected);
    pinnedMilliseconds = CLOCK_NOT_PINNED;
}

TEST(NboardExchange, TheProtocolsExampleSession) { runExchange("protocol-example.txt"); }

TEST(NboardExchange, AGameThroughToTheEndWithPasses) { runExchange("game-to-the-end.txt"); }

TEST(NboardExchange, ExactHintsAndTheAnalysisOfAGameFromItsOwnBoard) {
    runExchange("endgame-hints.txt");
}

TEST(NboardExchange, AGuiInAGermanLocaleWithASetUpBoardHintsAtSeveralDepthsAndAPass) {
    runExchange("gui-session.txt");
}

// The record is written to a buffer of fixed size on the stack and returned as a string that holds
// its own copy.
static std::string ggfOf(const GameRecord& record) {
    char text[GGF_TEXT_SIZE];
    writeGgf(record, text, sizeof text);
    return text;
}

// The position on the game board as a record of its own, the side to move given.
static GameRecord recordOfBoard(int sideToMove) {
    Position position;
    // The cells come from the global board, so a later change to the board does not reach the
    // record.
    memcpy(position.cells, board, sizeof(Board));
    position.sideToMove = sideToMove;
    GameRecord record;
    startRecordAt(&record, position);
    return record;
}

// What the game's computer plays on the record's last position at the level, by
// the reference engine, and its score when searched in endgame mode ("" otherwise).
static std::string referenceAnswer(const GameRecord& record, int level) {
    MoveRequest request;
    // Replaying moveCount moves leads to the position after the last one; a record fresh from
    // recordOfBoard() has none and gives its start.
    replayRecord(record, record.moveCount, &request.position);
    request.level = level;
    request.endgameMode = 0;
    request.milliseconds = PINNED_CLOCK;
    request.engine = REFERENCE_ENGINE;
    ComputerMove move = decideComputerMove(request);
    // Two characters for the square and one for the terminator; the name is copied into a string
    // at once.
    char name[3];
    std::string square = squareName(move.square, name);
    // A drawn move was not searched and has no value, so both fields after the square stay empty,
    // as in "d3//".
    if (move.depth == DEPTH_RANDOM_MOVE) return square + "//";
    char value[DISC_VALUE_TEXT_SIZE];
    // A searched move has its value in either mode: whole discs in endgame mode, one decimal
    // otherwise. The text stops at the slash before the time, which cannot be foretold.
    return square + "/" + discValueText(move.score, move.endgameMode, value) + "/";
}

TEST(NboardEngine, GoAnswersTheGamesComputerAtTheLevel) {
    // Random games stopped from the opening to the endgame, among them the drawn move
    // at 6 and 7 discs and the switch into endgame mode of each level.
    const int stops[] = {5, 6, 7, 12, 30, 47, 50, 52, 55};
    for (int level = 1; level <= 3; level++) {
        for (int i = 0; i < (int)(sizeof stops / sizeof stops[0]); i++) {
            startSession();
            int side = playRandomGame(40 + i, stops[i]);
            // The record is taken from the board left by the random game, and the engine gets it
            // through "set game", so both sides start from the same position.
            GameRecord record = recordOfBoard(side);
            // Without a legal square there is no move to compare, so such a stop is passed over.
            if (!colorHasMove(board, side)) continue;
            std::string expected = referenceAnswer(record, level);
            // Turns a level into a protocol depth: levels 1, 2 and 3 are asked for as depths 1, 3
            // and 5.
            answer("set depth " + std::to_string(2 * level - 1));
            answer("set game " + ggfOf(record));
            std::vector<std::string> got = answer("go");
            // The four lines are the thinking status, the node statistics, the move after "=== "
            // and the waiting status; the indices below rest on this count.
            ASSERT_EQ(got.size(), 4u) << joined(got);
            EXPECT_EQ(got.back(), "status Dovrel is waiting");
            // Only the beginning is compared, because the move's line may go on with a time.
            EXPECT_EQ(got[2].rfind("=== " + expected, 0), 0u)
                << "level " << level << ", " << stops[i] << " discs: " << got[2]
                << ", the reference plays " << expected;
        }
    }
    pinnedMilliseconds = CLOCK_NOT_PINNED;
}

// Every root move's value, by the fast and by the reference engine.
static std::vector<RootValue> rankedMoves(const Position& position, int level,
                                          EngineChoice engine) {
    // The level fixes how the root is searched; the engine is then replaced, so two calls differ
    // in nothing else.
    ValuedRoot root = rootAtLevel(position, level);
    root.engine = engine;
    RootValue moves[MAX_ROOT_MOVES];
    // Room for MAX_ROOT_MOVES asks for the whole ranking. The return value says how many entries
    // were filled, and just those are copied.
    int n = bestComputerMoves(root, MAX_ROOT_MOVES, moves);
    return std::vector<RootValue>(moves, moves + n);
}

TEST(MoveValues, EveryRootMoveHasTheReferencesValueAndTheBestIsTheComputersMove) {
    const int stops[] = {9, 20, 33, 44, 49, 51, 53, 56};
    for (int level = 1; level <= 3; level++) {
        for (int i = 0; i < (int)(sizeof stops / sizeof stops[0]); i++) {
            resetGame();
            int side = playRandomGame(70 + i, stops[i]);
            // computerPosition() takes no arguments and works from the global game, so the
            // computer's colour is set to the side to move before it is called.
            settings.computerPlaysBlack = side == BLACK;
            if (!colorHasMove(board, side)) continue;
            Board start;
            // Kept to check, after both rankings, that searching has left the global board as it
            // was.
            memcpy(start, board, sizeof(Board));
            Position position = computerPosition();
            std::vector<RootValue> fast = rankedMoves(position, level, FAST_ENGINE);
            std::vector<RootValue> reference = rankedMoves(position, level, REFERENCE_ENGINE);
            // Must stop the test on a mismatch, since the loop below uses one index for both
            // lists.
            ASSERT_EQ(fast.size(), reference.size());
            for (size_t k = 0; k < fast.size(); k++) {
                // Moves are compared place by place, so the two engines also have to order moves
                // of equal value alike.
                EXPECT_EQ(fast[k].move, reference[k].move) << level << " " << stops[i] << " " << k;
                EXPECT_EQ(fast[k].value, reference[k].value)
                    << level << " " << stops[i] << " " << k;
                // Values may repeat but not rise down the list; the first has none before it.
                if (k > 0) {
                    EXPECT_GE(fast[k - 1].value, fast[k].value);
                }
            }
            EXPECT_EQ(memcmp(start, board, sizeof(Board)), 0);
            // The best is the reference computer's move and its root score.
            MoveRequest request = {position, level, 0, PINNED_CLOCK, REFERENCE_ENGINE};
            // A third path to the same result: the move decided for play must be the head of the
            // ranking, with the same score. The list has a head because colorHasMove() was checked
            // above.
            ComputerMove move = decideComputerMove(request);
            EXPECT_EQ(fast[0].move, move.square) << level << " " << stops[i];
            EXPECT_EQ(fast[0].value, move.score) << level << " " << stops[i];
        }
    }
}

TEST(MoveValues, TheBestFewAreTheHeadOfTheWholeRanking) {
    resetGame();
    int side = playRandomGame(5, 24);
    settings.computerPlaysBlack = side == BLACK;
    Position position = computerPosition();
    std::vector<RootValue> all = rankedMoves(position, 3, FAST_ENGINE);
    // With at least four moves, asking for three really leaves something out.
    ASSERT_GE(all.size(), 4u);
    RootValue few[3];
    // A smaller count allows the search to drop moves early; that must change neither the order
    // nor the values of those it keeps.
    ASSERT_EQ(bestComputerMoves(rootAtLevel(position, 3), 3, few), 3);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(few[k].move, all[k].move);
        EXPECT_EQ(few[k].value, all[k].value);
    }
}

// Every value a ranking tells as it goes, with the depth of its pass.
struct ToldValue {
    RootValue move;
    // The depth and exactness belong to the pass that told the value and may differ from those of
    // the finished ranking.
    int depth, exact;
};
static void keepToldValue(const RootValue& move, int depth, int exact, void* context) {
    ((std::vector<ToldValue>*)context)->push_back({move, depth, exact});
}

// Each move's value at the depth from a search of its own in the whole window.
static std::vector<RootValue> valuesMoveByMove(const ValuedRoot& root) {
    std::vector<RootValue> all;
    const Position& position = root.position;
    // Legal squares are collected in ascending order, and the full window from ROOT_ALPHA to
    // ROOT_BETA gives a value and not merely a bound.
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(position.cells, square, position.sideToMove))
            all.push_back({square, computerMoveValue(root, square, ROOT_ALPHA, ROOT_BETA)});
    // The stable sort leaves moves of equal value in ascending order of their squares. Another
    // order among them would make the comparison with bestComputerMoves() fail on ties.
    std::stable_sort(all.begin(), all.end(),
                     [](const RootValue& a, const RootValue& b) { return a.value > b.value; });
    return all;
}

TEST(MoveValues, TheBestFewAndEveryValueToldOnTheWayAreThoseOfEachMoveSearchedAlone) {
    // Middle game and endgame mode (level 6 solves from 44 discs), one and more threads:
    // its searches of a move are deep enough to share it among threads.
    const int stops[] = {14, 27, 38, 47};
    // One move, a few and some more, as the number asked for decides how much of the ranking must
    // have true values.
    const int counts[] = {1, 2, 4};
    for (int threads : {1, 3}) {
        fastEngine().setThreads(threads);
        for (int i = 0; i < (int)(sizeof stops / sizeof stops[0]); i++) {
            resetGame();
            int side = playRandomGame(90 + i, stops[i]);
            settings.computerPlaysBlack = side == BLACK;
            if (!colorHasMove(board, side)) continue;
            ValuedRoot root = rootAtLevel(computerPosition(), 6);
            // Of the four stops, 14, 27 and 38 discs are searched as middle game and 47 is solved;
            // this makes sure that both modes are really tested.
            EXPECT_EQ(root.exact, stops[i] >= 44);
            std::vector<RootValue> all = valuesMoveByMove(root);
            for (int count : counts) {
                std::vector<ToldValue> told;
                // The callback gets the address of told as its context, so the vector must outlive
                // the search below.
                RootValueFound found = {keepToldValue, &told};
                RootValue best[MAX_ROOT_MOVES];
                int n = bestComputerMoves(root, count, best, &found);
                // When fewer moves are legal than asked for, the ranking is as long as there are
                // moves.
                ASSERT_EQ(n, std::min(count, (int)all.size())) << stops[i];
                for (int k = 0; k < n; k++) {
                    EXPECT_EQ(best[k].move, all[k].move) << stops[i] << " " << count << " " << k;
                    EXPECT_EQ(best[k].value, all[k].value) << stops[i] << " " << count << " " << k;
                }
                // The last pass tells each of the best, at the full depth.
                for (int k = 0; k < n; k++) {
                    // The told values come in the order of the search, so the whole list is looked
                    // through for one of full depth with this move and value.
                    bool toldLast = false;
                    for (const ToldValue& t : told)
                        toldLast |= t.depth == root.depth && t.move.move == best[k].move &&
                                    t.move.value == best[k].value;
                    EXPECT_TRUE(toldLast) << stops[i] << " " << count << " " << k;
                }
                for (const ToldValue& t : told) {
                    // A copy of the root with the depth and exactness of the telling pass: values
                    // from shallower passes too must be true values at their own depth, and not
                    // bounds left by a narrower window.
                    ValuedRoot pass = root;
                    pass.depth = t.depth;
                    pass.exact = t.exact;
                    EXPECT_EQ(t.move.value,
                              computerMoveValue(pass, t.move.move, ROOT_ALPHA, ROOT_BETA))
                        << stops[i] << " " << count << " depth " << t.depth;
                }
            }
        }
    }
    // The thread count belongs to the shared fast engine and outlasts this test, so it is set
    // again after the round with 3 threads.
    fastEngine().setThreads(0);
}

// The exchange files' game five squares before its end, from a board of its own: at
// every level the computer solves it at once.
static const char* const NEAR_THE_END =
    "set game (;GM[Othello]BO[8 O*******O*******O*******-O*O****--O*****-OOO****O--OO**O-----"
    "*** O]W[PA]B[A4]W[A5]B[B5]W[PA]B[A6]W[C7]B[A8];)";

TEST(DiscValues, ExactValuesAreWholeDiscsAndTheMiddleGameIsMappedWithOneDecimal) {
    // Exact values are printed as they are. Others go through a curve: -128 gives -1.0, but 8530
    // gives 48.7 and 19999 just 62.8, short of a won game's 64.0. The case -5 shows that a value
    // rounded to nothing loses its minus sign.
    const struct {
        int value, exact;
        const char* text;
    } cases[] = {
        {12, 1, "12"},        {-64, 1, "-64"},       {0, 1, "0"},
        {0, 0, "0.0"},        {-5, 0, "0.0"},        {-128, 0, "-1.0"},
        {8530, 0, "48.7"},    {-8530, 0, "-48.7"},   {19999, 0, "62.8"},
        // A finished game inside a middle-game search: won, or lost (a draw included).
        {999990, 0, "64.0"},  {-999990, 0, "-64.0"},
    };
    for (const auto& c : cases) {
        char text[DISC_VALUE_TEXT_SIZE];
        EXPECT_STREQ(discValueText(c.value, c.exact, text), c.text) << c.value;
    }
    // The map keeps the order of the moves.
    for (int value = -20000; value < 20000; value += 7)
        EXPECT_LE(middleGameDiscs(value), middleGameDiscs(value + 7)) << value;
}

TEST(NboardEngine, SetDepthTakesTheLevelOfTheNearestDepth) {
    // The table fits levels lying at depths 1, 3, 5 and so on, with a tie going up: depth 2 is as
    // near to 1 as to 3 and gives level 2. From 14 on the answer stays at level 8.
    const struct {
        int depth, level;
    } cases[] = {{1, 1},  {2, 2},  {3, 2},  {4, 3},  {6, 4}, {7, 4},
                 {13, 7}, {14, 8}, {15, 8}, {16, 8}, {60, 8}};
    startSession();
    // So close to the end a hint is cheap even at level 8, so that the whole table can be run.
    answer(NEAR_THE_END);
    for (const auto& c : cases) {
        answer("set depth " + std::to_string(c.depth));
        // "set depth" itself is silent; the level shows in the first line of the next hint.
        std::vector<std::string> got = answer("hint 1");
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0], "status Dovrel is thinking at level " + std::to_string(c.level))
            << "set depth " << c.depth;
    }
}

static const char* const STANDARD_BOARD =
    "BO[8 ---------------------------O*------*O--------------------------- *]";

TEST(NboardEngine, EveryBadLineGetsOneStatusLineAndChangesNothing) {
    // What is quoted back has its control characters written out, as the escape byte in the second
    // case shows, and commands are case-sensitive: "GO" is unknown.
    const struct {
        std::string line, message;
    } cases[] = {
        {"xyzzy", "unknown command 'xyzzy'"},
        {"\x1b[31mgo", "unknown command '\\x1b[31mgo'"},
        {"GO", "unknown command 'GO'"},
        {"nboard", "nboard: expected the protocol version, got ''"},
        {"nboard two", "nboard: expected the protocol version, got 'two'"},
        {"set", "set: unknown setting ''"},
        {"set color 3", "set: unknown setting 'color'"},
        {"set depth", "set depth: expected a whole number from 1 to 60, got ''"},
        {"set depth 0", "set depth: expected a whole number from 1 to 60, got '0'"},
        {"set depth 61", "set depth: expected a whole number from 1 to 60, got '61'"},
        {"set depth 7x", "set depth: expected a whole number from 1 to 60, got '7x'"},
        {"set contempt none", "set contempt: expected a whole number, got 'none'"},
        {"ping", "ping: expected a whole number, got ''"},
        {"ping once", "ping: expected a whole number, got 'once'"},
        {"go now", "go: takes nothing after it, got 'now'"},
        {"hint", "hint: expected a number of moves from 1 to 64, got ''"},
        {"hint 0", "hint: expected a number of moves from 1 to 64, got '0'"},
        {"hint all", "hint: expected a number of moves from 1 to 64, got 'all'"},
        {"learn more", "learn: takes nothing after it, got 'more'"},
        {"analyze now", "analyze: takes nothing after it, got 'now'"},
        {"quit now", "quit: takes nothing after it, got 'now'"},
        // A NUL byte would cut the line short: the whole line is refused.
        {std::string("set depth 3\0xyz", 15), "a NUL byte at 12 of the line"},
        {std::string("move f5\0zz", 10), "a NUL byte at 8 of the line"},
        {std::string("ping 1\0junk", 11), "a NUL byte at 7 of the line"},
        {std::string("set game (;GM[Othello]\0;)", 25), "a NUL byte at 23 of the line"},
    };
    startSession();
    // A game with one move and a depth are set so that a lost game or a changed level would alter
    // the hints that follow.
    answer("set game (;GM[Othello]" + std::string(STANDARD_BOARD) + "B[F5];)");
    answer("set depth 3");
    std::vector<std::string> before = answer("hint 2");
    // The line before the closing status is removed, since its time differs from run to run. The
    // rest must repeat exactly.
    before.erase(before.end() - 2); // the node count and time
    for (const auto& c : cases) {
        std::vector<std::string> got = answer(c.line);
        ASSERT_EQ(got.size(), 1u) << c.line << joined(got);
        EXPECT_EQ(got[0], "status error: " + c.message) << c.line;
        // The same hint is asked again: equal answers mean that the level and the position have
        // survived the bad line.
        std::vector<std::string> after = answer("hint 2");
        after.erase(after.end() - 2);
        EXPECT_EQ(after, before) << "after " << c.line;
        // A plain ping shows that the session goes on and that nothing of the bad line is left to
        // be read.
        EXPECT_EQ(answer("ping 5"), std::vector<std::string>{"pong 5"}) << "after " << c.line;
    }
}

// A refused game or move leaves the GUI on a game that the engine does not know: it
// plays no move from its old one, but answers with a status line until the next game.
TEST(NboardEngine, ARefusedGameOrMoveLeavesNoPositionUntilTheNextGame) {
    // Left without its closing ";)" on purpose: the cases add moves and the end, and the second
    // case sends it as it is to get the message about the missing end.
    const std::string game = std::string("(;GM[Othello]") + STANDARD_BOARD;
    const std::string noPosition = "; no position until the next set game";
    // The messages about moves name white where the old game is meant, because black's f5 has been
    // played in it, and black where a new record starts from the standard board.
    const struct {
        std::string line, message;
    } cases[] = {
        {"set game", "set game: GGF: a game starts with '(;'"},
        {"set game " + game, "set game: GGF: the game does not end with ';)'"},
        {"set game (;GM[Othello];)", "set game: GGF: the board BO[...] is missing"},
        {"set game (;GM[Othello]B[F5]" + std::string(STANDARD_BOARD) + ";)",
         "set game: GGF: move B[F5] before the board BO[...]"},
        {"set game " + game + STANDARD_BOARD + ";)", "set game: GGF: a second board BO[...]"},
        {"set game " + game + "B[F5]B[D6];)",
         "set game: GGF: move 2 is B[D6] but white is to move"},
        {"set game " + game + "B[F4];)", "set game: GGF: move 1: f4 is not legal for black"},
        {"set game " + game + "B[PA];)",
         "set game: GGF: move 1: PA while black has a legal square"},
        {"set game " + game + "B[Z9];)", "set game: GGF: move 1: 'Z9' is not a square or PA"},
        {"set game " + game + "B[F5x];)", "set game: GGF: move 1: 'F5x' is not a square or PA"},
        {"set game " + game + "C[a comment;)", "set game: GGF: field C is not closed by ]"},
        {"set game " + game + "gm[x];)",
         "set game: GGF: unexpected 'g' where a field name belongs"},
        {"set game " + game + "TY ;)", "set game: GGF: field TY has no value in [ ]"},
        {"set game (;BO[10 ---];)", "set game: GGF: BO[10 ---]: the board size must be 8"},
        {"set game (;BO[8 --------];)",
         "set game: GGF: BO[...]: 8 characters after the size, expected 64 squares and the side"},
        {"set game (;BO[8 ---------------------------O*------*O--------------------------- X];)",
         "set game: GGF: BO[...]: unknown side to move 'X' (* or O)"},
        {"set game (;BO[8 ---------------------------O*------*O-------------------------Z- *];)",
         "set game: GGF: BO[...]: position: unknown square character 'Z' at 63"},
        {"set game " + game + "B[\x1b[2J];)",
         "set game: GGF: move 1: '\\x1b[2J' is not a square or PA"},
        {"move", "move: expected a square such as f5 or PA, got ''"},
        {"move z9", "move: expected a square such as f5 or PA, got 'z9'"},
        {"move f5 d6", "move: expected a square such as f5 or PA, got 'f5 d6'"},
        {"move f5d6/1.0", "move: expected a square such as f5 or PA, got 'f5d6/1.0'"},
        {"move a1", "move: a1 is not legal for white"},
        {"move a1/3,50/0,1", "move: a1 is not legal for white"},
        {"move PA", "move: PA while white has a legal square"},
    };
    for (const auto& c : cases) {
        // A refused line takes the position away, so each case needs a session and a game of its
        // own.
        startSession();
        answer("set game " + game + "B[F5];)");
        std::vector<std::string> got = answer(c.line);
        ASSERT_EQ(got.size(), 1u) << c.line << joined(got);
        EXPECT_EQ(got[0], "status error: " + c.message + noPosition) << c.line;
        // Commands that need a position are refused one after another, which shows that a refusal
        // does not bring the old game back. "move d6" would be legal after f5, so it fails for
        // want of a position.
        for (std::string command : {"go", "hint 2", "analyze", "move d6"}) {
            // For a command without a blank, find() gives npos and substr() takes the whole word.
            std::string name = command.substr(0, command.find(' '));
            EXPECT_EQ(answer(command), std::vector<std::string>{"status error: " + name +
                                                                ": no position until the "
                                                                "next set game"})
                << c.line << ", then " << command;
        }
        EXPECT_EQ(answer("ping 5"), std::vector<std::string>{"pong 5"}) << "after " << c.line;
        // The next game is taken.
        EXPECT_TRUE(answer("set game " + game + "B[F5];)").empty()) << c.line;
        // This d6 is taken where the same command was refused above, so the new game really is in
        // place.
        EXPECT_TRUE(answer("move d6").empty()) << c.line;
    }
}

TEST(NboardEngine, AMoveMayCarryItsEvalAndTimeAndLinesMayEndInCarriageReturns) {
    startSession();
    // The square ends at the first slash, and a carriage return at the end of the line does no
    // harm.
    EXPECT_TRUE(answer("move f5/1.50/2.5\r").empty());
    EXPECT_TRUE(answer("  move D6//0  ").empty());
    EXPECT_TRUE(answer("move c3/-3").empty());
    // A GUI in a German locale writes its evals with a comma; nothing after the square
    // is read.
    EXPECT_TRUE(answer("move D3/16,00/0.24").empty());
    // The text after the slash need not even be a number.
    EXPECT_TRUE(answer("move c4/good").empty());
    // An empty line is no command: it gets no answer and no error.
    EXPECT_TRUE(answer("").empty());
    answer("set depth 1");
    std::vector<std::string> got = answer("hint 1");
    ASSERT_GE(got.size(), 4u) << joined(got);
    // The second line follows the thinking status; a hint at this point requires that the moves
    // above have left a position.
    EXPECT_EQ(got[1].rfind("search ", 0), 0u) << joined(got);
    // The five moves were taken: white is to move.
    EXPECT_EQ(answer("move f5"), std::vector<std::string>{"status error: move: f5 is not legal "
                                                          "for white; no position until the "
                                                          "next set game"});
    // The last refusal has taken the position away, but this command does not need one. Another
    // version is answered with the engine's own and is no error.
    EXPECT_EQ(answer("nboard 1"),
              (std::vector<std::string>{"set myname Dovrel",
                                        "status Dovrel speaks protocol version 2, not 1"}));
}

TEST(NboardTool, TheSessionEndsWithStatusZeroAtQuitOrTheEndOfInput) {
    // CR, LF and CR LF each end a line.
    ToolResult r = runTool("nboard", "nboard 2\r\nset depth 1\rping 3\r\rfoo\nping 4");
    EXPECT_EQ(r.status, 0) << r.err;
    // The empty line between the two CRs gets no answer, and "ping 4" is answered though the input
    // ends without a line end.
    EXPECT_EQ(r.out, "set myname Dovrel\npong 3\nstatus error: unknown command 'foo'\npong 4\n");
    EXPECT_EQ(r.err, "");
    r = runTool("nboard", "ping 1\nquit\nping 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Input after quit is left unanswered: there is no "pong 2".
    EXPECT_EQ(r.out, "pong 1\n");
    EXPECT_EQ(r.err, "");
    r = runTool("nboard", "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    r = runTool("nboard extra");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: unexpected argument 'extra' (see dovrel-cli nboard --help)\n");
    r = runTool("nboard --threads 0");
    EXPECT_EQ(r.status, 2);
    // Only the beginning is compared, so the test does not depend on the upper bound that the tool
    // prints.
    EXPECT_EQ(r.err.rfind("dovrel-cli: --threads: expected a whole number from 1 to ", 0), 0u) << r.err;
}

TEST(NboardTool, ABlankLineOfAnyWhiteSpaceLeavesTheSearchToFinish) {
    // Every character the command reader skips as white space makes a line blank: the
    // search goes on and its answer comes.
    for (const char* blank : {"\v", "\f", " \t\v\f "}) {
        ToolResult r = runTool("nboard", std::string("set depth 3\nhint 1\n") + blank + "\n");
        EXPECT_EQ(r.status, 0) << r.err;
        // Both a hint line and the node statistics must come, as a search stopped by the blank
        // line would end without finishing its answer.
        EXPECT_NE(r.out.find("search "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nnodestats "), std::string::npos) << r.out;
    }
}

TEST(NboardTool, ALineBeyondTheLimitIsRefusedWholeAndTheNextOneAnswered) {
    const std::string limit = std::to_string(MAX_NBOARD_LINE_BYTES);
    // The limit counts the bytes of the line without its CR LF, so exactly MAX_NBOARD_LINE_BYTES
    // of them still reach the command reader. Its error quotes 23 characters of the word. One byte
    // more and the line is refused by length.
    const struct {
        std::string line, answer;
    } cases[] = {
        // A line at the limit is read as any other (the command's word cut short).
        {std::string(MAX_NBOARD_LINE_BYTES, 'x'),
         "status error: unknown command '" + std::string(23, 'x') + "'\n"},
        {std::string(MAX_NBOARD_LINE_BYTES + 1, 'x'),
         "status error: a line longer than " + limit + " bytes\n"},
        // A game record that never ends: refused as a line, not as a game.
        {"set game (;GM[Othello]" + std::string(3 * MAX_NBOARD_LINE_BYTES, 'C'),
         "status error: a line longer than " + limit + " bytes\n"},
    };
    for (const auto& c : cases) {
        // The pings on both sides show that a long line gets a single answer: its remainder must
        // not be read as further commands, and the next line must start cleanly.
        ToolResult r = runTool("nboard", "ping 1\n" + c.line + "\r\nping 2\n");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "pong 1\n" + c.answer + "pong 2\n") << c.line.size();
    }
}

// One line from the engine's pipe, or "(none)" when none comes within five seconds.
static std::string readLineWithin(int fd) {
    std::string line;
    char c;
    // The five seconds hold for each byte and not for the line, so a slow line may take longer in
    // all.
    pollfd wait = {fd, POLLIN, 0};
    // Reading byte by byte takes nothing beyond the line end, so the next call finds the following
    // line whole. A closed pipe makes read return 0 and ends the loop.
    while (poll(&wait, 1, 5000) == 1 && read(fd, &c, 1) == 1) {
        if (c == '\n') return line;
        line += c;
    }
    // Also the result when the pipe closes in the middle of a line: the part read so far is
    // dropped.
    return "(none)";
}

TEST(NboardTool, EachAnswerReachesTheGuiBeforeTheNextCommand) {
    // A GUI writes a command and waits for its answer on the pipe: every answer must be
    // flushed as it is written, not when the input ends.
    int toEngine[2], fromEngine[2];
    ASSERT_EQ(pipe(toEngine), 0);
    ASSERT_EQ(pipe(fromEngine), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The pipes become standard input and output before execl, since the new program inherits
        // them under the numbers 0 and 1.
        dup2(toEngine[0], 0);
        dup2(fromEngine[1], 1);
        // If the child kept its copy of the writing end, it would hold its own input open and not
        // see the end when the test closes its side.
        close(toEngine[1]);
        close(fromEngine[0]);
        execl(DOVREL_CLI_PATH, DOVREL_CLI_PATH, "nboard", (char*)0);
        // Reached when execl fails. _exit leaves without the exit handlers and without flushing
        // stream buffers copied from the test process.
        _exit(127);
    }
    close(toEngine[0]);
    // With the test's copy of the writing end gone, reading reports the end once the engine has
    // finished, instead of waiting.
    close(fromEngine[1]);
    const struct {
        const char *command, *answer;
    } exchange[] = {
        {"nboard 2\n", "set myname Dovrel"},
        {"set depth 1\nping 1\n", "pong 1"},
        {"go\n", "status Dovrel is thinking at level 1"},
    };
    // The next command is written after the last answer has been read, so an engine that holds its
    // output back shows up as "(none)" after five seconds.
    for (const auto& step : exchange) {
        ASSERT_EQ(write(toEngine[1], step.command, strlen(step.command)),
                  (ssize_t)strlen(step.command));
        EXPECT_EQ(readLineWithin(fromEngine[0]), step.answer) << step.command;
    }
    // The rest of the answer to "go": the statistics, then the move.
    EXPECT_EQ(readLineWithin(fromEngine[0]).rfind("nodestats ", 0), 0u);
    EXPECT_EQ(readLineWithin(fromEngine[0]).rfind("=== ", 0), 0u);
    // The end of input is what finishes the session, so it has to come before waitpid, which would
    // otherwise wait for an engine waiting for commands.
    close(toEngine[1]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Closed after the engine has ended, so that its last status line still has a reader's pipe to
    // go to.
    close(fromEngine[0]);
}

// The engine of the tool on pipes, as a GUI starts it.
struct EngineProcess {
    // Stays -1 if the pipes cannot be made or fork fails, which is why the tests check for a child
    // above 0 before they send anything.
    pid_t child = -1;
    int toEngine = -1, fromEngine = -1;
    explicit EngineProcess(const char* threads) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        child = fork();
        if (child == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(DOVREL_CLI_PATH, DOVREL_CLI_PATH, "nboard", "--threads", threads, (char*)0);
            _exit(127);
        }
        // The engine's ends are closed in the test, leaving it the writing end of the input and
        // the reading end of the output.
        close(in[0]);
        close(out[1]);
        toEngine = in[1];
        fromEngine = out[0];
    }
    void send(const std::string& text) const {
        // A short write counts as a failure, as the engine would then get half a command.
        EXPECT_EQ(write(toEngine, text.c_str(), text.size()), (ssize_t)text.size());
    }
    // Closes the input first so that the engine finishes, then collects its status. There is no
    // destructor, so a test must call this once or do the same by hand.
    int end() {
        close(toEngine);
        int status = -1;
        waitpid(child, &status, 0);
        close(fromEngine);
        return status;
    }
};

// The next line from the engine's pipe after the hints' lines of the shallower
// depths, which a search sends as it goes.
static std::string readLineAfterHints(int fd) {
    std::string line;
    // "(none)" does not begin with "search " either, so a silent engine ends the loop as well.
    do line = readLineWithin(fd);
    while (line.rfind("search ", 0) == 0);
    return line;
}

TEST(NboardTool, ALineThatArrivesStopsTheSearchAndGetsItsAnswerAtOnce) {
    // Level 8 on the example game's position searches for minutes: the line that comes
    // 0.2 s later stops it, and what the search had not finished is not sent.
    const char* commands[] = {"hint 64", "go", "analyze"};
    for (const char* command : commands) {
        // This hides the file's own engine within the loop; each command gets a new process with
        // two threads.
        EngineProcess engine("2");
        ASSERT_GT(engine.child, 0);
        engine.send("set depth 16\nset game (;GM[Othello]" + std::string(STANDARD_BOARD) +
                    "B[F5]W[F6]B[D3]W[C5]B[E6]W[F7]B[E7]W[F4];)\n" + command + "\n");
        // The beginning is common to "thinking" and "analyzing", so it serves all three commands.
        // Once it has been read, the command is known to have been taken up.
        std::string first = readLineWithin(engine.fromEngine);
        EXPECT_EQ(first.rfind("status Dovrel is ", 0), 0u) << command << ": " << first;
        usleep(200000);
        engine.send("ping 1\n");
        // The search is closed with its waiting status before the new line is answered. For "go"
        // this also means that no "=== " line is sent for a move half thought out.
        EXPECT_EQ(readLineAfterHints(engine.fromEngine), "status Dovrel is waiting") << command;
        EXPECT_EQ(readLineWithin(engine.fromEngine), "pong 1") << command;
        // The engine answers on from the same game.
        engine.send("set depth 1\nhint 1\n");
        // Level 1 ends quickly, and its hint needs a position, which shows that the stopped search
        // has cost neither the game nor the session.
        EXPECT_EQ(readLineWithin(engine.fromEngine), "status Dovrel is thinking at level 1");
        EXPECT_EQ(readLineWithin(engine.fromEngine).rfind("search ", 0), 0u) << command;
        int status = engine.end();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

TEST(NboardTool, QuitStopsASearchAndEndsTheEngine) {
    EngineProcess engine("1");
    ASSERT_GT(engine.child, 0);
    // No game is sent, so the search runs on the board the engine starts with.
    engine.send("set depth 16\nhint 3\n");
    EXPECT_EQ(readLineWithin(engine.fromEngine), "status Dovrel is thinking at level 8");
    engine.send("quit\n");
    EXPECT_EQ(readLineAfterHints(engine.fromEngine), "status Dovrel is waiting");
    // The engine ends though its input stays open.
    int status = -1;
    // Asks 50 times, 0.1 s apart, without blocking, so an engine that hangs fails the test after
    // about five seconds. The status then is still -1, which does not count as a normal exit.
    for (int i = 0; i < 50 && waitpid(engine.child, &status, WNOHANG) == 0; i++) usleep(100000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The pipes are closed by hand: end() would wait a second time for a child already collected.
    close(engine.toEngine);
    close(engine.fromEngine);
}

TEST(AnalyzeTool, AGameMoveByMoveWithExactValuesInTheSolversRange) {
    ToolResult r = runTool(std::string("analyze ") + GAME_WITH_PASSES + " --level 1 --ms 0");
    // The list holds 60 squares and 3 passes, and passes are numbered like moves, so the last line
    // checked below is number 63.
    EXPECT_EQ(r.status, 0) << r.err;
    // The moves at 6 and 7 discs are drawn from the clock: at 0 ms the lowest square.
    EXPECT_EQ(r.out.find("level: 1\n1 black d3 computer d3\n2 white c3 computer c3\n"
                         "3 black f5 computer b3 random\n4 white f4 computer d2 random\n"),
              0u)
        << r.out;
    // Before the switch at 54 discs the moves alone, from it on the exact values.
    EXPECT_NE(r.out.find("\n49 black f8 computer f8\n50 white PA\n51 black a4 computer a4\n"
                         "52 white a5 -50 computer a5 -50\n53 black b5 +50 computer b5 +50\n"
                         "54 white PA\n"),
              std::string::npos)
        << r.out;
    // 57 to 7 is a difference of 50, which agrees with the exact value of the last move.
    EXPECT_NE(r.out.find("\n63 black b8 +50 computer b8 +50\nresult: black 57 white 7\n"),
              std::string::npos)
        << r.out;
    // The passes may be left out of a list.
    std::string withoutPasses = GAME_WITH_PASSES;
    // Squares are in small letters, so "PA" finds the passes alone. Removing one shifts the rest,
    // hence the new search from the start.
    for (size_t at; (at = withoutPasses.find("PA")) != std::string::npos;)
        withoutPasses.erase(at, 2);
    // The whole output must be equal, so passes put in by the tool are numbered and printed like
    // those written in the list.
    EXPECT_EQ(runTool("analyze " + withoutPasses + " --level 1 --ms 0").out, r.out);
}

TEST(AnalyzeTool, AGgfFileFromABoardOfItsOwn) {
    // mkstemp fills in the X's in place and opens the file, so this must be a writable array.
    char path[] = "/tmp/dovrel-analyze-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Drops the nine characters "set game ", leaving the bare record.
    std::string ggf = std::string(NEAR_THE_END).substr(9);
    ASSERT_EQ(write(fd, ggf.c_str(), ggf.size()), (ssize_t)ggf.size());
    close(fd);
    ToolResult r = runTool(std::string("analyze ") + path + " --level 2");
    EXPECT_EQ(r.status, 0) << r.err;
    // Values are seen from the side that moves: the same outcome is +50 on black's lines and -50
    // on white's. Passes take a number but carry no value.
    EXPECT_EQ(r.out, "level: 2\n1 white PA\n2 black a4 +50 computer a4 +50\n"
                     "3 white a5 -50 computer a5 -50\n4 black b5 +50 computer b5 +50\n"
                     "5 white PA\n6 black a6 +50 computer a6 +50\n"
                     "7 white c7 -50 computer c7 -50\n8 black a8 +50 computer a8 +50\n");
    remove(path);
}

TEST(AnalyzeTool, BadGamesGetOneLineAndStatusTwo) {
    // Faults in the options, in the move list and in its legality all end alike: status 2, nothing
    // on standard output and a single line of error. Positions in a list count characters from 1,
    // so in "f5d" the lone 'd' is at 3.
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"analyze", "missing LIST or GGF-FILE (see dovrel-cli analyze --help)"},
        {"analyze f5d6 c3", "unexpected argument 'c3' (see dovrel-cli analyze --help)"},
        {"analyze f5f5", "move list: move 2: f5 is not legal for white"},
        {"analyze f5d", "move list: 'd' at 3 is not a square or PA"},
        {"analyze f5 --level 9", "--level: expected a whole number from 1 to 8, got '9'"},
        {"analyze f5 --depth 3", "--depth: the analyst's alone (with --analyst)"},
        {"analyze f5 --selectivity 100", "--selectivity: the analyst's alone (with --analyst)"},
        {"analyze f5 --analyst --level 2", "--analyst: takes --depth D, not --level or --ms"},
        {"analyze f5 --analyst --depth 31", "--depth: expected a whole number from 1 to 30, got '31'"},
        {"analyze f5 --ms 1000", "--ms: expected a whole number from 0 to 999, got '1000'"},
    };
    for (const auto& c : cases) {
        ToolResult r = runTool(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err, "dovrel-cli: " + c.message + "\n") << c.arguments;
    }
}
