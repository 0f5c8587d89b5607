#!/usr/bin/env bash
# Installs the dependencies and builds Drovix in build/ (Release with debug info).
# Extra arguments go to CMake's configure step, e.g. -DDROVIX_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
