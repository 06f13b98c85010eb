// The NBoard session: lines read as they come, a search answered on a thread of its own
// so that the next line of the GUI can stop it. The GUI sends another line when it has
// moved on (a move played, another position, a ping); it discards what comes before
// its latest pong and asks again, so a stopped search sends nothing of what it found.
#include <stdio.h>

#include <string>
#include <thread>

#include "cli/nboard.h"
#include "fast/search_context.h"
#include "rules/text_lines.h"

static int isBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

namespace {

// The search in progress, if any: the line it answers, on a thread of its own.
class RunningSearch {
  public:
    void start(const std::string& line, FILE* out) {
        thread_ = std::thread([line, out] { answerNboardLine(line, out); });
    }
    // Waits for the search to end; with stop, asks it to end at once.
    void finish(int stop) {
        if (!thread_.joinable()) return;
        if (stop) fastEngine().requestStop();
        thread_.join();
        fastEngine().clearStopRequest();
    }

  private:
    std::thread thread_;
};

} // namespace

int runNboardSession(FILE* in, FILE* out, int maxLevel) {
    resetNboardEngine(maxLevel);
    StreamLines lines = streamLinesOf(in);
    RunningSearch search;
    std::string line;
    while (nextStreamLine(&lines, &line, std::string::npos - 1)) {
        if (isBlankLine(line)) continue;
        search.finish(1);
        if (nboardLineSearches(line)) {
            search.start(line, out);
            continue;
        }
        if (!answerNboardLine(line, out)) return 0;
    }
    search.finish(0);
    return 0;
}
