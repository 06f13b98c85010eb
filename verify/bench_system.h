// What the bench asks of the operating system: a piece of work in a process of its
// own, stopped at a time limit, and the most memory the tool has held.
#pragma once

// 1 where a piece of work can run in a child process (not on Windows, which cannot fork).
int childProcessesAvailable();
// Runs work(result) in a child process stopped after limit seconds and copies the size
// bytes at result back from it: 1 when it finished, 0 when it was stopped; -1 after the
// error line when no child could be started.
int runInStoppedChild(int limit, void (*work)(void* result), void* result, int size);
// The most memory the tool has held resident so far, in MiB.
long peakResidentMiB();
