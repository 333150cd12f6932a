// A whole riding frame without drawing: bike, rider, world piece, effects and the fixed steps
// that fall in one frame at 60 fps.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"

namespace {

std::unique_ptr<tg::GameRuntime> ride(int bike) {
  auto store = tg::SaveStore::inMemory();
  store->setInt("maa", 1);
  store->setInt("mopo", bike);
  store->setInt("arvospeed", 120);
  store->setInt("arvoacc", 60);
  store->setInt("arvowheelie", 50);
  store->setInt("arvoendo", 50);
  store->setInt("arvogrip", 80);
  auto game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", std::move(store),
                                                tg::Services::fake(), true);
  game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  game->frames(90, 1.0 / 60);
  if (tg::Object* accel = game->scene().find("Accel"))
    if (auto* b = accel->get<tg::Button>()) b->pointerDown();
  return game;
}

void BM_RidingFrame(benchmark::State& state) {
  auto game = ride(0);
  for (auto _ : state) game->engine().frame(1.0 / 60);
}
BENCHMARK(BM_RidingFrame)->Unit(benchmark::kMicrosecond);

// Wall time of a headless 60-second ride, reported as the iteration time.
void BM_SixtySecondRide(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = ride(0);
    state.ResumeTiming();
    for (int i = 0; i < 60 * 60; ++i) game->engine().frame(1.0 / 60);
  }
}
BENCHMARK(BM_SixtySecondRide)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
