// The NBoard session: lines read as they come, a search answered on a thread of its own
// so that the next line of the GUI can stop it. The GUI sends another line when it has
// moved on (a move played, another position, a ping); it discards what comes before
// its latest pong and asks again, so a stopped search sends nothing of what it found.
#include <ctype.h>
#include <stdio.h>

#include <string>
#include <thread>

#include "cli/nboard.h"
#include "fast/search_context.h"
#include "rules/text_lines.h"

static int isBlankLine(const std::string& line) {
    for (char c : line)
        if (!isspace((unsigned char)c)) return 0;
    return 1;
}

namespace {

// The search in progress, if any: the line it answers, on a thread of its own.
class RunningSearch {
  public:
    // The engine is not changed by a search, nor by anything else while one runs.
    void start(NboardEngine* engine, const std::string& line, FILE* out) {
        thread_ = std::thread([engine, line, out] { answerNboardLine(engine, line, out); });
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

int runNboardSession(FILE* in, FILE* out, int maxLevel, int analystMaxDepth) {
    NboardEngine engine = newNboardEngine(maxLevel);
    engine.analyst = analystMaxDepth > 0;
    engine.analystMaxDepth = analystMaxDepth;
    if (engine.analystDepth > analystMaxDepth) engine.analystDepth = analystMaxDepth;
    StreamLines lines = streamLinesOf(in);
    RunningSearch search;
    std::string line;
    while (nextStreamLine(&lines, &line, MAX_NBOARD_LINE_BYTES)) {
        if (isBlankLine(line)) continue;
        search.finish(1);
        if (nboardLineSearches(line)) {
            search.start(&engine, line, out);
            continue;
        }
        if (!answerNboardLine(&engine, line, out)) return 0;
    }
    search.finish(0);
    return 0;
}
