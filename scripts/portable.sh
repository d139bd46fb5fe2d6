#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the tests in build-portable/ with the portable paths only (no hand-written SSE2 scans,
# and the session reader copying each field instead of sharing the decoded file's buffer) and
# runs the whole suite, so that a build for another processor or another Qt stays exact.
# PORTABLE_BUILD_DIR chooses another build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PORTABLE_BUILD_DIR:-$root/build-portable}"

bash "$root/scripts/install-deps.sh"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_SIMD=OFF -DORVIK_SHARED_SLICES=OFF \
    -DORVIK_TESTS=ON -DORVIK_BENCH=OFF -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF
cmake --build "$build"

cd "$build"
ctest --output-on-failure -j"$(nproc)"
