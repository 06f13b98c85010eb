// The window test driver's library: it starts dovrel.exe and finds its window
// (game_process), reads the window's pixels from the screen through Wine's GDI and
// from the X server (screen, x_screen), clicks and sends commands as a user would
// and confirms the pass notices (input), drives the dialogs (game_dialogs), keeps a
// mirror of the game by the project's rules (mirror), starts each game afresh
// (session) and reports (report).
//
// Every check group (a *_checks.cpp file defining <name>Checks()) runs against a
// freshly started game; the driver closes it afterwards and checks its exit code.
#pragma once

#include "tests/window/expected_window.h"
#include "tests/window/game_dialogs.h"
#include "tests/window/game_process.h"
#include "tests/window/input.h"
#include "tests/window/mirror.h"
#include "tests/window/report.h"
#include "tests/window/screen.h"
#include "tests/window/session.h"
#include "tests/window/x_screen.h"
