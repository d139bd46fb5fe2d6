#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ source and header of the project is formatted as .clang-format says;
# changes nothing. Exits non-zero, naming each place, when a file is not.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh >/dev/null

# The files git knows, so that build folders and anything untracked stay out.
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${#files[@]}" -eq 0 ]; then
    echo "format: no sources found" >&2
    exit 1
fi
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files are formatted"
