// Where the panel's texts stand. Each keeps its place in the layout where the text, as
// the device context's font measures it, fits its box and keeps clear of its
// neighbours; where a wider font would clip it or run it into the next, it is moved
// within the box, and a text wider than the box is drawn in the small Song face.
#pragma once

#include <windows.h>

// A text's top-left corner and its font (NULL: the device context's own; else one
// made for it, released by releaseFittedText).
struct FittedText {
    int x, y;
    HFONT font;
};

// Between a text and the box's outline, and between neighbouring texts.
const int TEXT_CLEARANCE = 2;

// The text at its place in the box, inside the box.
FittedText fitTextInBox(HDC dc, RECT box, POINT place, const char* text);
// Draws the text where it was fitted, in the current colors. In a font of its own its
// band is as tall as a line of the device context's font, so that it covers a text
// drawn there in that font (the thinking text over the prompt).
void drawFittedText(HDC dc, const FittedText* fitted, const char* text);
void releaseFittedText(FittedText* fitted);

// A row of texts in the box (the score: a count, the colon, a count) at their places,
// or, where the font's widths would run one into the next, side by side and centred in
// the box. x[i] is the left edge of texts[i].
void layOutTextRow(HDC dc, RECT box, const POINT places[], const char* const texts[], int count,
                   int x[]);
