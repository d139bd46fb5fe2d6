#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer tried under Wine as a school would use it: a silent install into a fresh
# Wine prefix with Liberation Sans for Arial; orvik-kb.exe's commands on the installed examples,
# whose output must equal the Linux build's byte for byte; orvik.exe started on the offscreen
# platform, first bare (which makes the sessions folder with the examples) and then with a file,
# and on the windows platform; a silent uninstall, which must leave nothing but the sessions.
# scripts/windows.sh --test runs it under xvfb-run:
#
#   windows-smoke.sh SETUP.exe STAGE LINUX_ORVIK_KB OFFSCREEN_PLUGINS WINE_ROOT
#
# STAGE is the install's layout the installer was made from, OFFSCREEN_PLUGINS the folder of
# Qt for Windows' platform plugins (the installer holds only the windows one).
set -euo pipefail

setup="$1"
stage="$2"
linux_kb="$3"
platforms="$4"
wine_root="$5"

step() { echo "--- windows smoke: $*"; }
fail() {
    echo "windows smoke: $*" >&2
    exit 1
}

export WINEPREFIX="$wine_root/smoke"
scratch="$wine_root/smoke-scratch"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX" "$scratch"
mkdir -p "$scratch/home"
# Wine links the prefix's Documents to the home folder's: a fresh one, so that the first start
# finds no sessions folder of an earlier run.
export HOME="$scratch/home"
step "a fresh Wine prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
# Windows has Arial and a sans-serif dialog font; this Wine has neither and would draw Qt's
# dialogs with a serif. Liberation Sans, Arial's metric twin, stands in for both.
cp /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
for font in Arial Tahoma "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d "Liberation Sans" /f \
        >/dev/null 2>&1
done

step "silent install"
wine "$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Orvik"
[ -d "$installed" ] || fail "nothing in C:\\Program Files\\Orvik"
expected="$( (cd "$stage" && find . -type f; echo ./uninstall.exe) | LC_ALL=C sort)"
actual="$(cd "$installed" && find . -type f | LC_ALL=C sort)"
if [ "$expected" != "$actual" ]; then
    diff <(echo "$expected") <(echo "$actual") || true
    fail "the installed files differ from the install's layout (< expected, > installed)"
fi
reg_value() {
    wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'
}
[ "$(reg_value 'HKLM\Software\Classes\.exs')" = "Orvik.Session" ] || fail ".exs is not associated"
command="$(reg_value 'HKLM\Software\Classes\Orvik.Session\shell\open\command')"
[ "$command" = '"C:\Program Files\Orvik\bin\orvik.exe" "%1"' ] || fail ".exs opens with: $command"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvik' >/dev/null 2>&1 \
    || fail "no entry among the installed programs"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvik.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"

step "orvik-kb.exe on the installed examples, against the Linux build"
# Both run in copies of the examples under the same names, so that what they print is alike.
mkdir -p "$scratch/linux" "$scratch/windows"
cp "$installed/share/orvik/examples/"* "$scratch/linux/"
cp "$installed/share/orvik/examples/"* "$scratch/windows/"
cp "$scratch/linux/car.exs" "$scratch/linux/автомобиль.exs"
cp "$scratch/windows/car.exs" "$scratch/windows/автомобиль.exs"
kb='C:\Program Files\Orvik\bin\orvik-kb.exe'
compare() {
    local input="$1"
    shift
    local linux_status=0 windows_status=0
    (cd "$scratch/linux" && printf '%b' "$input" | "$linux_kb" "$@" >../linux.out 2>&1) \
        || linux_status=$?
    (cd "$scratch/windows" && printf '%b' "$input" | wine "$kb" "$@" >../windows.out 2>&1) \
        || windows_status=$?
    if ! cmp -s "$scratch/linux.out" "$scratch/windows.out" \
        || [ "$linux_status" -ne "$windows_status" ]; then
        diff "$scratch/linux.out" "$scratch/windows.out" || true
        fail "orvik-kb $* differs (Linux exit $linux_status, Windows $windows_status)"
    fi
    echo "same output and exit $windows_status: orvik-kb $*"
}
compare '' consult car.exs --answers 1,1,1
compare '' consult car.exs --answers 2,0,3 --why
# Answers typed one per line, as Windows ends them (CR LF) and as Linux does.
compare '1\r\n2\r\n\r\n' consult car.exs
compare '3\n-\n1\n2\n' consult car.exs
for session in "$scratch/linux/"*.exs; do
    name="$(basename "$session" .exs)"
    [ -f "$scratch/linux/$name.cases" ] || continue
    compare '' check "$name.exs"
    compare '' test "$name.exs" "$name.cases"
    compare '' explore "$name.exs"
    compare '' tree "$name.exs"
