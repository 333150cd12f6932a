// Fading boxes, parent boxes, pickups and hidden items in small scenes.
#include <gtest/gtest.h>

#include <string>

#include "courses_fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/physics/colliders.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"
#include "game/courses/course_rules.h"
#include "game/courses/fading_boxes.h"
#include "game/courses/pickups.h"

namespace tg {
namespace {

using testing::CourseGame;

// Builds the JSON node of one box at (x, 0, 0). Its red is 0.7 so that a later change to white
// shows, and "savu" names the smoke template the fixture provides. timeria is the starting opacity
// and may lie above 1.
std::string boxNode(const char* name, float x, int level, int ishard, float timeria = 1) {
  return std::string(R"({"name": ")") + name + R"(", "tag": "Street", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [
    {"type": "MeshShape", "shape": "box"}, {"type": "MeshRenderer", "materials": [{"color": [0.7, 0.5, 0.3, 1]}]},
    {"type": "boxkatoaa", "level": )" + std::to_string(level) + R"(, "ishard": )" + std::to_string(ishard) +
         R"(, "timeria": )" + std::to_string(timeria) + R"(, "savu": "savu"}]})";
}

// Looks the box up afresh on each call and gives null once its object is gone, so a test need not
// hold a pointer across the steps that remove it.
boxkatoaa* box(CourseGame& g, const char* name) {
  Object* o = g.find(name);
  return o ? o->get<boxkatoaa>() : nullptr;
}

TEST(FadingBox, ABoxOfEachClassLastsItsStepsTurnsWhiteAndLeavesSmokeWhereItStood) {
  struct Case {
    int level, ishard;
    int steps;  // physics steps from the touch until it is gone
  };
  // The counts follow from the fade per step. At 0.03 a class 2 box has 0.01 left after 33 steps
  // and drops below zero on the 34th; at 0.01, 0.02 and 0.005 the same sum gives 101, 51 and 201.
  for (const Case c : {Case{0, 0, 101}, Case{1, 0, 51}, Case{2, 0, 34}, Case{1, 1, 201}}) {
    CourseGame g;
    g.start(R"({"objects": [)" + boxNode("road", 3, c.level, c.ishard) + "]}");
    box(g, "road")->koskee();
    // Stops two steps short of the end, while the box still exists but is nearly clear. Class 2
    // has then faded for 32 steps, to 1 - 0.96 = 0.04, which is under the 0.1 checked below.
    g.steps(c.steps - 2);
    ASSERT_NE(box(g, "road"), nullptr) << "level " << c.level << " ishard " << c.ishard;
    const MaterialRef look = g.find("road")->get<MeshRenderer>()->material();
    // The node was built with red 0.7, so a 1 here can come only from the change to white.
    EXPECT_EQ(look->color.r, 1);
    EXPECT_NEAR(look->color.a, box(g, "road")->timeria, 1e-6);
    EXPECT_LT(look->color.a, 0.1f);
    EXPECT_EQ(g.count("savu"), 0);
    g.steps(2);
    EXPECT_EQ(g.find("road"), nullptr) << "level " << c.level << " ishard " << c.ishard;
    ASSERT_EQ(g.count("savu"), 1);
    // The box stands at x = 3 and not at the origin, so smoke left at a default position would
    // fail here.
    EXPECT_EQ(g.find("savu")->position(), (Vec3{3, 0, 0}));
  }
}

// Two reasons for not fading are kept apart: "idle" is of a class that does fade but is not
// touched, while "grass" is touched but has a fade rate of zero.
TEST(FadingBox, AnUntouchedBoxAndAGrassBoxOfLevelZeroNeverFade) {
  CourseGame g;
  g.start(R"({"objects": [)" + boxNode("idle", 0, 2, 0) + ", " + boxNode("grass", 5, 0, 2) + "]}");
  box(g, "grass")->koskee2();
  // 600 steps outlast even the slowest fade in the rule table that is not zero: 0.002 a step uses
  // up a full opacity in 500.
  g.steps(600);
  ASSERT_NE(box(g, "idle"), nullptr);
  ASSERT_NE(box(g, "grass"), nullptr);
  EXPECT_EQ(box(g, "idle")->timeria, 1);
  EXPECT_EQ(box(g, "grass")->timeria, 1);
  // koski shows that the touch did register, so the unchanged opacity comes from the rate and not
  // from a missed touch.
  EXPECT_EQ(box(g, "grass")->koski, 1);
}

// An opacity that starts at 3 is still about 2.99 after one step, yet the colour's alpha must stay
// within 1, so the drawn value is capped while timeria itself is not.
TEST(FadingBox, GodModeOpacityDrawsOpaqueAndOtherBoxesKeepTheirLook) {
  CourseGame g;
  g.start(R"({"objects": [)" + boxNode("a", 0, 0, 0, 3) + ", " + boxNode("b", 5, 0, 0) + "]}");
  // Keeps b's material from before the touch. Both boxes are described with the same colour, so
  // this can show that fading a leaves b's material alone.
  const MaterialRef before = g.find("b")->get<MeshRenderer>()->material();
  box(g, "a")->koskee();
  g.steps(1);
  EXPECT_EQ(g.find("a")->get<MeshRenderer>()->material()->color.a, 1);
  EXPECT_EQ(g.find("b")->get<MeshRenderer>()->material(), before);
  // The comparison above shows that b still uses the same material; this one shows that the
  // material was not recoloured in place.
  EXPECT_FLOAT_EQ(before->color.r, 0.7f);
}

// A parent box of style `ishard`, class 2, with its scenery and boost spots, inside a piece.
std::string parentScene(int ishard) {
  // The piece stands at z = 100, so the boost spots lie at world z 108, 116, 124 and 132, all at
  // height 1. The order of the children matters: the scenery spots must stay children 0 to 2,
  // because the draw s is used as a child index.
  return std::string(R"({"objects": [
    {"name": "Canvas", "position": [50, 50, 50]},
    {"name": "piece", "position": [0, 0, 100], "children": [
      {"name": "loose", "tag": "Street", "components": [{"type": "boxkatoaa"}]},
      {"name": "parent", "tag": "Street", "components": [
        {"type": "boxkatoaa", "isparent": 1, "level": 2, "ishard": )") + std::to_string(ishard) + R"(}],
       "children": [
        {"name": "paikka1", "position": [-1, 0.5, 0]}, {"name": "paikka2", "position": [0, 0.5, 0]},
        {"name": "paikka3", "position": [1, 0.5, 0]},
        {"name": "boostpaikka1", "position": [0, 1, 8]}, {"name": "boostpaikka2", "position": [0, 1, 16]},
        {"name": "boostpaikka3", "position": [0, 1, 24]}, {"name": "boostpaikka4", "position": [0, 1, 32]}]}]}]})";
}

TEST(ParentBox, FirstTouchScattersThePlannedPickupsOnItsSpotsAndDropsItsScenery) {
  for (int kind : {1, 2, 3}) {
    CourseGame g;
    g.start(parentScene(0));
    // Both boxes start inside the piece, and the scene's first frame has already run, so a loose
    // box has detached itself by now.
    EXPECT_EQ(g.find("loose")->parent(), nullptr) << "a loose box leaves its piece";
    EXPECT_EQ(g.find("parent")->parent(), g.find("piece")) << "a parent stays";
    // The draws the box will make, in its order: s, then a, b, c.
    Random probe = g.game->ctx().random;
    const int s = probe.range(0, 3);
    // Separate declarators are evaluated from left to right, so a, b and c take their draws in
    // that order. Written as arguments of one call, the order would be unspecified. Because probe
    // is a copy, the game's own source has not moved on.
    const int a = probe.range(0, 20), b = probe.range(0, 20), c = probe.range(0, 20);
    boxkatoaa* p = box(g, "parent");
    kind == 1 ? p->koskee() : kind == 2 ? p->koskee2() : p->koskee3();
    // isparent starts at 1, meaning the scatter is still to come. A soft or middling touch sets it
    // to 0 and a hard one to 2; both values stop a second scatter, and 2 also selects a slower
    // fade for some boxes.
    EXPECT_EQ(p->isparent, kind == 3 ? 2 : 0);
    const auto plan = scatterPlan(kind, a, b, c);
    int placed = 0;
    for (const char* t : {"boost0", "boost1", "boost2"}) placed += g.count(t);
    EXPECT_EQ(placed, static_cast<int>(plan.size())) << "kind " << kind;
    // Every planned spot and offset holds one pickup, unturned.
    for (const ScatteredPickup& want : plan) {
      // Turns a planned spot into a world position. Spot 2 with offset (0, 0.3, 2), for example,
      // gives (0, 1.3, 118).
      const Vec3 at = Vec3{0, 1, 100.0f + 8.0f * static_cast<float>(want.spot)} + want.offset;
      bool found = false;
      g.scene().forEachObject([&](Object* o) {
        if (o->name() == want.templ && (o->position() - at).length() < 1e-4f && o->rotation() == Quat{}) found = true;
      });
      EXPECT_TRUE(found) << want.templ << " at spot " << want.spot;
    }
    const char* scenery = kind == 1 ? "box" : kind == 2 ? "box2" : "box3";
    ASSERT_EQ(g.count(scenery), 1);
    // For a box of style 0 the scenery stands on child s, so this also proves that s was drawn
    // before a, b and c.
    EXPECT_EQ(g.find(scenery)->position(), g.find("parent")->child(static_cast<size_t>(s))->position());
    // Later touches of any kind fade it but scatter nothing more.
    p->koskee3();
    p->koskee();
    int after = 0;
    for (const char* t : {"boost0", "boost1", "boost2"}) after += g.count(t);
    EXPECT_EQ(after, placed);
  }
}

// A hard first touch leaves isparent at 2, which lowers the rate of class 2 grass from 0.009 to
// 0.005. Ten steps then leave 0.95, where the faster rate would leave 0.91.
TEST(ParentBox, AHardFirstTouchLeavesAClassTwoGrassParentFadingAtTheSlowRate) {
  CourseGame g;
  g.start(parentScene(2));
  box(g, "parent")->koskee3();
  g.steps(10);
  EXPECT_NEAR(box(g, "parent")->timeria, 1 - 10 * 0.005f, 1e-4);
  EXPECT_EQ(g.count("nurmikko3"), 1);
  EXPECT_EQ(g.find("nurmikko3")->eulerAngles(), (Vec3{0, 90, 0}));
  EXPECT_EQ(g.find("nurmikko3")->position(), g.find("paikka1")->position()) << "grass and rocks stand on child 0";
}

TEST(ParentBox, AFirstDrawOfZeroPlacesOneGodModeAtSpotOneAndNothingAtSpotFour) {
  CourseGame g;
  g.start(parentScene(0));
  // Find a seed whose second draw in [0, 20) (after s) is 0.
  for (uint64_t seed = 1;; ++seed) {
    Random probe(seed);
    // Uses up the draw for s first, so that the next one tested is a. The fixture's nextDrawIs
    // fixes just the first draw, hence this loop of its own.
    probe.range(0, 3);
    if (probe.range(0, 20) == 0) {
      g.game->ctx().random.setSeed(seed);
      break;
    }
  }
  box(g, "parent")->koskee();
  int atSpotOne = 0, atSpotFour = 0;
  g.scene().forEachObject([&](Object* o) {
    const Vec3 p = o->position();
    // Spot 1 lies at z = 108. Any other pickup there adds 100, so a sum of 1 proves exactly one
    // boost2 and nothing else. The marker itself sits at height 1 and is kept out by p.y > 1.
    if (p.z > 107 && p.z < 110 && p.y > 1) atSpotOne += o->name() == "boost2" ? 1 : 100;
    // Spot 4 lies at z = 132 and a row reaches 2 to each side, so 129 to 135 covers it without
    // touching spot 3's row, which ends at 126.
    if (p.z > 129 && p.z < 135 && p.y > 1) ++atSpotFour;
  });
  EXPECT_EQ(atSpotOne, 1);
  EXPECT_EQ(atSpotFour, 0);
}

// The coin leaves tyyppi at its default and carries two extra sounds, the nitro is type 1, and the
// third starts in flight mode 5 with its collider off and its renderer on a child.
constexpr const char* kPickups = R"({"objects": [
  {"name": "coin", "tag": "item", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "AudioSource", "clip": "pickup_coin", "playOnAwake": false},
    {"type": "item", "coinsound2": "pickup_coin2", "coinsound3": "pickup_coin3"}]},
  {"name": "nitro", "tag": "item", "position": [5, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "AudioSource", "clip": "pickup_nitro", "playOnAwake": false},
    {"type": "item", "tyyppi": 1}]},
  {"name": "thrown", "tag": "item", "position": [9, 1, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "enabled": false}, {"type": "item", "liikkuu": 5}],
   "children": [{"name": "look", "components": [
     {"type": "MeshShape", "shape": "sphere"}, {"type": "MeshRenderer", "materials": [{"color": [1, 0.8, 0, 1]}]}]}]}]})";

