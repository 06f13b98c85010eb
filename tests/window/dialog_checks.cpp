// The settings, help and about dialogs, opened through their buttons and commands:
// each one's controls in order with their kinds, styles and texts; the settings
// dialog showing the settings as they stand, changing them only on OK, and the
// changes taking effect in the game; the help text whole, at its top and read-only;
// the about box's icon and texts; Enter, Esc and the close box in every dialog.
#include <stdio.h>
#include <string.h>

#include "engine/computer.h"
#include "rules/clock.h"
#include "rules/texts.h"
#include "tests/window/driver.h"
#include "ui/dialog_ids.h"
#include "ui/help_text.h"

const char* const OPTIONS_CAPTION = "选项";
const char* const HELP_CAPTION = "帮助";
const char* const ABOUT_CAPTION = "关于";
const int NO_CONTROL_ID = 0xFFFF; // -1 in a dialog template's 16-bit identifier
const int TEXT_ANY = -1;

// --- Controls, in the order the dialog holds them (its tab order).

struct ExpectedControl {
    int id;
    const char* className;
    LONG kindMask;
    LONG kind;      // the style bits under kindMask
    LONG required;  // further style bits that must be set
    LONG forbidden; // style bits that must not be set
    const char* text;
};

const LONG BUTTON_KIND = BS_TYPEMASK;
const LONG STATIC_KIND = SS_TYPEMASK;
const LONG CHILD_SHOWN = WS_CHILD | WS_VISIBLE;

