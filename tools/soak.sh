#!/usr/bin/env bash
# Soak of the windowed game: Proving Ground runs of 8000 frames under a virtual display, several at a
# time, started until SOAK_SECONDS (default 150) have passed. Fails when any run exits non-zero, dies of
# a signal or hangs. Needs build/drovix; SOAK_JOBS sets how many runs go at once.
set -uo pipefail
cd "$(dirname "$0")/.."
budget=${SOAK_SECONDS:-150}
jobs=${SOAK_JOBS:-$(( $(nproc) / 4 > 0 ? $(nproc) / 4 : 1 ))}
hang=900 # seconds after which a run counts as hung

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'autopilot on\nframes 8000\n' >"$work/script"

# One job: runs one after another on a display of its own, until the budget is spent or one fails.
job() {
    local n=$1 display runs=0 failed=0 status
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display-$n" 2>/dev/null &
    local server=$!
    until [[ -s "$work/display-$n" ]]; do
        kill -0 "$server" 2>/dev/null || { echo "soak: the virtual display did not start"; return 1; }
        sleep 0.1
    done
    display=:$(cat "$work/display-$n")
    while (( failed == 0 && (runs == 0 || SECONDS < budget) )); do
        DISPLAY=$display timeout -s KILL "$hang" build/drovix --scene "Proving Ground" --save :memory: \
            --script "$work/script" >"$work/run-$n.log" 2>&1
        status=$?
        runs=$((runs + 1))
        if (( status != 0 )); then
            failed=$((failed + 1))
            if (( status == 137 )); then echo "soak: a run was killed (hung for ${hang} s or out of memory)"
            elif (( status > 128 )); then echo "soak: a run died of signal $((status - 128))"
            else echo "soak: a run exited with status $status"; fi
            tail -n 20 "$work/run-$n.log"
        fi
    done
    kill "$server"
    wait "$server" 2>/dev/null
    echo "$runs $failed" >"$work/result-$n"
}

for n in $(seq 1 "$jobs"); do
    job "$n" &
done
wait

runs=0 failed=0
for n in $(seq 1 "$jobs"); do
    [[ -s "$work/result-$n" ]] || { failed=$((failed + 1)); continue; }
    read -r r f <"$work/result-$n"
    runs=$((runs + r)) failed=$((failed + f))
done
echo "soak: $runs windowed runs of 8000 frames in $SECONDS s, $failed failed"
(( failed == 0 ))
