#include "tests/window/input.h"

#include <stdio.h>
#include <string.h>

#include "rules/texts.h"
#include "tests/window/game_process.h"
#include "tests/window/glyphs.h"
#include "tests/window/notice_hold.h"
#include "tests/window/report.h"
#include "tests/window/screen.h"
#include "tests/window/x_screen.h"
#include "ui/song_font.h"

int passNoticesSeen;
void (*passNoticeLook)(HWND box);
int passNoticeFaults;
DWORD lastClickMilliseconds;

const DWORD TURN_TIMEOUT_MS = 300000; // a whole turn, searches and animations included
const DWORD NOTICE_CLOSE_TIMEOUT_MS = 30000;
const UINT PING_TIMEOUT_MS = 500;
const DWORD POLL_MS = 10;
// How long the driver waits for the hook to report a notice it holds, and for the
// pass text to reach the screen while the game is held.
const DWORD NOTICE_HELD_WAIT_MS = 10000;
const DWORD PASS_TEXT_WAIT_MS = 5000;
const int MESSAGE_GRABS = 100; // of POLL_MS apart
const int MESSAGE_PIXELS_APART = 4;

// --- Pass notices.

// The text of the message box: its one static control that carries text.
// The static control that shows the box's message, and its text.
static HWND messageControl(HWND box, char* text, int size) {
    text[0] = '\0';
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32];
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") != 0) continue;
        GetWindowTextA(child, text, size);
        if (text[0]) return child;
    }
    return NULL;
}

// The font the game should give the notice's message: the system's message font,
// or, where the system draws that only with a substitute, the Song face at its size.
static HFONT expectedMessageFont() {
    NONCLIENTMETRICSA metrics;
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTA named = metrics.lfMessageFont;
    HFONT font = CreateFontIndirectA(&named);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ original = SelectObject(dc, font);
    char drawn[LF_FACESIZE] = "";
    GetTextFaceA(dc, LF_FACESIZE, drawn);
    SelectObject(dc, original);
    DeleteDC(dc);
    if (lstrcmpiA(drawn, named.lfFaceName) == 0) return font;
    DeleteObject(font);
    songFaceName(named.lfFaceName);
    return CreateFontIndirectA(&named);
}

// The message's first line on the X screen, glyph for glyph the driver's drawing of
// the message in the font the game should give it. The box paints itself once the
// hook let the game go on: a few grabs give it time.
static ClientPicture messageGrab, messageDrawn;

static int messageLetteringRight(HWND text) {
    if (!xScreenAvailable()) return 1;
    HFONT font = expectedMessageFont();
    drawTextInFont(TEXT_PASS_MESSAGE, font, &messageDrawn);
    DeleteObject(font);
    InkBounds own = inkBounds(&messageDrawn, 0, 0, messageDrawn.height);
    RECT area;
    GetWindowRect(text, &area);
    int apart = -1;
    for (int tries = 0; tries < MESSAGE_GRABS && apart != 0; tries++) {
        Sleep(POLL_MS);
        if (!grabXScreenArea(area, &messageGrab)) continue;
        InkBounds firstLine = inkBounds(&messageGrab, 0, 0, messageDrawn.height);
        if (inkWidth(firstLine) <= 0) continue;
        apart = glyphPixelsApart(&messageGrab, firstLine, &messageDrawn, own, inkWidth(firstLine));
    }
    if (apart > MESSAGE_PIXELS_APART) note("pass notice: %d pixels of its message differ", apart);
    return apart >= 0 && apart <= MESSAGE_PIXELS_APART;
}

// 1 for an information box: an icon and one button, OK.
static int hasIconAndOkOnly(HWND box) {
    int icons = 0, buttons = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32];
        GetClassNameA(child, className, sizeof className);
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if (!(style & WS_VISIBLE)) continue;
        if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) icons++;
        if (lstrcmpiA(className, "Button") == 0) buttons++;
    }
    return icons == 1 && buttons == 1 && GetDlgItem(box, IDOK) != NULL;
}

// Only the pass notice is confirmed on the way: the dialogs of the buttons are
// left open for their own checks.
static HWND findPassNotice() { return findGameDialog(TEXT_PASS_CAPTION); }

