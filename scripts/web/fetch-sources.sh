#!/usr/bin/env bash
# Fetches the Debian source packages of the third-party libraries into build/web-deps/src.
# apt is given a private deb-src list and state folder, so the machine's own apt
# configuration is never changed. Nothing is fetched from anywhere but the Debian mirror.
set -euo pipefail
deps=${1:?usage: fetch-sources.sh DEPS_DIR}
mkdir -p "$deps/apt/lists/partial" "$deps/apt/parts" "$deps/src"
deps=$(cd "$deps" && pwd)
list="$deps/apt/sources.list"
cat >"$list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
deb-src http://deb.debian.org/debian bookworm-updates main
LIST
apt_opts=(-o "Dir::Etc::sourcelist=$list" -o "Dir::Etc::sourceparts=$deps/apt/parts"
          -o "Dir::State::Lists=$deps/apt/lists" -o "APT::Sandbox::User=root")
stamp="$deps/apt/updated"
refresh() {
  apt-get "${apt_opts[@]}" update -q >/dev/null
  touch "$stamp"
}
[[ -f $stamp ]] || refresh

# fetch PKG[=VERSION] NAME: downloads the source package and unpacks it into src/NAME.
fetch() {
  (cd "$deps/src" && apt-get "${apt_opts[@]}" source -q --download-only "$1" >/dev/null &&
     dpkg-source --no-check -x "$(ls "$2"_*.dsc | head -1)" "$2" >/dev/null &&
     touch "$2.unpacked")
}

# zlib stays at the release the desktop links: the security mirror no longer serves its update.
for pkg in bullet box2d sqlite3 freetype imgui libsdl2 zlib=1:1.2.13.dfsg-1; do
  name=${pkg%%=*}
  [[ -f "$deps/src/$name.unpacked" ]] && continue
  # Lists kept from an earlier run may name files the mirror has replaced since.
  fetch "$pkg" "$name" || { refresh; rm -rf "${deps:?}/src/$name"; fetch "$pkg" "$name"; }
done
