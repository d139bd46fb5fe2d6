#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures: the main window after a consultation of examples/car.exs
# (answers 1, 2, 1) and the about box, drawn by the real windows on Qt's offscreen platform
# with the fonts the install step brings, then the editor and the goal tree of the same session,
# and the windows of the "Сервис" menu: why these conclusions, all answers, the example's test
# cases and the check after two mistakes made in the editor, the help at its worked example, and
# why the second question is asked.
# Writes docs/main-window.png, docs/about-box.png, docs/editor.png, docs/goal-tree.png,
# docs/why-window.png, docs/all-answers.png, docs/test-cases.png, docs/check-window.png,
# docs/help-window.png and docs/question-window.png; and the main window in English,
# docs/main-window-en.png.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/main-build.sh"
configure_main_build >/dev/null
cmake --build "$build" --target orvik-screenshot

mkdir -p "$root/docs"
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= "$build/tools/orvik-screenshot" \
    "$root/examples/car.exs" 1,2,1 "$root/docs/main-window.png" "$root/docs/about-box.png" \
    "$root/docs/editor.png" "$root/docs/goal-tree.png" "$root/docs/why-window.png" \
    "$root/docs/all-answers.png" "$root/docs/test-cases.png" "$root/docs/check-window.png" \
    "$root/docs/help-window.png" "$root/docs/question-window.png"
# The main window once more in English, for the README's languages.
QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE=en \
    "$build/tools/orvik-screenshot" "$root/examples/car.exs" 1,2,1 "$root/docs/main-window-en.png"
echo "screenshot: wrote docs/main-window.png, docs/about-box.png, docs/editor.png," \
    "docs/goal-tree.png, docs/why-window.png, docs/all-answers.png, docs/test-cases.png," \
    "docs/check-window.png, docs/help-window.png, docs/question-window.png and" \
    "docs/main-window-en.png"
