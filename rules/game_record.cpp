/*
 * Keeps a game as a start position and a list of moves, passes included, and converts it from and
 * to a bare move list or GGF text. Later positions are not stored but replayed from the start.
 * Both readers add their moves through appendRecordMove, which checks each against the replayed
 * position. They build a local record and copy it out only on success, so a failed read leaves the
 * caller's record alone, returns 0 and puts a message into error, a buffer of ERROR_TEXT_SIZE
 * characters.
 */
#include "rules/game_record.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rules/printable.h"

// The 64 squares row by row from a1, then a space and the side to move; index 27 is row 3, column
// 3, the white disc on d4.
static const char* const STANDARD_START =
    "---------------------------OX------XO--------------------------- X";
static const char* const COLOR_NAMES[2] = {"black", "white"};
static const char* const GGF_COLOR_TAGS[2] = {"B", "W"};
// Indexed by CellValue, so the order must stay black, white, empty; the first two also serve as
// the side to move.
static const char GGF_CELL_SYMBOLS[3] = {'*', 'O', '-'};
const int GGF_BOARD_SIZE = 8;
const int GGF_VALUE_SIZE = 160; // longer values (comments) are cut; only short ones are read
const int GGF_NAME_SIZE = 16;

void startStandardRecord(GameRecord* record) {
    char error[ERROR_TEXT_SIZE];
    // The text is a constant, so the result and the message are not looked at.
    parsePosition(STANDARD_START, &record->start, error);
    record->moveCount = 0;
}

void startRecordAt(GameRecord* record, const Position& position) {
    record->start = position;
    record->moveCount = 0;
}

int sideToMoveAfter(const GameRecord& record, int count) {
    // Colours alternate strictly because a pass takes a place in the list too: after 3 entries of
    // a game that black starts, white is to move.
    return count % 2 ? opponentOf(record.start.sideToMove) : record.start.sideToMove;
}

// Moves are played without a legality check, since appendRecordMove made it when they were added;
// count must not exceed the record's moveCount. A pass changes only the side to move.
void replayRecord(const GameRecord& record, int count, Position* position) {
    *position = record.start;
    for (int i = 0; i < count; i++) {
        int move = record.moves[i];
        if (move != PASS_MOVE) placeDisc(position->cells, move, position->sideToMove);
        position->sideToMove = opponentOf(position->sideToMove);
    }
}

int gameIsOver(const Position& position) {
    return !colorHasMove(position.cells, BLACK) && !colorHasMove(position.cells, WHITE);
}

const char* colorName(int color) { return COLOR_NAMES[color]; }

// The name buffer needs three characters: two for the move and the terminator.
const char* recordMoveName(int move, char* name) {
    if (move != PASS_MOVE) return squareName(move, name);
    return strcpy(name, "PA");
}

// Whether the move may follow the record's last move; a message in error if not.
static int moveMayFollow(const GameRecord& record, int move, char* error) {
    char name[3];
    // This comes first because it keeps the later write to the moves array within its bounds.
    if (record.moveCount == MAX_RECORD_MOVES) {
        snprintf(error, ERROR_TEXT_SIZE, "more than %d moves", MAX_RECORD_MOVES);
        return 0;
    }
    // The position is rebuilt from the start for each move checked, so the work for one append
    // grows with the length of the record.
    Position position;
    replayRecord(record, record.moveCount, &position);
    int color = position.sideToMove;
    // A pass needs both this test and the next: the mover has no legal square and the opponent has
    // one. When neither has one the game is over, and a pass is refused as well.
    if (move == PASS_MOVE && colorHasMove(position.cells, color)) {
        snprintf(error, ERROR_TEXT_SIZE, "PA while %s has a legal square", COLOR_NAMES[color]);
        return 0;
    }
    if (move == PASS_MOVE && !colorHasMove(position.cells, opponentOf(color))) {
        snprintf(error, ERROR_TEXT_SIZE, "PA after the end of the game");
        return 0;
    }
    if (move != PASS_MOVE && !isLegalForColor(position.cells, move, color)) {
        snprintf(error, ERROR_TEXT_SIZE, "%s is not legal for %s", recordMoveName(move, name),
                 COLOR_NAMES[color]);
        return 0;
    }
    return 1;
}

