#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Orvik in build/ and starts the windowed program. The program's folder, where new
# sessions are made and where "Загрузить сессию из текущей директории" looks, is the folder of
# the executable, build/src/app/; the build puts the example examples/car.exs there once.
# BUILD_DIR chooses another build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/main-build.sh"
configure_main_build >/dev/null
cmake --build "$build" --target orvik orvik-kb

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "run: start it from a desktop session, with ssh -X, or under a virtual display:" >&2
    echo "run:     xvfb-run -a $build/src/app/orvik" >&2
    echo "run: Without a window, $build/src/cli/orvik-kb consult examples/car.exs consults" >&2
    echo "run: the example on the terminal." >&2
    exit 1
fi
exec "$build/src/app/orvik"