static int boxesOverlap(RECT a, RECT b) {
    RECT both;
    return IntersectRect(&both, &a, &b);
}

static int passTextOnScreen() {
    captureWindow();
    POINT at = placePoint(PASS_TEXT_POINT);
    RECT textArea = {at.x, at.y, at.x + 60, at.y + 12};
    return countPixelsOf(textArea, BLACK_COLOR) > 0;
}

static int coversStatusBox(HWND box) {
    RECT boxRect, status = placeRect(STATUS_BOX_PLACE);
    GetWindowRect(box, &boxRect);
    POINT origin = clientOrigin();
    OffsetRect(&status, origin.x, origin.y);
    return boxesOverlap(boxRect, status);
}

// The hook in the game and the driver's side of the meeting at a notice.
static HHOOK noticeHook;
static HANDLE noticeHeld, noticeLooked;
static int heldNoticeSeen, heldPassText; // what the screen showed at the last held notice

static HANDLE createNoticeEvent(const char* format) {
    char name[64];
    snprintf(name, sizeof name, format, game.process.dwProcessId);
    return CreateEventA(NULL, FALSE, FALSE, name);
}

static void releaseNoticeHook() {
    if (noticeHook) UnhookWindowsHookEx(noticeHook);
    if (noticeHeld) CloseHandle(noticeHeld);
    if (noticeLooked) CloseHandle(noticeLooked);
    noticeHook = NULL;
    noticeHeld = noticeLooked = NULL;
    heldNoticeSeen = 0;
}

int holdPassNotices() {
    releaseNoticeHook();
    HMODULE dll = LoadLibraryA(NOTICE_HOOK_DLL);
    FARPROC found = dll ? GetProcAddress(dll, NOTICE_HOOK_PROC) : NULL;
    HOOKPROC proc = (HOOKPROC)(void*)found;
    if (!proc) return 0;
    noticeHeld = createNoticeEvent(NOTICE_HELD_EVENT_FORMAT);
    noticeLooked = createNoticeEvent(NOTICE_LOOKED_EVENT_FORMAT);
    if (noticeHeld && noticeLooked)
        noticeHook = SetWindowsHookExA(WH_CBT, proc, dll, game.process.dwThreadId);
    if (!noticeHook) releaseNoticeHook();
    return noticeHook != NULL;
}

// While the hook holds a notice (within waitMs), looks for the pass text, which
// nothing can paint over now (the text may still be on its way to the screen),
// then lets the game go on.
static void lookAtHeldNotice(DWORD waitMs) {
    if (!noticeHook || WaitForSingleObject(noticeHeld, waitMs) != WAIT_OBJECT_0) return;
    DWORD start = GetTickCount();
    while (!(heldPassText = passTextOnScreen()) && GetTickCount() - start < PASS_TEXT_WAIT_MS)
        Sleep(POLL_MS);
    heldNoticeSeen = 1;
    SetEvent(noticeLooked);
}

// The pass text, drawn before the notice opened, is looked for while the hook held
// the game: once the notice's own loop runs, it paints what the turn left invalid
// (after a computer move the status box, which wipes the text). A notice over the
// status box has it repainted too.
static int passTextShows(HWND box) {
    if (!heldNoticeSeen) lookAtHeldNotice(NOTICE_HELD_WAIT_MS);
    int held = heldNoticeSeen, shown = heldPassText;
    heldNoticeSeen = 0;
    if (coversStatusBox(box)) return 1;
    if (!held) note("pass notice: the hook did not hold it");
    return held && shown;
}

// Looks the notice over, then presses its OK button.
static void confirmPassNotice(HWND box) {
    passNoticesSeen++;
    char caption[64], message[256];
    GetWindowTextA(box, caption, sizeof caption);
    HWND text = messageControl(box, message, sizeof message);
    int captionRight = strcmp(caption, TEXT_PASS_CAPTION) == 0;
    int ownerRight = GetWindow(box, GW_OWNER) == game.window;
    int messageRight = strcmp(message, TEXT_PASS_MESSAGE) == 0;
    int iconAndOk = hasIconAndOkOnly(box);
    int passText = passTextShows(box);
    int lettering = text && messageLetteringRight(text);
    if (!captionRight || !ownerRight || !messageRight || !iconAndOk || !passText || !lettering) {
        passNoticeFaults++;
        note("pass notice: caption \"%s\", owner %s", caption,
             ownerRight ? "the main window" : "another window");
        note("pass notice: message %s (%d bytes), icon and OK %s, pass text %s, lettering %s",
             messageRight ? "right" : "wrong", (int)strlen(message), iconAndOk ? "right" : "wrong",
             passText ? "shown" : "missing", lettering ? "right" : "wrong");
    }
    if (passNoticeLook) passNoticeLook(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < NOTICE_CLOSE_TIMEOUT_MS) Sleep(POLL_MS);
}

