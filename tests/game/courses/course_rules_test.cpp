// The courses' rule tables: box fade rates, a parent box's scatter, its scenery, the pickup
// touch and flight, and the flip-book's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/courses/course_rules.h"

namespace tg {
namespace {

TEST(BoxFade, RatesFollowStyleClassAndParentState) {
  struct Case {
    int ishard, level, isparent;
    float step;
  };
  // A class above 2 counts as 2, so level 5 fades like level 2. For grass and rocks only an
  // isparent of 2 slows the fade: grass of level 3 with isparent 1 keeps 0.009, while level 2 with
  // isparent 2 drops to 0.005.
  const Case cases[] = {
      // Boxes: 100, 50 and about 33 steps from opacity 1; a parent's state changes nothing.
      {0, 0, 0, 0.01f}, {0, 1, 0, 0.02f}, {0, 2, 0, 0.03f}, {0, 5, 2, 0.03f},
      // Grass of class 0 never fades; a parent first touched hard fades slower in class 2+.
      {2, 0, 0, 0.0f}, {2, 0, 2, 0.0f}, {2, 1, 0, 0.005f}, {2, 2, 0, 0.009f}, {2, 2, 2, 0.005f}, {2, 3, 1, 0.009f},
      // Rocks, and every style from 3 on, as rocks.
      {1, 0, 0, 0.002f}, {1, 1, 2, 0.005f}, {1, 2, 0, 0.009f}, {1, 2, 2, 0.005f}, {3, 0, 0, 0.002f}, {7, 4, 2, 0.005f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(boxFadeStep(c.ishard, c.level, c.isparent), c.step)
        << "ishard " << c.ishard << " level " << c.level << " isparent " << c.isparent;
}

// Counts one template at one spot; the overload below counts whatever stands there, which lets a
// test catch extra pickups of a template it did not name.
int countAt(const std::vector<ScatteredPickup>& plan, const std::string& templ, int spot) {
  return static_cast<int>(std::count_if(plan.begin(), plan.end(), [&](const ScatteredPickup& p) {
    return p.templ == templ && p.spot == spot;
  }));
}

int countAt(const std::vector<ScatteredPickup>& plan, int spot) {
  return static_cast<int>(std::count_if(plan.begin(), plan.end(), [&](const ScatteredPickup& p) { return p.spot == spot; }));
}

TEST(ParentScatter, SpotsOneAndFourFollowTheFirstDraw) {
  struct Case {
    int kind, a;
    int spot1[3];  // boost0, boost1, boost2 at spot 1
    int spot4[3];
  };
  // The first draw splits into 0, 1 to 2, and 3 upward. Kind matters in the middle band: with a =
  // 2 a hard touch puts a boost1 at spot 4, where kind 2 leaves it empty.
  const Case cases[] = {
      {1, 0, {0, 0, 1}, {0, 0, 0}},  // one god mode at spot 1, nothing at spot 4
      {3, 0, {0, 0, 1}, {0, 0, 0}},
      {1, 1, {0, 1, 0}, {0, 0, 0}},
      {2, 2, {0, 1, 0}, {0, 0, 0}},
      {3, 2, {0, 1, 0}, {0, 1, 0}},  // a hard touch adds a nitro at spot 4
      {1, 3, {3, 1, 0}, {3, 1, 0}},
      {3, 19, {3, 1, 0}, {3, 1, 0}},
  };
  const char* kinds[] = {"boost0", "boost1", "boost2"};
  for (const Case& c : cases) {
    // The second and third draws stay at 5 in every case, so differences at spots 1 and 4 can come
    // only from kind and a.
    const auto plan = scatterPlan(c.kind, c.a, 5, 5);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(countAt(plan, kinds[k], 1), c.spot1[k]) << "kind " << c.kind << " a " << c.a << " " << kinds[k];
      EXPECT_EQ(countAt(plan, kinds[k], 4), c.spot4[k]) << "kind " << c.kind << " a " << c.a << " " << kinds[k];
    }
  }
}

TEST(ParentScatter, SpotsTwoAndThreeFollowTheirOwnDraws) {
  // These are the edges of each band in the range 0 to 19: 0 gives one boost2, 1 and 2 give a lone
  // boost1, and from 3 on a row of three boost0 joins the boost1.
  for (int draw : {0, 1, 2, 3, 19}) {
    const auto plan = scatterPlan(1, 0, draw, draw);
    for (int spot : {2, 3}) {
      EXPECT_EQ(countAt(plan, "boost2", spot), draw == 0 ? 1 : 0) << draw;
      EXPECT_EQ(countAt(plan, "boost1", spot), draw >= 1 ? 1 : 0) << draw;
      EXPECT_EQ(countAt(plan, "boost0", spot), draw >= 3 ? 3 : 0) << draw;
    }
  }
}

TEST(ParentScatter, RowsRunAlongZAndTheNitroSitsBesideThem) {
  // The three draws differ on purpose: 7 and 3 both give a full row with its nitro, 0 gives a
  // single pickup. Spot 3 holding one while spot 2 holds four shows that b drives spot 2 and c
  // spot 3.
  const auto plan = scatterPlan(1, 7, 3, 0);
  std::vector<ScatteredPickup> spot2;
  for (const ScatteredPickup& p : plan)
    if (p.spot == 2) spot2.push_back(p);
  const std::vector<ScatteredPickup> want = {{"boost0", 2, {0, 0.3f, 0}},
                                             {"boost0", 2, {0, 0.3f, 2}},
                                             {"boost0", 2, {0, 0.3f, -2}},
                                             {"boost1", 2, {2, 0.3f, -2}}};
  // Compares whole vectors, so the order of the plan is fixed as well as its contents: the middle
  // pickup, then +2 and -2 along z, then the nitro.
  EXPECT_EQ(spot2, want);
  EXPECT_EQ(countAt(plan, 1), 4);
  EXPECT_EQ(countAt(plan, 4), 4);
  EXPECT_EQ(countAt(plan, 3), 1);
}

TEST(ParentScenery, PieceByStyleAndKindOnItsSpot) {
  struct Case {
    int ishard, kind, s;
    const char* templ;
    int child;
    Vec3 euler;
  };
  // Only style 0 uses s as the child; the others stand on child 0 even when s is 2. An unlisted
  // style such as 4 gets grass scenery here, although styles from 3 on fade as rocks.
  const Case cases[] = {
      {0, 1, 0, "box", 0, {0, 0, 0}},          {0, 2, 2, "box2", 2, {0, 0, 0}},
      {0, 3, 1, "box3", 1, {0, 0, 0}},         {1, 2, 2, "kivia1", 0, {-90, 0, -261.973f}},
      {2, 1, 1, "nurmikko", 0, {0, 90, 0}},    {2, 3, 2, "nurmikko3", 0, {0, 90, 0}},
      {4, 2, 0, "nurmikko2", 0, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    const SceneryDrop d = sceneryFor(c.ishard, c.kind, c.s);
    EXPECT_EQ(d.templ, c.templ) << c.ishard << "/" << c.kind;
    EXPECT_EQ(d.child, c.child) << c.ishard << "/" << c.kind;
    EXPECT_EQ(d.euler, c.euler) << c.ishard << "/" << c.kind;
  }
}

TEST(PickupTouch, FlightAndSoundByTypeAndDraw) {
  struct Case {
    int type, r, liikkuu;
    PickupSound sound;
  };
  // Type 0 has a flight and a sound for each draw, type 1 has two flights, and the higher types
  // take flight 1 whatever the draw. A negative type gives flight 0 and no sound, so nothing
  // starts.
  const Case cases[] = {
      {0, 0, 1, PickupSound::Coin2}, {0, 1, 2, PickupSound::Own}, {0, 2, 3, PickupSound::Coin3},
      {1, 0, 1, PickupSound::Own},   {1, 1, 2, PickupSound::Own}, {1, 2, 2, PickupSound::Own},
      {2, 0, 1, PickupSound::Own},   {2, 2, 1, PickupSound::Own}, {5, 1, 1, PickupSound::Own},
      {-1, 1, 0, PickupSound::None},
  };
  for (const Case& c : cases) {
    const PickupTouch t = pickupTouch(c.type, c.r);
    EXPECT_EQ(t.liikkuu, c.liikkuu) << "type " << c.type << " r " << c.r;
    EXPECT_EQ(t.sound, c.sound) << "type " << c.type << " r " << c.r;
  }
  EXPECT_EQ(pickupFlight(1), (Vec3{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(pickupFlight(2), (Vec3{-0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(pickupFlight(3), (Vec3{0.1f, 0.1f, -0.1f}));
  // Modes 4 to 6 have no drift of their own in this table, just like 0; a thrown pickup runs in
  // mode 5.
  for (int still : {0, 4, 5, 6}) EXPECT_EQ(pickupFlight(still), Vec3{}) << still;
}

TEST(FlipBook, PicturesThroughOneRoundOfTenStepFrames) {
  // The counter value after its step's increment, and the picture it shows (0 = unchanged).
  struct Case {
    float mytime;
    int picture;
  };
  // A picture changes on the first step past a multiple of the frame length, so 10 changes nothing
  // and 11 shows picture 2. Picture 2 then holds from 41 to 160, and 161, past 16 frames, brings
  // back picture 1.
  const Case cases[] = {{1, 0}, {10, 0}, {11, 2}, {20, 2}, {21, 4}, {30, 4}, {31, 3},
                        {40, 3}, {41, 2}, {160, 2}, {161, 1}};
  for (const Case& c : cases) EXPECT_EQ(flipBookPicture(c.mytime, 10), c.picture) << c.mytime;
  EXPECT_EQ(flipBookPicture(33, 2), 1) << "frame length 2: the round ends past 32";
}

TEST(HiddenItem, PopUpCountsPastTen) {
  // The total of ten is fixed text and not a cap, so a count of 12 is shown as it is.
  EXPECT_EQ(hiddenItemText(1), "Hidden item!  1/10");
  EXPECT_EQ(hiddenItemText(12), "Hidden item!  12/10");
}

}  // namespace
}  // namespace tg
