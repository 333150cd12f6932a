/*
 * Loads small JSON scenes through the resource loader and checks the render components that come
 * out, or the error text when the content is bad. The fixture writes a materials file, registers
 * the component types and attaches the loader and the registry to a context; load then writes a
 * scene file and reads it back through them. Materials named in the materials file are shared
 * between objects, while those written inside a scene belong to one renderer. The last two tests
 * skip the files and use a bare scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/render/effects.h"
#include "engine/render/register_render.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// A content folder in a temporary directory with a materials file and one scene.
class RenderContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made first because write doesn't create folders.
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources");
    // The scene files name components by type, so the types are registered before anything is
    // loaded.
    registerRenderTypes(registry);
    registerUiTypes(registry);
    registry.add<MeshShape>("MeshShape");
    write("materials.json", R"({"chassis": {"color": "#ff0000"}, "asphalt": {"color": [0.3, 0.3, 0.3], "texture": "asphalt"}})");
    resources = std::make_unique<Resources>(dir, registry);
    ctx.attach(*resources);
    ctx.attach(registry);
  }
  void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  // Wraps the array of objects as scene t, replacing the file of the previous call. A bad scene
  // throws from here, which the error tests rely on. The returned scene refers to the fixture's
  // context and must not outlive it.
  std::unique_ptr<Scene> load(const std::string& objects) {
    write("scenes/t.json", "{\"objects\": " + objects + "}");
    auto s = std::make_unique<Scene>(ctx, SceneId{-1, "t"});
    resources->loadScene(*s, SceneId{-1, "t"});
    return s;
  }

  testing::TempDir tmp{"tg-render-content"};
  const fs::path dir = tmp.path();
  // Declared before resources, which is built with it, so it is destroyed after resources.
  TypeRegistry registry;
  std::unique_ptr<Resources> resources;
  Context ctx;
};

TEST_F(RenderContent, NamedMaterialsAreSharedAndInlineOnesAreNot) {
  auto scene = load(R"([
    {"name": "a", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer", "materials": ["chassis", {"color": [0, 0, 1]}]}]},
    {"name": "b", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer", "materials": ["chassis", {"color": [0, 0, 1]}]}]}
  ])");
  auto* a = scene->find("a")->get<MeshRenderer>();
  auto* b = scene->find("b")->get<MeshRenderer>();
  ASSERT_EQ(a->materials.size(), 2u);
  // These compare pointers, not colours: the named material is one object in both renderers, while
  // the inline ones are two objects despite their equal text.
  EXPECT_EQ(a->materials[0], b->materials[0]);
  EXPECT_NE(a->materials[1], b->materials[1]);
  a->materials[0]->color = Color::green();
  EXPECT_EQ(b->material()->color, Color::green()) << "recolouring the shared material recolours both";
  // No object in the scene uses asphalt, so the library must offer entries of the materials file
  // beyond those the scene mentions.
  EXPECT_EQ(MaterialLibrary::of(*scene).find("asphalt")->texture, "asphalt");
  // A copy keeps sharing the named material and gets its own inline one.
  Object* copy = resources->clone(*scene, *scene->find("a"));
  auto* c = copy->get<MeshRenderer>();
  EXPECT_EQ(c->materials[0], a->materials[0]);
  EXPECT_NE(c->materials[1], a->materials[1]);
  // The inline material is a new object but keeps its values: [0, 0, 1] is blue.
  EXPECT_EQ(c->materials[1]->color, Color::blue());
}

TEST_F(RenderContent, EveryRenderComponentLoadsFromJson) {
  auto scene = load(R"([
    {"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 50, "farClip": 300, "targetTexture": "preview"}]},
    {"name": "Directional Light", "rotation": [50, -30, 0], "components": [{"type": "Light", "shadows": 2, "shadowResolution": 1, "shadowSoftness": 2}]},
    {"name": "sky", "components": [{"type": "RenderSettings", "skyMaterial": {"color": "#336699"}, "fog": true}]},
    {"name": "dust", "components": [{"type": "ParticleEmitter", "emissionRate": 4, "playOnAwake": false, "startColor": "#ffffff80"}]},
    {"name": "Mouse Trail", "components": [{"type": "TrailRenderer", "time": 0.24, "startWidth": 0.1, "material": "chassis"}]}
  ])");
  auto* cam = scene->find("Main Camera")->get<Camera>();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  EXPECT_EQ(cam->targetTexture, "preview");
  auto* light = scene->find("Directional Light")->get<Light>();
  // The scene gives shadowResolution 1, which is a step and not a size in pixels; step 1 stands
  // for a map of 1024.
  EXPECT_EQ(light->shadowMapSize(), 1024);
  // Calls the method by its name through the registry, so the name and the argument conversion are
  // tested along with the effect.
  ctx.registry().call(*light, "setShadows", 0);
  EXPECT_EQ(light->shadows, Light::None);
  // With a settings component in the scene, the lookup must return that one and not make another.
  EXPECT_EQ(&RenderSettings::of(*scene), scene->find("sky")->get<RenderSettings>());
  // The hex pairs are divided by 255: 0x33 is 51 and gives 0.2, 0x66 gives 0.4 and 0x99 gives 0.6.
  // Without a fourth pair alpha is 1.
  EXPECT_EQ(RenderSettings::of(*scene).skyMaterial->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  auto* dust = scene->find("dust")->get<ParticleEmitter>();
  EXPECT_FALSE(dust->isPlaying());
  ctx.registry().call(*dust, "play");
  EXPECT_TRUE(dust->isPlaying());
  // The fourth pair of the start colour is 0x80, which is 128 of 255.
  EXPECT_NEAR(dust->startColor.a, 128 / 255.0f, 1e-4f);
  EXPECT_EQ(scene->find("Mouse Trail")->get<TrailRenderer>()->material->name, "chassis");
}

TEST_F(RenderContent, BadMaterialsFailNamingTheFileAndTheName) {
  struct Case {
    const char* objects;
    const char* expect;
  };
  // An unknown material name, an unknown texture name, and a number where a name or an object is
  // expected. The message must contain the second text as well as the scene's file name.
  for (const Case& c : {Case{R"([{"name": "a", "components": [{"type": "MeshRenderer", "materials": ["chasis"]}]}])", "chasis"},
                        Case{R"([{"name": "a", "components": [{"type": "MeshRenderer", "materials": [{"texture": "marble"}]}]}])", "marble"},
                        Case{R"([{"name": "a", "components": [{"type": "MeshRenderer", "materials": [3]}]}])", "material"}}) {
    try {
      load(c.objects);
      // Records the failure but carries on, so the remaining cases are still tried.
      ADD_FAILURE() << "accepted " << c.objects;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("t.json"), std::string::npos) << e.what();
    }
  }
  write("materials.json", R"({"x": {"color": "red"}})");
  // Reads the rewritten file through a new loader, attached in place of the fixture's. It is
  // declared before the scene that uses it, so the scene is destroyed first.
  Resources fresh(dir, registry);
  ctx.attach(fresh);
  Scene s(ctx, SceneId{-1, "t"});
  try {
    // The lines above stand outside the try block, so the error has to come from this lookup and
    // not from building the loader or the scene.
    MaterialLibrary::of(s).find("x");
    ADD_FAILURE() << "accepted a bad colour";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("materials.json"), std::string::npos) << e.what();
  }
}

TEST_F(RenderContent, CountsThatSizeAllocationsAreBoundedAtLoad) {
  struct Case {
    const char* component;
    const char* expect;
  };
  // The message must quote the field and its value, and three cases also check the permitted
  // range. The value -5 tests the lower end. An unchecked count of 2000000000 would be used to
  // size memory.
  for (const Case& c : {Case{R"({"type": "ParticleEmitter", "maxParticles": 2000000000})", "\"maxParticles\" is 2000000000, allowed 0 to 100000"},
                        Case{R"({"type": "ParticleEmitter", "burstOnPlay": -5})", "\"burstOnPlay\" is -5"},
                        Case{R"({"type": "MeshShape", "shape": "cylinder", "segments": 1000000})", "\"segments\" is 1000000, allowed 0 to 1024"},
                        Case{R"({"type": "MeshShape", "shape": "road", "lanes": 100000})", "\"lanes\" is 100000, allowed 0 to 64"}}) {
    // Adds the component text to the output of a failure inside the loop.
    SCOPED_TRACE(c.component);
    try {
      load(std::string(R"([{"name": "a", "components": [)") + c.component + "]}]");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      // The object's name follows the file name, so an author can find the entry in a long scene.
      EXPECT_NE(std::string(e.what()).find("t.json at a:"), std::string::npos) << e.what();
    }
  }
  // The limits themselves are allowed: 100000 at the top of one range and 0 at the bottom of the
  // other.
  auto s = load(R"([{"name": "a", "components": [{"type": "ParticleEmitter", "maxParticles": 100000, "burstOnPlay": 0}]}])");
  EXPECT_EQ(s->find("a")->get<ParticleEmitter>()->maxParticles, 100000);
}

TEST(RenderSettingsLookup, MadeOnFirstUseWhenTheSceneHasNone) {
  Context ctx;
  Scene scene(ctx, SceneId{0, {}});
  RenderSettings& rs = RenderSettings::of(scene);
  // The second lookup must find the object made by the first; a new one each time would lose
  // changes.
  EXPECT_EQ(&RenderSettings::of(scene), &rs);
  EXPECT_EQ(rs.skyMaterial, nullptr);
  MeshRenderer r;
  r.setMaterial(std::make_shared<Material>());
  // Setting null empties the first slot but doesn't remove it, so the count stays 1.
  r.setMaterial(nullptr);
  EXPECT_EQ(r.materials.size(), 1u) << "setMaterial replaces the first slot";
}

TEST(CameraRays, ScreenPointsMapIntoTheViewAtADistance) {
  Context ctx;
  Scene scene(ctx, SceneId{0, {}});
  Object* o = scene.create("cam");
  o->setPosition({1, 2, 3});
  auto* cam = o->add<Camera>();
  cam->fieldOfView = 90;
  Vec3 centre = cam->screenToWorldPoint(640, 360, 5, 1280, 720);
  // An unrotated camera looks along +z, so the centre of the screen at distance 5 lies at z = 3 +
  // 5.
  EXPECT_NEAR(distance(centre, {1, 2, 8}), 0, 1e-4f);
  Vec3 top = cam->screenToWorldPoint(640, 0, 5, 1280, 720);
  // Screen y = 0 is the top. Half of the 90 degree view is 45, whose tangent is 1, so at distance
  // 5 the edge is 5 above the camera: 2 + 5 = 7.
  EXPECT_NEAR(top.y, 7, 1e-4f) << "tan 45 at the top edge";
}

}  // namespace
}  // namespace tg
