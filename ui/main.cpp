// The program's entry point: the window class, a new game, the main window and
// the message loop.
#include <windows.h>

#include "rules/board.h"
#include "ui/layout.h"
#include "ui/main_window.h"
#include "ui/resource.h"
#include "ui/window_texts.h"

static void registerWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // Any size change invalidates the whole client area, since the panel hangs from the
    // bottom-right corner and moves with it.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_DOVREL));
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_DOVREL));
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    // Areas that paintWindow does not cover, such as the gaps between the panel's boxes, keep this
    // black from the background erase.
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszMenuName = NULL;
    windowClass.lpszClassName = WINDOW_CLASS_NAME;
    RegisterClassExA(&windowClass);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    registerWindowClass(instance);
    // The board has to be set up first: UpdateWindow below sends WM_PAINT at once, and painting
    // reads the board.
    newGame();
    HWND window = CreateWindowExA(0, WINDOW_CLASS_NAME, WINDOW_TITLE, WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, WINDOW_WIDTH, WINDOW_HEIGHT, NULL,
                                  NULL, instance, NULL);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    // onDestroy posts WM_QUIT, which makes GetMessageA return 0; its wParam becomes the exit code.
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
