#!/usr/bin/env bash
# CPU time (user + system), wall time and peak memory of korvitane-thumbnailer at the file managers'
# two sizes: the default parameter file, two that never settle (the real axis just right of -2 and the
# cusp of the main cardioid, both at depth 2,000,000,000), the default picture and an 8192 x 8192
# poster as graphic files. Usage: bench/thumbnail_command.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
thumbnailer="$build/korvitane-thumbnailer"
render="$build/korvitane-render"
[ -x "$thumbnailer" ] && [ -x "$render" ] || { echo "thumbnail bench: build $thumbnailer and $render first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

parameters() { # file, minimum and maximum real part, minimum and maximum imaginary part, depth
    printf 'Korvitane v1\n01.02.2024 10:11:12\nMinimumRe = %s\nMaximumRe = %s\nMinimumIm = %s\nMaximumIm = %s\nCalcDepth = %s\nDrawDepth = 1000\n' \
        "${@:2}" >"$work/$1"
}
parameters default.korviparam -2.4 1.4 -1.8 1.8 1000
parameters real-axis.korviparam -1.99999 -1.99998 0 0 2000000000
parameters cusp.korviparam 0.2499 0.2501 -0.0001 0.0001 2000000000
"$render" "$work/default.gr" >/dev/null 2>&1
"$render" --size 8192x8192 --depth 1000 "$work/poster.gr" >/dev/null 2>&1

echo "thumbnail bench: $(nproc) hardware threads"
for size in 128 256; do
    for file in default.korviparam real-axis.korviparam cusp.korviparam default.gr poster.gr; do
        /usr/bin/time -f "%U %S %e %M" -o "$work/time" "$thumbnailer" -s "$size" "$work/$file" "$work/out.png" >/dev/null
        read -r user system wall kilobytes <"$work/time"
        awk -v name="$file at $size" -v u="$user" -v s="$system" -v w="$wall" -v kb="$kilobytes" \
            'BEGIN { printf "%-28s %6.2f s CPU (%.2f user, %.2f system) %6.2f s wall %8.1f MiB peak\n", name, u + s, u, s, w, kb / 1024 }'
    done
done
