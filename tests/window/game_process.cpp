/*
 * Starts and ends the game's process, finds its windows and turns expected places into live client
 * coordinates. launchGame comes first, as it clears the shared game record and fills in process
 * and window; readClientSize must follow before places or cells are asked for, since they are
 * calculated from the sizes it stores. closeGame closes the process handles, so gameHasEnded must
 * not be called after it.
 */
#include "tests/window/game_process.h"

#include <stdio.h>
#include <string.h>

GameUnderTest game;
char gamePath[MAX_PATH];

const DWORD START_TIMEOUT_MS = 30000;
const DWORD CLOSE_TIMEOUT_MS = 15000;
const DWORD START_POLL_MS = 10;
const char* const DIALOG_CLASS = "#32770";

static HWND findGameWindow() {
    HWND window = FindWindowA(GAME_CLASS, GAME_TITLE);
    if (!window) return NULL;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId == game.process.dwProcessId ? window : NULL;
}

int launchGame() {
    memset(&game, 0, sizeof game);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(gamePath, NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup,
                        &game.process)) {
        printf("cannot start %s (error %lu)\n", gamePath, GetLastError());
        return 0;
    }
    DWORD start = GetTickCount();
    // A window exists before it is shown, so the search is repeated until it is both found and
    // visible.
    while (!(game.window = findGameWindow()) || !IsWindowVisible(game.window)) {
        if (GetTickCount() - start > START_TIMEOUT_MS) return 0;
        Sleep(START_POLL_MS);
    }
    return 1;
}

int closeGame() {
    if (!gameHasEnded()) PostMessageA(game.window, WM_SYSCOMMAND, SC_CLOSE, 0); // the close box
    // Stays -1 when the game has to be terminated; the exit code 1 given there is not read back.
    DWORD exitCode = (DWORD)-1;
    if (WaitForSingleObject(game.process.hProcess, CLOSE_TIMEOUT_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(game.process.hProcess, &exitCode);
    else
        TerminateProcess(game.process.hProcess, 1);
    CloseHandle(game.process.hThread);
    CloseHandle(game.process.hProcess);
    return (int)exitCode;
}

int gameHasEnded() { return WaitForSingleObject(game.process.hProcess, 0) == WAIT_OBJECT_0; }

HWND findGameDialog(const char* caption) {
    for (HWND box = FindWindowExA(NULL, NULL, DIALOG_CLASS, caption); box;
         box = FindWindowExA(NULL, box, DIALOG_CLASS, caption)) {
        // Many programs share this dialog class, so the owning thread decides, not the caption.
        if (GetWindowThreadProcessId(box, NULL) == game.process.dwThreadId && IsWindowVisible(box))
            return box;
    }
    return NULL;
}

void readClientSize() {
    RECT client;
    GetClientRect(game.window, &client);
    game.clientWidth = client.right;
    game.clientHeight = client.bottom;
    // The division drops remainders: a client height of 453 gives cells of 56, and 5 rows stay
    // below the board.
    game.cellWidth = (game.clientWidth - PANEL_WIDTH) / 8;
    game.cellHeight = game.clientHeight / 8;
}

RECT placeRect(ExpectedRect place) {
    // Places are distances from the right and bottom edges: at a client width of 614, a fromRight
    // of 133 means x = 481.
    RECT area = {game.clientWidth - place.fromRight, game.clientHeight - place.fromBottom,
                 game.clientWidth - place.rightFromRight,
                 game.clientHeight - place.bottomFromBottom};
    return area;
}

POINT placePoint(ExpectedPoint place) {
    POINT point = {game.clientWidth - place.fromRight, game.clientHeight - place.fromBottom};
    return point;
}

RECT cellRectOf(int row, int column) {
    RECT cell = {column * game.cellWidth, row * game.cellHeight, (column + 1) * game.cellWidth,
                 (row + 1) * game.cellHeight};
    return cell;
}

POINT clientOrigin() {
    POINT origin = {0, 0};
    ClientToScreen(game.window, &origin);
    return origin;
}

void windowsPathOf(const char* path, char result[MAX_PATH]) {
    int at = 0;
    if (path[0] == '/') {
        strcpy(result, "Z:");
        at = 2;
    }
    // Slashes turn in relative paths as well: /a/b becomes Z:\a\b, and a/b becomes a\b. A path
    // that is too long is cut to fit the terminator.
    for (const char* c = path; *c && at < MAX_PATH - 1; c++) result[at++] = *c == '/' ? '\\' : *c;
    result[at] = '\0';
}
