// Game records: move lists and GGF games read, checked, replayed and written back.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "rules/game_record.h"
#include "tests/test_support.h"

// Text is parsed into a GameRecord, which holds a start position and its moves with passes as
// entries of their own; the record is then written out, parsed again and compared, or replayed
// into a Position. Fixed lists pin down the accepted spellings and the exact error messages, and
// random games widen the round trips. Some tests play on the global board to make start positions,
// while parsing and replaying must leave that board alone. This game fills the board and has three
// passes.
static const char* const GAME_WITH_PASSES =
    "d3c3f5f4e3f2e2f3c2e1b2c5c4b4g2a1f1g1a2a3g3c1b1d2d1h2h1h4h3g4b6g6f6g7d6a7h5c6b3d7h8"
    "g5h6h7e6g8f7e7f8PAa4a5b5PAa6c7a8PAd8e8b7c8b8";

static std::string moveListOf(const GameRecord& record) {
    char text[MOVE_LIST_TEXT_SIZE];
    writeMoveList(record, text, sizeof text);
    return text;
}

static std::string ggfOf(const GameRecord& record) {
    char text[GGF_TEXT_SIZE];
    writeGgf(record, text, sizeof text);
    return text;
}

static std::string positionText(const Position& position) {
    std::string text;
    // The cell values index the string, so this relies on black being 0, white 1 and empty 2; the
    // side to move is looked up the same way.
    for (int i = 0; i < 64; i++) text += "XO-"[position.cells[squareAt(i / 8, i % 8)]];
    return text + " " + "XO"[position.sideToMove];
}

static void expectSameRecord(const GameRecord& a, const GameRecord& b, const std::string& what) {
    EXPECT_EQ(memcmp(a.start.cells, b.start.cells, sizeof(Board)), 0) << what;
    EXPECT_EQ(a.start.sideToMove, b.start.sideToMove) << what;
    // Stops here when the counts differ, because the loop below runs to a's count and would read
    // moves that b does not have.
    ASSERT_EQ(a.moveCount, b.moveCount) << what;
    for (int i = 0; i < a.moveCount; i++) EXPECT_EQ(a.moves[i], b.moves[i]) << what << " " << i;
}

TEST(MoveList, ReadsEitherCaseWithSpacesAndWritesItBackPlain) {
    const struct {
        const char *text, *written;
    } cases[] = {
        {"", ""},
        {"f5d6c3d3c4", "f5d6c3d3c4"},
        {"F5 D6  c3\td3\nC4 ", "f5d6c3d3c4"},
        {GAME_WITH_PASSES, GAME_WITH_PASSES},
        {"d3c3f5f4e3f2e2f3c2e1b2c5c4b4g2a1f1g1a2a3g3c1b1d2d1h2h1h4h3g4b6g6f6g7d6a7h5c6b3d7h8"
         "g5h6h7e6g8f7e7f8pAa4a5b5pa a6c7a8 PA d8e8b7c8b8",
         GAME_WITH_PASSES},
        // Passes left out where the side to move has no square are put in.
        {"d3c3f5f4e3f2e2f3c2e1b2c5c4b4g2a1f1g1a2a3g3c1b1d2d1h2h1h4h3g4b6g6f6g7d6a7h5c6b3d7h8"
         "g5h6h7e6g8f7e7f8a4a5b5a6c7a8d8e8b7c8b8",
         GAME_WITH_PASSES},
    };
    for (const auto& c : cases) {
        GameRecord record;
        char error[ERROR_TEXT_SIZE] = "";
        ASSERT_TRUE(parseMoveList(c.text, &record, error)) << c.text << ": " << error;
        // Whatever the input's case and spacing, squares come out in lower case and a pass as PA:
        // "pAa4" is read as a pass followed by a4.
        EXPECT_EQ(moveListOf(record), c.written);
        GameRecord again;
        ASSERT_TRUE(parseMoveList(moveListOf(record).c_str(), &again, error));
        expectSameRecord(record, again, c.text);
    }
}

