#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures: the main window after a consultation of examples/car.exs
# (answers 1, 2, 1) and the about box, drawn by the real windows on Qt's offscreen platform
# with the fonts the install step brings, then the editor and the goal tree of the same session.
# Writes docs/main-window.png, docs/about-box.png, docs/editor.png and docs/goal-tree.png.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/main-build.sh"
configure_main_build >/dev/null
cmake --build "$build" --target orvik-screenshot

mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "$build/tools/orvik-screenshot" \
    "$root/examples/car.exs" 1,2,1 "$root/docs/main-window.png" "$root/docs/about-box.png" \
    "$root/docs/editor.png" "$root/docs/goal-tree.png"
echo "screenshot: wrote docs/main-window.png, docs/about-box.png, docs/editor.png and" \
    "docs/goal-tree.png"
