#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release, build-bench/), runs them, measures the peak memory of
# "orvik-kb consult" on the largest knowledge base and on one with long conditions, and of
# "orvik-kb test" over a million cases, times the opening of the goal tree, the editor, the check
# and the why windows on it, the check window's following of an edit and the all answers
# window's responsiveness (offscreen), the longest stall of every window on it with texts of
# 4 Mi characters, times "orvik-kb diff" over 4^10 answer sets, times the report as HTML and
# PDF at the limits and measures the peak memory of its PDF with long texts, runs orvik-kb
# side by side with CLIPS and the floor process when they are there (scripts/bench-peers.sh),
# and prints every figure against its target.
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
    orvik-kb orvik-bench-check orvik-bench-diff orvik-bench-report

mkdir -p "$results"
rm -f "$results"/*.json "$results"/*.txt "$results"/*.exs "$results"/*.cases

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

# "orvik-kb diff" over the 4^10 answer sets of two knowledge bases of 10 variables and 300 rules.
diff_status=0
"$build/bench/orvik-bench-diff" --benchmark_out="$results/diff.json" \
    --benchmark_out_format=json || diff_status=$?

# The report of the largest knowledge base as HTML and as a PDF, with short and with long texts.
report_status=0
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bench/orvik-bench-report" \
    --benchmark_out="$results/report.json" --benchmark_out_format=json || report_status=$?

# The largest knowledge base, written to a file as a user would have it, and its answers; and
# one as large whose conditions are stretched to about 600 characters (some 22 MB).
"$build/bench/orvik-kbgen" "$results/limits.exs" --answers "$results/answers.txt"
"$build/bench/orvik-kbgen" "$results/long.exs" --condition-length 600
kb="$build/src/cli/orvik-kb"
answers="$(cat "$results/answers.txt")"

# The peak memory in KiB of one run of orvik-kb with the arguments after $2, its exit status and
# the size of the file $1, into $2.maxrss.txt, $2.status.txt and $2.size.txt.
measure() {
    local file="$1" name="$2" status=0
    shift 2
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -v -o "$results/$name.time.txt" "$kb" "$@" >"$results/$name.txt" \
            || status=$?
        sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): *//p' \
            "$results/$name.time.txt" >"$results/$name.maxrss.txt"
    else
        # ru_maxrss of the children is in KiB on Linux.
        python3 - "$results/$name.txt" "$kb" "$@" >"$results/$name.maxrss.txt" <<'EOF' \
            || status=$?
import resource, subprocess, sys
with open(sys.argv[1], "wb") as stdout:
    status = subprocess.call(sys.argv[2:], stdout=stdout)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
sys.exit(status)
EOF
    fi
    echo "$status" >"$results/$name.status.txt"
    stat -c %s "$file" >"$results/$name.size.txt"
}

# One consultation of $1 with the generated answers.
peak() {
    measure "$1" "$2" consult "$1" --answers "$answers"
}
peak "$results/limits.exs" consult
peak "$results/long.exs" consult-long

# "orvik-kb report -o FILE.pdf" of the largest knowledge base whose first texts are 4 Mi
# characters long (some 79 MB).
"$build/bench/orvik-kbgen" "$results/long-texts.exs" --long-texts 4194304
measure "$results/long-texts.exs" report-pdf \
    report "$results/long-texts.exs" -o "$results/report.pdf"

# "orvik-kb test" of the example over a million cases of its three answers (about 40 MB), in the
# text syntax and in JSON: a cases file is held once, not as the small texts of its cases.
awk 'BEGIN { for (i = 0; i < 1000000; i++)
                 printf "случай: %d\nответы: %d,%d,%d\n", i, 1 + i % 3, 1 + int(i / 3) % 3,
                        1 + int(i / 9) % 3 }' >"$results/million.cases"
