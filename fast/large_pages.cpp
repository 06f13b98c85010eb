#include "fast/large_pages.h"

#include <stdint.h>

#if defined(__linux__)
#include <sys/mman.h>
#elif defined(_WIN32)
#include <string.h>
#include <windows.h>
#endif

const uintptr_t LARGE_PAGE = 1 << 21;
const long LINUX_MADV_HUGEPAGE = 14;

#if defined(_WIN32) && (defined(__x86_64__) || defined(__i386__))
// Wine runs a Windows program in a Linux process and lets it make Linux's system calls
// itself; Wine's ntdll names the host system. Windows offers large pages only to
// accounts given the right to lock memory, which a player's is not.
static int runsUnderWineOnLinux() {
    typedef void (*HostVersion)(const char** system, const char** release);
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (!ntdll) return 0;
    HostVersion hostVersion = (HostVersion)(void*)GetProcAddress(ntdll, "wine_get_host_version");
    if (!hostVersion) return 0;
    const char *system = 0, *release = 0;
    hostVersion(&system, &release);
    return system && strcmp(system, "Linux") == 0;
}

// Linux's madvise, called directly: Wine has no call of its own for it.
static long linuxMadvise(uintptr_t start, uintptr_t length, long advice) {
    long result;
#if defined(__x86_64__)
    const long MADVISE = 28;
    __asm__ volatile("syscall"
                     : "=a"(result)
                     : "a"(MADVISE), "D"(start), "S"(length), "d"(advice)
                     : "rcx", "r11", "memory");
#else
    const long MADVISE = 219;
    __asm__ volatile("int $0x80"
                     : "=a"(result)
                     : "a"(MADVISE), "b"(start), "c"(length), "d"(advice)
                     : "memory");
#endif
    return result;
}
#endif

void adviseLargePages(void* memory, size_t size) {
    uintptr_t start = (uintptr_t)memory, end = start + size;
    uintptr_t first = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    if (end < first + LARGE_PAGE) return;
    uintptr_t length = (end - first) & ~(LARGE_PAGE - 1);
#if defined(__linux__)
    madvise((void*)first, length, (int)LINUX_MADV_HUGEPAGE);
#elif defined(_WIN32) && (defined(__x86_64__) || defined(__i386__))
    static const int underWine = runsUnderWineOnLinux();
    if (underWine) linuxMadvise(first, length, LINUX_MADV_HUGEPAGE);
#else
    (void)length;
#endif
}
