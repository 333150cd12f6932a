/*
 * Writes a one-scene content folder, loads it into a quiet game and steps it for the city tests.
 * Call start before the accessors; store is borrowed from the game, which owns it.
 */
#pragma once
// A content folder holding one scene of the given objects beside a bare rider "mopo".
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"

namespace tg::testing {

class CityGame {
 public:
  TempContent content;
  std::unique_ptr<GameRuntime> game;
  SaveStore* store = nullptr;

  void start(const std::string& objects, int maa = 2100) {
    // The objects follow a comma, so the string must hold at least one.
    content.scene("city", R"({"objects": [{"name": "mopo"}, )" + objects + "]}");
    auto s = SaveStore::inMemory();
    s->setInt("maa", maa);
    store = s.get();
    game = std::make_unique<GameRuntime>(content.dir(), std::move(s), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({-1, "city"});
    // A zero-length frame starts the components without spending time.
    game->frames(1, 0.0);
  }
  Scene& scene() { return game->scene(); }
  Object* find(const char* n) { return scene().findIncludingInactive(n); }
  void seconds(double s) { game->seconds(s); }
};

}  // namespace tg::testing