// A radio button takes WS_TABSTOP when it is marked and loses it when cleared, so
// only level 1's, untouched at the first opening at the default level, is looked at.
static const ExpectedControl OPTIONS_CONTROLS[] = {
    {IDOK, "Button", BUTTON_KIND, BS_DEFPUSHBUTTON, WS_TABSTOP, 0, "确定"},
    {IDCANCEL, "Button", BUTTON_KIND, BS_PUSHBUTTON, WS_TABSTOP, 0, "取消"},
    {IDC_COMPUTER_BLACK, "Button", BUTTON_KIND, BS_AUTOCHECKBOX, WS_TABSTOP, 0, "电脑执黑"},
    {IDC_LEVEL_1, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP, 0, "第一级"},
    {IDC_LEVEL_2, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第二级"},
    {IDC_LEVEL_3, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第三级"},
    {IDC_LEVEL_4, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第四级"},
    {IDC_LEVEL_5, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第五级"},
    {IDC_LEVEL_6, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第六级"},
    {IDC_LEVEL_7, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第七级"},
    {IDC_LEVEL_8, "Button", BUTTON_KIND, BS_AUTORADIOBUTTON, 0, WS_GROUP, "第八级"},
    {NO_CONTROL_ID, "Button", BUTTON_KIND, BS_GROUPBOX, 0, WS_TABSTOP, "难度选择"},
};

static const ExpectedControl HELP_CONTROLS[] = {
    {IDOK, "Button", BUTTON_KIND, BS_DEFPUSHBUTTON, WS_TABSTOP, 0, "确定"},
    {IDC_HELP_TEXT, "Edit", 0, 0, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY,
     0, NULL},
    {NO_CONTROL_ID, "Static", STATIC_KIND, SS_CENTER, 0, 0, "欢迎使用Dovrel黑白棋!"},
};

static const ExpectedControl ABOUT_CONTROLS[] = {
    {IDOK, "Button", BUTTON_KIND, BS_DEFPUSHBUTTON, WS_TABSTOP | BS_CENTER, 0, "确定"},
    {NO_CONTROL_ID, "Static", STATIC_KIND, SS_ICON, SS_REALSIZEIMAGE, 0, NULL},
    {NO_CONTROL_ID, "Static", STATIC_KIND, SS_LEFT, 0, 0, "Dovrel黑白棋  Dovrel Othello"},
    {NO_CONTROL_ID, "Static", STATIC_KIND, SS_LEFT, 0, 0, "3.12 版"},
    {NO_CONTROL_ID, "Static", STATIC_KIND, SS_CENTER, SS_CENTERIMAGE, 0,
     "感谢使用Dovrel黑白棋，祝您玩得愉快！"},
    {NO_CONTROL_ID, "Static", STATIC_KIND, SS_LEFT, 0, 0, "一着不慎，满盘皆输。"},
};

#define COUNT_OF(table) ((int)(sizeof(table) / sizeof((table)[0])))

// One line for the first control that differs from the table, and the count check.
static void checkControls(HWND dialog, const char* name, const ExpectedControl* table, int count) {
    int seen = 0, faults = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32], text[256];
        GetClassNameA(child, className, sizeof className);
        controlText(child, text, sizeof text);
        LONG style = GetWindowLongA(child, GWL_STYLE);
        // An edit control draws a template's WS_BORDER as a sunken client edge.
        if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) style |= WS_BORDER;
        int id = GetDlgCtrlID(child) & 0xFFFF;
        if (seen >= count) {
            expect(0, "%s: no control after the last one (found %d, class %s)", name, id,
                   className);
            faults++;
            seen++;
            continue;
        }
        const ExpectedControl& want = table[seen++];
        const char* wrong = NULL;
        if (id != want.id)
            wrong = "identifier";
        else if (lstrcmpiA(className, want.className) != 0)
            wrong = "class";
        else if ((style & want.kindMask) != want.kind)
            wrong = "kind";
        else if ((style & (want.required | CHILD_SHOWN)) != (want.required | CHILD_SHOWN))
            wrong = "styles";
        else if (style & want.forbidden)
            wrong = "styles not asked for";
        else if (want.text && strcmp(text, want.text) != 0)
            wrong = "text";
        if (wrong) {
            faults++;
            expect(0, "%s: control %d is %d, %s, style 0x%08lx, \"%s\" (its %s differs)", name,
                   seen, id, className, style, text, wrong);
        }
    }
    expect(faults == 0 && seen == count,
           "%s: the %d controls in order, each with its identifier, class, kind, styles and text",
           name, count);
}

// The dialog as every one of the three should be: modal to the main window, which
// is disabled meanwhile, with a caption and close box, centred on the screen.
static void checkDialogFrame(HWND dialog, const char* name) {
    LONG style = GetWindowLongA(dialog, GWL_STYLE);
    const LONG FRAME = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    RECT outer, work;
    GetWindowRect(dialog, &outer);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int offX = (outer.left + outer.right) / 2 - (work.left + work.right) / 2;
    int offY = (outer.top + outer.bottom) / 2 - (work.top + work.bottom) / 2;
    expect((style & FRAME) == FRAME && GetWindow(dialog, GW_OWNER) == game.window &&
               !IsWindowEnabled(game.window),
           "%s: a popup with caption and close box, owned by the main window, which is "
           "disabled while it is open (style 0x%08lx)",
           name, style);
    expect(offX >= -1 && offX <= 1 && offY >= -1 && offY <= 1,
           "%s: centred on the screen (%ld x %ld at %ld, %ld)", name, outer.right - outer.left,
           outer.bottom - outer.top, outer.left, outer.top);
}

// --- The settings dialog: what it shows at each opening, and what each way of
// closing does to the settings.

struct OptionsCase {
    const char* what;
    int clicks[3]; // controls clicked in order, 0 ends
    DialogClosing closing;
    int computerPlaysBlack, level; // the settings afterwards
};

static const OptionsCase OPTIONS_CASES[] = {
    {"OK at once", {0}, CLOSE_BY_OK, 0, 4},
    {"a tick, then Cancel", {IDC_COMPUTER_BLACK}, CLOSE_BY_CANCEL, 0, 4},
    {"OK at once after the cancelled tick", {0}, CLOSE_BY_OK, 0, 4},
    {"a tick, then Esc", {IDC_COMPUTER_BLACK}, CLOSE_BY_ESCAPE, 0, 4},
    {"a tick, then the close box", {IDC_COMPUTER_BLACK}, CLOSE_BY_CLOSE_BOX, 0, 4},
    {"two ticks, then OK", {IDC_COMPUTER_BLACK, IDC_COMPUTER_BLACK}, CLOSE_BY_OK, 0, 4},
    {"level 8, then OK", {IDC_LEVEL_8}, CLOSE_BY_OK, 0, 8},
    {"level 3, then OK", {IDC_LEVEL_3}, CLOSE_BY_OK, 0, 3},
    {"level 5 and level 8, then OK", {IDC_LEVEL_5, IDC_LEVEL_8}, CLOSE_BY_OK, 0, 8},
    {"level 2, then Cancel", {IDC_LEVEL_2}, CLOSE_BY_CANCEL, 0, 8},
    {"level 6 and a tick, then Esc", {IDC_LEVEL_6, IDC_COMPUTER_BLACK}, CLOSE_BY_ESCAPE, 0, 8},
    {"level 6 and a tick, then the close box",
     {IDC_LEVEL_6, IDC_COMPUTER_BLACK},
     CLOSE_BY_CLOSE_BOX,
     0,
     8},
    {"level 1, then Enter", {IDC_LEVEL_1}, CLOSE_BY_ENTER, 0, 1},
    {"a tick and level 7, then OK", {IDC_COMPUTER_BLACK, IDC_LEVEL_7}, CLOSE_BY_OK, 1, 7},
    {"OK at once with the computer on black", {0}, CLOSE_BY_OK, 1, 7},
    {"a tick, then Cancel, with the computer on black",
     {IDC_COMPUTER_BLACK},
     CLOSE_BY_CANCEL,
     1,
     7},
    {"a tick, then Enter", {IDC_COMPUTER_BLACK}, CLOSE_BY_ENTER, 0, 7},
};

static int levelOfControl(int control) { return control - IDC_LEVEL_1 + MIN_LEVEL; }

// Opens the settings dialog and checks that it shows the settings; NULL on failure.
static HWND openOptionsShowing(int computerPlaysBlack, int level, int byButton, const char* when) {
    HWND dialog = byButton ? openDialogByButton(COMMAND_SETTINGS, OPTIONS_CAPTION)
                           : openDialogByCommand(COMMAND_SETTINGS, OPTIONS_CAPTION);
    if (!expect(dialog != NULL, "the settings dialog opens %s", when)) return NULL;
    int shownBlack = isChecked(dialog, IDC_COMPUTER_BLACK), shownLevel = markedLevel(dialog);
    expect(shownBlack == computerPlaysBlack && shownLevel == level,
           "%s it shows the check box %s and level %d (shows %s, level %d)", when,
           computerPlaysBlack ? "ticked" : "clear", level, shownBlack ? "ticked" : "clear",
           shownLevel);
    return dialog;
}

// Clicks, checking that the marks follow them: a tick turns over, a level is the
// one marked.
static int clickAndFollow(HWND dialog, const int* clicks) {
    int faults = 0;
    for (int i = 0; i < 3 && clicks[i]; i++) {
        int ticked = isChecked(dialog, IDC_COMPUTER_BLACK);
        clickControl(dialog, clicks[i]);
        if (clicks[i] == IDC_COMPUTER_BLACK && isChecked(dialog, IDC_COMPUTER_BLACK) == ticked)
            faults++;
        if (clicks[i] != IDC_COMPUTER_BLACK && markedLevel(dialog) != levelOfControl(clicks[i]))
            faults++;
    }
    return faults == 0;
}

static void checkOptionsCases() {
    int computerPlaysBlack = 0, level = DEFAULT_LEVEL;
    for (int c = 0; c < COUNT_OF(OPTIONS_CASES); c++) {
        const OptionsCase& step = OPTIONS_CASES[c];
        char when[160];
        snprintf(when, sizeof when, "before %s:", step.what);
        HWND dialog = openOptionsShowing(computerPlaysBlack, level, c % 2, when);
        if (!dialog) return;
        if (c == 0) {
            checkDialogFrame(dialog, "settings dialog");
            checkControls(dialog, "settings dialog", OPTIONS_CONTROLS, COUNT_OF(OPTIONS_CONTROLS));
        }
        expect(clickAndFollow(dialog, step.clicks), "%s: the marks follow the clicks", step.what);
        expect(closeDialog(dialog, step.closing) && IsWindowEnabled(game.window),
               "%s: %s closes the dialog and the main window takes input again", step.what,
               DIALOG_CLOSING_NAMES[step.closing]);
        computerPlaysBlack = step.computerPlaysBlack;
        level = step.level;
    }
    HWND dialog = openOptionsShowing(computerPlaysBlack, level, 1, "after the last case");
    if (dialog) closeDialog(dialog, CLOSE_BY_CANCEL);
    // Every level in turn, each chosen and confirmed.
    int faults = 0;
    for (int wanted = MIN_LEVEL; wanted <= MAX_LEVEL; wanted++) {
        dialog = openDialogByButton(COMMAND_SETTINGS, OPTIONS_CAPTION);
        if (!dialog) {
            faults++;
            break;
        }
        if (markedLevel(dialog) != level) faults++;
        clickControl(dialog, IDC_LEVEL_1 + wanted - MIN_LEVEL);
        closeDialog(dialog, CLOSE_BY_OK);
        level = wanted;
    }
    dialog = openOptionsShowing(computerPlaysBlack, level, 1, "after each level in turn:");
    if (dialog) closeDialog(dialog, CLOSE_BY_OK);
    expect(faults == 0, "each level chosen with OK is the one shown at the next opening");
    // The game's settings are those of the dialog now.
    settings.computerPlaysBlack = computerPlaysBlack;
    settings.level = level;
}

// --- The settings in the game.

// The computer's reply to the human's square at a level, by the project's own
// engine in this process, on a copy of the mirror's board. 0 when the human's move
// leaves the computer no move, or the reply leaves the human none.
static int replyAtLevel(int humanSquare, int level, Board after) {
    Position position;
    memcpy(position.cells, board, sizeof board);
    placeDisc(position.cells, humanSquare, colorOfSide(SIDE_HUMAN));
    position.sideToMove = colorOfSide(SIDE_COMPUTER);
    int reply = 0;
    if (colorHasMove(position.cells, position.sideToMove)) {
        MoveRequest request = {position, level, gameState.endgameMode, localMilliseconds(),
                               FAST_ENGINE};
        reply = decideComputerMove(request).square;
        placeDisc(position.cells, reply, position.sideToMove);
        if (!colorHasMove(position.cells, opponentOf(position.sideToMove))) reply = 0;
    }
    memcpy(after, position.cells, sizeof board);
    return reply;
}

// A human square whose reply at the new level differs from the reply at the old;
// 0 when the position has none.
static int squareWhereLevelsDiffer(int oldLevel, int newLevel, Board expected) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!discsTurnedBy(square, colorOfSide(SIDE_HUMAN))) continue;
        Board atOld, atNew;
        int oldReply = replyAtLevel(square, oldLevel, atOld);
        int newReply = replyAtLevel(square, newLevel, atNew);
        if (oldReply && newReply && oldReply != newReply) {
            memcpy(expected, atNew, sizeof atNew);
            return square;
        }
    }
    return 0;
}

