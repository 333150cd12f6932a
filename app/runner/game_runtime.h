#pragma once
#include <filesystem>
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_hook.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/controller_map.h"
#include "engine/input/input_hook.h"
#include "engine/ui/key_hints.h"
#include "engine/ui/scene_presser.h"
#include "engine/platform/services/services.h"
#include "engine/store/save_store.h"

namespace tg {

// Everything a running game owns, wired together: registry, content, store, services, input
// and the engine. The program and the scene tests build the same thing.
class GameRuntime {
 public:
  // Without a sound device (headless, or none found) sound state is kept but nothing plays;
  // a notice says why.
  GameRuntime(const std::filesystem::path& contentDir, std::unique_ptr<SaveStore> store,
              Services services, bool headless, std::string* audioNotice = nullptr);
  ~GameRuntime();

  Context& ctx() { return engine_->ctx(); }
  Engine& engine() { return *engine_; }
  Scene& scene() { return *engine_->scene(); }
  TypeRegistry& registry() { return registry_; }
  Resources& resources() { return *resources_; }
  SaveStore& store() { return *store_; }
  Input& input() { return input_; }
  Services& services() { return services_; }
  AudioDevice& audio() { return *audio_; }
  // The key labels beside the on-screen buttons; off unless a desktop window turns them on.
  KeyHints& keyHints() { return keyHints_; }
  // A hook that feeds input (window events, a script) runs before input and sound.
  void addInputSource(FrameHook* h) { engine_->addHookFirst(h); }

  // A game controller's button or axis, pressing what content/config/controller.json maps it to.
  void padButton(std::string_view button, bool down) { controls_.buttonEvent(button, down, presser_, input_); }
  void padAxis(std::string_view axis, float value) { controls_.axisEvent(axis, value, presser_, input_); }

  // Runs frames of fixed length (default one physics step each), rethrowing routine errors.
  void frames(long n, double dt = 0.02);
  void seconds(double s, double dt = 0.02) { frames(static_cast<long>(s / dt + 0.5), dt); }

 private:
  TypeRegistry registry_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SaveStore> store_;
  Services services_;
  Input input_;
  // Keys and controller buttons press the on-screen buttons content/config/controller.json names.
  ControllerMap controls_;
  KeyHints keyHints_{&controls_};
  ScenePresser presser_;
  std::unique_ptr<InputHook> inputHook_;  // made once the controls file is read
  std::unique_ptr<AudioDevice> audio_;
  AudioHook audioHook_;
  std::unique_ptr<Engine> engine_;  // last: scenes go before what they point at
};

}  // namespace tg
