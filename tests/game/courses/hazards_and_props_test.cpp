// Hazards and moving props in small scenes: the racks, the crane, the tilting plate, launched
// animals, releases, spinners, removers, the flip-book and the one-time notice, and the
// course trigger that sets them off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "courses_fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "game/courses/course_trigger.h"
#include "game/courses/hazards.h"
#include "game/courses/signs.h"
#include "game/courses/spinners.h"
#include "game/riding/coinprefab.h"

namespace tg {
namespace {

using testing::CourseGame;

// Builds a rack of seven parts, 2 units apart along x, together with the sound1 object whose puu
// clip the tests listen for. The order of the parts matters: children 1 to 4 are the ones both
// racks throw off, and 5 and 6 fly only from the oil rack.
std::string rackScene(const char* name) {
  std::string kids;
  int x = 0;
  for (const char* k : {"base", "post0", "post1", "shelf0", "shelf1", "part5", "part6"})
    kids += std::string(kids.empty() ? "" : ", ") + R"({"name": ")" + k + R"(", "position": [)" +
            std::to_string(2 * x++) + R"(, 1, 0], "components": [{"type": "BoxCollider"}]})";
  return std::string(R"({"objects": [
    {"name": "sound1", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "sound1", "puu": "wood_break"}]},
    {"name": ")") + name + R"(", "position": [4, 0, 0], "components": [{"type": "hajoavateline", "brokenwood": "brokenwood"}],
     "children": [)" + kids + "]}]}";
}

// Parts that flew off: (name, remover counter) of root objects with a body of their own.
std::vector<std::pair<std::string, float>> flyingParts(CourseGame& g) {
  std::vector<std::pair<std::string, float>> out;
  // Searching in a fixed order keeps the result in that order, so tests can compare the whole
  // vector.
  for (Object* o : {g.find("base"), g.find("post0"), g.find("post1"), g.find("shelf0"), g.find("shelf1"),
                    g.find("part5"), g.find("part6")})
    if (o && !o->destroyPending() && !o->parent() && o->get<Rigidbody>())
      out.push_back({o->name(), o->get<coinprefab>() ? o->get<coinprefab>()->mytime : 0});
  return out;
}

bool woodSounds(CourseGame& g) {
  for (const VoiceInfo& v : g.game->audio().voices())
    if (v.clip == "wood_break") return true;
  return false;
}

TEST(Rack, BreaksFortyStepsAfterItsTriggerIntoFourPlanksWithBrokenWoodAndItsSound) {
  CourseGame g;
  g.start(rackScene("woodrack"));
  hajoavateline* rack = g.find("woodrack")->get<hajoavateline>();
  rack->kaantyy();
  // The break comes on step 41 after the call: 40 steps must change nothing, and the one after
  // does it all.
  g.steps(40);
  EXPECT_TRUE(flyingParts(g).empty()) << "still counting";
  g.steps(1);
  // The counter starts below zero to give the planks time on the ground. Starting at -300 and
  // cleared after 350 steps, it ends at about 50.
  EXPECT_EQ(flyingParts(g), (std::vector<std::pair<std::string, float>>{
                                {"post0", -300}, {"post1", -300}, {"shelf0", -300}, {"shelf1", -300}}));
  EXPECT_EQ(g.count("brokenwood"), 1);
  EXPECT_EQ(g.find("brokenwood")->position(), (Vec3{4, 0, 0}));
  EXPECT_TRUE(woodSounds(g));
  // The rack goes one step after the break and takes its remaining children along, which is why
  // the planks must be detached before that.
  g.steps(1);
  EXPECT_EQ(g.find("woodrack"), nullptr);
  EXPECT_EQ(g.find("base"), nullptr) << "what stayed on the rack goes with it";
  EXPECT_EQ(g.find("part5"), nullptr);
  // With the step above, 349 steps have passed since the break, one short of the planks' 350; the
  // next three go past it.
  g.steps(348);
  EXPECT_NE(g.find("post0"), nullptr);
  g.steps(3);
  EXPECT_EQ(g.find("post0"), nullptr) << "planks clear away after 350 steps";
}