static const char* squareName(int square) {
    static char name[3];
    name[0] = (char)('a' + columnOf(square));
    name[1] = (char)('1' + rowOf(square));
    name[2] = '\0';
    return name;
}

// Changes the level in the middle of the game and plays a square where the reply
// at the new level differs from the reply at the old: the screen must show the new
// level's reply. Up to a few moves are played first when no square tells the two apart.
static void checkLevelTakesEffect(int newLevel) {
    int oldLevel = settings.level;
    const int MAX_TRIES = 6;
    for (int tries = 0; tries < MAX_TRIES && !mirrorGameOver(); tries++) {
        Board expected;
        int square = squareWhereLevelsDiffer(oldLevel, newLevel, expected);
        if (!square) {
            square = firstHumanSquare();
            clickSquare(square);
            int moves, passes;
            if (!expect(followTurn(square, &moves, &passes), "a move on %s is played",
                        squareName(square)))
                return;
            continue;
        }
        expect(chooseSettings(settings.computerPlaysBlack, newLevel),
               "level %d is chosen in the settings dialog in the middle of the game", newLevel);
        clickSquare(square);
        memcpy(board, expected, sizeof board);
        expect(screenMatchesMirror(),
               "after %s the screen shows the computer's reply at level %d, not at level %d, "
               "without a new game",
               squareName(square), newLevel, oldLevel);
        return;
    }
    expect(0, "a position where levels %d and %d reply differently came up", oldLevel, newLevel);
}

