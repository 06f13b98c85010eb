// The turn sequence's hooks as the main window draws and sounds them, with the
// computer player's move.
#pragma once

#include "rules/hooks.h"

extern const TurnHooks WINDOW_HOOKS;
