#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Orvik in build/ and starts it on the example knowledge base. Extra arguments go to the
# program, e.g. scripts/run.sh --answers 1,2,1. BUILD_DIR chooses another build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
# The same folder and options as scripts/test.sh, so that either reuses what the other built;
# only the program itself is built here.
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_TESTS=ON -DORVIK_BENCH=ON -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF >/dev/null
cmake --build "$build" --target orvik-kb

exec "$build/src/cli/orvik-kb" consult "$root/examples/car.exs" "$@"
