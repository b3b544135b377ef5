#!/usr/bin/env bash
# The example programs built the way a user of the runtime builds them: the build installed into a
# temporary prefix, each example configured on its own with find_package(Korvi) from there, and the
# text example also built with pkg-config alone. Then each runs on a private X server with openbox:
# the text example's first screen, its form and its menu item are read back through the runtime's
# "Text kopieren" (Ctrl+Shift+C), its colours through "Bild kopieren" (Ctrl+Shift+B); on the drawing
# example a line is drawn with two clicks and a point after the pen is lifted, saved with its menu
# shortcut, converted with the installed korvitane-gr2png, and found in the PNG's pixels. Both end
# cleanly on SIGTERM.
# Usage: examples_test.sh <build folder> <examples folder>
# Exits 77 (skipped) only when there is no X server to run them on.
set -euo pipefail

build=${1:?usage: examples_test.sh <build folder> <examples folder>}
examples=${2:?usage: examples_test.sh <build folder> <examples folder>}
if ! command -v Xvfb >/dev/null; then
    echo "examples test: Xvfb is missing (scripts/setup installs it); skipped"
    exit 77
fi
for tool in openbox xdotool xprop xclip convert python3; do
    command -v "$tool" >/dev/null || { echo "examples test: $tool is missing (scripts/setup installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvi-examples-XXXXXX")
# shellcheck source-path=SCRIPTDIR source=../app/background_processes.sh
source "$(dirname "$0")/../app/background_processes.sh"

fail() {
    echo "examples test: $*"
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log") (end):"; tail -n 20 "$log"; }
    done
    exit 1
}

# ---- Installed, then built from the installed package alone ----------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "installing the build failed"
# The examples compile without warnings. Libraries built with the sanitizers need their run-time
# libraries linked into the program as well.
sanitize=""
grep -qx 'KORVI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && sanitize=-fsanitize=address,undefined
cxxflags="-Wall -Wextra -Werror $sanitize"
flags=(-DCMAKE_CXX_FLAGS="$cxxflags")
[ -z "$sanitize" ] || flags+=(-DCMAKE_EXE_LINKER_FLAGS="$sanitize")
for example in text_window drawing; do
    cmake -S "$examples/$example" -B "$work/build-$example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" "${flags[@]}" >"$work/configure-$example.log" 2>&1 ||
        fail "configuring $example against the installed package failed"
    cmake --build "$work/build-$example" -j 2 >"$work/build-$example.log" 2>&1 || fail "building $example failed"
done
# The text example once more with pkg-config alone, as a plain Makefile would build it.
pc_folder=$(dirname "$(find "$prefix" -name korvi-qt.pc | head -n 1)")
pc_flags=$(PKG_CONFIG_PATH="$pc_folder" pkg-config --cflags --libs korvi-qt) ||
    fail "pkg-config does not find korvi-qt in the installed prefix"
# shellcheck disable=SC2086 # the flags are words
c++ -O1 $cxxflags -o "$work/pkg-config-text" "$examples/text_window/text_window.cpp" $pc_flags \
    >"$work/build-pkg-config.log" 2>&1 || fail "building the text example with pkg-config failed"
"$work/pkg-config-text" --version | grep -qx 'korvi-text-example [0-9.]*' ||
    fail "the text example built with pkg-config does not start"
text_program="$work/build-text_window/korvi-text-example"
drawing_program="$work/build-drawing/korvi-drawing-example"
[ -d "$work/build-text_window/resources" ] || fail "korvi_add_resources put no resources beside the program"

# ---- A private X server with a window manager --------------------------------------------------------
mkdir -m 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display" || fail "Xvfb did not report its display"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for wm_running || fail "openbox did not start"

# Run in the background as "launch ... &": exec, so that the id in $! is the program's own.
launch() {
    exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" HOME="$work" "$@"
}
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
window_shown() { [ -n "$(window_id "$1")" ]; }
# Activates the window (a busy window manager may refuse at first), then sends the keys to it.
keys_to() {
    local id=$1
    shift
    wait_for timeout 5 xdotool windowactivate --sync "$id" 2>/dev/null || fail "the window could not be activated"
    xdotool key --clearmodifiers "$@"
}
# Copies the window's text with the runtime's "Text kopieren" until the clipboard holds every line
# given (the program may still be printing); the clipboard is left in $work/clipboard.
copied_text_has() {
    local id=$1 line
    shift
    keys_to "$id" ctrl+shift+c
    sleep 0.2
    xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null || return 1
    for line in "$@"; do grep -qF -- "$line" "$work/clipboard" || return 1; done
}
expect_text() {
    local id=$1 what=$2
    shift 2
    local _
    for _ in $(seq 1 20); do copied_text_has "$id" "$@" && return 0; done
    echo "--- copied text:"
    tr '\r' '\n' <"$work/clipboard" 2>/dev/null || true
    echo
    fail "$what"
}
# SIGTERM ends a program like its quit item: status 0.
terminate() {
    local pid=$1 name=$2 status=0
    kill -TERM "$pid"
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "$name ended with status $status on SIGTERM"
}

