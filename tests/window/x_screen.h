// The X screen itself, what a user sees: Wine's GDI reads the windows' drawing
// surfaces instead, which can hold drawing that has not reached the X server yet.
// The test script runs a grabber beside the driver that writes the X server's root
// window (xwd) to a file on request; DOVREL_X_SCREEN_GRABS names its folder.
#pragma once

#include "tests/window/screen.h"

// 1 when a grabber serves this run (under Wine on an X server).
int xScreenAvailable();
// Grabs the X screen and cuts a screen rectangle (at most MAX_PICTURE_SIDE on a
// side), or the game's client area, out of it; 1 on success.
int grabXScreenArea(RECT screenArea, ClientPicture* picture);
int grabXScreen(ClientPicture* picture);
