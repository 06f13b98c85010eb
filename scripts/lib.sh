# Shared by the project's scripts: finding the repository, installing what is missing.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
# Parallel jobs of the builds and test runs: JOBS from the environment, else every processor.
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
APT_UPDATED=0

# The release: its version is the project's (CMakeLists.txt), its zip under dist/.
RELEASE_VERSION=$(sed -n 's/^project(dovrel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
RELEASE_ZIP="dovrel-$RELEASE_VERSION-windows.zip"

say() { printf '== %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# The packages of one purpose line of scripts/packages.
packages_for() { sed -n "s/^$1: //p" "$ROOT/scripts/packages"; }

package_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Installs the packages of the given purposes that are missing (as root), or says
# which are missing and stops.
ensure_packages() {
    local missing=() purpose pkg
    for purpose in "$@"; do
        for pkg in $(packages_for "$purpose"); do
            package_installed "$pkg" || missing+=("$pkg")
        done
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        die "missing Debian packages: ${missing[*]} (install them with: sudo apt-get install ${missing[*]}, or run this script as root)"
    fi
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
        APT_UPDATED=0
    fi
    if [ "$APT_UPDATED" -eq 0 ]; then
        say "apt-get update"
        apt-get update -q >&2
        APT_UPDATED=1
    fi
    say "installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
}

# Configures (once) and builds one build folder: configure_and_build DIR [cmake options].
configure_and_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >&2
    fi
    cmake --build "$dir" -j "$JOBS" >&2
}

build_native() { ensure_packages native; configure_and_build "$BUILD/native"; }
# Link-time optimisation with -Wodr as an error: two different definitions of one type
# or function across the programs stop the build.
build_odr() { ensure_packages native; configure_and_build "$BUILD/odr" -DDOVREL_ODR_CHECK=ON; }
build_thread_sanitized() { ensure_packages native; configure_and_build "$BUILD/tsan" -DDOVREL_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo; }
build_sanitized() { ensure_packages native; configure_and_build "$BUILD/sanitize" -DDOVREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo; }
build_windows() {
    ensure_packages native windows
    configure_and_build "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake"
}
# The 64-bit twin: dovrel64.exe and dovrel-cli64.exe.
build_windows64() {
    ensure_packages native windows64
    configure_and_build "$BUILD/win64" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake"
}

# --- Windows programs on Linux: Wine on an X display, in the Chinese (PRC) locale,
# so that Wine's ANSI code page is 936 (GBK) and the CJK font is there.

WINE_LOCALE=zh_CN.UTF-8
XVFB_SCREEN=1024x768x24 # 24-bit color, so that every color reads back exactly
XVFB_PID=
XVFB_FRAMEBUFFER_DIR=
GAME_DESKTOP_SIZE=700x540 # a Wine virtual desktop with room for the 620 x 482 window
MARLETT_FONT=/usr/share/wine/fonts/marlett.ttf # fonts-wine: the symbols of the caption buttons
FONTS_CONFIGURED=dovrel-fonts-1 # marks a prefix that has the fonts of wine-fonts.reg

running_on_windows() {
    case "$(uname -s)" in MINGW* | MSYS* | CYGWIN*) return 0 ;; esac
    return 1
}

# Generates the zh_CN.UTF-8 locale when it is missing (as root), or says how to.
ensure_wine_locale() {
    locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8' && return 0
    if [ "$(id -u)" -ne 0 ]; then
        die "the locale $WINE_LOCALE is missing (enable it in /etc/locale.gen and run locale-gen as root, or run this script as root)"
    fi
    say "generating the locale $WINE_LOCALE"
    if grep -q "^# *$WINE_LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
        sed -i "s/^# *$WINE_LOCALE UTF-8/$WINE_LOCALE UTF-8/" /etc/locale.gen
    elif ! grep -q "^$WINE_LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$WINE_LOCALE UTF-8" >>/etc/locale.gen
    fi
    locale-gen >&2
}

ensure_wine() {
    ensure_packages wine
    ensure_wine_locale
}

# Starts a virtual X server on a free display and exports DISPLAY; stop_xvfb ends it.
# Its framebuffer, what the screen shows, is also a file (X Window Dump format), named
# by DOVREL_X_FRAMEBUFFER for the window tests' grabber.
start_xvfb() {
    local number_file
    number_file=$(mktemp)
    XVFB_FRAMEBUFFER_DIR=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "$XVFB_SCREEN" -nolisten tcp -fbdir "$XVFB_FRAMEBUFFER_DIR" \
        3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    local waited=0
    while [ ! -s "$number_file" ]; do
        kill -0 "$XVFB_PID" 2>/dev/null || die "Xvfb did not start"
        [ "$waited" -ge 100 ] && die "Xvfb did not report its display"
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    export DOVREL_X_FRAMEBUFFER="$XVFB_FRAMEBUFFER_DIR/Xvfb_screen0"
    rm -f "$number_file"
    say "virtual X server on $DISPLAY"
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
        rm -rf "$XVFB_FRAMEBUFFER_DIR"
        unset DOVREL_X_FRAMEBUFFER
    fi
}

