#pragma once
#include <optional>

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
  SaveStore* store = nullptr;
  Input* input = nullptr;
  Services* services = nullptr;
  Resources* resources = nullptr;
  TypeRegistry* registry = nullptr;
  AudioDevice* audio = nullptr;
  bool headless = true;
  Scene* scene = nullptr;  // the current scene

  // Takes effect at the end of the frame; the last request of a frame wins.
  void loadScene(int index) { pendingLoad = SceneId{index, {}}; }
  void loadScene(std::string name) { pendingLoad = SceneId{-1, std::move(name)}; }
  std::optional<SceneId> pendingLoad;
  bool quitRequested = false;
};

}  // namespace tg
