#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Orvik for Windows, built on Debian: installs the cross compilers, Wine and NSIS, builds Qt for
# 64-bit Windows once from Debian's own qt6-base source into a cache folder (keyed by Qt's
# version, the configure options and the toolchain file, so it is built again only when one of
# them changes), cross-builds orvik.exe and orvik-kb.exe and packs them with NSIS into
# build-win/orvik-VERSION-setup.exe.
#
#   bash scripts/windows.sh            the installer (prints its path)
#   bash scripts/windows.sh --test     the installer, then the tests under Wine
#   bash scripts/windows.sh --qt-only  only Qt for Windows, into the cache
#
# ORVIK_WIN_CACHE moves the cache (default ~/.cache/orvik-windows), WIN_BUILD_DIR the build folder
# (default build-win/), ORVIK_WIN_JOBS the parallel jobs (default the processors, at most 8).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WIN_BUILD_DIR:-$root/build-win}"
# A run without HOME (some CI runners clear it) uses the account's home, where the cache lives.
if [ -z "${HOME:-}" ]; then
    HOME="$(getent passwd "$(id -u)" | cut -d: -f6)"
    export HOME
fi
cache="${ORVIK_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvik-windows}"
jobs="${ORVIK_WIN_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

mode=installer
case "${1:-}" in
    "") ;;
    --test) mode="test" ;;
    --qt-only) mode=qt ;;
    *)
        echo "usage: bash scripts/windows.sh [--test | --qt-only]" >&2
        exit 2
        ;;
esac

step() { echo "--- windows: $*"; }
fail() {
    echo "windows: $*" >&2
    exit 1
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || fail "need root or sudo to install packages"
    sudo=(sudo)
fi
apt() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# --- what the machine needs ----------------------------------------------------------------------

packages=(
    # the cross compilers (POSIX threads: std::thread and Qt need them) and the build tools
    g++-mingw-w64-x86-64-posix cmake ninja-build
    # the host's Qt: its moc, rcc and uic build Qt for Windows and Orvik (QT_HOST_PATH); its
    # Russian texts (qtbase_ru.qm) go into the installer
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    # apt-get source unpacks Debian's qt6-base with dpkg-source
    dpkg-dev
    # the installer; Wine with a virtual display to run the tests and the installer, and xdotool
    # to see the windows it shows
    nsis wine wine64 xvfb xauth xdotool
    # Arial's stand-in for the tests under Wine
    fonts-liberation
)
missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    [ "$status" = installed ] || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    step "installing ${missing[*]}"
    apt update
    apt install -y --no-install-recommends "${missing[@]}"
fi

# --- Qt for Windows ------------------------------------------------------------------------------

# The source is Debian's own, of the same version as the host's Qt whose tools build it.
qt_source_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_version="${qt_source_version%%+*}"
qt_version="${qt_version#*:}"

# What Qt for Windows holds: Core, Gui, Widgets, PrintSupport (the print dialog and the printers
# are Windows' own, built into the library), Test and the windows platform plugin, with the
# bundled third-party libraries (the sysroot has none, and the host's must never be picked up).
# No OpenGL: the windows draw with QPainter alone. Debian's source lacks src/3rdparty/wintab, so
# no tablet events. The fonts are GDI's: 6.4.2 builds its DirectWrite font engine only with
# Direct2D, yet with DirectWrite on the windows plugin (DirectWrite 3) and PrintSupport (its
# printer's fonts) still call it and do not link.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_textmarkdownreader=OFF
)
qt_key="$(printf '%s\n' "$qt_source_version" "${qt_options[@]}" | cat - "$toolchain" |
    sha256sum | cut -c1-12)"
qt="$cache/qt-$qt_version-$qt_key"
# Where the host's Qt keeps its CMake packages (Qt6HostInfo among them).
host_info="$(dpkg-query -L qt6-base-dev | grep '/Qt6HostInfoConfig.cmake$')"
host_cmake="$(dirname "$(dirname "$host_info")")"

