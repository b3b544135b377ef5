#!/usr/bin/env bash
# Smoke test: installs the built tree into a temporary prefix, starts the installed Korvitane on a
# private X display, waits until a screenshot shows the first picture, and checks known pixels of
# the picture window and of the text window's boxes.
# Usage: smoke_test.sh <build folder> [screenshot to keep]
# Exits 77 (skipped) when the X server or the screenshot tools are missing.
set -euo pipefail

build=${1:?usage: smoke_test.sh <build folder> [screenshot to keep]}
keep=${2:-}

for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "smoke test: $tool is missing (scripts/setup installs it); skipped"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvitane-smoke-XXXXXX")
xvfb_pid=""
app_pid=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP # a test killed on timeout still cleans up

fail() {
    echo "smoke test: $*"
    [ -f "$work/korvitane.log" ] && { echo "--- log of the application:"; cat "$work/korvitane.log"; }
    [ -n "$keep" ] && [ -f "$work/screen.png" ] && cp "$work/screen.png" "$keep"
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }

# The server picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 2700x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not report its display"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# A runtime folder of its own keeps the single-instance socket away from any other Korvitane.
mkdir -m 700 "$work/runtime"
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    "$work/prefix/bin/korvitane" >"$work/korvitane.log" 2>&1 &
app_pid=$!

# Geometry "x y width height" of the top-level window with this exact title and width.
window_geometry() {
    local id X Y WIDTH HEIGHT
    for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
        if [ "${WIDTH:-}" = "$2" ]; then
            echo "$X $Y $WIDTH $HEIGHT"
            return
        fi
    done
}

# Colours as "RRGGBB", one per "x,y" given, read from the screenshot.
colours_at() {
    local format=""
    for point in "$@"; do format+="%[hex:p{$point}] "; done
    convert "$work/screen.png" -format "$format" info:
}

# Picture pixels (x, y from the top of the picture) and their palette colours, from the formula.
picture_points=(20:0 20:300 110:300 250:300 330:300 700:300 1030:300 1150:300 800:400 1279:799)
picture_colours="00FFFF 00FFFF FFFF00 00FF00 FF8080 000000 00FF00 FFFF00 000000 00FFFF"

shown=""
for _ in $(seq 1 600); do
    kill -0 "$app_pid" 2>/dev/null || fail "Korvitane ended"
    picture=$(window_geometry "Korvitane-Grafik" 1280)
    if [ -n "$picture" ]; then
        read -r px py _ ph <<<"$picture"
        import -window root "$work/screen.png" 2>/dev/null || true
        if [ -f "$work/screen.png" ]; then
            # The view sits at the bottom of the window, below the menu bar.
            top=$((py + ph - 800))
            points=()
            for point in "${picture_points[@]}"; do points+=("$((px + ${point%:*})),$((top + ${point#*:}))"); done
            shown=$(colours_at "${points[@]}")
            [ "$shown" = "$picture_colours " ] && break
        fi
    fi
    sleep 0.5
done
[ "$shown" = "$picture_colours " ] || fail "the picture window does not show the set: $shown, expected $picture_colours"
echo "smoke test: the picture window shows the set"

text=$(window_geometry "Korvitane" 1312)
[ -n "$text" ] || fail "no text window"
read -r tx ty _ th <<<"$text"
# The text view: 82 x 24 cells of 16 x 32 pixels, 16 pixels of border above and below.
view_top=$((ty + th - 16 - 768))
cell() { echo "$((tx + ($1 - 1) * 16 + $3)),$((view_top + ($2 - 1) * 32 + $4))"; }
# Frame lines run along the right two pixel columns of a left edge cell and through the middle rows
# of an upper edge cell: the yellow "Status" box, the green "Koordinaten" and "Parameter" boxes,
# and a blank cell inside.
frames=$(colours_at "$(cell 1 11 14 16)" "$(cell 20 9 8 16)" "$(cell 1 17 14 16)" "$(cell 20 14 8 8)" \
    "$(cell 42 17 14 16)" "$(cell 82 17 0 16)" "$(cell 40 17 8 16)")
[ "$frames" = "FFFF00 FFFF00 00FF00 00FF00 00FF00 00FF00 000000 " ] ||
    fail "the text window does not show its boxes: $frames"
echo "smoke test: the text window shows its boxes"

[ -n "$keep" ] && cp "$work/screen.png" "$keep"
exit 0
