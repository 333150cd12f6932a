#!/usr/bin/env bash
# Runs the browser tests against build/web: installs the pinned puppeteer-core once, takes
# the desktop's garage screenshot to compare with (when the desktop build and Xvfb are
# there) and drives Debian's headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
if [[ ! -d node_modules/puppeteer-core ]]; then
  # The browser is Debian's; puppeteer-core never downloads one.
  npm ci --no-audit --no-fund --loglevel=error
fi
shot_args=()
desktop=../../build/debug/twistgrip
if [[ -x $desktop ]] && command -v xvfb-run >/dev/null 2>&1; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  if xvfb-run -a -s "-screen 0 1280x720x24" "$desktop" --save "$tmp/save.db" \
       --screenshot "$tmp/garage.png" --frames 90 >/dev/null 2>&1; then
    shot_args=(--desktop-shot "$tmp/garage.png")
  fi
fi
node web_test.mjs "${shot_args[@]}"