done
compare '' --help
# A Cyrillic name reaches the program whole, also when the file is missing.
compare '' check автомобиль.exs
compare '' check нет.exs

step "orvik.exe: offscreen, then in its window"
program='C:\Program Files\Orvik\bin\orvik.exe'
# Runs orvik.exe with arguments until it shows a window named title (at most 30 s); with title
# empty, for 10 s in which it shows none (a start that fails shows a message box). It must still
# be running then; it is ended after.
run_orvik() {
    local title="$1"
    shift
    wine "$program" "$@" >"$scratch/orvik.log" 2>&1 &
    local pid=$! seen="" names="" status=0
    for second in $(seq 1 30); do
        sleep 1
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            cat "$scratch/orvik.log"
            fail "orvik.exe $* ended with $status"
        fi
        names="$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null || true)"
        if [ -n "$title" ] && grep -qxF "$title" <<<"$names"; then
            seen=yes
            break
        fi
        [ -z "$title" ] && [ -n "$names" ] && fail "orvik.exe $* shows: $names"
        if [ -z "$title" ] && [ "$second" -ge 10 ]; then
            seen=yes
            break
        fi
    done
    wineserver -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$seen" ] || fail "orvik.exe $* showed no window «$title», only: ${names:-none}"
    echo "orvik.exe $*: ${title:-ran without a window}"
}
# The first start makes the sessions folder with the examples.
run_orvik '' -platform offscreen -platformpluginpath "$(winepath -w "$platforms")"
documents="$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Documents -print -quit)"
sessions="$documents/Orvik"
for example in "$stage/share/orvik/examples/"*; do
    cmp "$sessions/$(basename "$example")" "$example" \
        || fail "the first start did not copy $(basename "$example") into Documents\\Orvik"
done
# A file given by a Cyrillic name, as a double click gives it: offscreen, then with the windows
# platform of the install, whose title names the session loaded.
cp "$sessions/car.exs" "$sessions/мой автомобиль.exs"
file="$(winepath -w "$sessions/мой автомобиль.exs")"
run_orvik '' -platform offscreen -platformpluginpath "$(winepath -w "$platforms")" "$file"
run_orvik 'Orvik (Автомобиль).' "$file"

step "silent uninstall"
wine "$installed/uninstall.exe" /S
wineserver -w
# The uninstaller runs a copy of itself from the temporary folder and returns at once.
for _ in $(seq 1 30); do
    [ -e "$installed" ] || break
    sleep 1
done
[ ! -e "$installed" ] || { find "$installed"; fail "the uninstaller left files behind"; }
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
for key in 'HKLM\Software\Classes\.exs' 'HKLM\Software\Classes\Orvik.Session' \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvik'; do
    if wine reg query "$key" >/dev/null 2>&1; then
        fail "the uninstaller left $key"
    fi
done
expected="$( (cd "$stage/share/orvik/examples" && find . -type f; echo "./мой автомобиль.exs") |
    LC_ALL=C sort)"
left="$(cd "$sessions" && find . -type f | LC_ALL=C sort)"
[ "$left" = "$expected" ] || fail "the sessions did not stay as they were: $left"
wineserver -k 2>/dev/null || true
step "passed: install, orvik-kb.exe, orvik.exe, uninstall"
