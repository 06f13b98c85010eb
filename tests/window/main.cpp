// The window test driver: dovrel-window-driver DOVREL_EXE GROUP...
// Runs each named check group against a freshly started game, then closes the game
// and checks that it ends with exit code 0. "all" runs every group.
// dovrel-window-driver DOVREL_EXE --pose POSE PICTURE.bmp starts the game, takes the
// pose (window, thinking or settings) and saves it as it is on screen, frame included.
#include <stdio.h>
#include <string.h>

#include "tests/window/driver.h"
#include "tests/window/poses.h"

// Each tests/window/<name>_checks.cpp defines <name>Checks(); CMake lists them.
#define CHECK_GROUP(name) void name##Checks();
#include "check_groups.inc"
#undef CHECK_GROUP

struct CheckGroup {
    const char* name;
    void (*run)();
};

#define CHECK_GROUP(name) {#name, name##Checks},
static const CheckGroup CHECK_GROUPS[] = {
#include "check_groups.inc"
};
#undef CHECK_GROUP
const UINT GBK_CODE_PAGE = 936;
const int CHECK_GROUP_COUNT = sizeof CHECK_GROUPS / sizeof CHECK_GROUPS[0];

static void runGroup(const CheckGroup& group) {
    DWORD start = GetTickCount();
    int failuresBefore = checkFailures;
    printf("== %s\n", group.name);
    fflush(stdout);
    if (expect(startGame(), "the game starts and shows its window")) {
        group.run();
        expect(closeGame() == 0, "closing the window ends the game with exit code 0");
    }
    printf("== %s: %s in %.1f s\n", group.name,
           checkFailures == failuresBefore ? "passed" : "FAILED", secondsSince(start));
    fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        printf("usage: dovrel-window-driver DOVREL_EXE GROUP...  (groups:");
        for (int i = 0; i < CHECK_GROUP_COUNT; i++) printf(" %s", CHECK_GROUPS[i].name);
        printf(", or all)\n       dovrel-window-driver DOVREL_EXE --pose POSE PICTURE.bmp  (poses: "
               "%s)\n",
               POSE_NAMES);
        return 2;
    }
    windowsPathOf(argv[1], gamePath);
    if (GetACP() != GBK_CODE_PAGE) {
        printf("the system's ANSI code page is %u, not %u (GBK): run with LANG=zh_CN.UTF-8\n",
               GetACP(), GBK_CODE_PAGE);
        return 1;
    }
    if (strcmp(argv[2], "--pose") == 0) {
        if (argc != 5) return 2;
        char picturePath[MAX_PATH];
        windowsPathOf(argv[4], picturePath);
        return takePose(argv[3], picturePath);
    }
    for (int a = 2; a < argc; a++) {
        int found = 0;
        for (int i = 0; i < CHECK_GROUP_COUNT; i++) {
            if (strcmp(argv[a], "all") != 0 && strcmp(argv[a], CHECK_GROUPS[i].name) != 0) continue;
            runGroup(CHECK_GROUPS[i]);
            found = 1;
        }
        if (!found) {
            printf("no check group %s\n", argv[a]);
            return 2;
        }
    }
    return checkFailures == 0 ? 0 : 1;
}
