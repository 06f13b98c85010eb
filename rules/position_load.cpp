/*
 * Copies all cells, borders included, between a position and the game board; the side to move
 * becomes the computer's color.
 */
#include "rules/position_load.h"

#include <string.h>

void loadPositionForComputer(const Position& position) {
    memcpy(board, position.cells, sizeof(Board));
    settings.computerPlaysBlack = position.sideToMove == BLACK;
}

Position computerPosition() {
    Position position;
    memcpy(position.cells, board, sizeof(Board));
    position.sideToMove = colorOfSide(SIDE_COMPUTER);
    return position;
}
