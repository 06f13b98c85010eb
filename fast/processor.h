// Which copy of the fast engine's hot code runs: the one that uses the processor's
// population-count instruction where the processor has it, else the one that runs on
// every x86 processor. The one program thus runs everywhere and is fast where it can.
#pragma once

// 1 when the processor has the population-count instruction and the program holds
// the copy that uses it.
int processorHasPopcount();
// 1 while the copy with the instruction is chosen: processorHasPopcount() at start;
// tests clear it to run the other copy on the same machine.
extern int usePopcountCopy;