TEST(MoveList, TheGameWithPassesEndsWhereItShould) {
    GameRecord record;
    char error[ERROR_TEXT_SIZE];
    ASSERT_TRUE(parseMoveList(GAME_WITH_PASSES, &record, error)) << error;
    // The 60 squares empty at the start plus three passes make 63 entries.
    EXPECT_EQ(record.moveCount, 63);
    EXPECT_EQ(record.moves[49], PASS_MOVE);
    EXPECT_EQ(record.moves[53], PASS_MOVE);
    EXPECT_EQ(record.moves[57], PASS_MOVE);
    Position end;
    replayRecord(record, record.moveCount, &end);
    EXPECT_EQ(countDiscs(end.cells).black, 57);
    EXPECT_EQ(countDiscs(end.cells).white, 7);
    EXPECT_TRUE(gameIsOver(end));
    // A pass changes the side like any other move, so after an odd number of entries from black's
    // start it is white's turn, even though the game is over.
    EXPECT_EQ(sideToMoveAfter(record, 63), WHITE);
    EXPECT_EQ(end.sideToMove, WHITE);
}

TEST(MoveList, BadListsNameTheMoveAndWhyAndStoreNothing) {
    // Characters are counted from 1 with spaces included, so in "f5 d6 c9" the bad pair is at 7.
    // Moves are also counted from 1 and passes count, so a PA after the full 63-entry game is move
    // 64.
    const struct {
        const char *text, *message;
    } cases[] = {
        {"f5d6c3d3c4z", "move list: 'z' at 11 is not a square or PA"},
        {"f5d6i3", "move list: 'i3' at 5 is not a square or PA"},
        {"f5 d6 c9", "move list: 'c9' at 7 is not a square or PA"},
        {"f5f5", "move list: move 2: f5 is not legal for white"},
        {"f5a1", "move list: move 2: a1 is not legal for white"},
        {"PA", "move list: move 1: PA while black has a legal square"},
        {"f5-d6", "move list: '-d' at 3 is not a square or PA"},
        {"d3c3f5f4e3f2e2f3c2e1b2c5c4b4g2a1f1g1a2a3g3c1b1d2d1h2h1h4h3g4b6g6f6g7d6a7h5c6b3d7h8"
         "g5h6h7e6g8f7e7f8PAa4a5b5PAa6c7a8PAd8e8b7c8b8PA",
         "move list: move 64: PA after the end of the game"},
    };
    for (const auto& c : cases) {
        GameRecord record;
        startStandardRecord(&record);
        // None of these lists has exactly 7 good moves before its error, so a parser that stored a
        // partial result would change this mark.
        record.moveCount = 7; // left as it was on failure
        char error[ERROR_TEXT_SIZE] = "";
        EXPECT_FALSE(parseMoveList(c.text, &record, error)) << c.text;
        EXPECT_STREQ(error, c.message) << c.text;
        EXPECT_EQ(record.moveCount, 7) << c.text;
    }
}

// A game of random legal moves from the start, passing where it must, up to the end
// or the given number of moves.
static GameRecord randomRecord(const Position& start, unsigned seed, int moves) {
    GameRecord record;
    startRecordAt(&record, start);
    unsigned state = seed * 2654435761u + 7;
    char error[ERROR_TEXT_SIZE];
    while (record.moveCount < moves) {
        Position position;
        replayRecord(record, record.moveCount, &position);
        int legal[64], n = 0;
        for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
            if (isLegalForColor(position.cells, s, position.sideToMove)) legal[n++] = s;
        state = state * 1103515245u + 12345u;
        // The upper bits choose the move because the low bits of such a generator repeat in short
        // cycles. With no legal square the remainder is not taken, which avoids a division by
        // zero.
        int move = n ? legal[(state >> 16) % n] : PASS_MOVE;
        // A pass is offered whenever the mover has no square. It is accepted while the opponent
        // can still move and refused once neither side can, which ends the loop.
        if (!appendRecordMove(&record, move, error)) break; // the game is over
    }
    return record;
}

