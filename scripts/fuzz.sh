#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with the sanitizers in build-fuzz/ and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) on a fresh corpus made of the committed seeds, the test data's
# session files and cut-off copies of them. Any crash, leak, hang, excess of memory or
# sanitizer report fails the run; what triggered it is kept in build-fuzz/artifacts/.
# FUZZ_BUILD_DIR chooses another build folder.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

bash "$root/scripts/install-deps.sh"

configure=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    if command -v ninja >/dev/null 2>&1; then
        configure+=(-G Ninja)
    fi
    configure+=(-DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S "$root" -B "$build" "${configure[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_FUZZ=ON -DORVIK_SANITIZE=ON -DORVIK_TESTS=OFF -DORVIK_BENCH=OFF

# Every fuzz/fuzz_NAME.cpp is the target fuzz_NAME; its seeds are in fuzz/seeds/NAME/ and its
# dictionary, if any, is fuzz/NAME.dict.
targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("$name")
done
cmake --build "$build" --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build/artifacts"
mkdir -p "$artifacts"

# A session file cut after each of its first lines: the reader's paths for a file that ends early.
add_cut_copies() {
    local file="$1" corpus="$2" tag="$3" lines k
    lines="$(wc -l <"$file")"
    for ((k = 1; k < lines && k <= 40; k++)); do
        head -n "$k" "$file" >"$corpus/$tag-cut$k.exs"
    done
}

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

passed=0
failed=0
failures=()
for target in "${targets[@]}"; do
    name="${target#fuzz_}"
    corpus="$work/$name"
    mkdir -p "$corpus"
    if [ -d "$root/fuzz/seeds/$name" ]; then
        cp "$root/fuzz/seeds/$name"/* "$corpus/"
    fi
    if [ "$name" = session_reader ]; then
        n=0
        while IFS= read -r -d '' file; do
            n=$((n + 1))
            cp "$file" "$corpus/data$n.exs"
            add_cut_copies "$file" "$corpus" "data$n"
        done < <(find "$root/tests/data" "$root/examples" "$root/fuzz/seeds/$name" \
                     -type f -name '*.exs' -print0 2>/dev/null)
        : >"$corpus/zero-bytes.exs"
    fi
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$artifacts/$target-")
    # Past libFuzzer's default of 4096 bytes: a session of a few hundred rules splits its
    # exploration over several threads and blocks, and variable lists of a few thousand
    # characters fill several levels of the suffix array's tables. The time stays bounded.
    case "$name" in
    session_reader) options+=(-max_len=32768) ;;
    rulecheck) options+=(-max_len=16384) ;;
    esac
    if [ -f "$root/fuzz/$name.dict" ]; then
        options+=(-dict="$root/fuzz/$name.dict")
    fi

    echo "fuzz: $target for $seconds s on $(find "$corpus" -type f | wc -l) seeds"
    status=0
    "$build/fuzz/$target" "${options[@]}" "$corpus" >"$work/$target.log" 2>&1 || status=$?
    grep -E '^(stat::|Done )' "$work/$target.log" || true
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        failures+=("$target")
        echo "fuzz: $target failed (exit $status); its output:" >&2
        tail -n 80 "$work/$target.log" >&2
        echo "fuzz: reproduce with $build/fuzz/$target $artifacts/$target-<file>" >&2
    fi
done

if [ "$failed" -ne 0 ]; then
    echo "fuzz: failed: ${failures[*]}" >&2
fi
echo "fuzz: targets without findings $passed, with findings $failed"
[ "$failed" -eq 0 ]
