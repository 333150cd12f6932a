// One bicycle physics step with its frame, pedalling in a wheelie: controller, stunt crank,
// wheels, run events and HUD, without drawing. Compare with bench_riding_frame's motorbike frame.
#include <benchmark/benchmark.h>

#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/control_hub.h"

namespace {

std::unique_ptr<tg::GameRuntime> ride() {
  auto store = tg::SaveStore::inMemory();
  store->setInt("speed", 20);
  store->setInt("wheelie", 30);
  store->setInt("tuto1", 1);
  auto game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", std::move(store),
                                                tg::Services::fake(), true);
  game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  game->engine().loadNow({-1, "bicycle"});
  game->frames(50);
  if (tg::Object* o = game->scene().find("pedaleasy"))
    if (auto* b = o->get<tg::Button>()) b->pointerDown();
  game->frames(100);
  return game;
}

void BM_BicycleStep(benchmark::State& state) {
  auto game = ride();
  const long before = game->ctx().time.fixedStepCount;
  long frames = 0;
  tg::controlHub* hub = game->scene().find("gameScenario")->get<tg::controlHub>();
  for (auto _ : state) {
    game->engine().frame(0.02);
    // The game's own full restart every 10 s keeps the ride on the straight.
    if (++frames % 500 == 0) hub->restartBike = hub->fullRestartBike = true;
  }
  // Every frame must have run its physics step, or the figure means nothing.
  const long steps = game->ctx().time.fixedStepCount - before;
  if (steps < frames) state.SkipWithError("frames without a physics step");
  tg::Object* bike = game->scene().find("mopo");
  if (!bike) state.SkipWithError("the bicycle is gone");
  else if (auto* b = bike->get<tg::bicycle_code>()) state.counters["kmh"] = b->drive.bikeSpeed;
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_BicycleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