build_qt() {
    local source_dir="$cache/src/$qt_source_version"
    local qt_build="$qt.build"
    local deb_src=/etc/apt/sources.list.d/orvik-deb-src.sources

    if [ ! -f "$source_dir/.unpacked" ]; then
        if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
            step "adding Debian's source archive ($deb_src)"
            local suite
            suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
            printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
                "Suites: $suite" "Components: main" \
                "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
                "${sudo[@]}" tee "$deb_src" >/dev/null
            apt update
        fi
        step "fetching Debian's qt6-base $qt_source_version"
        rm -rf "$source_dir"
        mkdir -p "$source_dir"
        (cd "$source_dir" && apt-get source -q "qt6-base=$qt_source_version")
        local unpacked
        unpacked="$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')"
        [ -f "$unpacked/CMakeLists.txt" ] || fail "no unpacked qt6-base in $source_dir"
        ln -sfn "$(basename "$unpacked")" "$source_dir/qtbase"
        touch "$source_dir/.unpacked"
    fi

    step "building Qt $qt_version for Windows into $qt ($jobs jobs)"
    rm -rf "$qt" "$qt_build"
    mkdir -p "$qt_build"
    # The toolchain file stays with the Qt it built: Qt's own CMake files name it.
    mkdir -p "$qt"
    cp "$toolchain" "$qt/mingw-w64-x86_64.cmake"
    local times="$qt_build/times"
    /usr/bin/time -o "$times" -a -f '%e %U %S' \
        cmake -S "$source_dir/qtbase" -B "$qt_build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
        "${qt_options[@]}"
    /usr/bin/time -o "$times" -a -f '%e %U %S' cmake --build "$qt_build" -j"$jobs"
    /usr/bin/time -o "$times" -a -f '%e %U %S' cmake --install "$qt_build"
    awk '{ e += $1; u += $2; s += $3 }
        END { printf "wall %.0f s, user %.0f s, sys %.0f s, cpu %.0f s\n", e, u, s, u + s }' \
        "$times" >"$qt/build-time.txt"
    echo "jobs $jobs on $(nproc) processors" >>"$qt/build-time.txt"
    printf '%s\n' "$qt_source_version" "${qt_options[@]}" >"$qt/configure-options.txt"
    rm -rf "$qt_build"
    touch "$qt/.complete"
    step "Qt for Windows built: $(head -1 "$qt/build-time.txt")"
}

mkdir -p "$cache"
# One build at a time: a second run waits for the first's Qt instead of building it again.
exec 9>"$cache/.lock"
flock 9
if [ ! -f "$qt/.complete" ]; then
    build_qt
else
    step "Qt for Windows from the cache: $qt"
fi
flock -u 9
[ "$mode" = qt ] && exit 0

# --- Orvik for Windows ---------------------------------------------------------------------------

version="$(sed -n 's/^project(Orvik VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
cross="$build/cross"
stage="$build/stage"
tests=OFF
[ "$mode" = test ] && tests=ON

