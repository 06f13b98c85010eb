// Large pages for the fast engine's tables: their look-ups land all over them, and in
// pages of 2 MiB they seldom miss the processor's cache of page addresses (in pages of
// 4 KiB a midgame search takes about a sixth longer).
#pragma once

#include <stddef.h>

// Asks the system to back the whole 2 MiB pages inside the memory with large pages,
// before the memory is first touched: on Linux, and for the Windows programs under Wine
// on Linux, whose memory is the Linux process's. Elsewhere it does nothing. Only a hint:
// the memory, its contents and every result stay as they are.
void adviseLargePages(void* memory, size_t size);
