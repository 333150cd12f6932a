#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds the release game and starts it. Without a
# display it says so and plays the shipped demo headless instead.
# --web [--lan] [--port N]: builds the browser version and serves it (see README).
set -euo pipefail
cd "$(dirname "$0")"
if [[ ${1:-} == --web ]]; then
  shift
  scripts/build-web.sh
  exec python3 scripts/web/serve.py build/web "$@"
fi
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
echo "No display could be opened: playing the demo ride headless instead."
demo_dir=$(mktemp -d)
"$game" --headless --scene 1 --script content/demo/ride.txt --save "$demo_dir/demo.db" --seed 1 \
  --set i:maa=1 --set i:mopo=0 --set i:arvospeed=108 --set i:arvoacc=40 --set i:arvowheelie=32 \
  --set i:arvoendo=30 --set i:arvogrip=62 --dump "$demo_dir/demo.json"
value() { grep -A2 "\"$1\": {" "$demo_dir/demo.json" | sed -n 's/.*"value": \([^,}]*\).*/\1/p' | head -1; }
echo "Demo outcome: coins $(value coins), longest wheelie $(value myrecord) m (dump: $demo_dir/demo.json)"
