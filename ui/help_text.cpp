// The help box's text. Written in UTF-8 here and compiled to GBK (-fexec-charset=GBK),
// the code page that the ANSI edit control shows. Lines end in CR LF as a multiline
// edit control wants; paragraphs are indented by four spaces and wrapped by the control.
#include "ui/help_text.h"

// clang-format off
extern const char HELP_TEXT[] =
    "Dovrel黑白棋\r\n"
    "Dovrel Othello\r\n"
    "Version 3.12\r\n"
    "人机对弈黑白棋游戏软件\r\n"
    "适用于 Windows XP 及更高版本的 Windows\r\n"
    "\r\n"
    "黑白棋规则:\r\n"
    "    黑白棋又称翻转棋（Reversi）或奥赛罗棋（Othello），是两人对弈的棋类游戏。"
    "棋盘由 8×8 共 64 个方格组成；棋子共 64 枚，每枚都是一面黑、一面白。"
    "对局双方一方执黑、一方执白，轮流落子。当双方都无子可下，或者棋盘已经下满时，"
    "棋局结束，棋盘上棋子多的一方获胜。\r\n"
    "    开局时，棋盘正中的四个方格里交叉摆放着两枚黑子和两枚白子，由黑方先走。"
    "落子必须下在与对方棋子相邻的空格上，并且新下的棋子要和棋盘上已有的一枚己方棋子"
    "在横、竖或斜线方向上把对方的棋子夹在中间，至少夹住一枚；被夹住的对方棋子全部"
    "翻转成己方的颜色。棋子一旦落下，就不会被拿走，也不会被移动；翻转过来的棋子"
    "不会再去夹别的棋子，也就是说不会引起连锁翻转。\r\n"
    "    如果轮到的一方没有任何可以吃子的位置，就必须弃权（停一手），由对方继续走棋；"
    "只要还有可以吃子的位置，就不允许弃权。\r\n"
    "    棋局通常在 64 个方格全部下满时结束。有时棋盘上还剩下空格，但双方都无法在"
    "那里落子，棋局也就此结束；在正式比赛中，这些剩下的空格都归胜方所有。\r\n"
    "\r\n"
    "软件介绍:\r\n"
    "    本软件只用鼠标就能操作。程序一启动就开始新的一局，用鼠标左键单击棋盘上的"
    "空格即可在那里落子。默认情况下您执黑先走，电脑的难度为第四级；这两项都可以在"
    "“设置”中更改，更改立即生效，不必重新开局。级别越高，电脑下得越强，但思考的"
    "时间也越长，建议选用第四级或第五级。程序配有简单的音效，还会随机选择一些走法，"
    "因此每一局棋都不尽相同。\r\n"
    "    本软件的搜索采用极小窗口搜索（PVS）算法。整个程序只有一个可执行文件，"
    "既不向注册表写入任何内容，也不创建任何文件。\r\n";
// clang-format on
