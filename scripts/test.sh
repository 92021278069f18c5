#!/usr/bin/env bash
# Sets the machine up, builds everything with sanitizers and warnings as errors, and runs every
# test headless on Qt's offscreen platform. The benchmarks are built in release mode, not run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
# The benchmarks must keep building; they are run by hand, never as tests.
cmake --preset release -DSILKROW_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs" --target silkrow_benchmarks
ctest --preset ci -j "$jobs"
