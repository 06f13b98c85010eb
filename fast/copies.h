// The fast engine's hot code is compiled twice: once for every x86 processor and once
// with the population-count instruction (see processor.h). Each copy lives in its
// own namespace, so that the linker never takes an inline function of one copy for
// the other's; DOVREL_COPY names the copy being compiled. Code compiled once (the
// tables, the tools) sees the copy for every processor.
#pragma once

#ifndef DOVREL_COPY
#define DOVREL_COPY anyCpu
#endif
