/*
 * Draws a single status line on toolErr from a background thread while the caller's thread does
 * the work. The constructor starts that thread only for a terminal and without quiet; it then
 * wakes at a fixed interval, reads the fast engine's progress and the count of parts done, and
 * redraws. Drawing and wiping share one mutex and the width still on screen, so a wipe never lands
 * in the middle of a redraw. The destructor stops the thread before it clears the line.
 */
#include "cli/progress.h"

#include <stdio.h>
#include <string.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <chrono>

#include "cli/command.h"
#include "fast/search_context.h"
#include "rules/notation.h"
#include "verify/seconds.h"

// A few times a second: often enough to see it move, seldom enough to cost nothing.
const int REDRAW_MILLISECONDS = 250;

static int toolErrIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(toolErr));
#else
    return isatty(fileno(toolErr));
#endif
}

// A count in at most four digits and a suffix: 987, 12.3 k, 4.56 M, 1.23 G.
static void countWords(long long count, char* text, int size) {
    const char* SUFFIXES[] = {"k", "M", "G", "T", "P"};
    if (count < 10000) {
        snprintf(text, size, "%lld", count);
        return;
    }
    // 12345 becomes 12.345 after one division and prints as "12.3 k"; 250000 becomes 250 and takes
    // the whole-number format. Counts below 10000 have returned already, so suffix is at least 0
    // here.
    double value = (double)count;
    int suffix = -1;
    while (value >= 1000 && suffix < 4) value /= 1000, suffix++;
    snprintf(text, size, value < 100 ? "%.3g %s" : "%.0f %s", value, SUFFIXES[suffix]);
}

// The running search's part of the line.
static void searchWords(const SearchProgressSnapshot& search, char* text, int size) {
    text[0] = 0;
    if (!search.depth) return;
    char nodes[32], square[4];
    countWords(search.nodes, nodes, sizeof nodes);
    int written = snprintf(text, size, search.exact ? "%d empties, %d/%d moves" : "depth %d, %d/%d moves",
                           search.depth, search.movesDone, search.movesToDo);
    // snprintf returns the length the text would have had, so written may exceed size; the test
    // keeps the remaining size from going negative.
    if (search.movesDone && written < size)
        written += snprintf(text + written, size - written, ", best %s %+d%s",
                            squareName(search.bestSquare, square), search.bestValue,
                            search.movesDone < search.movesToDo ? " or more" : "");
    if (written < size) snprintf(text + written, size - written, ", %s nodes, ", nodes);
}

static ProgressDisplay* showing = 0; // the display whose line is drawn

ProgressDisplay::ProgressDisplay(int quiet, const char* items, int total)
    : items(items), total(total), begun(secondsNow()) {
    if (quiet || !toolErrIsTerminal()) return;
    showing = this;
    drawer = std::thread(&ProgressDisplay::show, this);
}

ProgressDisplay::~ProgressDisplay() {
    if (!drawer.joinable()) return;
    {
        // The flag changes under the lock so that the drawer cannot miss it between its test and
        // its wait. The lock must be free again before join, because the drawer needs it to wake
        // up.
        std::lock_guard<std::mutex> guard(lock);
        ending = 1;
    }
    woken.notify_all();
    drawer.join();
    showing = 0;
    wipeShown();
}

void wipeProgressLine() {
    if (showing) showing->wipe();
}

void ProgressDisplay::wipe() {
    std::lock_guard<std::mutex> guard(lock);
    wipeShown();
}

// Spaces over the line, so that what follows starts on a clean one.
void ProgressDisplay::wipeShown() {
    if (!shownWidth) return;
    fprintf(toolErr, "\r%*s\r", shownWidth, "");
    fflush(toolErr);
    shownWidth = 0;
}

void ProgressDisplay::draw() {
    char line[200], search[160];
    int written = 0;
    if (items) written = snprintf(line, sizeof line, "%s %d/%d, ", items, partsDone.load(), total);
    searchWords(fastEngine().progress(), search, sizeof search);
    written += snprintf(line + written, sizeof line - written, "%s%.1f s", search, secondsNow() - begun);
    if (written > (int)sizeof line - 1) written = (int)sizeof line - 1;
    // The rest of a longer line before is overwritten with spaces.
    fprintf(toolErr, "\r%s%*s", line, shownWidth > written ? shownWidth - written : 0, "");
    fflush(toolErr);
    // The width only grows until a wipe: after 60 columns a line of 50 gets 10 spaces, and 60 is
    // kept.
    if (written > shownWidth) shownWidth = written;
}

void ProgressDisplay::show() {
    // The wait releases the lock and each draw holds it. The first draw comes after a full
    // interval, so shorter work shows no line.
    std::unique_lock<std::mutex> guard(lock);
    while (!woken.wait_for(guard, std::chrono::milliseconds(REDRAW_MILLISECONDS), [this] { return ending; }))
        draw();
}

void printQuietOption() {
    fputs("  --quiet       no line on stderr of how far the work has come (shown a few times a\n"
          "                second while stderr is a terminal)\n",
          toolOut);
}
