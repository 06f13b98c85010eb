#!/usr/bin/env bash
# Runs a Windows test program: directly on Windows, under Wine elsewhere, on the X
# display in DISPLAY, with the Chinese (PRC) locale so that Wine's ANSI code page is
# 936 (GBK). scripts/test provides the display and the Wine prefix; run by hand,
# give them yourself (for example: xvfb-run -a -s "-screen 0 1024x768x24" ...).
set -euo pipefail
case "$(uname -s)" in
    MINGW* | MSYS* | CYGWIN*) exec "$@" ;;
esac
if [ -z "${DISPLAY:-}" ]; then
    echo "error: no X display (DISPLAY is not set); the window tests need one" >&2
    exit 1
fi
command -v wine >/dev/null || { echo "error: wine is not installed" >&2; exit 1; }
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
# The project's prefix of the program's bitness (build/wine, or build/wine64 for the
# 64-bit twin, as the test names it) unless WINEPREFIX gives another.
export WINEPREFIX="${WINEPREFIX:-$ROOT/build/${DOVREL_WINE_PREFIX_NAME:-wine}}"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export FONTCONFIG_FILE="${FONTCONFIG_FILE:-$ROOT/scripts/wine-fonts.conf}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The output goes through a file: Wine's background services, when this run starts
# them, inherit its descriptors and would keep a pipe to the test runner open.
log=$(mktemp)
# The X screen as a user sees it, grabbed on the driver's request: the virtual X
# server's framebuffer (DOVREL_X_FRAMEBUFFER, from scripts/test), else ImageMagick's
# import.
grabber=
if [ -f "${DOVREL_X_FRAMEBUFFER:-}" ] || command -v import >/dev/null; then
    export DOVREL_X_SCREEN_GRABS
    DOVREL_X_SCREEN_GRABS=$(mktemp -d)
    "$ROOT/tests/window/x-screen-grabber.sh" "$DOVREL_X_SCREEN_GRABS" </dev/null >/dev/null 2>&1 &
    grabber=$!
fi
finish() {
    cat "$log"
    rm -f "$log"
    if [ -n "$grabber" ]; then
        kill "$grabber" 2>/dev/null || true
        rm -rf "$DOVREL_X_SCREEN_GRABS"
    fi
}
trap 'finish; exit 124' TERM INT
wine "$@" >"$log" 2>&1 </dev/null &
status=0
wait $! || status=$?
finish
exit "$status"
