#pragma once
// Small scenes for the campaign and series rules: a riding stage with a bare bike (controller and
// rider, no wheels) and the end-of-ride panel, and a menu scene for the selectors.
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"

namespace tg::testing {

// A bike that stands still: the controller, a rider that can fall, no wheels.
inline const char* kBareBike = R"({"name": "bike", "components": [{"type": "BikeControl"}], "children": [
  {"name": "Player", "components": [{"type": "Animator"}, {"type": "BikeAnimation", "myBike": ".", "player": "Player"}]}]})";

inline std::string textNode(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Text"}]})";
}

// The riding stage: time limits for worlds 1..limits.size(), the HUD texts and the panel.
inline std::string stageScene(const std::string& limits) {
  return R"({"objects": [
    {"name": "spawnplace"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      )" + textNode("tracktarget") + ", " + textNode("tracktarget2") + R"(,
      {"name": "gamemenu", "position": [9990, 0, 0], "children": [
        {"name": "resumepart"},
        {"name": "levelcompletepart", "active": false, "children": [)" + textNode("menuinfoa") + R"(]},
        {"name": "restartbutton", "children": [)" + textNode("menurestarttext") + R"(]}]}]},
    {"name": "bikespawn", "components": [{"type": "bikespawn", "haasterataajat": )" + limits + R"(}]},
    {"name": "tavoite", "components": [{"type": "tavoite"}]}]})";
}

class ContentGame {
 public:
  TempContent content;
  std::unique_ptr<GameRuntime> game;

  template <class F>
  void start(const std::string& scene, F&& seed) {
    auto store = SaveStore::inMemory();
    seed(*store);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({-1, scene});
    game->frames(1, 0.0);
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->store(); }
  Object* find(const char* n) { return scene().findIncludingInactive(n); }
  std::string textOf(const char* n) {
    Object* o = find(n);
    Text* t = o ? o->get<Text>() : nullptr;
    return t ? t->text : "<no text " + std::string(n) + ">";
  }
};

}  // namespace tg::testing
