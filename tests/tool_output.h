// The tool's answers as both engines give them: its output without the lines that
// differ between the fast engine and the reference (nodes: and time:).
#pragma once

#include <string>

std::string withoutCosts(const std::string& out);