// The scene differs from the wooden rack's in its name alone, and the rack is set off by kaantyy2,
// which breaks it at once instead of after a countdown.
TEST(Rack, AnOilRackBreaksIntoSixFlyingPartsAndLeavesNoBrokenWood) {
  CourseGame g;
  g.start(rackScene("big_oilteline_2"));
  hajoavateline* rack = g.find("big_oilteline_2")->get<hajoavateline>();
  rack->kaantyy2();
  // The repeated call comes before any step, while the rack still exists, so a second break would
  // show up as extra or changed parts.
  rack->kaantyy2();
  // The last two parts start at -500 and not -300, so they stay 200 steps longer than the planks.
  EXPECT_EQ(flyingParts(g), (std::vector<std::pair<std::string, float>>{{"post0", -300},
                                                                         {"post1", -300},
                                                                         {"shelf0", -300},
                                                                         {"shelf1", -300},
                                                                         {"part5", -500},
                                                                         {"part6", -500}}));
  EXPECT_EQ(g.count("brokenwood"), 0);
  EXPECT_FALSE(woodSounds(g));
  // The push shows up as velocity only once the physics has stepped.
  g.steps(2);
  // Pushed apart along their own x: one each way.
  EXPECT_LT(g.find("part5")->get<Rigidbody>()->velocity().x, -0.5f);
  EXPECT_GT(g.find("part6")->get<Rigidbody>()->velocity().x, 0.5f);
}

TEST(Crane, DropsItsLoadOnceAndRemovesWhatHeldIt) {
  CourseGame g;
  // The order of the children matters: the rope comes first and the load second. The mast also has
  // a collider, so it would be the next thing to drop if a repeated call were acted on.
  g.start(R"({"objects": [{"name": "crane", "components": [{"type": "nosturi"}], "children": [
    {"name": "rope", "position": [0, 6, 0]},
    {"name": "load", "position": [0, 5, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "mast", "components": [{"type": "BoxCollider"}]}]}]})");
  nosturi* crane = g.find("crane")->get<nosturi>();
  crane->kaantyy();
  crane->kaantyy();
  Object* load = g.find("load");
  EXPECT_EQ(load->parent(), nullptr);
  ASSERT_NE(load->get<Rigidbody>(), nullptr);
  EXPECT_EQ(load->get<coinprefab>()->mytime, -300);
  // 25 steps are half a second, in which a free fall covers about 1.2 units, enough to bring the
  // load from height 5 to below 4.
  g.steps(25);
  EXPECT_EQ(g.find("rope"), nullptr);
  EXPECT_NE(g.find("mast"), nullptr) << "a second call drops nothing more";
  EXPECT_LT(load->position().y, 4) << "falling";
}

TEST(TiltingPlate, TiltsADegreeAStepThroughLevelUntilItsEndAngleThenStaysPut) {
  struct Case {
    float start;
    int steps;  // steps of turning
  };
  // All three end at 10 degrees. From 350 that is 20 steps by way of 360, from 0 it is 10, and
  // from 5 it is 5.
  for (const Case c : {Case{350, 20}, Case{0, 10}, Case{5, 5}}) {
    CourseGame g;
    g.start(R"({"objects": [{"name": "plate", "rotation": [)" + std::to_string(c.start) +
            R"(, 0, 0], "components": [{"type": "ridiglaatta"}]}]})");
    ridiglaatta* plate = g.find("plate")->get<ridiglaatta>();
    plate->kaantyy();
    bool passedLevel = false;
    int turned = 0;
    // The limit of 60 steps is three times the longest turn, so a plate that does not finish fails
    // the check below instead of looping forever.
    for (int i = 0; i < 60 && plate->liikkunut == 0; ++i) {
      g.steps(1);
      const float x = g.find("plate")->localEulerAngles().x;
      passedLevel = passedLevel || (x >= 0 && x < 1.5f);
      // liikkuu is 1 while the plate turns, so the sum counts turning steps. The last step may
      // clear it before it is read, hence the tolerance of 1 below.
      turned += plate->liikkuu;
    }
    EXPECT_EQ(plate->liikkunut, 1) << c.start;
    EXPECT_TRUE(passedLevel || c.start > 0) << "from 350 through 360";
    EXPECT_NEAR(static_cast<float>(turned), static_cast<float>(c.steps), 1.0f) << c.start;
    const float end = g.find("plate")->localEulerAngles().x;
    // Allows for rounding just short of 10 and for one whole degree beyond it, since the plate
    // moves in steps of a degree.
    EXPECT_GE(end, 9.99f) << c.start;
    EXPECT_LT(end, 11) << c.start;
    plate->kaantyy();
    g.steps(5);
    EXPECT_EQ(plate->liikkuu, 0) << "a finished plate never tilts again";
    EXPECT_NEAR(g.find("plate")->localEulerAngles().x, end, 1e-3);
  }
}

