// Input as a user gives it: clicks on the board and commands posted to the game,
// then a wait until the game has handled them and painted, with every pass notice
// on the way looked over and confirmed.
#pragma once

#include <windows.h>

// Waits until the game has handled everything posted to it and painted. A modal
// dialog left open counts as idle (its own loop answers); pass notices are confirmed.
int waitUntilIdle();
// 1 when the game's thread answers within the time: it is not inside a turn.
int gameAnswers(UINT timeoutMilliseconds);

// A click posted at a client point; the driver then waits until the turn is over.
// Returns the number of pass notices it confirmed.
int clickAt(int x, int y);
extern DWORD lastClickMilliseconds; // how long the last click took, notices included
int clickSquare(int square);
// A click during which the driver calls watch (with the milliseconds since the
// click) for as long as it returns 1, then waits as clickAt does.
typedef int (*ClickWatcher)(DWORD elapsedMilliseconds);
int clickWatching(int x, int y, ClickWatcher watch);
int clickSquareWatching(int square, ClickWatcher watch);
void sendCommand(int command);

// Sets the hook that holds each pass notice of the game at its activation, so that
// the pass text is looked for before the notice's own loop can paint over it;
// 0 when it could not be set.
int holdPassNotices();

// The pass notices seen since the last reset: how many, and how many were not
// exactly as they should be (caption, message, owner, icon and OK, pass text).
extern int passNoticesSeen;
// Called with each pass notice once it is looked over and painted, before its OK is
// pressed (a pose takes its picture); NULL: none.
extern void (*passNoticeLook)(HWND box);
extern int passNoticeFaults;
