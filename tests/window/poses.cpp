#include "tests/window/poses.h"

#include <stdio.h>
#include <string.h>

#include "rules/texts.h"
#include "tests/window/driver.h"

const char* const POSE_NAMES = "window, thinking, settings, help, about, pass";
const int POSE_MOVES = 3;     // the human's first legal square each time
const int THINKING_LEVEL = 7; // deep enough for a search to stand still a while
const DWORD SEARCH_GRAB_MS = 60000;

static ClientPicture picture;

const DWORD POINTER_MOVE_MS = 200; // for the X screen to show the pointer gone

// The window or dialog as it stands on the screen, frame included, the mouse pointer
// (which the virtual X server draws into its screen) moved out of the picture.
static int grabWindowPicture(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    Sleep(POINTER_MOVE_MS);
    if (xScreenAvailable()) return grabXScreenArea(outer, &picture);
    grabScreenPicture(outer, &picture);
    return picture.width > 0;
}

// followTurn's result is not checked here; the call brings the mirror up to the computer's reply,
// from which the next legal square is found.
static void playMoves(int moves) {
    for (int move = 0; move < moves && !mirrorGameOver(); move++) {
        int square = firstHumanSquare();
        if (!square) return;
        clickSquare(square);
        int computerMoves, passes;
        followTurn(square, &computerMoves, &passes);
    }
}

static int poseWindow() {
    playMoves(POSE_MOVES);
    return grabWindowPicture(game.window);
}

// While the turn runs: the picture is taken once the client area shows the
// human's move complete and the thinking text (the mirror holds the move).
static int thinkingTaken;

// Returns 1 only while the picture is still wanted: 0 once it is taken, after the time limit, or
// when the X screen cannot be grabbed.
static int watchForThinking(DWORD elapsed) {
    static ClientPicture client;
    if (thinkingTaken || elapsed > SEARCH_GRAB_MS) return 0;
    if (xScreenAvailable()) {
        if (!grabXScreen(&client)) return 0;
    } else {
        captureWindow();
        memcpy(&client, &captured, sizeof client);
    }
    // The test needs only the client area; the picture itself is a second grab with the frame. If
    // that grab fails, thinkingTaken stays 0 and the next call tries again.
    if (pictureShowsThinking(&client) && boardDifferences(&client) == 0)
        thinkingTaken = grabWindowPicture(game.window);
    return !thinkingTaken;
}

static int poseThinking() {
    playMoves(POSE_MOVES);
    if (!chooseSettings(0, THINKING_LEVEL)) return 0;
    int square = firstHumanSquare();
    if (!square) return 0;
    Board before;
    // The watcher compares the screen with the mirror, so the human's move must be on it before
    // the click. Afterwards the mirror returns to this position, without that move or the reply.
    memcpy(before, board, sizeof board);
    playHumanOnMirror(square);
    thinkingTaken = 0;
    clickSquareWatching(square, watchForThinking);
    memcpy(board, before, sizeof board);
    return thinkingTaken;
}

static int poseDialog(int command, const char* caption) {
    HWND dialog = openDialogByButton(command, caption);
    if (!dialog) return 0;
    int taken = grabWindowPicture(dialog);
    return closeDialog(dialog, CLOSE_BY_ESCAPE) && taken;
}

static int poseSettings() { return poseDialog(COMMAND_SETTINGS, "选项"); }
static int poseHelp() { return poseDialog(COMMAND_HELP, "帮助"); }
static int poseAbout() { return poseDialog(COMMAND_ABOUT, "关于"); }

// A pass notice: games at level 1, the human leaving the computer the fewest replies,
// until one comes; its picture is taken as the driver looks it over.
const int PASS_POSE_GAMES = 4;
static int passTaken;

static void takePassPicture(HWND box) {
    if (!passTaken) passTaken = grabWindowPicture(box);
}

static int posePass() {
    if (!chooseSettings(0, 1)) return 0;
    passTaken = 0;
    passNoticeLook = takePassPicture;
    for (int game = 0; game < PASS_POSE_GAMES && !passTaken; game++) {
        if (game > 0) {
            sendCommand(COMMAND_RESTART);
            resetMirror();
        }
        while (!mirrorGameOver() && !passTaken) {
            int square = humanSquareLeavingFewestReplies();
            if (!square) break;
            clickSquare(square);
            int computerMoves, passes;
            followTurn(square, &computerMoves, &passes);
        }
    }
    passNoticeLook = NULL;
    return passTaken;
}

struct Pose {
    const char* name;
    int (*take)();
};
static const Pose POSES[] = {{"window", poseWindow},     {"thinking", poseThinking},
                             {"settings", poseSettings}, {"help", poseHelp},
                             {"about", poseAbout},       {"pass", posePass}};

int takePose(const char* name, const char* picturePath) {
    const Pose* pose = NULL;
    for (const Pose& candidate : POSES)
        if (strcmp(candidate.name, name) == 0) pose = &candidate;
    if (!pose) {
        printf("no pose %s (poses: %s)\n", name, POSE_NAMES);
        return 2;
    }
    if (!startGame()) {
        printf("the game did not start\n");
        return 1;
    }
    int taken = pose->take();
    if (!taken) printf("the pose %s was not reached\n", name);
    int saved = taken && savePicture(&picture, picturePath);
    if (taken && !saved) printf("cannot write %s\n", picturePath);
    // The game is closed whether or not the pose succeeded, and a nonzero exit code fails the run
    // even with the picture saved.
    int exitCode = closeGame();
    return saved && exitCode == 0 ? 0 : 1;
}