// --- Waiting.

int gameAnswers(UINT timeoutMilliseconds) {
    DWORD_PTR answer;
    return SendMessageTimeoutA(game.window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMilliseconds,
                               &answer) != 0;
}

// The game has handled everything sent and posted to it and painted once two pings
// in a row come back from its main loop with no notice open and nothing to paint.
// (A ping may overtake the posted click; the second one cannot.) Wine copies a
// window's drawing to the X screen when the program next waits for messages, just
// after it answered the ping: a short pause and a last ping let that copy land.
const DWORD SCREEN_SETTLE_MS = 40;

static int hasUpdateArea() {
    RECT update;
    return GetUpdateRect(game.window, &update, FALSE);
}

// Two copies of the client area a moment apart that agree: the screen has settled.
static void waitForSteadyScreen() {
    static ClientPicture previous;
    const int MAX_TRIES = 50;
    for (int tries = 0; tries < MAX_TRIES; tries++) {
        captureWindow();
        if (tries > 0 && picturesEqual(&previous, &captured)) return;
        previous.width = captured.width;
        previous.height = captured.height;
        for (int y = 0; y < captured.height; y++)
            memcpy(previous.pixels[y], captured.pixels[y], captured.width * sizeof(DWORD));
        Sleep(SCREEN_SETTLE_MS / 2);
    }
}

int waitUntilIdle() {
    DWORD start = GetTickCount();
    int quietPings = 0;
    while (quietPings < 2) {
        if (GetTickCount() - start > TURN_TIMEOUT_MS || gameHasEnded()) return 0;
        lookAtHeldNotice(0);
        int answered = gameAnswers(PING_TIMEOUT_MS);
        HWND box = findPassNotice();
        if (box) {
            confirmPassNotice(box);
            quietPings = 0;
            continue;
        }
        if (!answered || hasUpdateArea()) {
            quietPings = 0;
            Sleep(POLL_MS);
            continue;
        }
        quietPings++;
        if (quietPings == 2) {
            Sleep(SCREEN_SETTLE_MS);
            if (!gameAnswers(PING_TIMEOUT_MS) || findPassNotice() || hasUpdateArea())
                quietPings = 0;
        }
    }
    waitForSteadyScreen();
    return 1;
}

// --- Clicks and commands.

static void postClick(int x, int y) {
    LPARAM point = MAKELPARAM(x, y);
    PostMessageA(game.window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(game.window, WM_LBUTTONUP, 0, point);
}

static int noWatching(DWORD) { return 0; }

int clickWatching(int x, int y, ClickWatcher watch) {
    int before = passNoticesSeen;
    DWORD start = GetTickCount();
    postClick(x, y);
    while (watch(GetTickCount() - start)) lookAtHeldNotice(0);
    if (!waitUntilIdle()) expect(0, "the game finishes the click at %d, %d", x, y);
    lastClickMilliseconds = GetTickCount() - start;
    return passNoticesSeen - before;
}

int clickAt(int x, int y) { return clickWatching(x, y, noWatching); }

static POINT squareCenter(int square) {
    RECT cell = cellRectOf(rowOf(square), columnOf(square));
    POINT center = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    return center;
}

int clickSquareWatching(int square, ClickWatcher watch) {
    POINT center = squareCenter(square);
    return clickWatching(center.x, center.y, watch);
}

int clickSquare(int square) { return clickSquareWatching(square, noWatching); }

void sendCommand(int command) {
    PostMessageA(game.window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    if (!waitUntilIdle()) expect(0, "the game finishes command %d", command);
}
