#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything in build/ (the benchmarks are compiled, not run) and runs the whole test
# suite. Exits non-zero when the build or any test fails. BUILD_DIR chooses another build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_TESTS=ON -DORVIK_BENCH=ON -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF
cmake --build "$build"

cd "$build"
ctest --output-on-failure -j"$(nproc)"
