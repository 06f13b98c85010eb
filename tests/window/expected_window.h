// What the game's window should look like: its outer size, the panel's places
// from the bottom-right corner of the client area, the colors and the commands.
#pragma once

#include <windows.h>

struct ExpectedRect {
    int fromRight, fromBottom, rightFromRight, bottomFromBottom;
};
struct ExpectedPoint {
    int fromRight, fromBottom;
};

const ExpectedRect SCORE_BOX_PLACE = {133, 385, 23, 345};
const ExpectedRect STATUS_BOX_PLACE = {133, 315, 23, 215};
const ExpectedPoint WHITE_COUNT_POINT = {103, 375};
const ExpectedPoint COLON_POINT = {83, 375};
const ExpectedPoint BLACK_COUNT_POINT = {73, 375};
const ExpectedPoint STATUS_TEXT_POINT = {108, 300};
const ExpectedPoint THINKING_TEXT_POINT = {130, 300};
const ExpectedPoint PASS_TEXT_POINT = {113, 270};

const int OUTER_WIDTH = 620;
const int OUTER_HEIGHT = 482;
const int PANEL_WIDTH = 150;
const int PROBE_OFFSET = 30;

const COLORREF BOARD_BLUE = 0xF07D7D;
const COLORREF LIGHT_GREY = 0xDCDCDC;
const COLORREF DISC_GREY = 0xC8C8C8;
const COLORREF BLACK_COLOR = 0x000000;
const COLORREF WHITE_COLOR = 0xFFFFFF;

const int COMMAND_RESTART = 10;
const int COMMAND_SETTINGS = 20;
const int COMMAND_HELP = 30;
const int COMMAND_ABOUT = 40;

const char* const GAME_CLASS = "dvrl3";
const char* const GAME_TITLE = "Dovrel黑白棋 Dovrel Othello 3.12";
