#pragma once
// A runtime over a small content folder: the shell's components on buttons of plain scenes.
#include <functional>
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/content/registry.h"
#include "engine/store/save_store.h"

namespace tg::testing {

class ShellFixture {
 public:
  TempContent content;
  std::unique_ptr<GameRuntime> game;
  // Stand-ins for other subsystems' components, registered before the scene loads.
  std::function<void(TypeRegistry&)> extraTypes;

  // Every scene the flow may reach, each holding the same objects, so a load is seen by the
  // scene number alone.
  void sceneEverywhere(const std::string& objects) {
    for (int i = 0; i <= 6; ++i) content.scene(std::to_string(i), R"({"objects": [)" + objects + "]}");
  }
  template <class F>
  void start(int sceneIndex, F&& seed) {
    auto store = SaveStore::inMemory();
    seed(*store);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    if (extraTypes) extraTypes(game->registry());
    game->engine().loadNow({sceneIndex, {}});
    game->frames(1, 0.0);
  }
  void start(int sceneIndex) {
    start(sceneIndex, [](SaveStore&) {});
  }
  Scene& scene() { return game->scene(); }
  int sceneIndex() { return game->scene().id().index; }
  SaveStore& store() { return game->store(); }
  Object* find(const char* n) { return scene().findIncludingInactive(n); }
  // Runs an operation of a component on a named object, as a bound button does.
  void call(const char* object, const char* component, const char* op) {
    Object* o = find(object);
    ASSERT_NE(o, nullptr) << object;
    Component* c = o->getByTypeName(component);
    ASSERT_NE(c, nullptr) << component;
    ASSERT_TRUE(game->registry().call(*c, op)) << op;
  }
  template <class T>
  T& component(const char* object) {
    Object* o = find(object);
    EXPECT_NE(o, nullptr) << object;
    return *o->get<T>();
  }
};

}  // namespace tg::testing
