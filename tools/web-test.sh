#!/usr/bin/env bash
# The browser build in headless Chromium: builds build-web/ (tools/web.sh --build-only), installs
# Chromium and the test's node packages (tests/web/), then plays the page with touches for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build-only
packages=(chromium)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
timeout 300 node tests/web/web-test.mjs build-web
