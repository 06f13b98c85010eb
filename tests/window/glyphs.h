// The glyphs of a text on the X screen against the driver's own drawing of the text in
// a font: where the ink lies, and how many pixels of it differ, so that a check can
// tell the face a text is drawn in and whether the text is whole.
#pragma once

#include <windows.h>

#include "tests/window/screen.h"

// The ink of a picture within its rows [top, bottom) and from column skipLeft on;
// inclusive edges, left > right when there is none. Ink: dark text on a light face.
struct InkBounds {
    int left, top, right, bottom;
};
InkBounds inkBounds(const ClientPicture* picture, int skipLeft, int top, int bottom);
int inkWidth(InkBounds ink);

// The text in black on white in the font, one line, into picture, with room past its
// advance for the last glyph's ink; its advance width.
int drawTextInFont(const char* text, HFONT font, ClientPicture* picture);

// Pixels whose ink differs between two pictures laid over one another at the top-left
// corners of their ink, over width columns (0: the wider of the two inks).
int glyphPixelsApart(const ClientPicture* a, InkBounds inA, const ClientPicture* b, InkBounds inB,
                     int width);

// The pixel height of the dialogs' 9 points on this screen.
int dialogPixelHeight();
