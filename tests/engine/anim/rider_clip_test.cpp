/*
 * Tests rider clips from JSON text to bones on screen. The first group parses clips into a
 * RiderClipLibrary, samples their tracks and checks that bad input throws a ContentError. The
 * second gives a RiderClipPlayer an in-memory library, plays clips on a built rider and compares
 * bones with a snapshot of the rest pose, with and without an Animator on the same object. The
 * last group lets players load their library from a temporary content directory.
 */
#include "engine/anim/rider_clip.h"

#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/rider_clip_player.h"
#include "engine/content/content_error.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"

namespace tg {
namespace {

namespace fs = std::filesystem;
using test::near;
using test::PoseShot;

Json parse(const char* text) { return Json::parse(text); }

TEST(RiderClipLibrary, ReadsClipsWithTheirKeysAsRotations) {
  // A key row is a time in seconds followed by three Euler angles in degrees. At 1 s, halfway
  // between the keys at 0 and 2, the 90 degree turn has reached 45.
  auto lib = RiderClipLibrary::fromJson(parse(R"({"clips": {
      "lift": {"duration": 2, "loop": true, "bones": {" L Hand": [[0, 0, 0, 0], [2, 90, 0, 0]]}},
      "still": {"duration": 0.5}}})"),
                                        "test");
  EXPECT_EQ(lib.names(), (std::vector<std::string>{"lift", "still"}));
  const RiderClip* lift = lib.find("lift");
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(lift->loop);
  EXPECT_EQ(lift->duration, 2.0f);
  ASSERT_EQ(lift->tracks.size(), 1u);
  EXPECT_EQ(lift->tracks[0].bone, " L Hand");
  const BoneTrack& t = lift->tracks[0];
  EXPECT_LT(angleBetween(t.sample(1), Quat::euler(45, 0, 0)), 1e-3f) << "slerped halfway";
  EXPECT_LT(angleBetween(t.sample(-1), Quat::identity()), 1e-3f) << "first key holds before";
  EXPECT_LT(angleBetween(t.sample(5), Quat::euler(90, 0, 0)), 1e-3f) << "last key holds after";
  EXPECT_FALSE(lib.find("still")->loop);
  EXPECT_EQ(lib.find("missing"), nullptr);
}