item* pickupOf(CourseGame& g, const char* name) {
  Object* o = g.find(name);
  return o ? o->get<item>() : nullptr;
}

// The oneShot flag tells the two ways of playing apart: a pickup's own clip is expected with it
// false, the coin's two extra sounds with it true.
bool sounding(CourseGame& g, const std::string& clip, bool oneShot) {
  for (const VoiceInfo& v : g.game->audio().voices())
    if (v.clip == clip && v.oneShot == oneShot) return true;
  return false;
}

TEST(Pickup, ACoinTouchedWithTheThirdDrawFliesBackwardsUpRightShrinkingWithTheThirdSound) {
  CourseGame g;
  g.start(kPickups);
  item* coin = pickupOf(g, "coin");
  EXPECT_EQ(coin->scaleChange, (Vec3{-0.07f, -0.07f, -0.07f}));
  // Must come directly before the touch, since any draw in between would use up the prepared
  // value.
  g.nextDrawIs(3, 2);
  coin->touchnow();
  EXPECT_EQ(coin->liikkuu, 3);
  EXPECT_TRUE(sounding(g, "pickup_coin3", true));
  EXPECT_FALSE(sounding(g, "pickup_coin", false));
  EXPECT_FALSE(g.find("coin")->get<BoxCollider>()->enabled()) << "a touched pickup is out of reach";
  // Flight 3 moves (0.1, 0.1, -0.1) a step, so five steps take the coin from (0, 1, 0) to (0.5,
  // 1.5, -0.5).
  g.steps(5);
  const Vec3 p = g.find("coin")->position();
  EXPECT_NEAR(p.x, 0.5f, 1e-4);
  EXPECT_NEAR(p.y, 1.5f, 1e-4);
  EXPECT_NEAR(p.z, -0.5f, 1e-4);
  EXPECT_NEAR(g.find("coin")->localScale().x, 1 - 5 * 0.07f, 1e-4);
  // After 25 steps an unchecked shrink would have gone far below zero. Twelve steps leave 0.16 and
  // the thirteenth 0.09, where it stops.
  g.steps(20);
  EXPECT_LE(g.find("coin")->localScale().x, 0.1f);
  EXPECT_GT(g.find("coin")->localScale().x, 0.02f) << "it stops shrinking at a tenth";
  // 5 + 20 + 26 makes 51 steps, one more than a second at 50 steps a second.
  g.steps(26);
  EXPECT_EQ(g.find("coin"), nullptr) << "gone 1 s after the touch";
}

