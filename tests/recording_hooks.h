// The calls of the window-layer hooks, in order, as "name" or "name argument".
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> hookCalls;