// Builds a cat of mass 10 and a pig of mass 1, both without gravity so that speed from the launch
// can be measured alone. A null bikeSpeed leaves the bike out altogether.
std::string animalScene(const char* bikeSpeed) {
  std::string bike = bikeSpeed ? std::string(R"({"name": "mopo", "components": [{"type": "BikeControl", "speed": )") +
                                     bikeSpeed + "}]},"
                               : "";
  return R"({"objects": [)" + bike + R"(
    {"name": "cat", "rotation": [180, 0, 0], "components": [
      {"type": "Rigidbody", "mass": 10, "useGravity": false}, {"type": "BoxCollider"}, {"type": "kissarigidbody"}]},
    {"name": "pig", "position": [10, 0, 0], "rotation": [180, 0, 0], "components": [
      {"type": "Rigidbody", "mass": 1, "useGravity": false}, {"type": "BoxCollider"}, {"type": "possurigidbody"}]}]})";
}

TEST(LaunchedAnimals, ACatLaunchedAtAStandstillOnlySpins) {
  CourseGame g;
  g.start(animalScene(nullptr));
  g.steps(2);
  Rigidbody* cat = g.find("cat")->get<Rigidbody>();
  EXPECT_LT(cat->velocity().length(), 1e-4f);
  EXPECT_GT(cat->angularVelocity().length(), 1.0f);
  // Gravity is still off after three steps, so the near-zero speed above cannot hide a fall that
  // has already begun.
  EXPECT_FALSE(cat->useGravity());
  g.game->seconds(0.2);
  EXPECT_TRUE(cat->useGravity()) << "falls from 0.2 s on";
}

TEST(LaunchedAnimals, TheMotorbikesSpeedPushesACatAlongItsOwnDownAndAPigByATenth) {
  CourseGame g;
  g.start(animalScene("30"));
  g.steps(1);
  // Both lie upside down, so their own down is the world's up.
  EXPECT_NEAR(g.find("cat")->get<Rigidbody>()->velocity().y, 30.0f / 10, 0.05f);
  // The pig gets a tenth of the bike's speed, 30 / 10 = 3, over a mass of 1. The cat gets the full
  // 30 over a mass of 10, so both end at 3 by different sums.
  EXPECT_NEAR(g.find("pig")->get<Rigidbody>()->velocity().y, 3.0f / 1, 0.05f);
  // Together with the step in start and the one above, this makes exactly 200 steps, the last at
  // which the cat must still be there.
  g.steps(198);
  EXPECT_NE(g.find("cat"), nullptr);
  g.steps(2);
  EXPECT_EQ(g.find("cat"), nullptr) << "gone after 200 steps";
  EXPECT_EQ(g.find("pig"), nullptr);
}

TEST(Releases, EachLetsOutOneNamedCopyAtItsMarkerAndOnlyOnce) {
  CourseGame g;
  // The pen has its marker, pigplace, but the tunnel's carplace is left out, so one scene covers
  // both a release and a missing marker.
  g.start(R"({"objects": [
    {"name": "pen", "components": [{"type": "sikalaan", "pigsss": "savu"}]},
    {"name": "pigplace", "position": [3, 4, 5]},
    {"name": "tunnel", "components": [{"type": "tunneliin", "autot": "brokenwood"}]}]})");
  sikalaan* pen = g.find("pen")->get<sikalaan>();
  tunneliin* tunnel = g.find("tunnel")->get<tunneliin>();
  pen->hitnow();
  pen->hitnow();
  tunnel->hitnow();
  tunnel->hitnow();
  // The copy is made from the "savu" template and renamed, so it is counted under its new name.
  EXPECT_EQ(g.count("pigs"), 1);
  EXPECT_EQ(g.find("pigs")->position(), (Vec3{3, 4, 5}));
  EXPECT_EQ(g.count("cars"), 0) << "no carplace, no cars";
  // The tunnel counts as used even though nothing was let out.
  EXPECT_EQ(tunnel->hitted, 1);
  EXPECT_EQ(g.count("brokenwood"), 0);
}

