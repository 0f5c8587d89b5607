#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh -DDROVIX_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" -E '^Devices'
# The tests that open a window in their own process (suites named Devices...) share one virtual display,
# one test at a time.
xvfb-run -a -s "-screen 0 1280x800x24" ctest --test-dir build --output-on-failure -R '^Devices'

# Hardening: the suite, the example scripts and a windowed race again under the address and
# undefined-behaviour sanitizers (build-asan/), then each fuzz target for a bounded time (build-fuzz/).
timed() { local start=$SECONDS; "$@"; echo "$1 took $((SECONDS - start)) s"; }
timed tools/sanitize.sh
timed tools/fuzz.sh

# Soak: windowed Proving Ground runs of 8000 frames on virtual displays, for a bounded time.
timed tools/soak.sh

# The browser build, played in headless Chromium with touches (bounded inside).
timed tools/web-test.sh