// A refused move leaves the record as it was, with the reason in error.
int appendRecordMove(GameRecord* record, int move, char* error) {
    int legal = moveMayFollow(*record, move, error);
    if (legal) record->moves[record->moveCount++] = move;
    return legal;
}

// Only the first two characters are read and the rest is ignored, so a caller can point into the
// middle of a run such as "f5d6". A text of fewer than two characters is refused before anything
// past its terminator is touched.
int parseRecordMove(const char* text, int* move) {
    if (!text[0] || !text[1]) return 0;
    if (tolower((unsigned char)text[0]) == 'p' && tolower((unsigned char)text[1]) == 'a') {
        *move = PASS_MOVE;
        return 1;
    }
    char name[3] = {text[0], text[1], 0};
    int square = parseSquareName(name);
    // Playing squares start at 10, so 0 is free to mean that the name is no square.
    if (!square) return 0;
    *move = square;
    return 1;
}

// A pass left out of a list: the side to move has no square but the game goes on.
static int passIsImplied(const GameRecord& record, int move) {
    if (move == PASS_MOVE) return 0;
    Position position;
    replayRecord(record, record.moveCount, &position);
    // With no move for either colour no pass is implied; the move then goes to appendRecordMove as
    // it is and is refused there as illegal.
    return !colorHasMove(position.cells, position.sideToMove) &&
           colorHasMove(position.cells, opponentOf(position.sideToMove));
}

int parseMoveList(const char* text, GameRecord* record, char* error) {
    GameRecord parsed;
    startStandardRecord(&parsed);
    char reason[ERROR_TEXT_SIZE];
    // Each move takes two characters and white space between moves is optional. An empty list is
    // accepted and gives the standard start with no moves.
    for (const char* p = skipSpaces(text); *p; p = skipSpaces(p + 2)) {
        int move;
        if (!parseRecordMove(p, &move)) {
            char shown[PRINTABLE_TEXT_SIZE];
            // The place shown counts from 1: in "f5 z9" the bad move is at offset 3 and is
            // reported at 4. A lone last character is shown by itself.
            snprintf(error, ERROR_TEXT_SIZE, "move list: '%s' at %d is not a square or PA",
                     printableText(p, p[1] ? 2 : 1, shown), (int)(p - text) + 1);
            return 0;
        }
        // An implied pass already meets the rules for a pass, so it can be refused only when the
        // record is full.
        int passed = passIsImplied(parsed, move) ? appendRecordMove(&parsed, PASS_MOVE, reason) : 1;
        if (!passed || !appendRecordMove(&parsed, move, reason)) {
            // The number counts passes that were filled in, so it can be higher than the move's
            // place in the text.
            snprintf(error, ERROR_TEXT_SIZE, "move list: move %d: %.300s", parsed.moveCount + 1,
                     reason);
            return 0;
        }
    }
    *record = parsed;
    return 1;
}

void writeMoveList(const GameRecord& record, char* text, int size) {
    int length = 0;
    text[0] = 0;
    // Moves are written whole with room kept for the terminator: a size of 5 takes two moves, four
    // characters and the final 0.
    for (int i = 0; i < record.moveCount && length + 2 < size; i++, length += 2)
        recordMoveName(record.moves[i], text + length);
}

