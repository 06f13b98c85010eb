/*
 * Gets the picture that is really on the X screen by exchanging files with a grabber process, then
 * copies part of it out. The folder from the environment is looked up first, an empty request file
 * asks for a grab, and the dump that appears is read into one static buffer. Its header is checked
 * before a pixel is read, and pixels are decoded straight from that buffer, so an image holds good
 * only until the next grab.
 */
#include "tests/window/x_screen.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/window/game_process.h"

const char* const GRABS_VARIABLE = "DOVREL_X_SCREEN_GRABS";
const DWORD GRAB_TIMEOUT_MS = 10000;
const DWORD GRAB_POLL_MS = 2;

// The X Window Dump format: a header of 25 big-endian 32-bit fields, the window's
// name, the color map (12 bytes an entry), then the pixels row by row.
enum XwdField {
    XWD_HEADER_SIZE = 0,
    XWD_PIXMAP_FORMAT = 2,
    XWD_PIXMAP_WIDTH = 4,
    XWD_PIXMAP_HEIGHT = 5,
    XWD_BYTE_ORDER = 7,
    XWD_BITS_PER_PIXEL = 11,
    XWD_BYTES_PER_LINE = 12,
    XWD_RED_MASK = 14,
    XWD_GREEN_MASK = 15,
    XWD_BLUE_MASK = 16,
    XWD_COLOR_COUNT = 19,
    XWD_FIELDS = 25
};
const unsigned XWD_Z_PIXMAP = 2;
const unsigned XWD_LSB_FIRST = 0;
const int XWD_COLOR_ENTRY_BYTES = 12;

const size_t MAX_GRAB_BYTES = 16u << 20;
static unsigned char grab[MAX_GRAB_BYTES];

static char grabFolder[MAX_PATH];

// Also fills grabFolder, which grabPath builds on, so it has to succeed before requestGrab runs.
int xScreenAvailable() {
    const char* folder = getenv(GRABS_VARIABLE);
    if (!folder || !*folder) return 0;
    windowsPathOf(folder, grabFolder);
    return 1;
}

static void grabPath(const char* name, char path[MAX_PATH]) {
    snprintf(path, MAX_PATH, "%s\\%s", grabFolder, name);
}

// Asks the grabber for a grab and reads it whole; its size, 0 on failure.
static size_t requestGrab() {
    char request[MAX_PATH], result[MAX_PATH];
    grabPath("request", request);
    grabPath("grab.xwd", result);
    // Without this the wait below would find the file of an earlier request at once. It has to
    // come before the new request, or it could delete the answer.
    DeleteFileA(result);
    FILE* out = fopen(request, "wb");
    if (!out) return 0;
    fclose(out);
    DWORD start = GetTickCount();
    while (GetFileAttributesA(result) == INVALID_FILE_ATTRIBUTES) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (GetTickCount() - start > GRAB_TIMEOUT_MS) return 0;
        Sleep(GRAB_POLL_MS);
    }
    FILE* in = fopen(result, "rb");
    if (!in) return 0;
    // A file larger than the buffer is cut at 16 MiB; the size check in readXwdImage then refuses
    // it if pixel rows are missing.
    size_t size = fread(grab, 1, MAX_GRAB_BYTES, in);
    fclose(in);
    return size;
}

static unsigned bigEndianField(int field) {
    const unsigned char* at = grab + 4 * field;
    return (unsigned)at[0] << 24 | (unsigned)at[1] << 16 | (unsigned)at[2] << 8 | at[3];
}