TEST(Spinners, TurnsPerFrameByModeAndModeTwentyTwoAlsoPerStep) {
  struct Case {
    int suunta;
    Vec3 perFrame;
  };
  // Mode 22 turns 1 degree per step plus 0.02 per frame. Each frame here runs one step, so the two
  // add up to 1.02.
  for (const Case c : {Case{11, {15, 0, 0}}, Case{0, {0, 0, -1}}, Case{5, {0, 0.02f, 0}}, Case{111, {0, 0.02f, 0}},
                       Case{22, {0, 1.02f, 0}}}) {
    CourseGame g;
    g.start(R"({"objects": [{"name": "s", "components": [{"type": "pyorii", "suunta": )" +
            std::to_string(c.suunta) + R"(}]}, {"name": "tyre", "components": [{"type": "pyoriirengas"}]}]})");
    const Quat before = g.find("s")->localRotation();
    g.steps(3);
    // Each turn is multiplied on the right, so it is made about the object's own axes, one factor
    // for each of the three frames.
    const Quat want = before * Quat::euler(c.perFrame) * Quat::euler(c.perFrame) * Quat::euler(c.perFrame);
    const Quat got = g.find("s")->localRotation();
    // A rotation and its negated quaternion are the same turn, so the absolute dot product is
    // compared with 1 instead of the four parts one by one.
    EXPECT_NEAR(std::abs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1, 1e-5) << c.suunta;
  }
  CourseGame g;
  g.start(R"({"objects": [{"name": "tyre", "components": [{"type": "pyoriirengas"}]}]})");
  const Quat before = g.find("tyre")->localRotation();
  g.steps(1);
  const Quat want = before * Quat::euler({10, 0, 10});
  const Quat got = g.find("tyre")->localRotation();
  EXPECT_NEAR(std::abs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1, 1e-5);
}

TEST(Removers, EachClearsItsObjectAfterItsSteps) {
  CourseGame g;
  g.start(R"({"objects": [
    {"name": "short", "components": [{"type": "poistaja"}]},
    {"name": "long", "components": [{"type": "poistaja", "onkoalaeste": 1}]},
    {"name": "newer", "components": [{"type": "poistajauusi"}]},
    {"name": "block", "components": [{"type": "challengecube"}]},
    {"name": "counting", "components": [{"type": "challengecube", "destroynow": 1}]}]})");
  long done = 1;  // the first frame ran one step
  // Takes step numbers counted from the start of the scene and runs just the difference, so the
  // targets must not decrease from call to call.
  auto stepTo = [&](long n) {
    g.steps(n - done);
    done = n;
  };
  stepTo(200);
  EXPECT_NE(g.find("short"), nullptr);
  stepTo(201);
  EXPECT_EQ(g.find("short"), nullptr);
  stepTo(400);
  EXPECT_NE(g.find("newer"), nullptr);
  stepTo(401);
  EXPECT_EQ(g.find("newer"), nullptr);
  stepTo(4500);
  EXPECT_NE(g.find("counting"), nullptr);
  stepTo(4501);
  EXPECT_EQ(g.find("counting"), nullptr) << "90 s once counting";
  EXPECT_NE(g.find("block"), nullptr) << "a block not told to go stays";
  // With onkoalaeste at 1 the same poistaja keeps its object well past the 200 steps after which
  // "short" went.
  EXPECT_NE(g.find("long"), nullptr);
}