# The environment of every Wine run: the project's own prefix under build/, its
# fonts' rendering (wine-fonts.conf), no debug output, no offer to install Mono or
# Gecko.
wine_environment() {
    export WINEPREFIX="${WINEPREFIX:-$BUILD/wine}"
    export FONTCONFIG_FILE="${FONTCONFIG_FILE:-$ROOT/scripts/wine-fonts.conf}"
    export WINEDEBUG="${WINEDEBUG:--all}"
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
}

# A command in the Chinese locale (only that command: the scripts' own messages stay
# as they are). Through env, so that this shell does not switch its own locale: a
# shell that generated the locale itself cannot load it and would warn.
in_wine_locale() { env LANG="$WINE_LOCALE" LC_ALL="$WINE_LOCALE" "$@"; }
run_wine() { in_wine_locale wine "$@"; }

# The project's two Wine prefixes: build/wine, a 32-bit one for dovrel.exe and its
# tests, and build/wine64, a 64-bit one (which runs 32-bit programs too) for the 64-bit
# twins. use_wine_prefix 32|64 chooses one for the Wine runs that follow.
use_wine_prefix() {
    case "$1" in
        32) export WINEPREFIX="$BUILD/wine" WINEARCH=win32 ;;
        64) export WINEPREFIX="$BUILD/wine64" WINEARCH=win64 ;;
        *) die "no Wine prefix of $1 bits" ;;
    esac
}

# Creates the Wine prefix once, of the WINEARCH that use_wine_prefix chose (else a
# 32-bit one), in the Chinese locale (its fonts and substitutes follow the locale it is
# made in). Needs DISPLAY.
create_wine_prefix() {
    wine_environment
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    local arch="${WINEARCH:-win32}"
    say "creating the Wine prefix $WINEPREFIX ($arch)"
    mkdir -p "$WINEPREFIX"
    WINEARCH="$arch" in_wine_locale wineboot --init </dev/null >/dev/null 2>&1 || true
    wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || die "wineboot could not create the Wine prefix $WINEPREFIX"
}

# A Unix path as Wine's Z: drive names it.
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# Whether the X window manager manages Wine's windows (Y) or Wine draws and keeps
# them itself (N). With no window manager on the display, managed windows make Wine
# wait two seconds for every closed dialog or message box to be withdrawn by one.
# (The wineserver writes the value to user.reg when it ends.)
set_wine_managed_windows() {
    local want="$1" now=Y
    grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null && now=N
    [ "$now" = "$want" ] && return 0
    run_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$want" /f </dev/null >/dev/null 2>&1 ||
        die "cannot set the Wine prefix's X11 driver to Managed=$want"
}

# The fonts: Marlett, which Wine does not find in Debian's fonts-wine by itself, in
# the prefix's font folder, and the replacements of wine-fonts.reg (imported as
# UTF-16, so that the Chinese name survives any code page). Needs the prefix's
# wineserver.
configure_wine_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" reg
    mkdir -p "$fonts"
    if [ ! -f "$fonts/marlett.ttf" ]; then
        [ -f "$MARLETT_FONT" ] || die "$MARLETT_FONT is missing (Debian package fonts-wine)"
        cp "$MARLETT_FONT" "$fonts/marlett.ttf"
    fi
    [ -f "$WINEPREFIX/$FONTS_CONFIGURED" ] && return 0
    reg=$(mktemp --suffix=.reg)
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$ROOT/scripts/wine-fonts.reg"; } >"$reg"
    run_wine regedit /S "$(wine_path "$reg")" </dev/null >/dev/null 2>&1 ||
        { rm -f "$reg"; die "cannot import the font replacements into the Wine prefix"; }
    rm -f "$reg"
    touch "$WINEPREFIX/$FONTS_CONFIGURED"
}

# The prefix configured for a display: its fonts, and windows managed by the X
# window manager only when one runs (the tests' virtual X server has none).
configure_wine_prefix() {
    configure_wine_fonts
    if window_manager_runs; then set_wine_managed_windows Y; else set_wine_managed_windows N; fi
}

# 1 when a window manager runs on DISPLAY (it names itself on the root window, as
# every EWMH window manager does).
window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The prefix, and a wineserver with Wine's background services that stay until
# stop_wine, so that each program starts quickly. The services start here, with no
# output of ours open: started inside a test they would hold its output pipe open.
prepare_wine() {
    create_wine_prefix
    wineserver -p
    in_wine_locale wineboot </dev/null >/dev/null 2>&1 || true
    configure_wine_prefix
}

stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
}
