// CPU cost of preparing the canvas of the render bench scene (40 widgets): layout, glyph
// layout into triangles, and a pointer hit test. No GL needed.
#include <benchmark/benchmark.h>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/desktop_frontend.h"
#include "engine/render/register_render.h"
#include "engine/ui/canvas_pointer.h"
#include "engine/ui/widgets.h"

namespace {

// Loads the bench_render scene straight from the content folder, with no engine, window or frame
// loop, and times two pieces of canvas work on it: building the vertices and finding the handler
// under a point. Each benchmark loads its own scene before its timed loop, so loading is not in
// the figures. Members are destroyed in reverse order, so the scene goes first, while its context,
// resources and registry still exist.
struct BenchScene {
  tg::TypeRegistry reg;
  std::unique_ptr<tg::Resources> res;
  tg::Context ctx;
  std::unique_ptr<tg::Scene> scene;
  BenchScene() {
    tg::registerUiTypes(reg);
    tg::registerRenderTypes(reg);
    reg.add<tg::MeshShape>("MeshShape");
    res = std::make_unique<tg::Resources>(std::string(TG_SOURCE_DIR) + "/content", reg);
    ctx.attach(*res);
    ctx.attach(reg);
    scene = std::make_unique<tg::Scene>(ctx, tg::SceneId{-1, "bench_render"});
    res->loadScene(*scene, scene->id());
  }
};

void BM_CanvasBatch(benchmark::State& state) {
  BenchScene b;
  tg::AtlasImage atlas(1024, 1024, 66);
  std::string error;
  auto font = tg::Font::open(tg::defaultFontFile(), atlas, &error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  tg::SpriteLibrary sprites;
  tg::CanvasBatcher batcher(*font, atlas, sprites);
  for (auto _ : state) {
    // The callback answers 1 for whatever name it is given, so no image is loaded or uploaded
    // through it.
    batcher.build(*b.scene, 1280, 720, [](const std::string&) { return 1u; });
    benchmark::DoNotOptimize(batcher.vertices().data());
  }
  state.counters["vertices"] = static_cast<double>(batcher.vertices().size());
}
BENCHMARK(BM_CanvasBatch);

void BM_PointerHitTest(benchmark::State& state) {
  BenchScene b;
  tg::CanvasPointer p;
  for (auto _ : state) benchmark::DoNotOptimize(p.handlerAtCanvas(*b.scene, 640, 500));
}
BENCHMARK(BM_PointerHitTest);

}  // namespace

BENCHMARK_MAIN();
