// Drawn frames at 1280x720 in a real GL context: the free ride with the throttle held and the
// garage, shadows on. Needs a display; bench/render_xvfb.sh starts a virtual one (Mesa's
// software GL) and runs this. Reports the median frame and the draw calls and triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/render/desktop_frontend.h"
#include "engine/render/frame_stats.h"
#include "engine/ui/widgets.h"

namespace {

constexpr double kDt = 1.0 / 60;

struct Drawn {
  std::unique_ptr<tg::GameRuntime> game;
  std::unique_ptr<tg::DesktopFrontend> front;
};

Drawn open(int scene, bool ride, bool shadows) {
  Drawn d;
  auto store = tg::SaveStore::inMemory();
  store->setInt("shadow", shadows ? 1 : 0);
  if (ride) store->setInt("maa", 999);
  d.game = std::make_unique<tg::GameRuntime>(TG_SOURCE_DIR "/content", std::move(store),
                                             tg::Services::fake(), true);  // silent: sound is not what is timed
  d.game->ctx().log.setSink([](tg::LogLevel, std::string_view) {});
  std::string error;
  tg::FrontendOptions o;
  o.vsync = false;
  d.front = tg::DesktopFrontend::create(o, &error);
  if (!d.front) return d;
  d.game->addInputSource(d.front.get());
  d.game->ctx().headless = false;
  d.game->engine().loadNow({scene, {}});
  d.game->frames(60, kDt);
  if (ride)
    if (tg::Object* accel = d.game->scene().find("Accel"))
      if (auto* b = accel->get<tg::Button>()) b->pointerDown();
  d.game->frames(60, kDt);
  return d;
}

void drawFrames(benchmark::State& state, int scene, bool ride) {
  Drawn d = open(scene, ride, state.range(0) != 0);
  if (!d.front) {
    state.SkipWithError("no display (run bench/render_xvfb.sh)");
    return;
  }
  std::vector<double> ms;
  double draws = 0, tris = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    d.game->engine().frame(kDt);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
    tg::FrameStats st = d.front->lastStats();
    draws += st.drawCalls;
    tris += static_cast<double>(st.triangles);
  }
  auto n = static_cast<double>(ms.size());
  tg::Percentiles p = tg::percentiles(ms);
  state.counters["median_ms"] = p.median;
  state.counters["p95_ms"] = p.p95;
  state.counters["draws"] = draws / n;
  state.counters["triangles"] = tris / n;
}

void BM_RenderRide(benchmark::State& state) { drawFrames(state, 1, true); }
// Argument: shadows on (1, the default setting) or off (0, "Graphics: Low").
BENCHMARK(BM_RenderRide)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

void BM_RenderGarage(benchmark::State& state) { drawFrames(state, 0, false); }
BENCHMARK(BM_RenderGarage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
