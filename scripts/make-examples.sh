#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the teaching examples of examples/ anew (tools/make-examples.cpp holds them) and records
# what the program now concludes for each case of their cases files, then checks every example:
# a check with a finding or a case that fails stops the script. examples/car.exs and its cases
# are not touched.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/main-build.sh"
configure_main_build >/dev/null
cmake --build "$build" --target orvik-make-examples orvik-kb

"$build/tools/orvik-make-examples" "$root/examples"
for cases in "$root"/examples/*.cases; do
    base="${cases%.cases}.exs"
    [ "$(basename "$base")" = car.exs ] && continue
    "$build/src/cli/orvik-kb" test --record "$base" "$cases" >/dev/null
done
for base in "$root"/examples/*.exs; do
    "$build/src/cli/orvik-kb" check "$base"
    "$build/src/cli/orvik-kb" test "$base" "${base%.exs}.cases" >/dev/null
done
echo "make-examples: wrote and checked the examples in examples/"
