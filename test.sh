#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# A new compiler warning fails the build here and in CI (a plain preset configure leaves it off).
cmake --preset debug -DTG_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" "$@"
# The browser tests need the web build (scripts/build-web.sh) and Debian's headless Chromium;
# a filtered run (arguments for CTest) leaves them out.
if [[ $# -eq 0 ]]; then
  if [[ -f build/web/index.html && -x /usr/bin/chromium-headless-shell ]] && command -v node >/dev/null; then
    tests/web/run.sh
  else
    echo "browser tests skipped: no build/web (scripts/build-web.sh) or no chromium-headless-shell"
  fi
fi
