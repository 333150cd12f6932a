#include <gtest/gtest.h>

#include "app/runner/game_runtime.h"
#include "engine/content/content_error.h"

namespace tg {
namespace {

// Every scene and template the game ships loads with every component, field, operation,
// object reference, template path and clip name resolved.
struct ContentCheck : ::testing::Test {
  GameRuntime game{TG_SOURCE_DIR "/content", SaveStore::inMemory(), Services::fake(), true};
  ContentCheck() { game.ctx().log.setSink([](LogLevel, std::string_view) {}); }
};

TEST_F(ContentCheck, EverySceneLoads) {
  auto scenes = game.resources().allScenes();
  ASSERT_FALSE(scenes.empty());
  for (const SceneId& id : scenes) {
    SCOPED_TRACE(id.text());
    Scene scratch(game.ctx(), id);
    try {
      game.resources().loadScene(scratch, id, true);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(ContentCheck, EveryTemplateLoads) {
  for (const std::string& path : game.resources().allTemplatePaths()) {
    SCOPED_TRACE(path);
    Scene scratch(game.ctx(), {-1, "check"});
    try {
      game.resources().checkTemplate(scratch, path);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
}  // namespace tg
