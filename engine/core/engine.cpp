#include "engine/core/engine.h"

#include <exception>
#include <string>

#include "engine/store/save_store.h"

namespace tg {
namespace {

// The backup is what a damaged save falls back to, so it should never be much older
// than the save. Scene loads are the cheapest moment to refresh it; a long ride
// refreshes it from the end of a frame.
constexpr auto kBackupAgeAtSceneLoad = std::chrono::minutes(2);
constexpr auto kBackupAgeInPlay = std::chrono::minutes(5);

}  // namespace

Engine::Engine(SceneBuilder builder) : builder_(std::move(builder)) {}

Engine::~Engine() {
  scene_.reset();
  ctx_.scene = nullptr;
}

void Engine::loadNow(const SceneId& id) {
  // Build first: a scene that cannot be built leaves the old one running.
  if (ctx_.hasStore()) {
    ctx_.store().commit();
    ctx_.store().backupIfOlderThan(kBackupAgeAtSceneLoad);
  }
  const Time before = ctx_.time;
  ctx_.time.time = 0;
  ctx_.time.sceneLoadUnscaled = ctx_.time.unscaledTime;
  std::unique_ptr<Scene> next;
  try {
    next = builder_(ctx_, id);
  } catch (...) {
    ctx_.time = before;
    throw;
  }
  accumulator_ = 0;
  ctx_.scene = nullptr;  // while the old scene is torn down
  scene_ = std::move(next);
  ctx_.scene = scene_.get();
  for (FrameHook* h : hooks_) h->sceneLoaded(ctx_, *scene_);
}

void Engine::loadRequested(const SceneId& id) {
  try {
    loadNow(id);
  } catch (const std::exception& e) {
    ctx_.log.error("cannot load scene " + id.text() + ", staying in scene " +
                   (scene_ ? scene_->id().text() : std::string("none")) + ": " + e.what());
  }
}

void Engine::frame(double realDt) {
  Time& t = ctx_.time;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realDt);
  t.unscaledTime += realDt;
  double scaled = realDt * static_cast<double>(t.timeScale);
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;
  for (FrameHook* h : hooks_) h->beginFrame(ctx_);
  if (!scene_) return;

  scene_->startPending();
  accumulator_ += scaled;
  runFixedSteps();

  scene_->startPending();
  scene_->update();
  scene_->scheduler().runFrame();
  scene_->lateUpdate();
  for (FrameHook* h : hooks_) h->render(ctx_, *scene_);
  scene_->onGui();
  for (FrameHook* h : hooks_) h->gui(ctx_, *scene_);
  finishFrame();
}

void Engine::runFixedSteps() {
  Time& t = ctx_.time;
  int steps = 0;
  const double step = Time::kFixedStep;
  // A small epsilon keeps 50 fps frames from missing steps to rounding.
  while (accumulator_ >= step - 1e-9 && steps < Time::kMaxFixedStepsPerFrame) {
    accumulator_ -= step;
    ++steps;
    ++t.fixedStepCount;
    float frameDelta = t.deltaTime;
    t.inFixedStep = true;
    t.deltaTime = Time::kFixedStep;
    scene_->fixedUpdate();
    scene_->stepSystems();
    scene_->scheduler().runAfterFixedStep();
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
    scene_->startPending();
  }
  // A frame that could not catch up drops the backlog instead of spiralling.
  if (steps == Time::kMaxFixedStepsPerFrame && accumulator_ > step) accumulator_ = 0;
}

void Engine::finishFrame() {
  scene_->flushDestroyed();
  if (ctx_.hasStore()) {
    ctx_.store().commit();
    ctx_.store().backupIfOlderThan(kBackupAgeInPlay);
  }
  if (ctx_.pendingLoad) {
    SceneId id = *ctx_.pendingLoad;
    ctx_.pendingLoad.reset();
    loadRequested(id);
  }
  for (FrameHook* h : hooks_) h->endFrame(ctx_);
}

void Engine::shutdown() {
  if (ctx_.hasStore()) ctx_.store().commit();
}

}  // namespace tg
