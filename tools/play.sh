#!/usr/bin/env bash
# Builds Drovix and starts the game; arguments go to the game (see drovix --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
exec build/drovix "$@"
