/*
 * Checks that the animation components can be configured, called, dumped and cloned by name
 * through a TypeRegistry. The fixture registers the types, builds Resources over a temporary
 * directory and attaches both to the engine context. One test writes a JSON template there,
 * instantiates it and drives the result through frames and named calls; the other goes from a live
 * component to JSON and to a clone.
 */
#include "../../support/temp_dir.h"
#include "engine/anim/register_anim.h"

#include <filesystem>
#include <fstream>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/path_player.h"
#include "engine/anim/rider_clip_player.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

struct RegisterAnimTest : test::AnimFixture {
  // Members are built in this order and destroyed in reverse: dir needs tmp, and res, which is
  // built with reg, goes before reg and the directory do.
  testing::TempDir tmp{"tg-anim-reg"};
  const fs::path dir = tmp.path();
  TypeRegistry reg;
  std::unique_ptr<Resources> res;
  RegisterAnimTest() {
    fs::create_directories(dir / "resources");
    fs::create_directories(dir / "anim");
    registerAnimTypes(reg);
    res = std::make_unique<Resources>(dir, reg);
    engine.ctx().attach(reg);
    engine.ctx().attach(*res);
  }
};

TEST_F(RegisterAnimTest, TemplatesConfigureEveryComponentByItsFieldNames) {
  // Must exist before the player loads its clips. The template gives no clipFile, so the player's
  // default path has to lead here.
  std::ofstream(dir / "anim/rider_clips.json") << R"({"clips": {"pedal": {"duration": 1, "loop": true}}})";
  std::ofstream(dir / "resources/rider.json") << R"({"name": "Player", "components": [
    {"type": "Animator", "bones": [" Pelvis"],
     "leftArm": {"upper": "a", "lower": "b", "end": "c", "bendHint": [0, -1, 0]},
     "pose": {"maxLean": 4, "smoothing": 0},
     "bools": [{"name": "grounded", "value": true}], "floats": [{"name": "speed", "value": 3}]},
    {"type": "RiderClipPlayer", "defaultClip": "pedal", "speed": 0.5, "fadeTime": 0},
    {"type": "PathPlayer", "loop": false, "speed": 2, "startTime": 0.5,
     "keys": [{"time": 1, "position": [0, 0, 4], "rotation": [0, 90, 0]},
              {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}]}]})";
  Object* o = res->instantiate(scene(), "rider");
  auto* a = o->get<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->bones, (std::vector<std::string>{" Pelvis"}));
  EXPECT_EQ(a->leftArm.end, "c");
  EXPECT_EQ(a->rightArm.upper, " R UpperArm") << "chains not named keep the rider defaults";
  EXPECT_EQ(a->pose.maxLean, 4.0f);
  EXPECT_EQ(a->pose.spineBone, " Main2");
  EXPECT_TRUE(a->getBool("grounded"));
  EXPECT_EQ(a->getFloat("speed"), 3.0f);

  auto* p = o->get<PathPlayer>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->keys().size(), 2u);
  EXPECT_EQ(p->keys()[0].time, 0.0f) << "keys are sorted on load";
  EXPECT_FALSE(p->loop);

  frames(1, 0.1);
  auto* clips = o->get<RiderClipPlayer>();
  EXPECT_EQ(clips->clipName(), "pedal");
  // One 0.1 s frame at speed 0.5 moves the clip 0.05 s. The path begins at half its 1 s length and
  // adds 0.1 * 2, which makes 0.7 s.
  EXPECT_NEAR(clips->time(), 0.05f, 1e-5f);
  EXPECT_NEAR(p->time(), 0.7f, 1e-5f);

  ASSERT_TRUE(reg.call(*clips, "stop"));
  EXPECT_FALSE(clips->isPlaying());
  ASSERT_TRUE(reg.call(*clips, "play", OpArg{std::string("pedal")}));
  EXPECT_TRUE(clips->isPlaying());
  ASSERT_TRUE(reg.call(*p, "pause"));
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(RegisterAnimTest, FieldsWriteBackForDumpsAndClones) {
  Object* o = scene().create("car");
  auto* p = static_cast<PathPlayer*>(reg.addTo(*o, "PathPlayer"));
  ASSERT_NE(p, nullptr);
  p->setKeys({{0, {1, 2, 3}, Quat::euler(0, 45, 0)}});
  Json j = reg.of(*p)->writeFields(*p);
  EXPECT_EQ(j["keys"][0]["position"], Json::array({1.0f, 2.0f, 3.0f}));
  // The key holds a quaternion but is written as Euler angles in degrees, so the value is compared
  // with a tolerance.
  EXPECT_NEAR(j["keys"][0]["rotation"][1].get<float>(), 45.0f, 1e-3f);
  EXPECT_TRUE(j.contains("loop"));

  Object* copy = res->clone(scene(), *o);
  auto* q = copy->get<PathPlayer>();
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->keys().size(), 1u);
  EXPECT_EQ(q->keys()[0].position, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace tg
