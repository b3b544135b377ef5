#!/usr/bin/env bash
# A long session without growth: runs korvi_soak (built with the tests, default build/) on Qt's
# offscreen platform, in a private runtime folder, through 3000 steps: 200 rounds of a parameter file
# opened, 5 zooms, 5 steps back or forward and a save of each of the 4 kinds. Prints resident memory,
# descriptors and threads every 100 steps; fails when after the first 100 steps memory grew by more
# than 2 MiB or descriptors or threads grew at all. The program's log goes to soak.log in the work
# folder (the toolkit's warnings to figures.log), kept on failure.
#   bench/soak.sh [STEPS] [BUILD]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
steps="${1:-3000}"
soak="${2:-$root/build}/tests/korvi_soak"
[ -x "$soak" ] || { echo "soak: no program at $soak (build the target korvi_soak)" >&2; exit 1; }

work="$(mktemp -d)"
mkdir -m 700 "$work/runtime" "$work/files"
status=0
# Its figures are the lines on standard error that begin with "soak:"; the toolkit's warnings stay in the log.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    "$soak" "$steps" "$work/files" >"$work/soak.log" 2>"$work/figures.log" || status=$?
grep '^soak:' "$work/figures.log" || true
if [ "$status" = 0 ]; then
    rm -rf "$work"
else
    echo "soak: failed with status $status; the program's log is in $work/soak.log" >&2
fi
exit "$status"