# ---- The text example --------------------------------------------------------------------------------
launch "$text_program" >"$work/text.log" 2>&1 &
text_pid=$!
pids+=("$text_pid")
wait_for window_shown "Textfenster – Beispiel" || fail "the text example's titled window did not appear"
text_id=$(window_id "Textfenster – Beispiel")
expect_text "$text_id" "the text example's first screen is not in its copied text" \
    "Textfenster" "ein Beispiel" "Willkommen! Dieses Fenster zeigt Text in Farben," \
    "ein Formular und einen eigenen Menübefehl." "Anmeldung" " Name : "
# The form: a name, then the age field takes digits only ("x" is refused).
keys_to "$text_id" A d a Return 3 x 6 Return
expect_text "$text_id" "the form's answers are not on the screen" "Guten Tag, Ada!" "In zehn Jahren sind Sie 46."
# The program's own menu item, by its shortcut: its tag reaches the program's loop.
keys_to "$text_id" ctrl+shift+f
expect_text "$text_id" "the program's menu item did not print the colours" "Rot Orange Gelb Grün Blau"
# The colours on screen, from the runtime's "Bild kopieren" (Ctrl+Shift+B): the glyphs' full-intensity
# pixels take the palette colour each word was printed in.
keys_to "$text_id" ctrl+shift+b
# shellcheck disable=SC2016 # $1 is the inner shell's
wait_for sh -c 'xclip -o -selection clipboard -t image/png >"$1" 2>/dev/null && [ -s "$1" ]' _ "$work/text.png" ||
    fail "Ctrl+Shift+B put no picture on the clipboard"
convert "$work/text.png" -depth 8 "rgb:$work/text.rgb" || fail "the copied picture could not be read"
python3 - "$work/text.rgb" <<'PYTHON' || fail "the text window does not show its colours"
import collections, sys
data = open(sys.argv[1], "rb").read()
counts = collections.Counter(data[i:i + 3] for i in range(0, len(data), 3))
colours = {"red": (255, 0, 0), "orange": (255, 128, 0), "yellow": (255, 255, 0), "green": (0, 255, 0),
           "blue": (0, 0, 255), "white": (255, 255, 255)}
missing = [name for name, rgb in colours.items() if counts[bytes(rgb)] < 20]
assert not missing, f"no text in {missing}"
PYTHON
terminate "$text_pid" "the text example"
echo "examples test: the text example showed its screen, took the form and ran its menu item"

# ---- The drawing example -----------------------------------------------------------------------------
launch "$drawing_program" >"$work/drawing.log" 2>&1 &
drawing_pid=$!
pids+=("$drawing_pid")
wait_for window_shown Zeichnen-Grafik || fail "the drawing example's window did not appear"
drawing_id=$(window_id Zeichnen-Grafik)
wait_for timeout 5 xdotool windowactivate --sync "$drawing_id" 2>/dev/null || fail "the drawing window could not be activated"
# Two clicks 400 pixels apart on one row (the window's menu bar lies above the picture).
xdotool mousemove --window "$drawing_id" 100 200 click 1
sleep 0.3
xdotool mousemove --window "$drawing_id" 500 200 click 1
sleep 0.3
# A right click lifts the pen: the next click is a single point, 100 rows lower.
xdotool mousemove --window "$drawing_id" 400 300 click 3
sleep 0.3
xdotool mousemove --window "$drawing_id" 320 300 click 1
sleep 0.3
keys_to "$drawing_id" ctrl+shift+s
wait_for test -s "$work/Zeichnung.gr" || fail "Ctrl+Shift+S saved no Zeichnung.gr in the home folder"
"$prefix/bin/korvitane-gr2png" "$work/Zeichnung.gr" "$work/Zeichnung.png" ||
    fail "the installed korvitane-gr2png did not convert the drawing"
convert "$work/Zeichnung.png" -depth 8 "rgb:$work/Zeichnung.rgb" || fail "the PNG could not be read"
python3 - "$work/Zeichnung.rgb" <<'PYTHON' || fail "the PNG does not hold the line that was drawn"
import sys
width, height = 640, 400
data = open(sys.argv[1], "rb").read()
assert len(data) == width * height * 3, f"{len(data)} bytes, not a 640 x 400 picture"
pixel = lambda x, y: data[3 * (y * width + x):3 * (y * width + x) + 3]
yellow, black = b"\xff\xff\x00", b"\x00\x00\x00"
# One row yellow from column 100 to 500, one yellow point 100 rows below it at column 320, black
# everywhere else.
inked = {(x, y) for y in range(height) for x in range(width) if pixel(x, y) != black}
rows = sorted({y for _, y in inked})
assert len(rows) == 2 and rows[1] == rows[0] + 100, f"rows with ink: {rows[:10]}"
row = rows[0]
expected = {(x, row) for x in range(100, 501)} | {(320, row + 100)}
assert inked == expected, f"{len(inked - expected)} pixels too many, {len(expected - inked)} missing"
assert all(pixel(x, y) == yellow for x, y in inked), "the drawing is not yellow"
print(f"examples test: the drawn line is row {row}, columns 100 to 500, and the point after the pen was lifted is alone")
PYTHON
terminate "$drawing_pid" "the drawing example"
echo "examples test: passed"
