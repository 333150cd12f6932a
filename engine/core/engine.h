#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/scene.h"

namespace tg {

// Something outside the scene that takes part in every frame: input polling, drawing, sound.
class FrameHook {
 public:
  virtual ~FrameHook() = default;
  virtual void beginFrame(Context&) {}          // before any game code (input)
  virtual void render(Context&, Scene&) {}      // after lateUpdate
  virtual void gui(Context&, Scene&) {}         // after the components' onGui
  virtual void endFrame(Context&) {}            // after removals and the store commit
  virtual void sceneLoaded(Context&, Scene&) {}
};

// Builds a scene for an id: fills it from content and adds its systems. Throws when the id
// names no scene.
using SceneBuilder = std::function<std::unique_ptr<Scene>(Context&, const SceneId&)>;

// Owns the clock and the current scene and runs the frame loop.
class Engine {
 public:
  explicit Engine(SceneBuilder builder);
  ~Engine();

  Context& ctx() { return ctx_; }
  Scene* scene() { return scene_.get(); }
  void addHook(FrameHook* h) { hooks_.push_back(h); }
  // For hooks that feed the others (window events, scripts): they run before every hook
  // added so far.
  void addHookFirst(FrameHook* h) {
    // Appended then turned to the front: an insert at the front trips a GCC 12 false warning.
    hooks_.push_back(h);
    std::rotate(hooks_.begin(), hooks_.end() - 1, hooks_.end());
  }

  // Loads a scene at once (start-up); later loads go through Context::loadScene. When the
  // builder throws, the error propagates and the current scene stays.
  void loadNow(const SceneId& id);
  // One frame of realDt seconds of unscaled time.
  void frame(double realDt);
  // Commits the store; call at exit.
  void shutdown();

 private:
  // A load asked for during play: a failure is logged and the game goes on in the old scene.
  void loadRequested(const SceneId& id);
  void runFixedSteps();
  void finishFrame();

  Context ctx_;
  SceneBuilder builder_;
  std::unique_ptr<Scene> scene_;
  std::vector<FrameHook*> hooks_;
  double accumulator_ = 0;
};

}  // namespace tg
