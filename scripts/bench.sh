#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release, build-bench/), runs them, measures the peak memory of
# "orvik-kb consult" on the largest knowledge base, times the opening of the goal tree, the editor,
# the check and the why windows on it, the check window's following of an edit and the all
# answers window's responsiveness (offscreen) and prints every figure against its target.
# Arguments are handed to orvik-bench, e.g. --reference_budget=20 or --no_reference.
# The raw results stay in build-bench/results/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
results="$build/results"

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DORVIK_BENCH=ON -DORVIK_TESTS=OFF -DORVIK_SANITIZE=OFF -DORVIK_FUZZ=OFF >/dev/null
cmake --build "$build" --target orvik-bench orvik-bench-windows orvik-bench-explore orvik-kbgen \
    orvik-kb orvik-bench-check

mkdir -p "$results"
rm -f "$results"/*.json "$results"/*.txt "$results"/*.exs

bench_status=0
"$build/bench/orvik-bench" --benchmark_out="$results/bench.json" --benchmark_out_format=json \
    --reference_out="$results/reference.json" "$@" || bench_status=$?

# The windows draw on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
windows_status=0
"$build/bench/orvik-bench-windows" --benchmark_out="$results/windows.json" \
    --benchmark_out_format=json || windows_status=$?

# "orvik-kb explore --answered" over the 3^13 answer sets of 13 variables and 300 rules, and
# check and explore on 32766 rules that share 6 names.
explore_status=0
"$build/bench/orvik-bench-explore" --benchmark_out="$results/explore.json" \
    --benchmark_out_format=json || explore_status=$?

# "orvik-kb check" of the largest knowledge base, and of one as large made of near misses.
check_status=0
"$build/bench/orvik-bench-check" --benchmark_out="$results/check.json" \
    --benchmark_out_format=json || check_status=$?

# The largest knowledge base, written to a file as a user would have it, and its answers.
"$build/bench/orvik-kbgen" "$results/limits.exs" --answers "$results/answers.txt"
kb="$build/src/cli/orvik-kb"
answers="$(cat "$results/answers.txt")"

consult_status=0
if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o "$results/time.txt" \
        "$kb" consult "$results/limits.exs" --answers "$answers" \
        >"$results/consult.txt" || consult_status=$?
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): *//p' "$results/time.txt" \
        >"$results/maxrss.txt"
else
    # ru_maxrss of the children is in KiB on Linux.
    python3 - "$kb" "$results/limits.exs" "$answers" "$results/consult.txt" \
        >"$results/maxrss.txt" <<'EOF' || consult_status=$?
import resource, subprocess, sys
kb, path, answers, out = sys.argv[1:5]
with open(out, "wb") as stdout:
    status = subprocess.call([kb, "consult", path, "--answers", answers], stdout=stdout)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
sys.exit(status)
EOF
fi

python3 - "$results" "$bench_status" "$consult_status" "$windows_status" "$explore_status" \
    "$check_status" <<'EOF'
import json, os, sys

results, bench_status, consult_status, windows_status, explore_status, check_status = (
    sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]),
    int(sys.argv[6]))
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def load(name):
    path = os.path.join(results, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)

rows = []
def row(figure, measured, target, ok):
    verdict = "-" if ok is None else ("ok" if ok else "MISSED")
    rows.append((figure, measured, target, verdict))

def timed(results_file, cases, target_ms, digits):
    """One row per benchmark case of a Google Benchmark JSON file, against target_ms."""
    found = load(results_file) or {"benchmarks": []}
    by_name = {b["name"]: b for b in found["benchmarks"]}
    target = f"< {target_ms:g} ms" if target_ms < 1000 else f"< {target_ms / 1000:g} s"
    for name, figure in cases:
        b = by_name.get(name)
        if b is None or b.get("error_occurred"):
            reason = b.get("error_message", "failed") if b else "not run"
            row(figure, reason, target, False)
            continue
        ms = b["real_time"] * TO_MS[b["time_unit"]]
        row(figure, f"{ms:.{digits}f} ms", target, ms < target_ms)

