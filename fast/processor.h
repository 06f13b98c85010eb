// Which copy of the fast engine's hot code runs: the program holds one copy for every
// x86 processor and others that use newer instructions (see copies.h); the search
// context runs the first in this table that the processor can run. So the one program
// runs everywhere and is fast where it can. A new copy is one more line in the table
// (processor.cpp) and one more build of the hot code (CMakeLists.txt).
#pragma once

#include "fast/engine_copy.h"

// The copies in the program, the preferred first; the last runs on every processor.
int engineCopyCount();
const EngineCopy* engineCopyAt(int index);
// 1 when this processor can run the copy.
int engineCopyRunsHere(int index);
// The index of the copy chosen for this processor: the first that runs here.
int engineCopyForThisProcessor();
