// Saving a 60-second ghost race: 600 samples (4 200 keys and the count) written by the ghost
// race's own save, then the one end-of-frame commit that takes them to the file. It runs in the
// frame the finish is crossed, so it should stay well inside a frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/save_store.h"
#include "game/road/ghost_store.h"

namespace {

tg::GhostRun minuteRun(float offset) {
  tg::GhostRun run;
  for (int i = 0; i < 600; ++i) {
    const float f = static_cast<float>(i);
    // Every value differs from the run before, so all 4 200 keys really are written.
    run.positions.push_back({400 + f * 1.7f + offset, -26.1f + 0.001f * offset, 41.8f + 0.001f * offset});
    run.rotations.push_back(tg::Quat::euler(-0.01f * f - 0.01f * offset, 90 + 0.01f * offset, 0.01f * offset));
  }
  return run;
}

void saveMinuteGhost(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tg-bench-ghost-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    auto store = tg::SaveStore::open(dir / "save.db");
    // A save that already holds a ghost, as every race after the first one has.
    tg::saveGhost(*store, tg::kGhostPrefix, minuteRun(0));
    store->commit();
    float offset = 0;
    for (auto _ : state) {
      state.PauseTiming();
      const tg::GhostRun run = minuteRun(offset += 1);
      state.ResumeTiming();
      tg::saveGhost(*store, tg::kGhostPrefix, run);
      store->commit();
    }
    state.counters["keys"] = static_cast<double>(600 * tg::kGhostWords.size() + 1);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(saveMinuteGhost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
