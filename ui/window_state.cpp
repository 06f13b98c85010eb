/*
 * Defines the window layer's shared record, all zero until WM_CREATE and WM_SIZE fill it.
 */
#include "ui/window_state.h"

MainWindow mainWindow;
