#!/usr/bin/env bash
# Idle CPU of the running application: starts Korvitane (default build/korvitane) under Xvfb with
# openbox, or on Qt's offscreen platform with --offscreen, waits until the first picture is computed
# (the process's CPU use settles), then reads its user and system time over 10 seconds.
#   bench/idle_cpu.sh [--offscreen] [KORVITANE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
offscreen=0
if [ "${1:-}" = "--offscreen" ]; then
    offscreen=1
    shift
fi
app="${1:-$root/build/korvitane}"
[ -x "$app" ] || { echo "idle_cpu: no program at $app" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"

if [ "$offscreen" = 1 ]; then
    export QT_QPA_PLATFORM=offscreen
else
    Xvfb -displayfd 3 -screen 0 2700x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 1 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi

XDG_RUNTIME_DIR="$work/runtime" HOME="$work" "$app" >"$work/korvitane.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

ticks() { # user + system time of the process, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$app_pid/stat"
}
hertz="$(getconf CLK_TCK)"

# The first picture is done once a whole second passes with less than a tenth of a core used.
for _ in $(seq 1 120); do
    before="$(ticks)"
    sleep 1
    after="$(ticks)"
    [ $((after - before)) -lt $((hertz / 10)) ] && break
done

before="$(ticks)"
sleep 10
after="$(ticks)"
used=$((after - before))
echo "idle_cpu: $used ticks in 10 s at $hertz ticks/s = $(awk -v t="$used" -v h="$hertz" 'BEGIN { printf "%.2f", 100 * t / h / 10 }')% of one core"
