#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures: the main window after a consultation of examples/car.exs
# (answers 1, 2, 1) and the about box, drawn by the real windows on Qt's offscreen platform
# with the fonts the install step brings. Writes docs/main-window.png and docs/about-box.png.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_TESTS=ON -DORVIK_BENCH=ON -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF >/dev/null
cmake --build "$build" --target orvik-screenshot

mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "$build/tools/orvik-screenshot" \
    "$root/examples/car.exs" 1,2,1 "$root/docs/main-window.png" "$root/docs/about-box.png"
echo "screenshot: wrote docs/main-window.png and docs/about-box.png"
