#!/usr/bin/env bash
# Korvitane on a real desktop: a private X server with the openbox window manager, at each screen
# size given. Both windows, window-manager frames included, lie inside the screen; closed through
# the window manager, or all hidden with Ctrl+Shift+H, they come back with a second launch. When the
# X server goes away (at the last size) the application ends without a crash.
# Usage: desktop_test.sh <build folder> [WIDTHxHEIGHT ...] (default 1920x1080 1366x768)
# Set KORVITANE_SCREENSHOTS to a folder to keep a screenshot of each size there.
# Exits 77 (skipped) when the X server, the window manager or the X tools are missing.
set -euo pipefail

build=${1:?usage: desktop_test.sh <build folder> [WIDTHxHEIGHT ...]}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1920x1080 1366x768)

for tool in Xvfb openbox xdotool xprop xwininfo import; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop test: $tool is missing (scripts/setup installs it); skipped"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-desktop-XXXXXX")
# shellcheck source=background_processes.sh
source "$(dirname "$0")/background_processes.sh"

fail() {
    echo "desktop test ($size): $*"
    [ -f "$work/korvitane.log" ] && { echo "--- log of the application (end):"; tail -n 40 "$work/korvitane.log"; }
    local log
    for log in xvfb openbox; do
        [ -s "$work/$log.log" ] && { echo "--- log of $log (end):"; tail -n 20 "$work/$log.log"; }
    done
    exit 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The visible top-level window with this exact title.
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
both_shown() { [ -n "$(window_id Korvitane-Grafik)" ] && [ -n "$(window_id Korvitane)" ]; }
none_shown() { [ -z "$(window_id Korvitane-Grafik)" ] && [ -z "$(window_id Korvitane)" ]; }

# "left top right bottom" of a window's outer frame, window-manager decorations included.
outer_frame() {
    local info x y w h extents l r t b
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
    read -r l r t b <<<"${extents:-0 0 0 0}"
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# The program has put the text window to the right of the picture window.
laid_out() {
    local picture text
    picture=$(window_id Korvitane-Grafik)
    text=$(window_id Korvitane)
    [ -n "$picture" ] && [ -n "$text" ] || return 1
    read -r _ _ picture_right _ <<<"$(outer_frame "$picture")"
    read -r text_left _ _ _ <<<"$(outer_frame "$text")"
    [ "$text_left" -ge $((picture_right - 8)) ]
}

# Activates the window, then types the keys into it. A busy window manager may refuse the first
# activation, so it is tried again.
type_into() {
    local id=$1
    shift
    wait_for timeout 5 xdotool windowactivate --sync "$id" 2>/dev/null || return 1
    xdotool key --clearmodifiers "$@"
}

# Alt+F4 goes to the active window, which need not yet be the one just activated: the shown windows
# are activated and closed again until none is left.
close_all_with_alt_f4() {
    local _ title id
    for _ in $(seq 1 20); do
        for title in Korvitane-Grafik Korvitane; do
            id=$(window_id "$title")
            [ -n "$id" ] || continue
            type_into "$id" alt+F4 || true
            wait_for_briefly_hidden "$title"
        done
        none_shown && return 0
    done
    return 1
}

wait_for_briefly_hidden() {
    local _
    for _ in $(seq 1 10); do
        [ -z "$(window_id "$1")" ] && return 0
        sleep 0.1
    done
    return 0
}

launch() {
    env -u WAYLAND_DISPLAY -u KORVITANE_SCALE QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        HOME="$work" "$build/korvitane" "$@"
}

for size in "${sizes[@]}"; do
    width=${size%x*}
    height=${size#*x}
    rm -rf "$work/runtime" "$work/display"
    mkdir -m 700 "$work/runtime"

    # The server picks a free display and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    wait_for test -s "$work/display" || fail "Xvfb did not report its display"
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    # Started once more if it has not taken the screen within 30 s (seen once on a loaded machine).
    : >"$work/openbox.log"
    for _ in 1 2; do
        HOME="$work" openbox --sm-disable >>"$work/openbox.log" 2>&1 &
        pids+=($!)
        wait_for wm_running && break
    done
    wm_running || fail "openbox did not start"

    launch >"$work/korvitane.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    wait_for both_shown || fail "the two windows did not appear"
    wait_for laid_out || fail "the text window did not move beside the picture window"

    for title in Korvitane-Grafik Korvitane; do
        id=$(window_id "$title")
        wait_for test -n "$(xprop -id "$id" _NET_FRAME_EXTENTS | grep ' = ')" || fail "$title has no frame"
        read -r left top right bottom <<<"$(outer_frame "$id")"
        echo "desktop test ($size): $title frame $left,$top to $right,$bottom"
        [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$width" ] && [ "$bottom" -le "$height" ] ||
            fail "$title lies outside the screen: $left,$top to $right,$bottom"
    done
    if [ -n "${KORVITANE_SCREENSHOTS:-}" ]; then
        sleep 2
        import -window root "$KORVITANE_SCREENSHOTS/desktop-$size.png"
    fi

    # Both windows closed through the window manager (its Alt+F4), then a second launch.
    close_all_with_alt_f4 || fail "closing through the window manager left a window shown"
    launch >"$work/second.log" 2>&1 || fail "the second launch failed: $(cat "$work/second.log")"
    wait_for both_shown || fail "a second launch did not show the closed windows again"

    # All windows hidden from the menu shortcut, then a second launch.
    type_into "$(window_id Korvitane)" ctrl+shift+h || fail "Korvitane could not be activated"
    wait_for none_shown || fail "Ctrl+Shift+H left a window shown"
    launch >"$work/second.log" 2>&1 || fail "the second launch failed: $(cat "$work/second.log")"
    wait_for both_shown || fail "a second launch did not show the hidden windows again"
    echo "desktop test ($size): both windows inside the screen, closed and hidden ones shown again"

    # At the last size the X server goes away (the session ends): the application ends at once with
    # status 1, the status of the library that ends it, without a crash.
    if [ "$size" = "${sizes[-1]}" ]; then
        kill "$xvfb_pid"
        status=0
        wait "$app_pid" || status=$?
        [ "$status" = 1 ] || fail "when the X server went away the application ended with status $status"
    fi
    stop_all
done
echo "desktop test: passed"
