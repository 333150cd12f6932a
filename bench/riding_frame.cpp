// A whole riding frame without drawing: a free ride with the throttle held and the bike on its
// wheels (bike, rider, road chain, effects and the fixed steps that fall in one frame at 60 fps).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "app/runner/game_runtime.h"
#include "engine/ui/widgets.h"

// Heap allocations, counted for the allocs_per_frame figure.
namespace {
long gAllocations = 0;
}
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The replacement pair is malloc/free on purpose; GCC takes free in a replaced delete for a
// mismatch once it inlines both.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr double kDt = 1.0 / 60;

std::unique_ptr<tg::GameRuntime> freeRide() {
  auto store = tg::SaveStore::inMemory();
  store->setInt("maa", 999);
  store->setInt("mopo", 0);
  store->setInt("arvospeed", 120);
  store->setInt("arvoacc", 60);
  store->setInt("arvowheelie", 50);
  store->setInt("arvoendo", 50);
  store->setInt("arvogrip", 80);
  auto game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", std::move(store),
                                                tg::Services::fake(), true);
  game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  game->engine().loadNow({1, {}});
  game->frames(90, kDt);
  if (tg::Object* accel = game->scene().find("Accel"))
    if (auto* b = accel->get<tg::Button>()) b->pointerDown();
  // Up to speed before the timing starts.
  game->frames(120, kDt);
  return game;
}

bool upright(tg::GameRuntime& game) {
  tg::Object* bike = game.scene().find("mopo");
  return bike && bike->up().y > 0.7f;
}

// Sixty seconds of riding, one frame per iteration; "upright" is the share of frames timed
// with the bike on its wheels, so a crashed bike cannot pass for a fast frame.
void BM_RidingFrame(benchmark::State& state) {
  auto game = freeRide();
  long up = 0, n = 0;
  for (auto _ : state) {
    game->engine().frame(kDt);
    state.PauseTiming();
    up += upright(*game) ? 1 : 0;
    ++n;
    state.ResumeTiming();
  }
  state.counters["upright"] = n ? static_cast<double>(up) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_RidingFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The same frames without pausing the clock around the check, for instruction counts under
// callgrind (the check itself is a find and a rotation).
void BM_RidingFrameBare(benchmark::State& state) {
  auto game = freeRide();
  const long before = gAllocations;
  long quiet = 0;
  for (auto _ : state) {
    const long at = gAllocations;
    game->engine().frame(kDt);
    quiet += gAllocations == at ? 1 : 0;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - before) / n;
  // Frames that allocated nothing; the others spawn the next road piece or effects.
  state.counters["frames_without_alloc"] = static_cast<double>(quiet) / n;
  state.counters["upright"] = upright(*game) ? 1 : 0;
}
BENCHMARK(BM_RidingFrameBare)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
