// The table of entry points of the copy being compiled (compiled once per copy).
#include "fast/engine_copy.h"

#include "fast/fast_search.h"
#include "fast/fast_solve.h"

namespace DOVREL_COPY {
extern const EngineCopy engineCopy = {
#define DOVREL_STRING(name) #name
#define DOVREL_NAME(name) DOVREL_STRING(name)
    DOVREL_NAME(DOVREL_COPY),
#undef DOVREL_NAME
#undef DOVREL_STRING
    midgameValueOnOneThread, heuristicRootOnThreads, solveWindowOnThreads, solveRootOnThreads};
} // namespace DOVREL_COPY
