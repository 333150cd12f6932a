// The garage without drawing: one frame with the turning preview and every panel in place, and
// a whole scene load, which browsing the bikes does on every arrow press.
#include <benchmark/benchmark.h>

#include "app/runner/game_runtime.h"

namespace {

std::unique_ptr<tg::GameRuntime> garage() {
  auto game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", tg::SaveStore::inMemory(),
                                                tg::Services::fake(), true);
  game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  game->engine().loadNow({0, {}});
  game->frames(90, 1.0 / 60);
  return game;
}

void BM_GarageFrame(benchmark::State& state) {
  auto game = garage();
  for (auto _ : state) game->engine().frame(1.0 / 60);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

// Loading scene 0 and its first frame (the preview bike is built then).
void BM_GarageLoad(benchmark::State& state) {
  auto game = garage();
  for (auto _ : state) {
    game->engine().loadNow({0, {}});
    game->engine().frame(1.0 / 60);
  }
}
BENCHMARK(BM_GarageLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
