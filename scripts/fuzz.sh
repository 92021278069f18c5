#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/targets.txt with clang and the address and
# undefined-behaviour sanitizers, then runs each for SECONDS (default 60) over its seeds in
# tests/data. New inputs go to a scratch corpus under build/fuzz/corpus/ (kept between runs, the
# seeds are never touched); a crash, a leak or a hang is written to build/fuzz/findings/<target>/
# (emptied at the start of each run) and makes the script fail. Prints one line per target: runs
# and findings.
#
#   scripts/fuzz.sh            60 seconds per target
#   scripts/fuzz.sh 600        ten minutes per target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi

scripts/setup.sh
# clang and its fuzzer runtime, when they are not there yet.
missing=()
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null || missing+=(libclang-rt-dev)
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "fuzz: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSILKROW_FUZZ=ON -DSILKROW_SANITIZE=ON -DSILKROW_BUILD_TESTS=OFF >/dev/null

names=()
while read -r name libraries seeds dict; do
    case "$name" in '' | '#'*) continue ;; esac
    names+=("$name")
done <fuzz/targets.txt
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${names[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

failed=0
summary=()
while read -r name libraries seeds dict; do
    case "$name" in '' | '#'*) continue ;; esac
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    log="$build/logs/$name.log"
    # Findings are of this run only: copy the ones you keep before running again.
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    seedDirs=()
    IFS=',' read -ra parts <<<"$seeds"
    for part in "${parts[@]}"; do
        seedDirs+=("tests/data/$part")
    done
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/")
    [ -n "${dict:-}" ] && options+=(-dict="fuzz/$dict")
    echo "fuzz: $name for ${seconds}s"
    status=0
    "$build/fuzz/$name" "${options[@]}" "$corpus" "${seedDirs[@]}" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    found=$(find "$findings" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
        failed=1
        summary+=("$name: ${runs:-?} runs, FAILED (exit $status, $found findings in $findings; see $log)")
    else
        summary+=("$name: ${runs:-?} runs, 0 crashes, 0 hangs, 0 leaks")
    fi
done <fuzz/targets.txt

printf '%s\n' "${summary[@]}"
exit "$failed"
