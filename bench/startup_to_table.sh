#!/bin/sh
# Times a player's wait from starting Silkrow to a playable table: the program is started without
# its splash (--no-splash) in a fresh home, under the window manager of $DISPLAY, and the clock
# stops when a window whose title names the game ("Silkrow 5.0 [Spider] ...") is on screen.
#
# To compare with another program side by side on the same machine and display, give its command
# and the title its playable window shows:
#   PEER_COMMAND='other-program --new-game' PEER_TITLE='Other Program' bench/startup_to_table.sh
#
# Usage: bench/startup_to_table.sh [RUNS]      (default 10 runs; prints each time and the median)
# Needs xdotool and a running X server with a window manager; SILKROW_APP names the program
# (default: build/release/src/app/silkrow beside this script).
set -eu

runs=${1:-10}
here=$(cd "$(dirname "$0")" && pwd)
app=${SILKROW_APP:-$here/../build/release/src/app/silkrow}

if [ -z "${DISPLAY:-}" ]; then
    echo "startup_to_table: DISPLAY is not set; start an X server with a window manager first" >&2
    exit 2
fi
if ! command -v xdotool >/dev/null 2>&1; then
    echo "startup_to_table: xdotool is needed" >&2
    exit 2
fi

now() {
    date +%s.%N
}

# time_one COMMAND TITLE: seconds from the start of COMMAND until a visible window whose title
# matches TITLE (a regular expression) exists; the program is then closed.
time_one() {
    command=$1
    title=$2
    home=$(mktemp -d)
    start=$(now)
    SILKROW_HOME=$home sh -c "exec $command" >/dev/null 2>&1 &
    pid=$!
    seen=""
    tries=0
    while [ $tries -lt 2000 ]; do
        if xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then
            seen=$(now)
            break
        fi
        tries=$((tries + 1))
        sleep 0.005
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    if [ -z "$seen" ]; then
        echo "never"
    else
        echo "$seen $start" | awk '{ printf "%.3f\n", $1 - $2 }'
    fi
}

# measure NAME COMMAND TITLE: RUNS timings and their median.
measure() {
    name=$1
    times=""
    i=0
    while [ $i -lt "$runs" ]; do
        t=$(time_one "$2" "$3")
        echo "$name run $((i + 1)): $t s"
        times="$times $t"
        i=$((i + 1))
    done
    echo "$times" | tr ' ' '\n' | grep -v '^$' | grep -v never | sort -n |
        awk -v name="$name" '{ v[NR] = $1 } END {
            if (NR == 0) { print name ": no window seen"; exit }
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s: median %.3f s over %d runs\n", name, m, NR }'
}

measure silkrow "'$app' --no-splash" '^Silkrow 5\.0 \['
if [ -n "${PEER_COMMAND:-}" ]; then
    measure peer "$PEER_COMMAND" "${PEER_TITLE:?PEER_TITLE names the peer window}"
fi
