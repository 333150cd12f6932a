#pragma once
#include <filesystem>
#include <memory>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/services/services.h"
#include "engine/store/save_store.h"

namespace tg {

// Everything a running game owns, wired together: registry, content, store, services, input
// and the engine. The program and the scene tests build the same thing.
class GameRuntime {
 public:
  GameRuntime(const std::filesystem::path& contentDir, std::unique_ptr<SaveStore> store,
              Services services, bool headless);
  ~GameRuntime();

  Context& ctx() { return engine_->ctx(); }
  Engine& engine() { return *engine_; }
  Scene& scene() { return *engine_->scene(); }
  TypeRegistry& registry() { return registry_; }
  Resources& resources() { return *resources_; }
  SaveStore& store() { return *store_; }
  Input& input() { return input_; }
  Services& services() { return services_; }

  // Runs frames of fixed length (default one physics step each), rethrowing routine errors.
  void frames(long n, double dt = 0.02);
  void seconds(double s, double dt = 0.02) { frames(static_cast<long>(s / dt + 0.5), dt); }

 private:
  class InputFrameEnd : public FrameHook {
   public:
    void endFrame(Context& ctx) override;
  };

  TypeRegistry registry_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SaveStore> store_;
  Services services_;
  Input input_;
  InputFrameEnd inputFrameEnd_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tg
