// The game board, the settings and the game-state flags, and the rules of play.
//
// The board is 91 ints, nine per row: the playing square of row r and column c
// (0..7 from the top-left) is 10 + 9r + c; every other cell is a border cell that
// always holds EMPTY, so a ray walk stops at the edge without any bounds check.
#pragma once

enum CellValue { BLACK = 0, WHITE = 1, EMPTY = 2 };
enum Side { SIDE_HUMAN = 0, SIDE_COMPUTER = 1 };

const int BOARD_CELLS = 91;
const int FIRST_SQUARE = 10; // a1
const int LAST_SQUARE = 80;  // h8
const int BOARD_WIDTH = 9;   // eight squares and one shared border column
const int DIRECTION_COUNT = 8;
const int DIRECTIONS[DIRECTION_COUNT] = {1, -1, 8, -8, 9, -9, 10, -10};

typedef int Board[BOARD_CELLS];

struct Settings {
    int computerPlaysBlack; // 0 or 1
    int level;              // 1..8
};

struct GameState {
    int gameOver;    // 1 once neither side can move
    int endgameMode; // 1 once the computer scores its leaves exactly
};

struct DiscCount {
    int black;
    int white;
};

const int DEFAULT_LEVEL = 4;
const int MIN_LEVEL = 1;
const int MAX_LEVEL = 8;

extern Board board;
extern Settings settings;
extern GameState gameState;

// Square of row and column (0..7 each), and back.
inline int squareAt(int row, int column) { return FIRST_SQUARE + BOARD_WIDTH * row + column; }
inline int rowOf(int square) { return (square - FIRST_SQUARE) / BOARD_WIDTH; }
inline int columnOf(int square) { return (square - FIRST_SQUARE) % BOARD_WIDTH; }
// 1 for the 64 playing squares, 0 for every border index.
inline int isPlayableSquare(int index) {
    return index >= FIRST_SQUARE && index <= LAST_SQUARE && index % BOARD_WIDTH != 0;
}
inline int opponentOf(int color) { return 1 - color; }

// The rules on any board: a record, a parser or a tool keeps its own board and asks
// these; the game's board is one such board among others.
int isLegalForColor(const Board& cells, int square, int color);
// Turns every disc that the disc on the square brackets.
void flipFrom(Board& cells, int square);
// Writes the color into the square, then flips from it: how every move is made.
void placeDisc(Board& cells, int square, int color);
// 1 when the color has a legal square on the cells.
int colorHasMove(const Board& cells, int color);
DiscCount countDiscs(const Board& cells);
// The cells of the standard start (d4 and e5 white, e4 and d5 black).
void setStandardStart(Board& cells);
// The cells of a new game: the standard start, and the computer's fixed opening d3
// played on it when the computer holds black.
void setNewGame(Board& cells, int computerPlaysBlack);

// The same rules on the game's board, with the players named by side.
int colorOfSide(int side);
void newGame();
int isLegalForColor(int square, int color);
int isLegalForSide(int square, int side);
void flipFrom(int square);
int sideHasNoMove(int side);
DiscCount countDiscs();
