#!/usr/bin/env bash
# Sets the machine up, builds the optimized program and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target silkrow
exec build/release/src/app/silkrow "$@"
