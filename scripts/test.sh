#!/usr/bin/env bash
# Sets the machine up, builds everything with sanitizers and warnings as errors, and runs every
# test headless on Qt's offscreen platform. The benchmark programs are built in the same tree, so
# they keep compiling without a second build of every library; they are run by hand, never as tests.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { printf 'test: %s\n' "$*"; }
step "checking the packages Silkrow needs and configuring the ci preset"
scripts/setup.sh ci
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs=$(nproc 2>/dev/null || echo 2)
step "building the programs, tests and benchmarks (sanitizers, warnings are errors)"
cmake --build --preset ci -j "$jobs"
step "running the tests"
ctest --preset ci -j "$jobs"
