#!/usr/bin/env bash
# The browser build in headless Chromium: builds build-web/ (tools/web.sh --build-only), installs
# Chromium and the test's node packages (tests/web/), then plays the page with touches for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build-only
if command -v npm >/dev/null; then tools/install-deps.sh chromium; else tools/install-deps.sh chromium npm; fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
timeout 300 node tests/web/web-test.mjs build-web
