#pragma once
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace tg {

class SaveStore;
class Input;
class Services;
class Resources;
class TypeRegistry;
class AudioDevice;
class UiInput;

// Everything the running game may reach: owned by the engine, handed to components through
// their scene. There is no other global state.
struct Context {
  Time time;
  Random random;
  Log log;
  // May be absent: a headless test drives no input, offers no services and plays no sound.
  Input* input = nullptr;
  Services* services = nullptr;
  AudioDevice* audio = nullptr;
  bool headless = true;
  Scene* scene = nullptr;  // the current scene

  // Takes effect at the end of the frame; the last request of a frame wins.
  void loadScene(int index) { pendingLoad = SceneId{index, {}}; }
  void loadScene(std::string name) { pendingLoad = SceneId{-1, std::move(name)}; }
  std::optional<SceneId> pendingLoad;
  bool quitRequested = false;

  // Every running game has these; asking for one that was never attached is a wiring fault
  // and throws, naming the service, instead of handing out a null pointer.
  SaveStore& store() const { return *need(store_, "save store"); }
  Resources& resources() const { return *need(resources_, "content resources"); }
  TypeRegistry& registry() const { return *need(registry_, "type registry"); }
  // Engine code that also serves bare test contexts asks first.
  bool hasStore() const { return store_ != nullptr; }
  bool hasResources() const { return resources_ != nullptr; }
  bool hasRegistry() const { return registry_ != nullptr; }
  void attach(SaveStore& s) { store_ = &s; }
  void attach(Resources& r) { resources_ = &r; }
  void attach(TypeRegistry& r) { registry_ = &r; }
  void detachResources() { resources_ = nullptr; }
  void detachRegistry() { registry_ = nullptr; }

 private:
  template <class T>
  static T* need(T* service, const char* what) {
    if (!service) missingService(what);
    return service;
  }
  [[noreturn]] static void missingService(const char* what);

  SaveStore* store_ = nullptr;
  Resources* resources_ = nullptr;
  TypeRegistry* registry_ = nullptr;
};

}  // namespace tg
