// The program's own texts, in one place for every front end. The source is UTF-8;
// the Windows build compiles it to GBK, the terminal keeps UTF-8.
#pragma once

#define TEXT_PROMPT "请落子。"
#define TEXT_THINKING "电脑思考中......"
#define TEXT_PASS "出现略过！"
#define TEXT_PASS_MESSAGE "此时由当前走子方再走一步，因为另一方目前没有地方可以落子。"
#define TEXT_PASS_CAPTION "Pass!"
#define TEXT_BLACK_WINS "黑方胜！"
#define TEXT_WHITE_WINS "白方胜！"
#define TEXT_DRAW "　平局！" // begins with the ideographic space

// The result text of a finished game, from the disc counts.
inline const char* resultText(int black, int white) {
    if (black > white) return TEXT_BLACK_WINS;
    if (black < white) return TEXT_WHITE_WINS;
    return TEXT_DRAW;
}