step "cross-building Orvik $version (tests: $tests)"
generator=()
[ -f "$cross/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root" -B "$cross" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" \
    -DORVIK_TESTS="$tests" -DORVIK_BENCH=OFF -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF
cmake --build "$cross" -j"$jobs"

step "laying out the install in $stage"
rm -rf "$stage"
cmake --install "$cross" --prefix "$stage" --strip
# --strip takes the programs only; the libraries beside them carry their symbols (libstdc++'s
# are most of its size), which nobody runs a debugger on here.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

step "packing the installer"
# What the installer puts down and its uninstaller takes away again, file by file: never a
# whole folder, which might hold something of the user's.
files="$build/files.nsh"
{
    (cd "$stage" && find . -type d | LC_ALL=C sort) | while read -r dir; do
        dir="${dir#.}"
        dir="${dir#/}"
        listing="$(cd "$stage/$dir" && find . -maxdepth 1 -type f | LC_ALL=C sort)"
        [ -n "$listing" ] || continue
        echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
        while read -r file; do
            file="${file#./}"
            echo "File \"$stage/${dir:+$dir/}$file\""
        done <<<"$listing"
    done
} >"$files"
removal="$build/removal.nsh"
{
    (cd "$stage" && find . -type f | LC_ALL=C sort) | while read -r file; do
        file="${file#./}"
        echo "Delete \"\$INSTDIR\\${file//\//\\}\""
    done
    # The deepest folders first; RMDir leaves a folder that is not empty.
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r dir; do
        dir="${dir#./}"
        echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
} >"$removal"
setup="$build/orvik-$version-setup.exe"
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$files" -DREMOVAL="$removal" \
    -DICON="$root/dist/windows/orvik.ico" -DOUTFILE="$setup" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" "$root/dist/windows/orvik.nsi"
[ -f "$setup" ] || fail "makensis made no $setup"
step "the installer: $setup ($(du -h "$setup" | cut -f1))"

[ "$mode" = test ] || { echo "$setup"; exit 0; }

# --- the tests under Wine ------------------------------------------------------------------------

wine_root="$build/wine"
mkdir -p "$wine_root/home"
build_home="$HOME"
# A Wine of our own: its prefixes and the home folder they link to stay in the build folder, and
# nothing asks to download Mono or Gecko. Wine takes its Windows locale from LANG (Russian, as a
# school's Windows is), and from LC_CTYPE how file names are spelt on Linux (UTF-8).
export HOME="$wine_root/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ru_RU.UTF-8 LC_CTYPE=C.UTF-8
unset LC_ALL LANGUAGE DISPLAY WAYLAND_DISPLAY
winedir() { WINEPREFIX="$1" winepath -w "$2" 2>/dev/null; }

step "the core's and orvik-kb's tests under Wine"
export WINEPREFIX="$wine_root/tests"
wineboot -i >/dev/null 2>&1
# Wine keeps the variables named QT_* from its Windows programs; those it must see are written
# into the prefix. Without a console Qt Test reports only to the debugger (OutputDebugString).
wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
# The test programs find Qt and the compiler's runtime where the build left them.
mingw_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
winthreads="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
WINEPATH="$(winedir "$WINEPREFIX" "$qt/bin");$(winedir "$WINEPREFIX" "$mingw_runtime")"
WINEPATH="$WINEPATH;$(winedir "$WINEPREFIX" "$winthreads")"
export WINEPATH
# The full-disk cases want a really small file system; only root may mount one.
small_disk="$wine_root/small-disk"
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$small_disk"
    mountpoint -q "$small_disk" || mount -t tmpfs -o size=64k,mode=0700 tmpfs "$small_disk"
    trap 'umount "$small_disk" 2>/dev/null || true' EXIT
    ORVIK_SMALL_DISK="$(winedir "$WINEPREFIX" "$small_disk")"
    export ORVIK_SMALL_DISK
else
    echo "windows: not root, so the full-disk cases are skipped (no small disk to mount)"
fi
ctest --test-dir "$cross" -j"$jobs" --output-on-failure
wineserver -k 2>/dev/null || true
unset WINEPATH ORVIK_SMALL_DISK

# The Linux orvik-kb whose output the Windows one must repeat.
host="$build/host"
step "the Linux orvik-kb to compare with, in $host"
generator=()
[ -f "$host/CMakeCache.txt" ] || generator=(-G Ninja)
(
    export HOME="$build_home"
    cmake -S "$root" -B "$host" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DORVIK_TESTS=OFF -DORVIK_BENCH=OFF -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF
    cmake --build "$host" -j"$jobs" --target orvik-kb
) >"$build/host.log" 2>&1 || { cat "$build/host.log"; fail "the Linux orvik-kb did not build"; }

step "the installer under Wine"
xvfb-run -a bash "$root/scripts/windows-smoke.sh" "$setup" "$stage" "$host/src/cli/orvik-kb" \
    "$qt/plugins/platforms" "$wine_root"
echo "$setup"
