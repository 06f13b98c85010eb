// The computer's move, which the turn sequence asks for through the hooks it is handed
// (rules/hooks.h). It is declared beside the rules and defined by the computer player
// (engine/computer.cpp): a front end that runs the game puts it into its hooks, so that
// the rules include nothing above them and the turn sequence calls nothing it is not
// given.
#pragma once

// Decides the computer's move, plays it on the board and returns its square.
// The computer must have a legal square.
int chooseComputerMove();
