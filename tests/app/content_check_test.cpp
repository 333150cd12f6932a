#include <gtest/gtest.h>

#include "app/runner/registration.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"

namespace tg {
namespace {

// Every scene and template the game ships loads with every component, field, operation,
// object reference and template path resolved.
struct ContentCheck : ::testing::Test {
  TypeRegistry registry;
  std::unique_ptr<Resources> resources;
  Engine engine{[](Context& ctx, const SceneId& id) { return std::make_unique<Scene>(ctx, id); }};
  ContentCheck() {
    registerAllTypes(registry);
    resources = std::make_unique<Resources>(TG_SOURCE_DIR "/content", registry);
    engine.ctx().registry = &registry;
    engine.ctx().resources = resources.get();
    engine.ctx().log.setSink([](LogLevel, std::string_view) {});
  }
};

TEST_F(ContentCheck, EverySceneLoads) {
  auto scenes = resources->allScenes();
  ASSERT_FALSE(scenes.empty());
  for (const SceneId& id : scenes) {
    SCOPED_TRACE(id.text());
    Scene scratch(engine.ctx(), id);
    EXPECT_NO_THROW(resources->loadScene(scratch, id, true));
  }
}

TEST_F(ContentCheck, EveryTemplateLoads) {
  for (const std::string& path : resources->allTemplatePaths()) {
    SCOPED_TRACE(path);
    Scene scratch(engine.ctx(), {-1, "check"});
    try {
      resources->checkTemplate(scratch, path);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
}  // namespace tg