TEST(Pickup, OtherDrawsAndTypesTakeTheirFlightsAndSounds) {
  struct Case {
    const char* name;
    int r, liikkuu;
    const char* clip;
    bool oneShot;
  };
  // A draw of 2 gives the nitro flight 2, the same as a draw of 1; the third flight belongs to the
  // coin.
  for (const Case c : {Case{"coin", 0, 1, "pickup_coin2", true}, Case{"coin", 1, 2, "pickup_coin", false},
                       Case{"nitro", 0, 1, "pickup_nitro", false}, Case{"nitro", 2, 2, "pickup_nitro", false}}) {
    CourseGame g;
    g.start(kPickups);
    g.nextDrawIs(3, c.r);
    pickupOf(g, c.name)->touchnow();
    EXPECT_EQ(pickupOf(g, c.name)->liikkuu, c.liikkuu) << c.name << " r " << c.r;
    EXPECT_TRUE(sounding(g, c.clip, c.oneShot)) << c.name << " r " << c.r;
  }
}

TEST(Pickup, ASecondTouchChangesNothingAndAStillPickupLeavesAfterThirtySeconds) {
  CourseGame g;
  g.start(kPickups);
  g.nextDrawIs(3, 0);
  pickupOf(g, "coin")->touchnow();
  // Prepares a draw that would give flight 3 and the third sound, so a second touch that was acted
  // on would show in both checks below.
  g.nextDrawIs(3, 2);
  pickupOf(g, "coin")->touchnow();
  EXPECT_EQ(pickupOf(g, "coin")->liikkuu, 1);
  EXPECT_FALSE(sounding(g, "pickup_coin3", true));
  // The untouched nitro is timed here. The two waits bracket its 30 seconds, at about 29.9 and
  // 30.1.
  g.game->seconds(29.9);
  ASSERT_NE(g.find("nitro"), nullptr);
  g.game->seconds(0.2);
  EXPECT_EQ(g.find("nitro"), nullptr);
}

