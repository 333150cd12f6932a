// Cost of the frame loop itself: a scene of objects whose components do nothing.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

struct Idle : tg::Component {};

void BM_EmptyFrame(benchmark::State& state) {
  tg::Engine engine{[](tg::Context& ctx, const tg::SceneId& id) {
    return std::make_unique<tg::Scene>(ctx, id);
  }};
  engine.loadNow({0, {}});
  tg::Scene& scene = *engine.scene();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    std::string name = "o";  // appended, not "o" + ..., which trips a GCC 12 false warning
    name += std::to_string(i);
    tg::Object* o = scene.create(name);
    o->add<Idle>();
  }
  engine.frame(0.02);  // starts
  for (auto _ : state) engine.frame(0.02);  // one fixed step per frame
  state.SetLabel(std::to_string(count) + " objects");
}
BENCHMARK(BM_EmptyFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
