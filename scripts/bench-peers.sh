#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One consultation of the largest knowledge base as a whole process, side by side in one
# hyperfine run: orvik-kb consult, CLIPS running the same rules held as facts, and the floor (a
# process that only reads the session file, decodes it from Windows-1251 and looks at each
# character once). Prints orvik-kb's speed-up over CLIPS and its cost in floors, and checks
# that orvik-kb's conclusions equal the generator's expected text.
#
# The anchors live in the shared bench folder beside the repository (PEERS, by default
# ../shared/bench from the repository's root); CLIPS and hyperfine come from Debian
# (apt-get install clips hyperfine). Arguments: variables and rules (10000 32766), then
# anything for hyperfine (--runs 30, say).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
peers="${PEERS:-$root/../shared/bench}"
build="$root/build-bench"
vars="${1:-10000}"
rules="${2:-32766}"
shift $(($# >= 2 ? 2 : $#))

for tool in clips hyperfine python3; do
    command -v "$tool" >/dev/null || { echo "bench-peers: $tool is missing" >&2; exit 1; }
done
[ -f "$peers/clips/gen_clips.py" ] || { echo "bench-peers: no anchors in $peers" >&2; exit 1; }

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DORVIK_BENCH=ON -DORVIK_TESTS=OFF -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF >/dev/null
cmake --build "$build" --target orvik-kb >/dev/null
kb="$build/src/cli/orvik-kb"
floor="$(bash "$peers/floor/build.sh")"

work="$build/peers"
mkdir -p "$work"
program="$work/kb-$vars-$rules.clp"
python3 "$peers/clips/gen_clips.py" "$vars" "$rules" --seed 99 --style facts --mode load \
    -o "$program" --exs "$work/kb.exs" --answers-out "$work/answers.txt" \
    --expect "$work/expected.txt"
answers="$(cat "$work/answers.txt")"

"$kb" consult "$work/kb.exs" --answers "$answers" >"$work/orvik.txt"
if ! cmp -s "$work/orvik.txt" "$work/expected.txt"; then
    echo "bench-peers: orvik-kb's conclusions differ from the expected text" >&2
    diff "$work/expected.txt" "$work/orvik.txt" | head -20 >&2
    exit 1
fi

hyperfine --warmup 3 --runs 20 --style basic --export-json "$work/peers.json" "$@" \
    -n orvik-kb "$kb consult $work/kb.exs --answers $answers" \
    -n clips "clips -f2 ${program%.clp}.bat" \
    -n floor "$floor $work/kb.exs"

python3 - "$work/peers.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
def median(name):
    return results[name]["median"] * 1000
orvik, clips, floor = median("orvik-kb"), median("clips"), median("floor")
print(f"medians: orvik-kb {orvik:.1f} ms, clips {clips:.1f} ms, floor {floor:.1f} ms")
print(f"orvik-kb is {clips / orvik:.1f}x faster than CLIPS (target at least 20x)")
print(f"orvik-kb costs {orvik / floor:.2f} floors (target at most 4)")
PY
