#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy, with the checks of .clang-tidy, over every source file the main build compiles
# (src/, tests/, bench/, tools/), reading the compiler's flags from that build's
# compile_commands.json; the headers of those folders are checked through the files that
# include them. Runs one clang-tidy per core (TIDY_JOBS to change it). Any finding fails the
# run. BUILD_DIR chooses the build folder, which is configured first when it is missing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/main-build.sh"
if [ ! -f "$build/compile_commands.json" ]; then
    configure_main_build
fi
# The sources include what moc makes during the build, so the build must have run.
cmake --build "$build"

jobs="${TIDY_JOBS:-$(nproc)}"
log="$build/clang-tidy.log"
# Only our own folders: the database also holds what moc generated into the build folder.
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet "$root/(src|tests|bench|tools)/" >"$log" 2>&1 ||
    status=$?
# clang-tidy colours its output; the findings are the lines that name a check.
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E ': (warning|error): .*\[[a-z-]+(,[a-z-]+)*\]$' |
    sort -u || true)"
if [ -n "$findings" ]; then
    echo "$findings"
    echo "tidy: $(echo "$findings" | wc -l) findings (the whole output is in $log)" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "tidy: clang-tidy failed (exit $status); see $log" >&2
    exit "$status"
fi
echo "tidy: no findings"
