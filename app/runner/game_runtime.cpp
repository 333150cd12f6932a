#include "app/runner/game_runtime.h"

#include "app/runner/registration.h"

namespace tg {

void GameRuntime::InputFrameEnd::endFrame(Context& ctx) { ctx.input->endFrame(); }

GameRuntime::GameRuntime(const std::filesystem::path& contentDir, std::unique_ptr<SaveStore> store,
                         Services services, bool headless)
    : store_(std::move(store)), services_(std::move(services)) {
  registerAllTypes(registry_);
  resources_ = std::make_unique<Resources>(contentDir, registry_);
  Resources* res = resources_.get();
  engine_ = std::make_unique<Engine>([res](Context& ctx, const SceneId& id) {
    auto scene = std::make_unique<Scene>(ctx, id);
    res->loadScene(*scene, id);
    return scene;
  });
  Context& c = engine_->ctx();
  c.store = store_.get();
  c.input = &input_;
  c.services = &services_;
  c.resources = resources_.get();
  c.registry = &registry_;
  c.headless = headless;
  c.log.setQuiet(true);
  engine_->addHook(&inputFrameEnd_);
}

GameRuntime::~GameRuntime() {
  // Scenes go before the things their components point at.
  engine_.reset();
}

void GameRuntime::frames(long n, double dt) {
  for (long i = 0; i < n; ++i) {
    engine_->frame(dt);
    if (Scene* s = engine_->scene()) s->scheduler().rethrowErrors();
  }
}

}  // namespace tg
