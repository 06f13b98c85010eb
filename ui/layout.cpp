/*
 * Turns the client size into pixel rectangles: layOutClient must run first, because the cell and
 * panel functions read the size it stores in mainWindow.
 */
#include "ui/layout.h"

#include "ui/window_state.h"

void layOutClient(int width, int height) {
    mainWindow.clientWidth = width;
    mainWindow.clientHeight = height;
    // Signed divisions: a client narrower than the panel gives a negative cell width.
    mainWindow.cellWidth = (width - PANEL_RESERVED_WIDTH) / BOARD_SIDE;
    // Division drops the remainder: a height of 450 gives cells of 56 and leaves 2 rows below the
    // board.
    mainWindow.cellHeight = height / BOARD_SIDE;
}

RECT panelRect(PanelRect place) {
    RECT area;
    area.left = mainWindow.clientWidth - place.fromRight;
    area.top = mainWindow.clientHeight - place.fromBottom;
    area.right = mainWindow.clientWidth - place.rightFromRight;
    area.bottom = mainWindow.clientHeight - place.bottomFromBottom;
    return area;
}

POINT panelPoint(PanelPoint place) {
    POINT point = {mainWindow.clientWidth - place.fromRight,
                   mainWindow.clientHeight - place.fromBottom};
    return point;
}

// Right and bottom equal the next cell's left and top, so neighbours neither overlap nor leave a
// gap.
RECT cellRect(int row, int column) {
    RECT cell;
    cell.left = column * mainWindow.cellWidth;
    cell.top = row * mainWindow.cellHeight;
    cell.right = (column + 1) * mainWindow.cellWidth;
    cell.bottom = (row + 1) * mainWindow.cellHeight;
    return cell;
}
