#!/usr/bin/env bash
# Builds Drovix with the address and undefined-behaviour sanitizers in build-asan/ and runs every test,
# the example scripts (run by the tests) and one windowed race under them. Any sanitizer report fails,
# even one in a child process whose exit status a test expected to be non-zero: reports are written to
# build-asan/reports/ and the step fails when that folder is not empty.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tools/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROVIX_SANITIZE=ON -DDROVIX_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"

reports=$root/build-asan/reports
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:check_initialization_order=1:strict_init_order=1:verify_asan_link_order=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0"
# The GL driver and the EGL vendor library are unloaded with the last context, before the leak check at
# exit, and their leaks would have no library name to be told apart by: keep them loaded.
preload=()
for lib in /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libEGL_mesa.so.0; do
  [ -f "$lib" ] && preload+=("$lib")
done
export LD_PRELOAD="${preload[*]}"

status=0
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E '^Devices' || status=1
xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build-asan --output-on-failure -R '^Devices' || status=1

# One windowed race to its end: the window, the presenter, the sound device and their teardown.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
printf 'autopilot on\nframes 1200\nexpect scene "Proving Ground"\n' >"$run/race.txt"
xvfb-run -a -s "-screen 0 1280x800x24" build-asan/drovix --scene "Proving Ground" --save "$run/save.db" \
  --events "$run/events.jsonl" --script "$run/race.txt" || { echo "windowed race failed"; status=1; }

if [ -n "$(ls -A "$reports")" ]; then
  for report in "$reports"/*; do
    echo "=== $report"
    cat "$report"
  done
  echo "sanitizer reports: see above"
  status=1
fi
exit $status