TEST(RiderClipLibrary, MalformedClipsFailNamingTheFileAndClip) {
  struct Case {
    const char* what;
    const char* clip;
  };
  // Each entry breaks one rule of the format, so a case that gets accepted points to the check
  // that was lost. Unknown keys are errors too, which keeps a typo such as "lop" from silently
  // giving a clip that does not loop.
  const Case cases[] = {
      {"no duration", R"({"bones": {}})"},
      {"zero duration", R"({"duration": 0})"},
      {"loop not a flag", R"({"duration": 1, "loop": "yes"})"},
      {"misspelt key", R"({"duration": 1, "lop": true})"},
      {"keys out of order", R"({"duration": 1, "bones": {"b": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}})"},
      {"key past the end", R"({"duration": 1, "bones": {"b": [[1.5, 0, 0, 0]]}})"},
      {"short key", R"({"duration": 1, "bones": {"b": [[0, 0, 0]]}})"},
      {"text angle", R"({"duration": 1, "bones": {"b": [[0, "x", 0, 0]]}})"},
      {"empty track", R"({"duration": 1, "bones": {"b": []}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = Json::object();
    // Puts the broken clip under a known name, so the message can be searched for both the file
    // and the quoted clip name.
    j["clips"]["hop"] = Json::parse(c.clip);
    try {
      RiderClipLibrary::fromJson(j, "rider_clips.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("rider_clips.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find("\"hop\""), std::string::npos) << msg;
    }
  }
  // A clip at the top level, outside the "clips" object, is refused as well.
  EXPECT_THROW(RiderClipLibrary::fromJson(parse(R"({"hop": {}})"), "f"), ContentError);
}

TEST(RiderClipLibrary, TheGameClipsLoadAndOnlyNameRiderBones) {
  auto lib = RiderClipLibrary::load(fs::path(TG_SOURCE_DIR) / "content/anim/rider_clips.json");
  for (const char* name : {"idle", "pedal", "bannyhope", "backflip360", "rightflip180", "manual", "wave"})
    EXPECT_NE(lib.find(name), nullptr) << name;
  // Used only for its default bone list. Names are compared exactly, so a track that drops the
  // leading space of " Head" would count as unknown.
  Animator defaults;
  for (const std::string& name : lib.names())
    for (const BoneTrack& t : lib.find(name)->tracks)
      EXPECT_NE(std::find(defaults.bones.begin(), defaults.bones.end(), t.bone), defaults.bones.end())
          << name << " drives unknown bone \"" << t.bone << "\"";
}

// A clip that nods the head forward 40 degrees over a second and back by the second.
std::shared_ptr<const RiderClipLibrary> nodLibrary(bool loop) {
  // In these nested lists, pairs that begin with a string become JSON objects, while the key rows
  // begin with a number and stay arrays. "wave" holds the right upper arm at -90 degrees for its
  // whole second and sets no loop flag, so it ends even when "nod" loops.
  return std::make_shared<const RiderClipLibrary>(RiderClipLibrary::fromJson(
      Json{{"clips",
            {{"nod", {{"duration", 2.0}, {"loop", loop},
                      {"bones", {{" Head", {{0, 0, 0, 0}, {1, 40, 0, 0}, {2, 0, 0, 0}}}}}}},
             {"wave", {{"duration", 1.0},
                       {"bones", {{" R UpperArm", {{0, -90, 0, 0}, {1, -90, 0, 0}}}}}}}}}},
      "test"));
}

struct ClipPlayerTest : test::AnimFixture {
  Object* rider = nullptr;
  RiderClipPlayer* player = nullptr;
  PoseShot rest;
  Quat headRest, armRest;
  ClipPlayerTest() {
    rider = test::buildRider(scene());
    // The turned rider and twisted bones keep the character's axes apart from the world's and the
    // bones' own, so a clip applied about the wrong axes gives a wrong pitch.
    rider->setRotation(Quat::euler(0, -90, 0));
    test::twistBone(bone(" Head"), Quat::euler(0, 90, 0));
    test::twistBone(bone(" Main2"), Quat::euler(0, 0, 40));
    // Taken after the twists, since this is the pose the bones must return to when a clip lets go
    // of them.
    rest = PoseShot::of(*rider);
    headRest = bone(" Head")->localRotation();
    armRest = bone(" R UpperArm")->localRotation();
    player = rider->add<RiderClipPlayer>();
    // Without a fade the clip has its full effect from the first frame, so angles can be compared
    // exactly.
    player->fadeTime = 0;
  }
  Object* bone(const char* n) { return rider->findDescendant(n); }
  // The head's pitch forward about the character's right axis, in degrees.
  float headPitch() {
    // Compares the head's up vector with the rider's forward and up axes; a sideways lean does not
    // enter either dot product's plane. A 40 degree nod gives sin 40 and cos 40, which atan2 turns
    // back into +40.
    Vec3 up = bone(" Head")->rotation().up();
    Vec3 fwd = rider->forward();
    return std::atan2(dot(up, fwd), dot(up, rider->up())) * kRad2Deg;
  }
};

TEST_F(ClipPlayerTest, PlaysAClipAboutTheCharacterAxesAndEnds) {
  player->setLibrary(nodLibrary(false));
  player->play("nod");
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->clipName(), "nod");
  // Five frames reach 0.5 s, a quarter of the 2 s clip and halfway to the 40 degree key at 1 s,
  // hence 20 degrees.
  frames(5, 0.1);
  EXPECT_NEAR(player->time(), 0.5f, 1e-4f);
  EXPECT_NEAR(player->normalizedTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(headPitch(), 20, 0.05f);
  frames(5, 0.1);
  EXPECT_NEAR(headPitch(), 40, 0.05f);
  EXPECT_EQ(PoseShot::of(*rider).positions, rest.positions)
      << "clips turn bones, never move them";
  // Brings the total to 2.1 s, one frame past the end, so rounding in the summed steps cannot
  // leave the clip just short of it.
  frames(11, 0.1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->clipName(), "");
  EXPECT_EQ(PoseShot::of(*rider), rest) << "the bones go back to rest at the end";
}

TEST_F(ClipPlayerTest, LoopingClipsWrapAndStopReturnsToRest) {
  player->setLibrary(nodLibrary(true));
  player->play("nod");
  // 2.5 s wraps to 0.5 s in the second pass.
  frames(25, 0.1);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.5f, 1e-3f);
  EXPECT_NEAR(headPitch(), 20, 0.1f);
  player->stop();
  // The bones are checked after one more frame, which gives the player an update in which to put
  // them back.
  frames(1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(PoseShot::of(*rider), rest);
}

TEST_F(ClipPlayerTest, SwitchingClipsReleasesTheBonesTheNewOneLeaves) {
  player->setLibrary(nodLibrary(true));
  player->play("nod");
  frames(5, 0.1);
  player->play("wave");
  // "wave" has no head track, so the head must be back at rest after a single frame while the arm
  // is already raised.
  frames(1, 0.1);
  EXPECT_LT(angleBetween(bone(" Head")->localRotation(), headRest), 1e-3f);
  EXPECT_GT(angleBetween(bone(" R UpperArm")->localRotation(), armRest), 89.0f);
}

TEST_F(ClipPlayerTest, TheDefaultClipTakesOverWhenAClipEnds) {
  player->setLibrary(nodLibrary(true));
  player->defaultClip = "nod";
  frames(1, 0.1);
  EXPECT_EQ(player->clipName(), "nod") << "the default clip starts with the player";
  player->play("wave");
  // 1.2 s outlasts the 1 s "wave"; the default clip then takes over and the arm it does not drive
  // is released.
  frames(12, 0.1);
  EXPECT_EQ(player->clipName(), "nod");
  EXPECT_LT(angleBetween(bone(" R UpperArm")->localRotation(), armRest), 1e-3f);
}

TEST_F(ClipPlayerTest, UnknownClipsPlayNothingAndAreReportedOnce) {
  player->setLibrary(nodLibrary(true));
  player->play("backflip");
  player->play("backflip");
  frames(2);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(PoseShot::of(*rider), rest);
  ASSERT_EQ(debugLines.size(), 1u);
  EXPECT_NE(debugLines[0].find("\"backflip\""), std::string::npos);

  player->play("nod");
  // A different unknown name gets its own report, which makes two lines in all.
  player->play("flip");
  EXPECT_EQ(player->clipName(), "nod") << "what plays keeps playing";
  EXPECT_EQ(debugLines.size(), 2u);
}

TEST_F(ClipPlayerTest, FadeBlendsFromThePoseOnScreen) {
  player->fadeTime = 0.2f;
  player->setLibrary(nodLibrary(false));
  player->play("wave");
  // 0.1 s of a 0.2 s fade is half the weight, so 45 of the 90 degrees.
  frames(1, 0.1);  // halfway into a 90 degree raise
  EXPECT_NEAR(angleBetween(bone(" R UpperArm")->localRotation(), armRest), 45, 0.5f);
  frames(1, 0.1);
  EXPECT_NEAR(angleBetween(bone(" R UpperArm")->localRotation(), armRest), 90, 0.01f);
}

// Stands in for game code that places a hand: on each IK callback it pulls the right hand to grip
// at full weight.
struct Pinner : Component, AnimatorIkListener {
  Vec3 grip;
  void onAnimatorIK(Animator& a) override {
    a.setIKPosition(IkGoal::RightHand, grip);
    a.setIKPositionWeight(IkGoal::RightHand, 1);
  }
};

TEST_F(ClipPlayerTest, WithAnAnimatorTheClipReplacesTheRidingPoseAndIkStaysOnTop) {
  auto* anim = rider->add<Animator>();
  anim->setBool("grounded", true);
  auto* pin = rider->add<Pinner>();
  // About 0.42 from the upper arm, forward and down. It is fixed in world space before the clip
  // plays, so the hand must meet it whatever the clip does to the body.
  pin->grip = bone(" R UpperArm")->position() + rider->forward() * 0.3f - Vec3{0, 0.3f, 0};
  player->setLibrary(nodLibrary(false));
  player->play("nod");
  frames(10, 0.1);
  EXPECT_NEAR(headPitch(), 40, 0.05f);
  EXPECT_TRUE(near(bone(" R Hand")->position(), pin->grip, 1e-3f));

  anim->setEnabled(false);
  // At 1.1 s the head is on its way back: 40 * 0.9 = 36 degrees, inside the two bounds. A player
  // that had stopped with the animator would fall outside them.
  frames(1, 0.1);
  EXPECT_LT(headPitch(), 40.0f) << "the player goes on by itself while the animator is off";
  EXPECT_GT(headPitch(), 30.0f);
}

struct ClipFileTest : test::AnimFixture {
  testing::TempDir tmp{"tg-clips"};
  const fs::path dir = tmp.path();
  // Stays empty, because these tests add their components directly and need Resources only to find
  // clip files.
  TypeRegistry reg;
  std::unique_ptr<Resources> res;
  ClipFileTest() {
    fs::create_directories(dir / "anim");
    res = std::make_unique<Resources>(dir, reg);
    engine.ctx().attach(*res);
  }
};

TEST_F(ClipFileTest, PlayersReadTheirFileOnceAndShareIt) {
  std::ofstream(dir / "anim/rider_clips.json") << R"({"clips": {"hop": {"duration": 1}}})";
  auto* a = test::buildRider(scene(), "a")->add<RiderClipPlayer>();
  auto* b = test::buildRider(scene(), "b")->add<RiderClipPlayer>();
  frames(1);
  EXPECT_TRUE(a->hasClip("hop"));
  // Equal addresses show that both players hold the same library, not two equal copies.
  EXPECT_EQ(&a->library(), &b->library());
}

TEST_F(ClipFileTest, AMissingOrEscapingFileFailsLoudlyWithItsName) {
  auto* p = test::buildRider(scene())->add<RiderClipPlayer>();
  p->clipFile = "anim/nothere.json";
  try {
    p->play("hop");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("nothere.json"), std::string::npos) << e.what();
  }
  // A path that climbs out of the content directory gets the same error type. It also shows that a
  // changed clipFile is looked up again after a failed load.
  p->clipFile = "../../etc/passwd";
  EXPECT_THROW(p->play("hop"), ContentError);
}

}  // namespace
}  // namespace tg