static int screenShowsAt(int row, int column, int color) {
    Board screen;
    captureWindow();
    readScreenBoard(screen);
    return screen[squareAt(row, column)] == color;
}

static void checkSettingsInTheGame() {
    expect(chooseSettings(1, 1), "the computer takes black at level 1 in the settings dialog");
    expect(screenMatchesMirror(), "the board stays as it was until the restart");
    expect(clickGameButton(COMMAND_RESTART), "the restart button is clicked");
    resetMirror();
    expect(screenMatchesMirror() && screenShowsAt(2, 3, BLACK),
           "the restart shows the computer's black opening on d3, with d4, e4 and d5 black and "
           "e5 white");
    int square = firstHumanSquare();
    clickSquare(square);
    int moves = 0, passes = 0;
    expect(followTurn(square, &moves, &passes) && moves == 1,
           "the human's white move on %s is answered by one black move", squareName(square));
    checkLevelTakesEffect(5);
    checkLevelTakesEffect(1);
}

// --- Help and about.

// The help box: the whole text, at its top, that scrolls and cannot be edited.
static void checkHelpText(HWND dialog, int firstOpening) {
    HWND edit = GetDlgItem(dialog, IDC_HELP_TEXT);
    const int HELP_TEXT_SPACE = 4096;
    static char text[HELP_TEXT_SPACE];
    controlText(edit, text, sizeof text);
    DWORD_PTR firstLine = 99, lines = 0;
    SendMessageTimeoutA(edit, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS,
                        &firstLine);
    SendMessageTimeoutA(edit, EM_GETLINECOUNT, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &lines);
    expect(strcmp(text, HELP_TEXT) == 0, "the help box holds the whole help text (%d of %d bytes)",
           (int)strlen(text), (int)strlen(HELP_TEXT));
    expect(firstLine == 0, "the help text opens at its top (first visible line %d)",
           (int)firstLine);
    if (!firstOpening) return;
    int hardLines = 1;
    for (const char* c = HELP_TEXT; *c; c++)
        if (*c == '\n') hardLines++;
    expect((int)lines > hardLines, "the long lines wrap at the box's width (%d lines for %d)",
           (int)lines, hardLines);
    // Typing over a selection, deleting and clearing all leave the text as it was.
    DWORD_PTR answer;
    SendMessageTimeoutA(edit, EM_SETSEL, 0, 20, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &answer);
    PostMessageA(edit, WM_CHAR, 'x', 1);
    PostMessageA(edit, WM_KEYDOWN, VK_DELETE, 1);
    PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    SendMessageTimeoutA(edit, WM_CLEAR, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &answer);
    SendMessageTimeoutA(edit, WM_NULL, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &answer);
    static char after[HELP_TEXT_SPACE];
    controlText(edit, after, sizeof after);
    DWORD_PTR modified = 1;
    SendMessageTimeoutA(edit, EM_GETMODIFY, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &modified);
    expect(strcmp(after, HELP_TEXT) == 0 && !modified,
           "typing, Delete, Backspace and clearing change nothing in the help text");
    SendMessageTimeoutA(edit, EM_SCROLL, SB_PAGEDOWN, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &answer);
    SendMessageTimeoutA(edit, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS,
                        &firstLine);
    expect(firstLine > 0, "the help text scrolls (a page down shows line %d first)",
           (int)firstLine);
}

