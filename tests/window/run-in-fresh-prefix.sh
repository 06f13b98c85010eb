#!/usr/bin/env bash
# Runs the window test driver as a player's Wine runs the game: in a Wine prefix made
# afresh for this run (removed afterwards), with the system's own font configuration,
# without the fonts and replacements that the project's prefix gets (scripts/lib.sh).
# run-in-fresh-prefix.sh DRIVER GAME GROUP... on the X display in DISPLAY.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
[ -n "${DISPLAY:-}" ] || { echo "error: no X display (DISPLAY is not set)" >&2; exit 1; }
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/dovrel-fresh-prefix.XXXXXX")
export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export FONTCONFIG_FILE=/etc/fonts/fonts.conf
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap finish EXIT
in_locale() { env LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$@"; }
in_locale wineboot --init </dev/null >/dev/null 2>&1 || true
wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { echo "error: wineboot made no prefix" >&2; exit 1; }
# Wine's own windows on this display without a window manager (nothing to do with
# fonts): a closed dialog then goes at once instead of after two seconds.
in_locale wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
wineserver -w
# The background services start here, with no output of ours open (see prepare_wine).
wineserver -p
in_locale wineboot </dev/null >/dev/null 2>&1 || true
"$HERE/run-under-wine.sh" "$@"
