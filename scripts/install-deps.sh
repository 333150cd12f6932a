#!/usr/bin/env bash
# Installs the Debian 12 packages Twistgrip needs to build, test and run. Installs only what is
# missing, so it returns at once on a machine that has everything. "install-deps.sh fuzz"
# adds clang and its libFuzzer/sanitizer runtimes for scripts/fuzz.sh.
# With --web: what the browser build and its tests add (scripts/build-web.sh, tests/web).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsqlite3-dev nlohmann-json3-dev
  libbullet-dev libbox2d-dev
  libsdl2-dev libgl-dev libgl1-mesa-dev libgl1-mesa-dri libegl-mesa0 libgles-dev
  libopenal-dev libfreetype-dev fonts-dejavu-core zlib1g-dev libimgui-dev libstb-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librecast-dev
  xvfb xauth
)
if [[ "${1:-}" == "fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
elif [[ ${1:-} == --web ]]; then
  # dpkg-dev unpacks the libraries' source packages, tcl generates SQLite's amalgamation.
  packages=(emscripten node-acorn dpkg-dev tcl cmake make python3 openssl chromium-headless-shell
            fonts-dejavu-core nlohmann-json3-dev)
  # A Node.js from elsewhere brings its own npm; Debian's would conflict with it.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
run_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
}
export DEBIAN_FRONTEND=noninteractive
run_root apt-get update -q
run_root apt-get install -y -q --no-install-recommends "${missing[@]}"
