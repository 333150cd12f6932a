#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds the release game and starts it. Without a
# display it says so and plays the shipped demo headless instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target twistgrip
game=build/release/twistgrip

set +e
"$game" "$@"
code=$?
set -e
if [[ $code -ne 3 ]]; then
  exit $code
fi
echo "No display could be opened: playing the demo headless instead."
demo_save=$(mktemp -d)/demo.db
"$game" --headless --script content/demo/garage_start.txt --save "$demo_save" --seed 1 \
  --dump "${demo_save%.db}.json"
echo "Demo outcome: $(grep -c '"kind"' "${demo_save%.db}.json") saved keys; dump at ${demo_save%.db}.json"
