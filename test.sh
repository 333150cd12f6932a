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
