// The window's own texts: class, title and button captions. The source is UTF-8;
// ui/ compiles to GBK, as the ANSI window functions expect.
#pragma once

#define WINDOW_CLASS_NAME "dvrl3"
#define WINDOW_TITLE "Dovrel黑白棋 Dovrel Othello 3.12"

#define TEXT_RESTART_BUTTON "重新开始"
#define TEXT_OPTIONS_BUTTON "设置..."
#define TEXT_HELP_BUTTON "帮助..."
#define TEXT_ABOUT_BUTTON "关于..."
