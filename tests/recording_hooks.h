// The hooks of the turn sequence for the tests, with the computer player's move: each
// call of a window-layer hook is recorded in hookCalls, in order, as "name" or
// "name argument".
#pragma once

#include <string>
#include <vector>

#include "rules/hooks.h"

extern const TurnHooks RECORDING_HOOKS;

extern std::vector<std::string> hookCalls;
