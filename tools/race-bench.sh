#!/usr/bin/env bash
# Times whole headless runs of a race script (default scripts/race-level7.txt: level 7 against four
# opponents, driven to the finish) and prints how many times faster than real time the process runs:
# the script's simulated seconds over the wall seconds of the whole process, start-up and scene loads
# included. RUNS (default 7) runs, the median is reported. Needs build/drovix.
set -euo pipefail
cd "$(dirname "$0")/.."
script=${1:-scripts/race-level7.txt}
runs=${RUNS:-7}
# Simulated seconds: every `wait S`, and `frames N` at the default 60 frames a second.
simulated=$(awk '$1 == "wait" { s += $2 } $1 == "frames" { s += $2 / 60 } END { print s }' "$script")
walls=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s.%N)
    build/drovix --headless --save :memory: --script "$script" >/dev/null
    walls+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')")
done
median=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
awk -v script="$script" -v sim="$simulated" -v wall="$median" -v runs="$runs" 'BEGIN {
    printf "%s: %.1f simulated s in %.3f wall s (median of %d): %.0fx real time\n", script, sim, wall, runs, sim / wall }'