static int lowestBit(unsigned mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

// One channel of a pixel as 8 bits (the masks of a 24-bit screen are 8 bits wide).
static unsigned channel(unsigned pixel, unsigned mask) {
    return (pixel & mask) >> lowestBit(mask) & 0xFF;
}

struct XwdImage {
    const unsigned char* pixels;
    unsigned width, height, bytesPerPixel, bytesPerLine, byteOrder;
    unsigned redMask, greenMask, blueMask;
};

// 1 when the grab is a Z pixmap of 24 or 32 bits a pixel of the size it says (the
// X server gives either for its 24-bit screen, depending on the root's visual).
static int readXwdImage(size_t size, XwdImage* image) {
    // Also turns away the 0 of a failed request, before fields are read from bytes an earlier grab
    // may have left.
    if (size < XWD_FIELDS * 4) return 0;
    if (bigEndianField(XWD_PIXMAP_FORMAT) != XWD_Z_PIXMAP) return 0;
    unsigned bitsPerPixel = bigEndianField(XWD_BITS_PER_PIXEL);
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return 0;
    image->bytesPerPixel = bitsPerPixel / 8;
    size_t offset = bigEndianField(XWD_HEADER_SIZE) +
                    (size_t)bigEndianField(XWD_COLOR_COUNT) * XWD_COLOR_ENTRY_BYTES;
    image->width = bigEndianField(XWD_PIXMAP_WIDTH);
    image->height = bigEndianField(XWD_PIXMAP_HEIGHT);
    image->bytesPerLine = bigEndianField(XWD_BYTES_PER_LINE);
    image->byteOrder = bigEndianField(XWD_BYTE_ORDER);
    image->redMask = bigEndianField(XWD_RED_MASK);
    image->greenMask = bigEndianField(XWD_GREEN_MASK);
    image->blueMask = bigEndianField(XWD_BLUE_MASK);
    image->pixels = grab + offset;
    // Rows may be padded, so a line may be longer than its pixels, 3072 bytes for 1024 at 24 bits,
    // but not shorter; the last row must end inside the bytes read.
    return image->bytesPerLine >= image->bytesPerPixel * image->width &&
           offset + (size_t)image->bytesPerLine * image->height <= size;
}

// The pixel as a DIB holds it, 0x00RRGGBB.
static DWORD xwdPixel(const XwdImage* image, unsigned x, unsigned y) {
    const unsigned char* at =
        image->pixels + (size_t)y * image->bytesPerLine + image->bytesPerPixel * x;
    unsigned value = 0;
    for (unsigned i = 0; i < image->bytesPerPixel; i++) {
        // Picks the byte that holds bits 8i and up: bytes 11 22 33 (hex) give 0x332211 with the
        // least significant first, else 0x112233.
        unsigned byte = image->byteOrder == XWD_LSB_FIRST ? i : image->bytesPerPixel - 1 - i;
        value |= (unsigned)at[byte] << (8 * i);
    }
    return channel(value, image->redMask) << 16 | channel(value, image->greenMask) << 8 |
           channel(value, image->blueMask);
}

int grabXScreenArea(RECT area, ClientPicture* picture) {
    // An early return thus leaves an empty picture, not the size of an earlier one.
    picture->width = picture->height = 0;
    XwdImage image;
    if (!xScreenAvailable() || !readXwdImage(requestGrab(), &image)) return 0;
    int width = area.right - area.left, height = area.bottom - area.top;
    // An area too large is cut to its top-left part, but if that part leaves the screen the call
    // fails.
    if (width > MAX_PICTURE_SIDE) width = MAX_PICTURE_SIDE;
    if (height > MAX_PICTURE_SIDE) height = MAX_PICTURE_SIDE;
    if (area.left < 0 || area.top < 0 || width <= 0 || height <= 0) return 0;
    if ((unsigned)(area.left + width) > image.width || (unsigned)(area.top + height) > image.height)
        return 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            picture->pixels[y][x] = xwdPixel(&image, area.left + x, area.top + y);
    picture->width = width;
    picture->height = height;
    return 1;
}

int grabXScreen(ClientPicture* picture) {
    POINT origin = clientOrigin();
    RECT client = {origin.x, origin.y, origin.x + game.clientWidth, origin.y + game.clientHeight};
    return grabXScreenArea(client, picture);
}
