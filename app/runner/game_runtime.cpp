/*
 * Assembles a playable game and steps it. The constructor makes the parts first, then the engine,
 * then points the engine's context at those parts, so they have to outlive the engine and its
 * scenes. After that, frames drives everything through the engine and its hooks.
 */
#include "app/runner/game_runtime.h"

#include "app/runner/registration.h"
#include "engine/audio/open_audio.h"
#include "engine/content/registry.h"

namespace tg {

GameRuntime::GameRuntime(const std::filesystem::path& contentDir, std::unique_ptr<SaveStore> store,
                         Services services, bool headless, std::string* audioNotice)
    : store_(std::move(store)), services_(std::move(services)) {
  // The controls file is optional; without it controls_ stays as default-constructed.
  if (auto file = contentDir / "config" / "controller.json"; std::filesystem::exists(file))
    controls_ = ControllerMap::load(file);
  inputHook_ = std::make_unique<InputHook>(&controls_, &presser_);
  std::string notice;
  audio_ = openAudio(headless, contentDir, &notice);
  if (audioNotice) *audioNotice = notice;
  registerAllTypes(registry_);
  resources_ = std::make_unique<Resources>(contentDir, registry_);
  // The scene factory keeps a bare pointer, which stays valid because the destructor drops the
  // engine before resources_ goes.
  Resources* res = resources_.get();
  engine_ = std::make_unique<Engine>([res](Context& ctx, const SceneId& id) {
    auto scene = std::make_unique<Scene>(ctx, id);
    res->loadScene(*scene, id);
    return scene;
  });
  Context& c = engine_->ctx();
  c.attach(*store_);
  c.input = &input_;
  c.services = &services_;
  c.attach(*resources_);
  c.attach(registry_);
  c.audio = audio_.get();
  presser_.setContext(&c);
  // A key presses only what a finger could: a button that is on screen now.
  controls_.setShownTest([&c](const std::string& n) { return c.scene && buttonShown(*c.scene, n); });
  c.headless = headless;
  c.log.setQuiet(true);
  engine_->addHook(inputHook_.get());
  engine_->addHook(&audioHook_);
  engine_->addHook(&keyHints_);
}

GameRuntime::~GameRuntime() {
  // Scenes go before the things their components point at.
  engine_.reset();
}

void GameRuntime::frames(long n, double dt) {
  for (long i = 0; i < n; ++i) {
    engine_->frame(dt);
    // Checking after every frame stops the run at the frame where a routine failed. The scene is
    // fetched anew each time because a frame may replace it.
    if (Scene* s = engine_->scene()) s->scheduler().rethrowErrors();
  }
}

}  // namespace tg
