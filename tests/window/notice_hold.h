// The meeting of the driver and the game at a pass notice. The game draws the pass
// text, then opens the notice, whose own message loop paints what the turn left
// invalid: after a computer move that is the status box, and the pass text goes.
// So that the driver sees what the game drew before that paint, a hook loaded into
// the game holds the game's thread when the notice is activated (after the text,
// before the notice's loop) until the driver has looked at the screen, or for at
// most NOTICE_HOLD_TIMEOUT_MS.
#pragma once

#include <windows.h>

const DWORD NOTICE_HOLD_TIMEOUT_MS = 30000;
// The two events, named after the game's process id: set by the hook when it holds
// the game, and by the driver when it has looked.
const char* const NOTICE_HELD_EVENT_FORMAT = "dovrel-notice-held-%lu";
const char* const NOTICE_LOOKED_EVENT_FORMAT = "dovrel-notice-looked-%lu";
const char* const NOTICE_HOOK_DLL = "dovrel-notice-hook.dll";
const char* const NOTICE_HOOK_PROC = "noticeHook";