awk 'BEGIN { printf "{\"cases\": [\n"
             for (i = 0; i < 1000000; i++)
                 printf "%s{\"name\": \"%d\", \"answers\": [%d, %d, %d]}", (i ? ",\n" : ""), i,
                        1 + i % 3, 1 + int(i / 3) % 3, 1 + int(i / 9) % 3
             printf "\n]}\n" }' >"$results/million-cases.json"
measure "$results/million.cases" cases test "$root/examples/car.exs" "$results/million.cases"
measure "$results/million-cases.json" cases-json \
    test "$root/examples/car.exs" "$results/million-cases.json"

# orvik-kb, CLIPS and the floor process side by side, when CLIPS, hyperfine and the anchors are
# there.
peers_status=skipped
if command -v clips >/dev/null && command -v hyperfine >/dev/null \
    && [ -f "${PEERS:-$root/../shared/bench}/clips/gen_clips.py" ]; then
    peers_status=0
    bash "$root/scripts/bench-peers.sh" >"$results/peers.txt" 2>&1 || peers_status=$?
fi

python3 - "$results" "$bench_status" "$windows_status" "$explore_status" "$check_status" \
    "$peers_status" "$build/peers/peers.json" "$diff_status" "$report_status" <<'EOF'
import json, os, sys

results, bench_status, windows_status, explore_status, check_status = (
    sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
peers_status, peers_json = sys.argv[6], sys.argv[7]
diff_status = int(sys.argv[8])
report_status = int(sys.argv[9])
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
# Every window opened and used on the largest knowledge base whose first variables and rules
# carry texts of 4 Mi characters (all answers: 13 variables and 300 rules).
timed("windows.json",
      [("BM_LongTextsMainWindow/iterations:3/manual_time",
        "longest stall, long texts: main window after the load"),
       ("BM_LongTextsEditor/iterations:3/manual_time", "longest stall, long texts: editor"),
       ("BM_LongTextsGoalTree/iterations:3/manual_time", "longest stall, long texts: goal tree"),
       ("BM_LongTextsCheck/iterations:3/manual_time", "longest stall, long texts: check window"),
       ("BM_LongTextsWhy/iterations:3/manual_time", "longest stall, long texts: why window"),
       ("BM_LongTextsAllAnswers/iterations:3/manual_time",
        "longest stall, long texts: all answers window"),
       ("BM_LongTextsCases/iterations:3/manual_time", "longest stall, long texts: cases window"),
       ("BM_LongTextsReport/iterations:1/manual_time",
        "longest stall, long texts: main window while its report's PDF is made")],
      50, 1)
found = {b["name"]: b for b in (load("windows.json") or {"benchmarks": []})["benchmarks"]}
main = found.get("BM_LongTextsMainWindow/iterations:3/manual_time")
if main and not main.get("error_occurred") and "load_ms" in main:
    row("  loading that file into the main window (reading it)", f"{main['load_ms']:.0f} ms", "-",
        None)
timed("explore.json",
      [("BM_ExploreCommand/every:0/real_time",
        "orvik-kb explore --answered, 3^13 sets, 300 rules")], 2000, 0)
timed("explore.json",
      [("BM_ExploreCommand/every:1/real_time", "orvik-kb explore, every one of 4^13 sets")],
      3000, 0)

# What a rule costs should not grow with the variables to look up.
found = {b["name"]: b for b in (load("bench.json") or {"benchmarks": []})["benchmarks"]}
few = found.get("BM_ConcludeVariables/100")
many = found.get("BM_ConcludeVariables/10000")
figure = "Conclude of 32766 rules, 10000 / 100 variables"
if few and many and not few.get("error_occurred") and not many.get("error_occurred"):
    ratio = many["real_time"] / few["real_time"]
    row(figure, f"{ratio:.2f}x", "<= 1.5x", ratio <= 1.5)
else:
    row(figure, "not run", "<= 1.5x", False)
timed("explore.json",
      [("BM_CheckSharedNames/iterations:1/real_time",
        "orvik-kb check, 32766 rules sharing 6 names"),
       ("BM_ExploreSharedNames/iterations:1/real_time",
        "orvik-kb explore --limit 64, the same file")], 10000, 0)
timed("check.json",
      [("BM_CheckLimits/real_time", "orvik-kb check at the limits"),
       ("BM_CheckNearMisses/real_time", "orvik-kb check, 32766 rules all near misses")],
      2000, 0)
timed("diff.json",
      [("BM_DiffCommand/differ:1/real_time",
        "orvik-kb diff, every one of 4^10 sets, 300 rules, bases that differ"),
       ("BM_DiffCommand/differ:0/real_time", "  the same, bases that agree")], 1000, 0)
timed("report.json",
      [("BM_ReportHtml/long:0", "report as HTML at the limits"),
       ("BM_ReportHtml/long:1", "  the same, texts of 4 Mi characters")], 5000, 0)
timed("report.json",
      [("BM_ReportPdf/long:0/iterations:1", "report as a PDF at the limits"),
       ("BM_ReportPdf/long:1/iterations:1", "  the same, texts of 4 Mi characters")], 60000, 0)

def peak(name, figure):
    """The peak memory of one run against 16 MiB and three times its file's size."""
    try:
        def read(suffix):
            with open(os.path.join(results, f"{name}.{suffix}.txt")) as f:
                return int(f.read().split()[0])
        kib, status, size = read("maxrss"), read("status"), read("size")
    except (OSError, ValueError, IndexError):
        row(figure, "not measured", "-", False)
        return
    mib, target = kib / 1024, 16 + 3 * size / 2**20
    figure = f"{figure} ({size / 1e6:.1f} MB)"
    if status != 0:
        row(figure, f"{mib:.1f} MiB (exit {status})", f"<= {target:.1f} MiB", False)
    else:
        row(figure, f"{mib:.1f} MiB", f"<= {target:.1f} MiB", mib <= target)

peak("consult", "peak memory of orvik-kb consult")
peak("consult-long", "  the same, conditions of 600 characters")
# The report's PDF lays out every page of the knowledge base: a few hundred MB, not three times
# the file.
try:
    with open(os.path.join(results, "report-pdf.maxrss.txt")) as f:
        mib = int(f.read().split()[0]) / 1024
    with open(os.path.join(results, "report-pdf.status.txt")) as f:
        status = int(f.read().split()[0])
    measured = f"{mib:.0f} MiB" + ("" if status == 0 else f" (exit {status})")
    row("peak memory of orvik-kb report -o x.pdf, texts of 4 Mi characters", measured,
        "<= 768 MiB", status == 0 and mib <= 768)
except (OSError, ValueError, IndexError):
    row("peak memory of orvik-kb report -o x.pdf", "not measured", "<= 768 MiB", False)
peak("cases", "peak memory of orvik-kb test, 1 M cases")
peak("cases-json", "  the same in JSON")

# The medians of one hyperfine run of the three side by side.
figure = "orvik-kb consult against CLIPS and the floor"
if peers_status == "skipped":
    row(figure, "not run (no clips or hyperfine)", "-", None)
elif peers_status != "0" or not os.path.exists(peers_json):
    row(figure, f"exit {peers_status}", "exit 0", False)
else:
    with open(peers_json, encoding="utf-8") as f:
        medians = {r["command"]: r["median"] for r in json.load(f)["results"]}
    orvik, clips, floor = medians["orvik-kb"], medians["clips"], medians["floor"]
    row("orvik-kb consult, largest knowledge base", f"{orvik * 1e3:.1f} ms", "-", None)
    row("  times faster than CLIPS (rules as facts)", f"{clips / orvik:.1f}x", ">= 20x",
        clips / orvik >= 20)
    row("  in floor processes (read, decode, look once)", f"{orvik / floor:.2f}", "<= 4",
        orvik / floor <= 4)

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
if diff_status != 0:
    row("orvik-bench-diff", f"exit {diff_status}", "exit 0", False)
if report_status != 0:
    row("orvik-bench-report", f"exit {report_status}", "exit 0", False)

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
