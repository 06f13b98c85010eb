#include "verify/bench_system.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rules/notation.h"

int childProcessesAvailable() { return 1; }

// In the child: the work, stopped by the alarm at the limit and ended with the
// parent, its result written to the channel.
[[noreturn]] static void runChild(pid_t parent, int channel, int limit, void (*work)(void*),
                                  void* result, int size) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1); // the parent ended before the signal was asked for
    alarm((unsigned)limit);
    work(result);
    ssize_t written = write(channel, result, (size_t)size);
    _exit(written == (ssize_t)size ? 0 : 1);
}

int runInStoppedChild(int limit, void (*work)(void* result), void* result, int size, char* error) {
    int channel[2];
    if (pipe(channel) != 0) {
        snprintf(error, ERROR_TEXT_SIZE, "cannot open a pipe to the reference: %s", strerror(errno));
        return -1;
    }
    fflush(0);
    pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        runChild(parent, channel[1], limit, work, result, size);
    }
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        snprintf(error, ERROR_TEXT_SIZE, "cannot start the reference: %s", strerror(errno));
        return -1;
    }
    int finished = read(channel[0], result, (size_t)size) == (ssize_t)size;
    close(channel[0]);
    waitpid(child, 0, 0);
    return finished;
}

long peakResidentMiB() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
