#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for FUZZ_SECONDS (default 60) from its
# seed corpus in fuzz/corpus/. Any crash, abort, leak or hang fails; the input that caused it is kept in
# build-fuzz/crashes/ (add it to the corpus and to a test).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
tools/install-deps.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DDROVIX_FUZZ=ON \
  -DDROVIX_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target drovix_fuzz_script drovix_fuzz_save

mkdir -p build-fuzz/crashes
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The save target writes a file per input: keep them in memory where it can.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
declare -A pid
for target in script save; do
  # New inputs go to the build's own corpus; the repository's seeds are only read.
  mkdir -p "build-fuzz/corpus/$target"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  "build-fuzz/drovix_fuzz_$target" -max_total_time="$seconds" -timeout=30 "${dict[@]}" \
    -artifact_prefix="build-fuzz/crashes/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
    >"build-fuzz/$target.log" 2>&1 &
  pid[$target]=$!
done
status=0
for target in script save; do
  if wait "${pid[$target]}"; then
    echo "$target: $(tail -1 "build-fuzz/$target.log")"
  else
    cat "build-fuzz/$target.log"
    echo "fuzz target $target failed: the input is in build-fuzz/crashes/"
    status=1
  fi
done
exit $status