TEST(Pickup, AThrownPickupIsOutOfReachForAFifthOfASecondAndFadesOut) {
  CourseGame g;
  g.start(kPickups);
  BoxCollider* reach = g.find("thrown")->get<BoxCollider>();
  g.steps(8);
  EXPECT_FALSE(reach->enabled());
  g.steps(3);
  EXPECT_TRUE(reach->enabled());
  // Twelve steps have run: one in start, then 8 and 3. The collider was still off after 9 steps,
  // or 0.18 s, and is on after 12, or 0.24 s.
  EXPECT_NEAR(pickupOf(g, "thrown")->timeria, 1 - 12 * 0.001f, 1e-4);
  const Color look = g.find("look")->get<MeshRenderer>()->material()->color;
  EXPECT_EQ(look.r, 1);
  EXPECT_NEAR(look.a, pickupOf(g, "thrown")->timeria, 1e-6);
  // Sets the opacity below one step's fade of 0.001, which saves running the roughly one thousand
  // steps of a full fade.
  pickupOf(g, "thrown")->timeria = 0.0005f;
  g.steps(2);
  EXPECT_EQ(g.find("thrown"), nullptr);
}

constexpr const char* kHidden = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}]},
  {"name": "mopo", "position": [0, 0, 900]},
  {"name": "gem", "tag": "hiddenitem", "components": [{"type": "hiddenitem", "itemnumber": 4}]},
  {"name": "gem0", "tag": "hiddenitem", "position": [50, 0, 0], "components": [{"type": "hiddenitem"}]}]})";