// The board field "8 squares side", the squares in rows with optional white space.
static int parseGgfBoard(const char* value, Position* position, char* error) {
    char* p;
    long size = strtol(value, &p, 10);
    if (p == value || size != GGF_BOARD_SIZE) {
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "GGF: BO[%s]: the board size must be %d",
                 printableText(value, shown), GGF_BOARD_SIZE);
        return 0;
    }
    // Room for 64 squares, a space, the side to move and the terminator.
    char line[POSITION_SQUARES + 3];
    int count = 0;
    for (; *p; p++)
        if (!isspace((unsigned char)*p)) {
            // Storing stops at 65 characters but counting goes on, so the message below can give
            // the true number.
            if (count < POSITION_SQUARES + 1) line[count] = *p;
            count++;
        }
    if (count != POSITION_SQUARES + 1) {
        snprintf(error, ERROR_TEXT_SIZE,
                 "GGF: BO[...]: %d characters after the size, expected 64 squares and the side",
                 count);
        return 0;
    }
    line[POSITION_SQUARES + 1] = 0;
    char side = line[POSITION_SQUARES];
    if (side != '*' && side != 'O') {
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "GGF: BO[...]: unknown side to move '%s' (* or O)",
                 printableCharacter(line + POSITION_SQUARES, shown));
        return 0;
    }
    // The line is rebuilt in the form of STANDARD_START for parsePosition: a space goes where the
    // side was, and GGF's '*' for the side becomes 'X'.
    line[POSITION_SQUARES] = ' ';
    line[POSITION_SQUARES + 1] = side == '*' ? 'X' : 'O';
    line[POSITION_SQUARES + 2] = 0;
    char reason[ERROR_TEXT_SIZE];
    if (!parsePosition(line, position, reason)) {
        snprintf(error, ERROR_TEXT_SIZE, "GGF: BO[...]: %.300s", reason);
        return 0;
    }
    // Any board is taken, an empty centre square too (a GUI's set-up board may have
    // one): the fast engine plays from every board.
    return 1;
}

// A move field B[f5] or W[PA], perhaps with "/eval/time" after the move.
static int addGgfMove(GameRecord* record, int color, const char* value, char* error) {
    int number = record->moveCount + 1;
    // Passes are not filled in here as they are for a move list: two B fields in a row are refused
    // unless a W[PA] stands between them.
    if (sideToMoveAfter(*record, record->moveCount) != color) {
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "GGF: move %d is %s[%s] but %s is to move", number,
                 GGF_COLOR_TAGS[color], printableText(value, shown),
                 COLOR_NAMES[opponentOf(color)]);
        return 0;
    }
    const char* p = skipSpaces(value);
    int move;
    // Stepping two characters on is done only when both exist; a shorter value stays at p and is
    // refused by parseRecordMove. After the move, "f5/0.50/2" passes and "f56" does not.
    const char* after = p[0] && p[1] ? skipSpaces(p + 2) : p;
    if (!parseRecordMove(p, &move) || (*after && *after != '/')) {
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "GGF: move %d: '%s' is not a square or PA", number,
                 printableText(value, shown));
        return 0;
    }
    char reason[ERROR_TEXT_SIZE];
    if (!appendRecordMove(record, move, reason)) {
        snprintf(error, ERROR_TEXT_SIZE, "GGF: move %d: %.300s", number, reason);
        return 0;
    }
    return 1;
}

// Reads "NAME[value]" at p into name and value; the value's backslash escapes are
// resolved. Returns the text after the field, or 0 with a message.
static const char* readGgfField(const char* p, char* name, char* value, char* error) {
    int length = 0;
    while (isupper((unsigned char)*p)) {
        // A long name is cut, but p still moves over all its letters so that the bracket is found.
        if (length < GGF_NAME_SIZE - 1) name[length++] = *p;
        p++;
    }
    name[length] = 0;
    if (length == 0) {
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "GGF: unexpected '%s' where a field name belongs",
                 *p ? printableCharacter(p, shown) : "");
        return 0;
    }
    if (*p != '[') {
        snprintf(error, ERROR_TEXT_SIZE, "GGF: field %s has no value in [ ]", name);
        return 0;
    }
    length = 0;
    for (p++; *p && *p != ']'; p++) {
        // The character after a backslash is taken as it is, so an escaped ] does not close the
        // field. A backslash at the very end of the text stands for itself, which keeps p from
        // passing the terminator.
        if (*p == '\\' && p[1]) p++;
        if (length < GGF_VALUE_SIZE - 1) value[length++] = *p;
    }
    value[length] = 0;
    if (*p != ']') {
        snprintf(error, ERROR_TEXT_SIZE, "GGF: field %s is not closed by ]", name);
        return 0;
    }
    return p + 1;
}

