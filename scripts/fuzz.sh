#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, address and undefined
# sanitizers) and runs each for SECONDS (default 60). Corpora grow under build/fuzz/corpus;
# a crash leaves its input in build/fuzz/findings/<target>/ and fails the script. Keep a
# fixed crash's input in tests/fuzz/regressions/<target>/ so the normal suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 1 ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
scripts/install-deps.sh fuzz
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

targets=(script command_line text content store)
out=build/fuzz
seed_corpus() {
  local name=$1 dir=$out/corpus/$1
  mkdir -p "$dir"
  cp -n tests/fuzz/regressions/"$name"/* "$dir"/ 2>/dev/null || true
  case $name in
    script) cp -n content/demo/*.txt "$dir"/ ;;
    content)
      cp -n content/scenes/*.json "$dir"/
      # A template comes after the scene, split by "---"; the scene spawns it.
      # The first 200 templates; read whole first, since a pipe cut short by head fails under pipefail.
      local templates
      mapfile -t templates < <(find content/resources -name '*.json' | sort)
      for t in "${templates[@]:0:200}"; do
        f="$dir/template_$(echo "${t#content/resources/}" | tr '/' '_')"
        [[ -e "$f" ]] || { printf '{"objects": [{"template": "fuzz/t"}]}\n---\n'; cat "$t"; } > "$f"
      done ;;
    command_line)
      printf -- '--headless\0--scene\0test_button\0--frames\00010\0--set\0i:coins=5\0--set\0f:myrecord=1.5' > "$dir/seed_contract" ;;
    text)
      printf '\000\000\000\000\000\000\000\340?#.##' > "$dir/seed_pattern"
      printf '\006https://example.com/a%%20b' > "$dir/seed_address"
      printf '\005[1, 0.5, 0, 1]' > "$dir/seed_colour"
      printf '\007bikes/mopo1' > "$dir/seed_template" ;;
    store) ;;
  esac
}

failed=()
for name in "${targets[@]}"; do
  seed_corpus "$name"
  mkdir -p "$out/findings/$name" "$out/logs"
  log=$out/logs/$name.log
  set +e
  # Leaks are left to the asan suite: SQLite and nlohmann keep caches a fuzzer reads as leaks.
  ASAN_OPTIONS=detect_leaks=0 "$out/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/$name/" \
    "$out/corpus/$name" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  corpus=$(find "$out/corpus/$name" -type f | wc -l)
  if [[ $rc -eq 0 ]]; then
    echo "fuzz $name: ${seconds}s, $runs executions, corpus $corpus inputs, no crash"
  else
    echo "fuzz $name: FAILED (exit $rc) after $runs executions; input in $out/findings/$name/, log $log"
    tail -n 30 "$log"
    failed+=("$name")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "fuzz: crashes in ${failed[*]}" >&2; exit 1; }
