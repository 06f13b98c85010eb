// The fast engine's hot code is compiled more than once: for every x86 processor, with
// the population-count instruction, and for processors with AVX2 and BMI (see
// processor.h; on 64 bits with the 256-bit vectors, in the 32-bit programs mostly in
// 128-bit registers). Each copy lives in its own namespace, so that the linker never takes
// an inline function of one copy for another's; DOVREL_COPY names the copy being
// compiled. Code compiled once (the tables, the tools) sees the copy for every
// processor.
#pragma once

#ifndef DOVREL_COPY
#define DOVREL_COPY anyCpu
#endif

// The 32-bit Windows build keeps the stack of the copies with newer instructions aligned
// to 16 bytes, so that no function inside them realigns its own to spill a 64-bit mask
// or a vector (see fast/CMakeLists.txt); Windows itself promises only 4 bytes. So every
// function of a copy that code outside it calls (directly or through a pointer)
// realigns the stack on entry.
#if defined(__i386__) && defined(_WIN32)
#define DOVREL_HOT_ENTRY __attribute__((force_align_arg_pointer))
#else
#define DOVREL_HOT_ENTRY
#endif
