// The computer's move, which the turn sequence asks for. It is declared beside the
// rules and defined by the computer player (engine/computer.cpp), so that the rules
// include nothing above them: the call runs upward, bound at link time like the hooks.
#pragma once

// Decides the computer's move, plays it on the board and returns its square.
// The computer must have a legal square.
int chooseComputerMove();
