# SPDX-License-Identifier: MIT
# Sourced by run.sh, test.sh and screenshot.sh, which share the one main build folder (build/,
# or BUILD_DIR) with the same options, so that each reuses what the others built.
# Sets root and build, and installs what is missing.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"

configure_main_build() {
    local generator=()
    if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
        generator=(-G Ninja)
    fi
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DORVIK_TESTS=ON -DORVIK_BENCH=ON -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF
}