timed("bench.json", [("BM_Conclude", "Conclude at the limits"),
                     ("BM_ParseSession", "ParseSession of the file's bytes"),
                     ("BM_LoadSession", "LoadSession from a file"),
                     ("BM_SessionBytes", "SessionBytes"),
                     ("BM_SaveSession", "SaveSession to a file")], 100, 1)
timed("windows.json",
      [("BM_OpenGoalTree/manual_time", "open the goal tree (Fview) at the limits"),
       ("BM_OpenEditor/manual_time", "open the editor (EditCB) at the limits"),
       ("BM_OpenCheckWindow/manual_time", "open the check window with its findings at the limits"),
       ("BM_OpenWhyWindow/manual_time", "open the why window on a consultation at the limits")],
      1000, 0)
timed("windows.json",
      [("BM_CheckLiveUpdate/manual_time", "check window after one edit, 1000 rules")], 100, 1)
timed("windows.json",
      [("BM_ExploreResponsive/iterations:3/manual_time",
        "longest stall of the window while all answers run")], 50, 1)
timed("explore.json",
      [("BM_ExploreCommand/real_time", "orvik-kb explore --answered, 3^13 sets, 300 rules")],
      2000, 0)
timed("explore.json",
      [("BM_CheckSharedNames/iterations:1/real_time",
        "orvik-kb check, 32766 rules sharing 6 names"),
       ("BM_ExploreSharedNames/iterations:1/real_time",
        "orvik-kb explore --limit 64, the same file")], 10000, 0)
timed("check.json",
      [("BM_CheckLimits/real_time", "orvik-kb check at the limits"),
       ("BM_CheckNearMisses/real_time", "orvik-kb check, 32766 rules all near misses")],
      2000, 0)

try:
    with open(os.path.join(results, "maxrss.txt")) as f:
        kib = int(f.read().split()[0])
    mib = kib / 1024
    figure = "peak memory of orvik-kb consult"
    if consult_status != 0:
        row(figure, f"{mib:.1f} MiB (exit {consult_status})", "< 64 MiB", False)
    else:
        row(figure, f"{mib:.1f} MiB", "< 64 MiB", mib < 64)
except (OSError, ValueError, IndexError):
    row("peak memory of orvik-kb consult", "not measured", "< 64 MiB", False)

reference = load("reference.json")
if reference:
    budget = reference["budget_s"]
    largest = reference.get("largest_within_budget")
    sizes = {s["rules"]: s for s in reference["sizes"]}
    for s in reference["sizes"]:
        if not s["same_text"]:
            row(f"reference and Conclude at {s['rules']} rules", "texts differ", "same text",
                False)
    if largest is not None:
        s = sizes[largest]
        row(f"reference within {budget:.0f} s: largest size",
            f"{s['rules']} rules, {s['variables']} vars", "-", None)
        row("  reference time", f"{s['reference_ms']:.0f} ms", f"< {budget:.0f} s", None)
        row("  Conclude time", f"{s['conclude_ms']:.3f} ms", "-", None)
        row("  ratio reference / Conclude", f"{s['ratio']:.0f}", "-", None)
    else:
        row("reference comparison", "no size within the budget", "-", None)
elif bench_status == 0:
    row("reference comparison", "not run", "-", None)
if bench_status != 0:
    row("orvik-bench", f"exit {bench_status}", "exit 0", False)
if windows_status != 0:
    row("orvik-bench-windows", f"exit {windows_status}", "exit 0", False)
if explore_status != 0:
    row("orvik-bench-explore", f"exit {explore_status}", "exit 0", False)
if check_status != 0:
    row("orvik-bench-check", f"exit {check_status}", "exit 0", False)

widths = [max(len(r[i]) for r in rows + [("figure", "measured", "target", "verdict")])
          for i in range(4)]
line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
print()
print(line(("figure", "measured", "target", "verdict")))
print(line(tuple("-" * w for w in widths)))
for r in rows:
    print(line(r))
sys.exit(1 if any(r[3] == "MISSED" for r in rows) else 0)
EOF
