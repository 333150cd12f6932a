/*
 * Loads the game's real content through the game's own loaders and turns each ContentError into a
 * test failure. The two loading loops carry on after a broken entry, so one run lists them all,
 * and the trace names the scene or template at fault. The last test feeds in a faulty catalogue to
 * prove that the template check can fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/runner/game_runtime.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "game/progress/level_table.h"
#include "game/riding/bike_catalogue.h"

namespace tg {
namespace {

// Every scene and template the game ships loads with every component, field, operation,
// object reference, template path and clip name resolved.
struct ContentCheck : ::testing::Test {
  // The save lives in memory and the services are fakes, so no player's file is touched.
  GameRuntime game{TG_SOURCE_DIR "/content", SaveStore::inMemory(), Services::fake(), true};
  // Log lines are dropped; problems reach the tests as exceptions.
  ContentCheck() { game.ctx().log.setSink([](LogLevel, std::string_view) {}); }
};

TEST_F(ContentCheck, EverySceneLoads) {
  auto scenes = game.resources().allScenes();
  ASSERT_FALSE(scenes.empty());
  for (const SceneId& id : scenes) {
    SCOPED_TRACE(id.text());
    // A new scene for each id keeps one scene's objects out of the next check.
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

// The tables under content/config load as the game reads them, and every bike names a template
// that is there.
TEST_F(ContentCheck, TheConfigTablesLoadAndEveryBikeHasItsTemplate) {
  try {
    const BikeCatalogue& bikes = bikeCatalogue(game.resources());
    EXPECT_FALSE(bikes.bikes().empty());
    checkBikeTemplates(bikes, game.resources());
    // Reading one entry shows that the level table was parsed as well as found.
    EXPECT_EQ(campaignLevels(game.resources()).target(kCampaignLevels).kind, TargetKind::WheelieDistance);
  } catch (const ContentError& e) {
    ADD_FAILURE() << e.what();
  }
}

TEST_F(ContentCheck, ABikeWhoseTemplateIsMissingIsReportedWithTheCatalogue) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tg_content_check_bikes.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // load() opens it.
  std::ofstream(file) << R"({"bikes": [
    {"index": 0, "template": "freestylemopot/mopo1duke125", "pitchFactor": 1.0},
    {"index": 1, "template": "freestylemopot/nosuchbike", "pitchFactor": 1.2}]})";
  const BikeCatalogue bikes = BikeCatalogue::load(file);
  // The file is gone before the check runs, so the name in the message has to come from the loaded
  // catalogue.
  std::filesystem::remove(file);
  try {
    checkBikeTemplates(bikes, game.resources());
    ADD_FAILURE() << "a missing template passed";
  } catch (const ContentError& e) {
    const std::string m = e.what();
    // Only bike 1 has the made-up template, so the message must point at that entry, not at bike
    // 0.
    EXPECT_NE(m.find("tg_content_check_bikes.json: bike 1"), std::string::npos) << m;
    EXPECT_NE(m.find("freestylemopot/nosuchbike"), std::string::npos) << m;
  }
}

}  // namespace
}  // namespace tg
