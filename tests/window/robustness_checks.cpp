// A few hundred random inputs of a restless user: clicks on and off the board,
// bursts of clicks, the restart and unknown commands, the three dialogs opened and
// closed every way with random choices in the settings, minimize and restore. After
// each one the game must still answer, and the board on the screen must be the one
// that the rules give for the moves played.
#include <stdio.h>

#include "tests/window/driver.h"
#include "ui/dialog_ids.h"

const int ACTION_COUNT = 300;
const unsigned RANDOM_SEED = 20240531u; // fixed, so that a failing run can be repeated
const UINT ANSWER_TIMEOUT_MS = 5000;

enum Action {
    ACTION_CLICK,
    ACTION_BURST,
    ACTION_RESTART,
    ACTION_UNKNOWN_COMMAND,
    ACTION_SETTINGS,
    ACTION_HELP,
    ACTION_ABOUT,
    ACTION_MINIMIZE,
};

// How often each action comes, out of the sum.
struct ActionWeight {
    Action action;
    int weight;
};
static const ActionWeight ACTION_WEIGHTS[] = {
    {ACTION_CLICK, 60},    {ACTION_BURST, 6}, {ACTION_RESTART, 3}, {ACTION_UNKNOWN_COMMAND, 3},
    {ACTION_SETTINGS, 10}, {ACTION_HELP, 6},  {ACTION_ABOUT, 6},   {ACTION_MINIMIZE, 6},
};
static const int UNKNOWN_COMMANDS[] = {0, 11, 21, 50, 99, 1004};
// The settings dialog's random choices keep to the quick levels.
static const int SETTINGS_CHOICES[] = {IDC_COMPUTER_BLACK, IDC_LEVEL_1, IDC_LEVEL_2};
const int QUICKEST_LEVEL = 1;

static unsigned randomState = RANDOM_SEED;

static int randomBelow(int limit) {
    randomState = randomState * 1103515245u + 12345u;
    return (int)((randomState >> 16) % (unsigned)limit);
}

#define COUNT_OF(table) ((int)(sizeof(table) / sizeof((table)[0])))

static Action randomAction() {
    int total = 0;
    for (const ActionWeight& entry : ACTION_WEIGHTS) total += entry.weight;
    int pick = randomBelow(total);
    for (const ActionWeight& entry : ACTION_WEIGHTS) {
        if (pick < entry.weight) return entry.action;
        pick -= entry.weight;
    }
    return ACTION_CLICK;
}

struct Tally {
    int movesPlayed, refusedClicks, passNotices, restarts, dialogs, minimizes, gamesEnded;
};
static Tally tally;

static int boardSquareAt(int x, int y) {
    if (x >= 8 * game.cellWidth || y >= 8 * game.cellHeight) return 0;
    return squareAt(y / game.cellHeight, x / game.cellWidth);
}

// After a click (or a burst ending in one) at the point: the screen must show the
// turn the rules give, or nothing changed when the click plays nothing.
static int followClick(int x, int y, int passes) {
    int square = boardSquareAt(x, y);
    if (!square || !discsTurnedBy(square, colorOfSide(SIDE_HUMAN))) {
        tally.refusedClicks++;
        return passes == 0 && screenMatchesMirror();
    }
    int computerMoves = 0, expectedPasses = 0;
    if (!followTurn(square, &computerMoves, &expectedPasses)) return 0;
    tally.movesPlayed += 1 + computerMoves;
    tally.passNotices += passes;
    if (mirrorGameOver()) tally.gamesEnded++;
    return passes == expectedPasses;
}

static int randomClick() {
    int x = randomBelow(game.clientWidth), y = randomBelow(game.clientHeight);
    int passes = clickAt(x, y);
    return followClick(x, y, passes);
}