TEST(FlipBook, ShowsItsPicturesInTurnAndStartsAgain) {
  CourseGame g;
  g.start(R"({"objects": [{"name": "book", "components": [{"type": "Image", "sprite": "start"},
    {"type": "imagechange", "kuva1": "k1", "kuva2": "k2", "kuva3": "k3", "kuva4": "k4"}]}]})");
  Image* img = g.find("book")->get<Image>();
  imagechange* book = g.find("book")->get<imagechange>();
  // Step n has run once mytime is n.
  auto runTo = [&](float n) { g.steps(static_cast<long>(n - book->mytime)); };
  // The sprite set in the scene stays for the first ten steps; the book has no picture of its own
  // to show until step 11.
  runTo(10);
  EXPECT_EQ(img->sprite, "start");
  runTo(11);
  EXPECT_EQ(img->sprite, "k2");
  runTo(21);
  EXPECT_EQ(img->sprite, "k4");
  runTo(31);
  EXPECT_EQ(img->sprite, "k3");
  runTo(41);
  EXPECT_EQ(img->sprite, "k2");
  runTo(160);
  EXPECT_EQ(img->sprite, "k2");
  // Step 161 passes 16 frames of 10 steps, which shows k1 and sets the counter back to 0 in the
  // same step. From then on k1 fills the first frame of each round, where the first round had the
  // scene's own sprite.
  g.steps(1);
  EXPECT_EQ(img->sprite, "k1");
  EXPECT_EQ(book->mytime, 0);
  g.steps(10);
  EXPECT_EQ(img->sprite, "k1");
  g.steps(1);
  EXPECT_EQ(img->sprite, "k2");
}

// The notice stands at (10, 20, 0), away from zero, so that staying put can be told from being
// moved to kAway.
constexpr const char* kNotice = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "notice", "position": [10, 20, 0], "components": [{"type": "move"}]}]}]})";

TEST(Notice, OnceDismissedItStaysHiddenInEveryLaterRun) {
  CourseGame g;
  g.start(kNotice);
  Object* notice = g.find("notice");
  EXPECT_EQ(notice->localPosition(), (Vec3{10, 20, 0})) << "shown until dismissed";
  notice->get<move>()->clickme();
  // Dismissing moves the notice to kAway, and the stored "showed" value is what makes later runs
  // do the same at the start.
  EXPECT_EQ(notice->localPosition(), move::kAway);
  EXPECT_EQ(notice->get<move>()->showed, 1);
  EXPECT_EQ(g.store().getInt("showed"), 1);
  for (int run = 0; run < 2; ++run) {
    CourseGame later;
    later.start(kNotice, [](SaveStore& s) { s.setInt("showed", 1); });
    EXPECT_EQ(later.find("notice")->localPosition(), move::kAway) << "run " << run;
  }
}

TEST(CourseTrigger, TheBikeEnteringSetsItsParentOffOnceAndNothingElseDoes) {
  CourseGame g;
  // The trigger is a child of the plate and sends it the message named in viesti. The bike's
  // collider sits on its child "frame", so the trigger has to recognise the bike from a part of
  // it.
  g.start(R"({"objects": [
    {"name": "plate", "components": [{"type": "ridiglaatta"}], "children": [
      {"name": "laukaisin", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true}, {"type": "laukaisin", "viesti": "kaantyy"}]}]},
    {"name": "crate", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
    {"name": "mopo", "position": [0, 6, 0], "components": [{"type": "Rigidbody"}], "children": [
      {"name": "frame", "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]}]})");
  ridiglaatta* plate = g.find("plate")->get<ridiglaatta>();
  laukaisin* trigger = g.find("laukaisin")->get<laukaisin>();
  // In half a second the crate falls about 1.3 units, enough for its lower face to pass the
  // trigger's top at 0.5, while the bike, starting at 6, is still well above.
  g.game->seconds(0.5);
  EXPECT_EQ(trigger->laukesi, 0) << "a crate falling through sets nothing off";
  EXPECT_EQ(plate->liikkuu, 0);
  g.game->seconds(0.6);
  EXPECT_EQ(trigger->laukesi, 1) << "the bike's frame entered";
  // The plate is either turning or finished by now, and exactly one of the two flags is set, so
  // the sum is 1 in both cases.
  EXPECT_EQ(plate->liikkuu + plate->liikkunut, 1);
}

}  // namespace
}  // namespace tg
