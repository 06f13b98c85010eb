// What the bench asks of the operating system: a piece of work in a process of its
// own, stopped at a time limit, and the most memory the process has held.
#pragma once

// 1 where a piece of work can run in a child process (not on Windows, which cannot fork).
int childProcessesAvailable();
// Runs work(result) in a child process stopped after limit seconds and copies the size
// bytes at result back from it: 1 when it finished, 0 when it was stopped; -1 with the
// reason in error (ERROR_TEXT_SIZE bytes) when no child could be started. Every output
// stream is flushed first, so that the child writes nothing twice.
int runInStoppedChild(int limit, void (*work)(void* result), void* result, int size, char* error);
// The most memory the tool has held resident so far, in MiB.
long peakResidentMiB();