// Clicks off the board posted at once, then one anywhere: only the last can play.
static int burstOfClicks() {
    int offBoard = 2 + randomBelow(5);
    int panelLeft = 8 * game.cellWidth;
    for (int i = 0; i < offBoard; i++) {
        LPARAM point = MAKELPARAM(panelLeft + randomBelow(game.clientWidth - panelLeft),
                                  randomBelow(game.clientHeight));
        PostMessageA(game.window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageA(game.window, WM_LBUTTONUP, 0, point);
    }
    return randomClick();
}

static int restart() {
    if (randomBelow(2))
        clickGameButton(COMMAND_RESTART);
    else
        sendCommand(COMMAND_RESTART);
    resetMirror();
    tally.restarts++;
    return screenMatchesMirror();
}

static int unknownCommand() {
    sendCommand(UNKNOWN_COMMANDS[randomBelow(COUNT_OF(UNKNOWN_COMMANDS))]);
    return screenMatchesMirror();
}

static HWND openRandomly(int command, const char* caption) {
    tally.dialogs++;
    return randomBelow(2) ? openDialogByButton(command, caption)
                          : openDialogByCommand(command, caption);
}

static DialogClosing randomClosing() {
    const DialogClosing CLOSINGS[] = {CLOSE_BY_OK, CLOSE_BY_CANCEL, CLOSE_BY_ENTER, CLOSE_BY_ESCAPE,
                                      CLOSE_BY_CLOSE_BOX};
    return CLOSINGS[randomBelow(COUNT_OF(CLOSINGS))];
}

// The settings dialog with a few random clicks; OK and Enter keep them.
static int randomSettings() {
    HWND dialog = openRandomly(COMMAND_SETTINGS, "选项");
    if (!dialog) return 0;
    if (isChecked(dialog, IDC_COMPUTER_BLACK) != settings.computerPlaysBlack ||
        markedLevel(dialog) != settings.level) {
        note("the settings dialog does not show the settings");
        return 0;
    }
    int computerPlaysBlack = settings.computerPlaysBlack, level = settings.level;
    for (int clicks = randomBelow(4); clicks > 0; clicks--) {
        int control = SETTINGS_CHOICES[randomBelow(COUNT_OF(SETTINGS_CHOICES))];
        clickControl(dialog, control);
        if (control == IDC_COMPUTER_BLACK)
            computerPlaysBlack = !computerPlaysBlack;
        else
            level = control - IDC_LEVEL_1 + MIN_LEVEL;
    }
    DialogClosing closing = randomClosing();
    if (!closeDialog(dialog, closing)) return 0;
    if (closing == CLOSE_BY_OK || closing == CLOSE_BY_ENTER) {
        settings.computerPlaysBlack = computerPlaysBlack;
        settings.level = level;
    }
    return screenMatchesMirror();
}

// The help and about boxes have no Cancel button.
static int openAndClose(int command, const char* caption) {
    HWND dialog = openRandomly(command, caption);
    if (!dialog) {
        note("the dialog of command %d did not open", command);
        return 0;
    }
    DialogClosing closing;
    while ((closing = randomClosing()) == CLOSE_BY_CANCEL) continue;
    if (!closeDialog(dialog, closing)) {
        note("%s did not close the dialog of command %d", DIALOG_CLOSING_NAMES[closing], command);
        return 0;
    }
    return screenMatchesMirror();
}

// Minimized, a click on the board plays nothing; restored, the game is as it was.
static int minimizeAndRestore() {
    int width = game.clientWidth, height = game.clientHeight;
    int x = randomBelow(8 * game.cellWidth), y = randomBelow(8 * game.cellHeight);
    PostMessageA(game.window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    waitUntilIdle();
    int minimized = IsIconic(game.window);
    clickAt(x, y);
    PostMessageA(game.window, WM_SYSCOMMAND, SC_RESTORE, 0);
    waitUntilIdle();
    readClientSize();
    tally.minimizes++;
    return minimized && !IsIconic(game.window) && game.clientWidth == width &&
           game.clientHeight == height && screenMatchesMirror();
}

static int perform(Action action) {
    switch (action) {
    case ACTION_CLICK:
        return randomClick();
    case ACTION_BURST:
        return burstOfClicks();
    case ACTION_RESTART:
        return restart();
    case ACTION_UNKNOWN_COMMAND:
        return unknownCommand();
    case ACTION_SETTINGS:
        return randomSettings();
    case ACTION_HELP:
        return openAndClose(COMMAND_HELP, "帮助");
    case ACTION_ABOUT:
        return openAndClose(COMMAND_ABOUT, "关于");
    case ACTION_MINIMIZE:
        return minimizeAndRestore();
    }
    return 0;
}

static const char* const ACTION_NAMES[] = {"a click",
                                           "a burst of clicks",
                                           "the restart",
                                           "an unknown command",
                                           "the settings dialog",
                                           "the help box",
                                           "the about box",
                                           "minimize and restore"};

static int gameAnswers() {
    DWORD_PTR answer;
    return SendMessageTimeoutA(game.window, WM_NULL, 0, 0, SMTO_NORMAL, ANSWER_TIMEOUT_MS,
                               &answer) != 0;
}

void robustnessChecks() {
    expect(chooseSettings(0, QUICKEST_LEVEL), "level %d is chosen in the settings dialog",
           QUICKEST_LEVEL);
    DWORD start = GetTickCount();
    int done = 0, failed = 0;
    for (; done < ACTION_COUNT && !failed; done++) {
        // An ended game is restarted soon, so that most clicks can play.
        Action action = mirrorGameOver() && randomBelow(2) ? ACTION_RESTART : randomAction();
        int ok = perform(action);
        if (!gameAnswers()) {
            expect(0, "action %d (%s): the game still answers", done + 1, ACTION_NAMES[action]);
            failed = 1;
        } else if (!ok || passNoticeFaults) {
            expect(0, "action %d (%s): the screen shows what the rules give", done + 1,
                   ACTION_NAMES[action]);
            failed = 1;
        }
    }
    note("%d actions in %.1f s: %d moves, %d refused clicks, %d pass notices, %d games ended, "
         "%d restarts, %d dialogs, %d minimizes",
         done, secondsSince(start), tally.movesPlayed, tally.refusedClicks, tally.passNotices,
         tally.gamesEnded, tally.restarts, tally.dialogs, tally.minimizes);
    expect(!failed,
           "after each of %d random inputs the game answered and the screen showed "
           "the board the rules give",
           done);
}
