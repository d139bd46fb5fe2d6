#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package in its own folder (build-pkg/, or PKG_BUILD_DIR) from a Release
# build without tests, with Debian's hardening flags; checks what it holds and runs lintian on
# it; unpacks it into a scratch folder and tries the unpacked programs there: orvik-kb on the
# installed example, orvik on the offscreen platform as a user's first start. Exits non-zero at
# the first thing that is wrong.
#
# ORVIK_RELEASE=1 makes a package to publish: the build then refuses the placeholders, so
# ORVIK_SCREENSHOT_URL must name where the README's pictures are published.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PKG_BUILD_DIR:-$root/build-pkg}"
bash "$root/scripts/install-deps.sh"

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
release=(-DORVIK_RELEASE=OFF)
if [ "${ORVIK_RELEASE:-0}" = 1 ]; then
    release=(-DORVIK_RELEASE=ON)
fi
if [ -n "${ORVIK_SCREENSHOT_URL:-}" ]; then
    release+=("-DORVIK_SCREENSHOT_URL=$ORVIK_SCREENSHOT_URL")
fi
# The flags a Debian build gets (stack protector, fortified functions, read-only relocations
# bound at start), from dpkg-buildflags as Debian's own packages take them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DORVIK_TESTS=OFF -DORVIK_BENCH=OFF -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF "${release[@]}" \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
cmake --build "$build" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
rm -f "$build"/orvik_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/orvik_*.deb)"

step() { echo "--- package: $*"; }
fail() {
    echo "package: $*" >&2
    exit 1
}

step "control"
dpkg-deb --info "$deb"
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libc6 \
    libstdc++6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

step "files"
# Every file the package must hold, and nothing else.
expected="$(cat <<'LIST'
./usr/bin/orvik
./usr/bin/orvik-kb
./usr/share/applications/org.orvik.Orvik.desktop
./usr/share/bash-completion/completions/orvik-kb
./usr/share/doc/orvik/README.md
./usr/share/doc/orvik/changelog.gz
./usr/share/doc/orvik/copyright
./usr/share/icons/hicolor/128x128/apps/org.orvik.Orvik.png
./usr/share/icons/hicolor/16x16/apps/org.orvik.Orvik.png
./usr/share/icons/hicolor/256x256/apps/org.orvik.Orvik.png
./usr/share/icons/hicolor/32x32/apps/org.orvik.Orvik.png
./usr/share/icons/hicolor/48x48/apps/org.orvik.Orvik.png
./usr/share/icons/hicolor/64x64/apps/org.orvik.Orvik.png
./usr/share/icons/hicolor/scalable/apps/org.orvik.Orvik.svg
./usr/share/man/man1/orvik-kb.1.gz
./usr/share/man/man1/orvik.1.gz
./usr/share/man/ru/man1/orvik-kb.1.gz
./usr/share/man/ru/man1/orvik.1.gz
./usr/share/metainfo/org.orvik.Orvik.metainfo.xml
./usr/share/mime/packages/org.orvik.Orvik.xml
./usr/share/orvik/examples/car.cases
./usr/share/orvik/examples/car.exs
./usr/share/orvik/examples/cinema.cases
./usr/share/orvik/examples/cinema.exs
./usr/share/orvik/examples/dog.cases
./usr/share/orvik/examples/dog.exs
./usr/share/orvik/examples/exam.cases
./usr/share/orvik/examples/exam.exs
./usr/share/orvik/examples/hike.cases
./usr/share/orvik/examples/hike.exs
./usr/share/orvik/examples/plant.cases
./usr/share/orvik/examples/plant.exs
./usr/share/orvik/examples/umbrella.cases
./usr/share/orvik/examples/umbrella.exs
LIST
)"
actual="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)"
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
    diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true
    fail "the package's files differ from the expected list (< expected, > packed)"
fi

step "lintian"
# Errors and warnings fail; what it only tells (I:) is shown.
lintian --fail-on error,warning --display-info "$deb"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
usr="$scratch/root/usr"