// One field of the game: the board starts the record, a move extends it, every
// other field is skipped.
static int takeGgfField(const char* name, const char* value, GameRecord* record, int* haveBoard,
                        char* error) {
    if (!strcmp(name, "BO")) {
        if (*haveBoard) {
            snprintf(error, ERROR_TEXT_SIZE, "GGF: a second board BO[...]");
            return 0;
        }
        Position start;
        if (!parseGgfBoard(value, &start, error)) return 0;
        startRecordAt(record, start);
        *haveBoard = 1;
        return 1;
    }
    for (int color = BLACK; color <= WHITE; color++) {
        if (strcmp(name, GGF_COLOR_TAGS[color]) != 0) continue;
        // The record has no start position until the board is read, so a move must not reach it
        // earlier.
        if (!*haveBoard) {
            char shown[PRINTABLE_TEXT_SIZE];
            snprintf(error, ERROR_TEXT_SIZE, "GGF: move %s[%s] before the board BO[...]", name,
                     printableText(value, shown));
            return 0;
        }
        return addGgfMove(record, color, value, error);
    }
    // Unknown names count as success, so fields such as players or dates do not stop the reading.
    return 1;
}

int parseNextGgf(const char** text, GameRecord* record, char* error) {
    const char* p = skipSpaces(*text);
    if (p[0] != '(' || p[1] != ';') {
        snprintf(error, ERROR_TEXT_SIZE, "GGF: a game starts with '(;'");
        return 0;
    }
    GameRecord parsed;
    int haveBoard = 0;
    // The loop ends only at ";)"; running out of text first is an error. On success the caller's
    // pointer moves past those two characters, so repeated calls read one game after another.
    for (p = skipSpaces(p + 2); !(p[0] == ';' && p[1] == ')'); p = skipSpaces(p)) {
        if (!*p) {
            snprintf(error, ERROR_TEXT_SIZE, "GGF: the game does not end with ';)'");
            return 0;
        }
        char name[GGF_NAME_SIZE], value[GGF_VALUE_SIZE];
        p = readGgfField(p, name, value, error);
        if (!p || !takeGgfField(name, value, &parsed, &haveBoard, error)) return 0;
    }
    if (!haveBoard) {
        snprintf(error, ERROR_TEXT_SIZE, "GGF: the board BO[...] is missing");
        return 0;
    }
    *record = parsed;
    *text = p + 2;
    return 1;
}

int parseGgf(const char* text, GameRecord* record, char* error) {
    // Only this function's copy of the pointer moves, and text after the first game is ignored.
    return parseNextGgf(&text, record, error);
}

int ggfTextHasMore(const char* text) { return *skipSpaces(text) != 0; }

void writeGgf(const GameRecord& record, char* text, int size) {
    int length = snprintf(text, size, "(;GM[Othello]PC[Dovrel]TY[8]BO[8 ");
    for (int i = 0; i < POSITION_SQUARES && length < size - 1; i++)
        text[length++] = GGF_CELL_SYMBOLS[record.start.cells[squareAt(i / 8, i % 8)]];
    text[length] = 0;
    length +=
        snprintf(text + length, size - length, " %c]", GGF_CELL_SYMBOLS[record.start.sideToMove]);
    // snprintf returns the length it wanted to write, so a field that does not fit takes length to
    // size or beyond, which ends the loop and leaves out the closing mark.
    for (int i = 0; i < record.moveCount && length < size; i++) {
        char name[3];
        recordMoveName(record.moves[i], name);
        // Only the column letter changes, f5 to F5; PA is already in capitals.
        name[0] = (char)toupper((unsigned char)name[0]);
        length += snprintf(text + length, size - length, "%s[%s]",
                           GGF_COLOR_TAGS[sideToMoveAfter(record, i)], name);
    }
    if (length < size) snprintf(text + length, size - length, ";)");
}
