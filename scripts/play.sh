#!/usr/bin/env bash
# Sets the machine up, builds the optimized program and starts the game; arguments go to the
# program (a saved game to open, --help). The first run installs packages and compiles everything,
# which takes minutes: each step says what it does.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { printf 'play: %s\n' "$*"; }
step "[1/3] checking the packages Silkrow needs (installing the missing ones) and configuring the build"
scripts/setup.sh release
step "[2/3] building the optimized Silkrow in build/release (the first build takes several minutes)"
cmake --build --preset release --target silkrow
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    step "no display found: set DISPLAY (X11) or WAYLAND_DISPLAY to the desktop to play on" >&2
    exit 1
fi
step "[3/3] starting Silkrow"
exec build/release/src/app/silkrow "$@"
