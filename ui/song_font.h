// The Song-style face of the program's small texts: 宋体 (SimSun) where the system
// has it; elsewhere (Wine without SimSun) a face of the Chinese fonts that Wine's
// users usually have, whose small sizes keep every stroke, instead of the system's
// substitute, whose 12-pixel strokes run together.
#pragma once

#include <windows.h>

// The face to ask for: 宋体, or the first fallback face the system has; 宋体 again
// when it has none of them.
void songFaceName(char face[LF_FACESIZE]);
// A font of the face, pixelHeight pixels from the top of the tallest character to
// the bottom of the lowest (a negative height in LOGFONT's terms), Chinese charset.
HFONT createSongFont(int pixelHeight);
