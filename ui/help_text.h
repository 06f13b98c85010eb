// The text of the help box: the rules of Othello and a short guide to the program.
#pragma once

extern const char HELP_TEXT[];
