// The window test driver: dovrel-window-driver DOVREL_EXE GROUP...
// Runs each named check group against a freshly started game, then closes the game
// and checks that it ends with exit code 0. "all" runs every group.
#include <stdio.h>
#include <string.h>

#include "tests/window/driver.h"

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
const int CHECK_GROUP_COUNT = sizeof CHECK_GROUPS / sizeof CHECK_GROUPS[0];

// Unix paths (as the build gives them under Wine) become Wine's Z: drive.
static void setGamePath(const char* path) {
    int at = 0;
    if (path[0] == '/') {
        strcpy(gamePath, "Z:");
        at = 2;
    }
    for (const char* c = path; *c && at < MAX_PATH - 1; c++) gamePath[at++] = *c == '/' ? '\\' : *c;
    gamePath[at] = '\0';
}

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
        printf(", or all)\n");
        return 2;
    }
    setGamePath(argv[1]);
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
