// How far a verb's long work has come, on toolErr while it is a terminal: a few times a
// second one line, redrawn in place, with the fast engine's running search (its root
// iteration, the root moves done of those to do, the best so far, which the root's
// value reaches at least while moves are left, and the nodes) and the seconds since
// the work began; for a file, the lines or games done of the total before them.
// Nothing when toolErr is not a terminal or the verb was given --quiet; the line is
// wiped when the work ends, so that what the verb prints is left as it was.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// One at a time: the verb's own.
class ProgressDisplay {
  public:
    // items names a file's parts ("lines", "games") and total counts them; 0 for the
    // work of one search.
    explicit ProgressDisplay(int quiet, const char* items = 0, int total = 0);
    ~ProgressDisplay();
    // Parts of the file done so far.
    void setDone(int done) { partsDone.store(done); }
    // Wipes the line until the next redraw, for a line of output at the same terminal.
    void wipe();

  private:
    void draw();
    void show();
    void wipeShown();

    const char* items;
    int total;
    double begun;
    std::atomic<int> partsDone{0};
    int shownWidth = 0;
    int ending = 0; // guarded by lock
    std::mutex lock;
    std::condition_variable woken;
    std::thread drawer;
};

// Wipes the line of the display that is showing, if any: a verb calls it before it
// prints a line while its work goes on.
void wipeProgressLine();
// The help text's line of --quiet.
void printQuietOption();
