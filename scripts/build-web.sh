#!/usr/bin/env bash
# Builds the browser version into build/web (index.html, index.js, index.wasm, index.data).
# On a fresh Debian 12 it installs Debian's Emscripten and what the library builds need,
# fetches the libraries' Debian source packages and builds them once into build/web-deps.
# Usage: scripts/build-web.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
scripts/install-deps.sh
scripts/install-deps.sh --web
# Debian's Emscripten runs its JavaScript optimiser with Debian's acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
deps=build/web-deps
mkdir -p "$deps"
scripts/web/fetch-sources.sh "$deps"
scripts/web/build-deps.sh "$deps" "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target twistgrip
echo "web build ready in build/web"