TEST(GameRecords, RandomGamesGoThroughMoveListsAndGgfAndBackUnchanged) {
    GameRecord standard;
    startStandardRecord(&standard);
    int passes = 0;
    for (unsigned seed = 1; seed <= 300; seed++) {
        GameRecord record = randomRecord(standard.start, seed, MAX_RECORD_MOVES);
        for (int i = 0; i < record.moveCount; i++) passes += record.moves[i] == PASS_MOVE;
        GameRecord fromList, fromGgf;
        char error[ERROR_TEXT_SIZE] = "";
        ASSERT_TRUE(parseMoveList(moveListOf(record).c_str(), &fromList, error)) << error;
        expectSameRecord(record, fromList, moveListOf(record));
        ASSERT_TRUE(parseGgf(ggfOf(record).c_str(), &fromGgf, error)) << error;
        expectSameRecord(record, fromGgf, ggfOf(record));
    }
    EXPECT_GT(passes, 0); // the games hold passes
    // From boards of their own, either side to move.
    for (unsigned seed = 1; seed <= 100; seed++) {
        // The random game is played on the global board, so its position is copied into start. A
        // move list carries no start position, so these records go through GGF alone.
        resetGame();
        Position start;
        start.sideToMove = playRandomGame(seed, 10 + seed % 40);
        memcpy(start.cells, board, sizeof(Board));
        GameRecord record = randomRecord(start, seed, 12), fromGgf;
        char error[ERROR_TEXT_SIZE] = "";
        ASSERT_TRUE(parseGgf(ggfOf(record).c_str(), &fromGgf, error)) << error;
        expectSameRecord(record, fromGgf, ggfOf(record));
    }
}

TEST(Ggf, WritesTheBoardAndTheMovesInTheServersForm) {
    GameRecord record;
    char error[ERROR_TEXT_SIZE];
    ASSERT_TRUE(parseMoveList("f5d6", &record, error));
    // The board is written row by row with * for black, O for white and - for empty, then the side
    // to move. Moves are in upper case, tagged B or W by the side that makes them.
    EXPECT_EQ(ggfOf(record), "(;GM[Othello]PC[Dovrel]TY[8]BO[8 ---------------------------O*---"
                             "---*O--------------------------- *]B[F5]W[D6];)");
}

TEST(Ggf, ReadsABoardOfItsOwnWithPassesAndSkipsTheRest) {
    // White to move without a square on a board in rows; moves with evaluations and
    // times; fields that are skipped, one with an escaped bracket.
    const char* const text = "  (;GM[Othello]PC[GGS/os]DT[2003.12.15_13:24:03.MST]PB[alpha]\n"
                             "PW[beta]RE[+50.000]TI[05:00//02:00]TY[8]C[a comment \\] with ;)]\n"
                             "BO[8 O******* O******* O******* -O*O**** --O***** -OOO****\n"
                             "    O--OO**O -----*** O]\n"
                             "W[PA]B[a4/12.50/3.1]W[A5//0.5]B[b5]W[pa]B[A6 ];)(;GM[Othello];)";
    GameRecord record;
    char error[ERROR_TEXT_SIZE] = "";
    // The ";)" inside the comment field must not end the game, nor the escaped bracket the field.
    // A move's square ends at the first slash, even when the evaluation after it is empty, and the
    // second game in the text adds nothing to the record.
    ASSERT_TRUE(parseGgf(text, &record, error)) << error;
    Position start = record.start;
    EXPECT_EQ(positionText(start),
              "OXXXXXXXOXXXXXXXOXXXXXXX-OXOXXXX--OXXXXX-OOOXXXXO--OOXXO-----XXX O");
    ASSERT_EQ(record.moveCount, 6);
    const int moves[6] = {PASS_MOVE, sq("a4"), sq("a5"), sq("b5"), PASS_MOVE, sq("a6")};
    for (int i = 0; i < 6; i++) EXPECT_EQ(record.moves[i], moves[i]) << i;
    Position end;
    replayRecord(record, record.moveCount, &end);
    // Black's a4 ends up white: a5 encloses it against the white disc on a3, and black's later a6
    // finds no black disc further up the column to turn it back.
    EXPECT_EQ(positionText(end),
              "OXXXXXXXOXXXXXXXOXXXXXXXOXXOXXXXOXXXXXXXXXXXXXXXO--OOXXO-----XXX O");
    // Reading checks every move without leaving a trace on the game board.
    resetGame();
    // A pattern unlike any position in the texts, so a parser or replay that used the global board
    // and did not restore it would show.
    setBoard("X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-");
    ASSERT_TRUE(parseGgf(text, &record, error)) << error;
    ASSERT_TRUE(parseMoveList(GAME_WITH_PASSES, &record, error)) << error;
    Position replayed;
    replayRecord(record, record.moveCount, &replayed);
    EXPECT_EQ(boardText(), "X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-");
    // The move list above overwrote the record, so the GGF game is read again before it is written
    // back.
    ASSERT_TRUE(parseGgf(text, &record, error)) << error;
    // Written back, the record reads the same.
    GameRecord again;
    ASSERT_TRUE(parseGgf(ggfOf(record).c_str(), &again, error)) << error;
    expectSameRecord(record, again, ggfOf(record));
}
