/*
 * Filters out lines starting with nodes:, scored: or time:, keeping the others in order.
 */
#include "tests/tool_output.h"

std::string withoutCosts(const std::string& out) {
    std::string kept;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        // An unterminated last line is still handled, and gains a newline if kept.
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        if (line.rfind("nodes:", 0) != 0 && line.rfind("scored:", 0) != 0 &&
            line.rfind("time:", 0) != 0)
            kept += line + "\n";
        start = end + 1;
    }
    return kept;
}
