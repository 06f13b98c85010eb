// dovrel-notice-hook.dll: the CBT hook that the window driver sets on the game's
// thread; it holds a pass notice at its activation (see notice_hold.h).
#include <stdio.h>
#include <windows.h>

#include "rules/texts.h"
#include "tests/window/notice_hold.h"

static HWND lastHeld; // each notice is held once, however often it is activated

static int isPassNotice(HWND window) {
    char className[32], caption[64];
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    return lstrcmpA(className, "#32770") == 0 && lstrcmpA(caption, TEXT_PASS_CAPTION) == 0;
}

static HANDLE openEvent(const char* format) {
    char name[64];
    snprintf(name, sizeof name, format, GetCurrentProcessId());
    return OpenEventA(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, name);
}

static void holdForDriver() {
    HANDLE held = openEvent(NOTICE_HELD_EVENT_FORMAT),
           looked = openEvent(NOTICE_LOOKED_EVENT_FORMAT);
    if (held && looked) {
        ResetEvent(looked); // a look that came too late belongs to no notice
        SetEvent(held);
        WaitForSingleObject(looked, NOTICE_HOLD_TIMEOUT_MS);
    }
    if (held) CloseHandle(held);
    if (looked) CloseHandle(looked);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    noticeHook(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = (HWND)wParam;
    if (code == HCBT_ACTIVATE && window != lastHeld && isPassNotice(window)) {
        lastHeld = window;
        holdForDriver();
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
