#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what a fresh Debian 12 machine lacks to build, test, package, sanitize and fuzz Orvik.
# Does nothing, and needs no network, when every package is already there.
set -euo pipefail

packages=(
    # build tools; python3 for the checks of the catalogues and the benchmarks' reports
    cmake ninja-build g++ pkg-config python3
    # Qt 6: Core, Gui, Widgets, PrintSupport and Test; Qt6Gui's CMake package looks for the OpenGL headers;
    # Qt's own Russian texts (qtbase_ru.qm) for its dialogs, buttons and menus
    qt6-base-dev libgl-dev qt6-translations-l10n
    # Qt SVG, for the goal tree saved as a picture
    qt6-svg-dev
    # Qt's translation tools (lupdate, lrelease) and their CMake package, for the catalogues
    qt6-l10n-tools qt6-tools-dev
    # the benchmarks
    libbenchmark-dev
    # pdftotext, which reads the text of a written report back in the tests
    poppler-utils
    # the sanitizer build and libFuzzer (libclang_rt.fuzzer and the sanitizer runtimes)
    clang libclang-rt-14-dev
    # the checks of .ci/run: formatting, and clang-tidy with run-clang-tidy to run it on all cores
    clang-format clang-tidy
    # metric-compatible Arial for the windows; a virtual display for screenshots
    fonts-liberation xvfb xauth
    # the package: dpkg-shlibdeps for its Depends and dpkg-buildflags for its flags, and the
    # checks of what it installs (desktop entry, AppStream metadata, file type, manual pages) and
    # of the package itself (lintian)
    dpkg-dev desktop-file-utils appstream shared-mime-info man-db lintian
)

missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    if [ "$status" != "installed" ]; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    echo "install-deps: all ${#packages[@]} packages are installed"
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "${missing[@]}"