static void checkHelp() {
    HWND dialog = openDialogByButton(COMMAND_HELP, HELP_CAPTION);
    if (!expect(dialog != NULL, "the help button opens the help box by its caption")) return;
    checkDialogFrame(dialog, "help box");
    checkControls(dialog, "help box", HELP_CONTROLS, COUNT_OF(HELP_CONTROLS));
    checkHelpText(dialog, 1);
    expect(closeDialog(dialog, CLOSE_BY_OK), "OK closes the help box");
    // Each later opening starts at the top again, and every way of closing closes it.
    const DialogClosing LATER[] = {CLOSE_BY_ESCAPE, CLOSE_BY_ENTER, CLOSE_BY_CLOSE_BOX};
    for (DialogClosing closing : LATER) {
        dialog = openDialogByCommand(COMMAND_HELP, HELP_CAPTION);
        if (!expect(dialog != NULL, "command 30 opens the help box again")) return;
        checkHelpText(dialog, 0);
        expect(closeDialog(dialog, closing) && IsWindowEnabled(game.window),
               "%s closes the help box", DIALOG_CLOSING_NAMES[closing]);
    }
}

// The icon static: an icon set, and drawn (the black disc shows on the screen).
static void checkAboutIcon(HWND dialog) {
    HWND icon = NULL;
    for (HWND child = GetWindow(dialog, GW_CHILD); child && !icon;
         child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    if (!expect(icon != NULL, "the about box has an icon control")) return;
    DWORD_PTR handle = 0;
    SendMessageTimeoutA(icon, STM_GETICON, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &handle);
    RECT area;
    GetWindowRect(icon, &area);
    int black = countScreenPixelsOf(area, BLACK_COLOR);
    expect(handle != 0 && black > 100,
           "the about box shows the icon (%ld x %ld pixels, %d of them the disc's black)",
           area.right - area.left, area.bottom - area.top, black);
}

static void checkAbout() {
    HWND dialog = openDialogByButton(COMMAND_ABOUT, ABOUT_CAPTION);
    if (!expect(dialog != NULL, "the about button opens the about box by its caption")) return;
    checkDialogFrame(dialog, "about box");
    checkControls(dialog, "about box", ABOUT_CONTROLS, COUNT_OF(ABOUT_CONTROLS));
    checkAboutIcon(dialog);
    expect(closeDialog(dialog, CLOSE_BY_OK), "OK closes the about box");
    const DialogClosing LATER[] = {CLOSE_BY_ESCAPE, CLOSE_BY_ENTER, CLOSE_BY_CLOSE_BOX};
    for (DialogClosing closing : LATER) {
        dialog = openDialogByCommand(COMMAND_ABOUT, ABOUT_CAPTION);
        if (!expect(dialog != NULL, "command 40 opens the about box again")) return;
        expect(closeDialog(dialog, closing) && IsWindowEnabled(game.window),
               "%s closes the about box", DIALOG_CLOSING_NAMES[closing]);
    }
}

void dialogChecks() {
    checkOptionsCases();
    checkHelp();
    checkAbout();
    expect(screenMatchesMirror(), "the dialogs left the board as it was");
    checkSettingsInTheGame();
}
