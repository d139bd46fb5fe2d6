#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# them; any leak, memory error or undefined behaviour fails the run. Uses clang++ when there is
# one, g++ otherwise (CXX overrides). ASAN_BUILD_DIR chooses another build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ASAN_BUILD_DIR:-$root/build-asan}"

configure=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    # The compiler is chosen once, when the folder is made; CMake refuses to switch it later.
    if command -v ninja >/dev/null 2>&1; then
        configure+=(-G Ninja)
    fi
    cxx="${CXX:-}"
    if [ -z "$cxx" ]; then
        if command -v clang++ >/dev/null 2>&1; then cxx=clang++; else cxx=g++; fi
    fi
    configure+=(-DCMAKE_CXX_COMPILER="$cxx")
fi
cmake -S "$root" -B "$build" "${configure[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_SANITIZE=ON -DORVIK_BENCH=OFF -DORVIK_TESTS=ON -DORVIK_FUZZ=OFF
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside third-party libraries only (never our code) are suppressed from this file.
if [ -f "$root/scripts/lsan.supp" ]; then
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
fi

cd "$build"
ctest --output-on-failure -j"$(nproc)"
