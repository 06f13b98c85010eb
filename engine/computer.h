// The computer's move: the depth schedule of the eight levels, the switch into
// endgame mode, the early random move and the root search, as a function of a position
// value; and the game's chooseComputerMove, which asks it about the game's board and
// plays the answer there.
#pragma once

#include "rules/computer_move.h"
#include "rules/notation.h"

const int RANDOM_MOVE_DISCS_LOW = 6; // with 6 or 7 discs the move is drawn from the clock
const int RANDOM_MOVE_DISCS_HIGH = 7;
const int DEPTH_RANDOM_MOVE = 0; // the depth of a drawn move

struct DepthPlan {
    int depth;        // odd, 1..15
    int enterEndgame; // 1 when endgame mode is switched on for this move
};

// The depth schedule: for the level (1..8) and the number of discs on the board.
DepthPlan planDepth(int level, int discs);
// The same for the discs of the position.
DepthPlan planDepthFor(const Position& position, int level);
// The square drawn from the clock's milliseconds among the legal squares of the side
// to move, which has one.
int randomSquareOf(const Position& position, int milliseconds);

// The engine that answers: the fast one, which the game plays with, or the reference,
// which finds the same moves and scores on the game's globals (engine/reference_adapter).
enum EngineChoice { FAST_ENGINE = 0, REFERENCE_ENGINE = 1 };

// What the computer is asked for its move.
struct MoveRequest {
    Position position; // the computer holds the side to move, which has a legal square
    int level;         // 1..8
    int endgameMode;   // the mode before the move
    int milliseconds;  // the clock's (0..999), for the move drawn from it
    EngineChoice engine;
};

// What the computer's move is and what it found.
struct ComputerMove {
    int square;
    int depth;       // DEPTH_RANDOM_MOVE when the move was drawn from the clock
    int endgameMode; // the mode after the move
    int score;       // the best root move's score; not for a drawn move
    long long nodes; // the engine's nodes of this move alone
};
// The move the computer plays on the position, nothing played: with the fast engine
// nothing of the game's is read or written, and the reference leaves it as it was.
ComputerMove decideComputerMove(const MoveRequest& request);

// The depth of the game's last chooseComputerMove (DEPTH_RANDOM_MOVE for a drawn move).
extern int lastSearchDepth;

// The nodes of the fast engine, its midgame search and its exact solver together,
// since the counters were last cleared.
long long fastEngineNodes();
void clearEngineNodes();

// What the root search of a position value found.
struct RootSearch {
    int move;        // the best root move; 0 when the mover has to pass
    int score;       // its score; BEST_SCORE_UNSET when the mover has to pass
    int value;       // the root's value, a pass searched too
    int depth;       // the depth searched
    long long nodes; // the engine's nodes of this search alone
};
// The root search at the odd depth in the endgame mode given, the side to move as the
// computer.
RootSearch searchPositionRoot(const Position& position, int depth, int endgameMode,
                              EngineChoice engine);

// The exact final disc difference for the color to move on the cells, by the reference
// solver (reference 1) or the fast one, with the nodes of this solve alone.
struct ExactScore {
    int score;
    long long nodes;
};
ExactScore exactScoreOf(const Board& cells, int color, int reference);
