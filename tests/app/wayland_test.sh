#!/usr/bin/env bash
# Korvitane on the native Wayland platform, under a private headless weston at each screen size
# given: the picture window and the text window, with the borders and title bars the toolkit draws,
# fit side by side on the screen below weston's panel. The sizes are the window geometries the
# application declares to the compositor, read from weston's protocol log. A second launch hands over
# to the running instance; SIGTERM quits; the compositor going away ends the application without a
# crash. Without any output the application starts on the toolkit's placeholder screen.
# Usage: wayland_test.sh <build folder> [WIDTHxHEIGHT ...] (default 1366x768 1920x1080)
# Exits 77 (skipped) when weston is missing or cannot start here.
set -euo pipefail

build=${1:?usage: wayland_test.sh <build folder> [WIDTHxHEIGHT ...]}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1366x768 1920x1080)

if ! command -v weston >/dev/null; then
    echo "wayland test: weston is missing (scripts/setup installs it); skipped"
    exit 77
fi

scene=start
work=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-wayland-XXXXXX")
# shellcheck source=background_processes.sh
source "$(dirname "$0")/background_processes.sh"

fail() {
    echo "wayland test ($scene): $*"
    [ -f "$work/korvitane.log" ] && { echo "--- application log (end):"; tail -n 30 "$work/korvitane.log"; }
    [ -f "$work/weston.out" ] && { echo "--- output of weston (end):"; tail -n 20 "$work/weston.out"; }
    exit 1
}

# Starts weston with its arguments on a private socket and runtime folder, its protocol logged.
start_weston() {
    rm -rf "$work/runtime" "$work/weston.log"
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=korvitane-test \
        --idle-time=0 --no-config --logger-scopes=proto --log="$work/weston.log" "$@" \
        >"$work/weston.out" 2>&1 &
    weston_pid=$!
    pids+=("$weston_pid")
    if ! wait_for test -S "$work/runtime/korvitane-test"; then
        echo "wayland test: weston cannot start here; skipped"
        tail -n 20 "$work/weston.out"
        exit 77
    fi
}

korvitane=(env -u DISPLAY -u KORVITANE_SCALE QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=korvitane-test
    XDG_RUNTIME_DIR="$work/runtime" HOME="$work" "$build/korvitane")

launch() {
    "${korvitane[@]}" >"$work/korvitane.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

# SIGTERM quits the application like the menu does: status 0.
quit_application() {
    kill -TERM "$app_pid"
    local status=0
    wait "$app_pid" || status=$?
    [ "$status" = 0 ] || fail "the application ended with status $status"
    grep -qx "applicationWillTerminate: Called." "$work/korvitane.log" || fail "the application did not quit"
}

# From weston's protocol log, "panel <height>" of weston's own panel and "<title> <width> <height>"
# of the last geometry each titled top-level window declared.
declared_sizes() {
    awk '
    $3 == "client" && $5 == "rq" {
        client = $4
        message = $0
        sub(/^.* rq /, "", message)
        object = message
        sub(/\..*/, "", object)
        key = client " " object
        if (message ~ /\.get_toplevel\(/) {
            toplevel = message
            sub(/.*new id /, "", toplevel)
            sub(/\).*/, "", toplevel)
            surfaceOf[client " " toplevel] = object
            delete titleOf[key]
        } else if (message ~ /^xdg_toplevel@[0-9]+\.set_title\(/) {
            title = message
            sub(/^[^"]*"/, "", title)
            sub(/"\)$/, "", title)
            titleOf[client " " surfaceOf[key]] = title
        } else if (message ~ /^xdg_surface@[0-9]+\.set_window_geometry\(/ && (key in titleOf)) {
            split(message, numbers, /[(), ]+/)
            size[titleOf[key]] = numbers[4] " " numbers[5]
        } else if (message ~ /\.set_panel\(/) {
            panel = message
            sub(/.*wl_surface@/, "wl_surface@", panel)
            sub(/\).*/, "", panel)
            panelKey = client " " panel
        } else if (key == panelKey && message ~ /\.damage\(/ && !panelHeight) {
            split(message, numbers, /[(), ]+/)
            panelHeight = numbers[5] # the first paint covers the whole panel
            print "panel " panelHeight
        }
    }
    END { for (title in size) print title " " size[title] }
    ' "$work/weston.log"
}

declared_size() { declared_sizes | awk -v title="$1" '$1 == title { $1 = ""; print substr($0, 2) }'; }
both_declared() { [ -n "$(declared_size Korvitane-Grafik)" ] && [ -n "$(declared_size Korvitane)" ]; }

for size in "${sizes[@]}"; do
    scene=$size
    width=${size%x*}
    height=${size#*x}
    start_weston --width="$width" --height="$height"
    launch
    wait_for both_declared || fail "the two windows did not appear"
    sleep 0.5 # a window may still declare a later geometry as its content is laid out
    read -r picture_width picture_height <<<"$(declared_size Korvitane-Grafik)"
    read -r text_width text_height <<<"$(declared_size Korvitane)"
    panel=$(declared_size panel)
    [ -n "$panel" ] || fail "weston's panel was not found in its log"
    echo "wayland test ($size): picture window $picture_width x $picture_height," \
        "text window $text_width x $text_height, panel $panel high"
    both=$((picture_width + text_width))
    [ "$both" -le "$width" ] || fail "side by side the windows are wider than the screen"
    # These screens are too narrow for both windows at full size: the scale fills their width.
    [ "$both" -ge $((width * 95 / 100)) ] || fail "the windows fill less of the width than they could"
    for window_height in "$picture_height" "$text_height"; do
        [ "$window_height" -le $((height - panel)) ] || fail "a window reaches below the screen"
    done
    kill -0 "$app_pid" 2>/dev/null || fail "the application ended by itself"

    # A second launch hands over to the running instance, which shows its windows again.
    "${korvitane[@]}" >"$work/second.log" 2>&1 || fail "the second launch failed: $(cat "$work/second.log")"
    wait_for grep -qx "receiveOpenRequest: 0 file(s) from a second launch." "$work/korvitane.log" ||
        fail "the running instance did not take the second launch"

    if [ "$size" = "${sizes[-1]}" ]; then
        # The compositor goes away (the session ends): the application ends at once with status 1,
        # the status of the toolkit that ends it, without a crash.
        kill "$weston_pid"
        status=0
        wait "$app_pid" || status=$?
        [ "$status" = 1 ] || fail "the compositor went away and the application ended with status $status"
    else
        quit_application
    fi
    stop_all
done

# An output announced late, or never: the application waits a moment for it, then starts anyway.
scene="no output"
start_weston --no-outputs
launch
wait_for grep -qx "t_InitWindow: GraphicWindow #1 End." "$work/korvitane.log" ||
    fail "the application did not make its windows"
wait_for both_declared || fail "the two windows did not appear"
quit_application
stop_all
echo "wayland test: passed"
