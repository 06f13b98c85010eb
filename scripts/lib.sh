# Shared by the project's scripts: finding the repository, installing what is missing.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
JOBS=$(nproc 2>/dev/null || echo 2)
APT_UPDATED=0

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
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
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
build_sanitized() { ensure_packages native; configure_and_build "$BUILD/sanitize" -DDOVREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo; }
build_windows() {
    ensure_packages native windows
    configure_and_build "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake"
}
