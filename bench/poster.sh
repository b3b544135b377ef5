#!/usr/bin/env bash
# Posters at depth 1000: the orbit engine alone on the renderer's bands against korvitane-render
# writing the PNG, run alternately (twice each) so that both see the same machine. Wall time and
# peak memory (from /usr/bin/time -v). Usage: bench/poster.sh [build folder] [sizes...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(8192x8192 32768x32768)
render="$build/korvitane-render"
engine="$build/bench/korvi_bench_poster_engine"
for tool in "$render" "$engine"; do
    [ -x "$tool" ] || { echo "poster bench: build $tool first"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "seconds kibibytes cpu-seconds" of one run: on a busy machine the processor time, user and
# system, is the steadier comparison.
timed() {
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
                /Maximum resident set size/ { kb = $2 } /User time|System time/ { cpu += $2 }
                END { printf "%.2f %d %.2f\n", s, kb, cpu }' "$work/time"
}

echo "poster bench: $(nproc) hardware threads, load $(cut -d' ' -f1-3 /proc/loadavg)"
for size in "${sizes[@]}"; do
    for round in 1 2; do
        read -r es ek ec < <(timed "$engine" "$size" 1000)
        read -r rs rk rc < <(timed "$render" --size "$size" --depth 1000 "$work/poster.png")
        awk -v size="$size" -v round="$round" -v es="$es" -v ek="$ek" -v ec="$ec" -v rs="$rs" -v rk="$rk" \
            -v rc="$rc" -v bytes="$(stat -c %s "$work/poster.png")" \
            'BEGIN { printf "%-12s round %d: engine %7.2f s (cpu %7.2f s) %6.1f MiB | render %7.2f s (cpu %7.2f s) %6.1f MiB %11d bytes | wall ratio %.2f, cpu ratio %.2f\n",
                     size, round, es, ec, ek / 1024, rs, rc, rk / 1024, bytes, rs / es, rc / ec }'
        rm -f "$work/poster.png"
    done
done