TEST(HiddenItem, FoundOnceItIsStoredCountedAnnouncedAndNeverShownAgain) {
  CourseGame g;
  g.start(kHidden, [](SaveStore& s) { s.setInt("howmanyhiddenfound", 2); });
  hiddenitem* gem = g.find("gem")->get<hiddenitem>();
  EXPECT_EQ(gem->howmanyfound, 2);
  EXPECT_EQ(gem->pyorii, 1);
  // Read after start, whose frame may already have turned the gem, so the spin is measured as a
  // difference.
  const float yaw = g.find("gem")->eulerAngles().y;
  g.steps(10);
  EXPECT_NEAR(g.find("gem")->eulerAngles().y, yaw + 10, 1e-3) << "a degree per step";
  gem->koskee();
  // Both touches come before the next step, while the gem still exists, so its own state has to
  // stop the second from counting again.
  gem->koskee();
  EXPECT_EQ(g.store().getInt("hiddenfound4"), 1);
  EXPECT_EQ(g.store().getInt("howmanyhiddenfound"), 3) << "counted once";
  ASSERT_EQ(g.count("coinprefab"), 1);
  Object* popup = g.find("coinprefab");
  EXPECT_EQ(popup->parent(), g.find("Canvas"));
  EXPECT_EQ(popup->localPosition(), (Vec3{0, -140, 0}));
  EXPECT_EQ(popup->findChild("label")->get<Text>()->text, "Hidden item!  3/10");
  g.steps(1);
  EXPECT_EQ(g.find("gem"), nullptr);

  // The next run, on the same saved state.
  CourseGame next;
  // Each game has its own in-memory store, so the two saved values are carried over by hand to
  // stand for a restart.
  next.start(kHidden, [&](SaveStore& s) {
    s.setInt("hiddenfound4", g.store().getInt("hiddenfound4"));
    s.setInt("howmanyhiddenfound", g.store().getInt("howmanyhiddenfound"));
  });
  next.steps(1);
  EXPECT_EQ(next.find("gem"), nullptr) << "already found";
  EXPECT_NE(next.find("gem0"), nullptr);
}

TEST(HiddenItem, SpinsOnlyWhileTheBikeIsNearUnlessItIsNumberZero) {
  CourseGame g;
  g.start(kHidden);
  // The wait gives the item time to find the bike; the check on mopo below confirms it before
  // checkifgo is called.
  g.game->seconds(1.1);
  hiddenitem* gem = g.find("gem")->get<hiddenitem>();
  hiddenitem* gem0 = g.find("gem0")->get<hiddenitem>();
  ASSERT_EQ(gem->mopo.get(), g.find("mopo"));
  gem->checkifgo();
  gem0->checkifgo();
  EXPECT_FLOAT_EQ(gem->distance, 900);
  EXPECT_EQ(gem->pyorii, 0);
  EXPECT_EQ(gem0->pyorii, 1) << "number 0 keeps spinning";
  // The gem is at the origin, so its distance falls from 900 to 700. The limit for spinning lies
  // between the two, and a stopped item must start again.
  g.find("mopo")->setPosition({0, 0, 700});
  gem->checkifgo();
  EXPECT_EQ(gem->pyorii, 1);
}

}  // namespace
}  // namespace tg
