#include "ui/song_font.h"

#include <string.h>

const char* const SONG_FACE = "宋体";
const char* const SONG_FACE_ENGLISH = "SimSun";
// In order of preference. WenQuanYi Zen Hei Sharp (Debian's fonts-wqy-zenhei) draws
// its small sizes from bitmaps, black and whole; AR PL UMing (fonts-arphic-uming) is
// a Song face close to SimSun's widths.
const char* const FALLBACK_FACES[] = {"WenQuanYi Zen Hei Sharp", "AR PL UMing CN"};
const int FACE_PROBE_HEIGHT = 12;

static HFONT createFaceFont(const char* face, int pixelHeight) {
    return CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

// The face the system draws when asked for this one.
static void drawnFace(HDC dc, const char* face, char drawn[LF_FACESIZE]) {
    HFONT font = createFaceFont(face, FACE_PROBE_HEIGHT);
    HGDIOBJ original = SelectObject(dc, font);
    drawn[0] = '\0';
    GetTextFaceA(dc, LF_FACESIZE, drawn);
    SelectObject(dc, original);
    DeleteObject(font);
}

static int isSongName(const char* face) {
    return strcmp(face, SONG_FACE) == 0 || lstrcmpiA(face, SONG_FACE_ENGLISH) == 0;
}

void songFaceName(char face[LF_FACESIZE]) {
    HDC dc = CreateCompatibleDC(NULL);
    char drawn[LF_FACESIZE];
    drawnFace(dc, SONG_FACE, drawn);
    lstrcpynA(face, SONG_FACE, LF_FACESIZE);
    if (!isSongName(drawn)) {
        for (const char* fallback : FALLBACK_FACES) {
            drawnFace(dc, fallback, drawn);
            if (lstrcmpiA(drawn, fallback) != 0) continue;
            lstrcpynA(face, fallback, LF_FACESIZE);
            break;
        }
    }
    DeleteDC(dc);
}

HFONT createSongFont(int pixelHeight) {
    char face[LF_FACESIZE];
    songFaceName(face);
    return createFaceFont(face, pixelHeight);
}
