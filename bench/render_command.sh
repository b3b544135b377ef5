#!/usr/bin/env bash
# Wall time and peak memory of korvitane-render: the default picture and an 8192 x 8192 poster at
# depth 1000, as PNG and as graphic file. Usage: bench/render_command.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
render="$build/korvitane-render"
[ -x "$render" ] || { echo "render bench: build $render first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$render" "$@" >/dev/null
    read -r seconds kilobytes <"$work/time"
    awk -v name="$name" -v s="$seconds" -v kb="$kilobytes" -v bytes="$(stat -c %s "${@: -1}")" \
        'BEGIN { printf "%-36s %8.2f s wall %9.1f MiB peak %12d bytes\n", name, s, kb / 1024, bytes }'
}

echo "render bench: $(nproc) hardware threads"
measure "default 1280 x 800, PNG" "$work/default.png"
measure "default 1280 x 800, .gr" "$work/default.gr"
measure "poster 8192 x 8192 depth 1000, PNG" --size 8192x8192 --depth 1000 "$work/poster.png"
measure "poster 8192 x 8192 depth 1000, .gr" --size 8192x8192 --depth 1000 "$work/poster.gr"