step "desktop entry, metadata, file type, manual pages, completion"
desktop-file-validate "$usr/share/applications/org.orvik.Orvik.desktop"
metainfo="$usr/share/metainfo/org.orvik.Orvik.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
if [ "${ORVIK_RELEASE:-0}" = 1 ] && grep -Eq '<image>[a-z]+://[^/<]*\.invalid[/<]' "$metainfo"; then
    fail "a release whose screenshots are at the placeholder address: set ORVIK_SCREENSHOT_URL"
fi
mkdir -p "$scratch/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$usr/share/mime/packages/org.orvik.Orvik.xml" \
    "$scratch/mime/packages/"
update-mime-database "$scratch/mime"
grep -q 'application/x-orvik-session' "$scratch/mime/globs2" || fail "*.exs is not in the globs"
# Each page in both languages, on a UTF-8 terminal and as LANG=C shows it (ASCII, with the
# page's stand-ins for the letters ASCII lacks): not one warning.
for page in man1/orvik man1/orvik-kb ru/man1/orvik ru/man1/orvik-kb; do
    file="$usr/share/man/$page.1.gz"
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$file" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man $page: $warnings"
    warnings="$(LC_ALL=C MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "LANG=C man $page: $warnings"
done
LC_ALL=C MANWIDTH=80 man -l "$usr/share/man/man1/orvik-kb.1.gz" 2>/dev/null | grep -q '^SYNOPSIS' \
    || fail "the English page of orvik-kb has no SYNOPSIS"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/ru/man1/orvik-kb.1.gz" 2>/dev/null \
    | grep -q '^ОБЗОР' || fail "the Russian page of orvik-kb has no ОБЗОР"
bash -n "$usr/share/bash-completion/completions/orvik-kb"

# The programs speak the user's language: the checks below read their Russian texts, so they run
# in a locale without a translation, and ask for English where they read English.
export LC_ALL=C.UTF-8 LANGUAGE=

step "orvik-kb on the installed examples"
examples="$usr/share/orvik/examples"
out="$("$usr/bin/orvik-kb" consult "$examples/car.exs" --answers 1,1,1)"
[[ "$out" == *"ORVIK рекоммендует: Автомобиль готов к поездке"* ]] || fail "consult gave: $out"
for base in "$examples"/*.exs; do
    "$usr/bin/orvik-kb" test "$base" "${base%.exs}.cases" >/dev/null || fail "cases of $base"
    "$usr/bin/orvik-kb" check "$base" || fail "check of $base"
done
"$usr/bin/orvik-kb" --help | grep -q '^  explore' || fail "orvik-kb --help lists no commands"
LANGUAGE=en "$usr/bin/orvik-kb" --help | grep -q '^Usage: orvik-kb' || fail "orvik-kb --help in English"

step "orvik: help and version without a display, a first start on the offscreen platform"
env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/orvik" --help | grep -q '^Использование: orvik' \
    || fail "orvik --help"
env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=en "$usr/bin/orvik" --help | grep -q '^Usage: orvik' \
    || fail "orvik --help in English"
version="$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/orvik" --version)"
[ "$version" = "orvik $(dpkg-deb --field "$deb" Version)" ] || fail "orvik --version: $version"
home="$scratch/home"
mkdir -p "$home"
# The program runs until its window is closed: still running after a few seconds is a start.
# Its first start makes the sessions folder with the examples; then it opens the file given.
status=0
HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$usr/bin/orvik" >"$scratch/orvik.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/orvik.log"; fail "orvik ended with $status at start"; }
for example in "$examples"/*; do
    cmp "$home/Documents/Orvik/$(basename "$example")" "$example" \
        || fail "the first start did not copy $(basename "$example") into ~/Documents/Orvik"
done
status=0
HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$usr/bin/orvik" "$home/Documents/Orvik/car.exs" >"$scratch/orvik.log" 2>&1 \
    || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/orvik.log"; fail "orvik FILE ended with $status"; }

echo "package: $deb passed every check"
