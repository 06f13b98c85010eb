// How far long work has come, on stderr at a terminal: the tool run with its stderr on
// a pseudo-terminal redraws one line there and wipes it at the end, while its output
// stays as it is; with --quiet, or with stderr on a file, nothing goes to stderr.
#include <gtest/gtest.h>

#if defined(__linux__)
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

// FForum #41 (22 empties): a solve on one thread of about a second, long enough for a
// few of the display's redraws.
const char FFORUM_41[] = "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O- X";

struct TerminalRun {
    int status;
    std::string out;      // standard output, on a file
    std::string terminal; // what the pseudo-terminal on stderr received
};

TerminalRun runWithTerminalErrors(const std::vector<std::string>& arguments) {
    TerminalRun run = {-1, "", ""};
    int master, slave;
    if (openpty(&master, &slave, 0, 0, 0) != 0) return run;
    char outPath[] = "/tmp/dovrel-progress-XXXXXX";
    int out = mkstemp(outPath);
    pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(out, 1);
        dup2(slave, 2);
        close(master);
        execTool(arguments);
    }
    close(slave);
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) run.terminal.append(buffer, n);
    close(master);
    int raw = 0;
    waitpid(child, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    lseek(out, 0, SEEK_SET);
    for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) run.out.append(buffer, n);
    close(out);
    unlink(outPath);
    return run;
}

TEST(Progress, ASolveAtATerminalShowsItsRootMovesAndWipesTheLine) {
    TerminalRun run = runWithTerminalErrors({"solve", FFORUM_41, "--threads", "1"});
    ASSERT_EQ(run.status, 0) << run.terminal;
    EXPECT_EQ(run.out.rfind("score: +0\nmove: h4\nnodes: ", 0), 0u) << run.out;
    // How many moves are done by the first redraw depends on the solver's speed.
    EXPECT_NE(run.terminal.find("\r22 empties, "), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("/10 moves, "), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find(" nodes, "), std::string::npos) << run.terminal;
    // The last thing on the terminal is the line wiped: spaces between two returns.
    ASSERT_GE(run.terminal.size(), 3u);
    EXPECT_EQ(run.terminal.back(), '\r');
    size_t wipe = run.terminal.find_last_not_of(' ', run.terminal.size() - 2);
    EXPECT_EQ(run.terminal[wipe], '\r') << run.terminal;
}

TEST(Progress, QuietOrNotATerminalShowsNothing) {
    TerminalRun quiet = runWithTerminalErrors({"solve", FFORUM_41, "--threads", "1", "--quiet"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.terminal, "");
    ToolResult onFile = runToolWith({"solve", FFORUM_41, "--threads", "1"});
    EXPECT_EQ(onFile.status, 0);
    EXPECT_EQ(onFile.err, "");
}

} // namespace
#endif
