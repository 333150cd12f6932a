#pragma once
// A small content folder for the course props: a scene written by the test, the run-time
// templates the props create (pickups, smoke, scenery, broken wood, the release copies) and a
// pop-up, each a bare marker object so a test can count and find them.
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"

namespace tg::testing {

class CourseGame {
 public:
  TempContent content;
  std::unique_ptr<GameRuntime> game;

  CourseGame() {
    for (const char* t : {"boost0", "boost1", "boost2", "box", "box2", "box3", "kivia1", "nurmikko", "nurmikko2",
                          "nurmikko3", "savu", "brokenwood"})
      content.templ(t, std::string(R"({"name": ")") + t + R"("})");
    content.templ("coinprefab", R"({"name": "coinprefab", "components": [{"type": "coinprefab"}],
      "children": [{"name": "label", "components": [{"type": "Text"}]}]})");
  }

  // Starts the scene `json` with the store `seed` prepared, after one frame.
  template <class F>
  void start(const std::string& json, F&& seed) {
    content.scene("course", json);
    auto store = SaveStore::inMemory();
    seed(*store);
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({-1, "course"});
    game->frames(1);
  }
  void start(const std::string& json) {
    start(json, [](SaveStore&) {});
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->store(); }
  Object* find(const char* n) { return scene().findIncludingInactive(n); }
  void steps(long n) { game->frames(n); }
  int count(const std::string& name) {
    int n = 0;
    scene().forEachObject([&](Object* o) { n += o->name() == name && !o->destroyPending() ? 1 : 0; });
    return n;
  }
  // Seeds the one random source so that its next draw in [0, n) is `want`.
  void nextDrawIs(int n, int want) {
    for (uint64_t seed = 1;; ++seed) {
      Random probe(seed);
      if (probe.range(0, n) == want) {
        game->ctx().random.setSeed(seed);
        return;
      }
    }
  }
};

}  // namespace tg::testing
