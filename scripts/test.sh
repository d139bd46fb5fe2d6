#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything in build/ (the benchmarks are compiled, not run) and runs the whole test
# suite. Exits non-zero when the build or any test fails. BUILD_DIR chooses another build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/main-build.sh"
configure_main_build
cmake --build "$build"

cd "$build"
ctest --output-on-failure -j"$(nproc)"
