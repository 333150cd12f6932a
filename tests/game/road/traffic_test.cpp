// The car family's speed cap, the variant pickers and the city spawner's cool-down.
#include <gtest/gtest.h>

#include "game/road/traffic.h"
#include "road_fixture.h"

namespace tg {
namespace {

using testing::RoadGame;

// With isbike 0 the cap follows the saved "mopo" index and steps up between 9 and 10: index 9
// gives 60, index 10 gives 120. With isbike 1 it is 250 at each index tried. The car is nested
// under "parent" so that its leaving the hierarchy can be seen.
TEST(Endlesscar2, SpeedCapByBikeIndexAndTemplate) {
  struct Case {
    int isbike, bike;
    float cap;
  } cases[] = {{0, 0, 60}, {0, 9, 60}, {0, 10, 120}, {0, 13, 120}, {1, 0, 250}, {1, 9, 250}, {1, 10, 250}};
  for (const Case& c : cases) {
    RoadGame g;
    g.start(R"({"name": "parent", "children": [{"name": "car", "components": [{"type": "endlesscar2", "isbike": )" +
                std::to_string(c.isbike) + "}]}]}",
            [&](SaveStore& s) { s.setInt("mopo", c.bike); });
    auto* car = g.find("car")->get<endlesscar2>();
    EXPECT_EQ(car->maxspeed, c.cap) << "bike " << c.bike << " isbike " << c.isbike;
    EXPECT_EQ(g.find("car")->parent(), nullptr) << "it leaves its parent";
  }
}

// Each pair of rows brackets one limit on the rider's z. With isbike 0 the car survives at 49 and
// is gone at 51, with isbike 1 the limit lies between 299 and 301, and on the negative side it
// lies between -1999 and -2001.
TEST(Endlesscar2, DroppedOncePassedOrFarAhead) {
  struct Case {
    int isbike;
    float riderZ;
    bool kept;
  } cases[] = {{0, 49, true}, {0, 51, false}, {1, 299, true}, {1, 301, false}, {0, -1999, true}, {0, -2001, false}};
  for (const Case& c : cases) {
    RoadGame g;
    g.start(R"({"name": "car", "components": [{"type": "endlesscar2", "isbike": )" + std::to_string(c.isbike) + "}]}");
    g.find("mopo")->setPosition({0, 0, c.riderZ});
    // The drop has to happen within these 1.3 seconds, as the lookup below runs straight after
    // them.
    g.game->seconds(1.3);
    EXPECT_EQ(g.find("car") != nullptr, c.kept) << "rider at z " << c.riderZ;
  }
}

// The expected step is the fall in x per frame. Lane 0 in world 1 gives 0.7, so ten frames must
// take 7 off x; world 8 lowers that to 0.5, or 5 over ten frames.
TEST(Challengecar, LaneStepsAndWorldEightsSlowerStep) {
  struct Case {
    int lane, maa;
    float step;
  } cases[] = {{0, 1, 0.7f}, {0, 8, 0.5f}, {1, 1, 0.45f}, {1, 8, 0.25f}, {2, 1, 0.4f}, {5, 3, 0.4f}};
  for (const Case& c : cases) {
    RoadGame g;
    g.start(R"({"name": "car", "components": [{"type": "challengecar", "kaista": )" + std::to_string(c.lane) + "}]}",
            [&](SaveStore& s) { s.setInt("maa", c.maa); });
    // At z -100 the rider is far from the passing limit tested at the end, so the car lives
    // through the measurement.
    g.find("mopo")->setPosition({0, 0, -100});
    // The first sample is taken after 0.3 seconds, so only the steady movement counts and not what
    // happens at the start.
    g.game->seconds(0.3);
    float x0 = g.find("car")->position().x;
    g.game->frames(10);
    EXPECT_NEAR(x0 - g.find("car")->position().x, 10 * c.step, 1e-3f) << "lane " << c.lane << " world " << c.maa;
  }
  RoadGame g;
  g.start(R"({"name": "car", "components": [{"type": "challengecar"}]})");
  g.find("mopo")->setPosition({0, 0, 11});
  g.game->seconds(1.1);
  EXPECT_EQ(g.find("car"), nullptr) << "dropped once the rider is 10 m past it";
}

std::string variantName(int i) {
  std::string s = "v";
  s += std::to_string(i);
  return s;
}

std::string picker(const char* type, int children) {
  std::string kids;
  // The separator is empty for child 0, which keeps a leading comma out of the JSON array.
  for (int i = 0; i < children; ++i) kids += std::string(i ? ", " : "") + R"({"name": ")" + variantName(i) + "\"}";
  return std::string(R"({"name": "picker", "components": [{"type": ")") + type + R"("}], "children": [)" + kids + "]}";
}

// Each row builds one child more than the pool. For "randomautot" the pool is v0 to v2, and v3 is
// the extra child that must stay active whatever the picker does.
TEST(VariantPickers, FollowTheGraphicsLevel) {
  struct Case {
    const char* type;
    int shadow, children, pool;
    bool one;
  } cases[] = {{"randomautot", 1, 4, 3, true},  {"randomautot", 3, 4, 3, true}, {"randomautot", 0, 4, 3, false},
               {"randomautot", 2, 4, 3, false}, {"randomjutut", 1, 7, 6, true}, {"randomjutut", 2, 7, 6, false},
               {"randommotor", 0, 4, 3, true},  {"randommotor", 2, 4, 3, true}};
  for (const Case& c : cases) {
    RoadGame g;
    g.start(picker(c.type, c.children), [&](SaveStore& s) { s.setInt("shadow", c.shadow); });
    int on = 0;
    // Only the number of active children is checked, because which one is drawn may differ.
    for (int i = 0; i < c.pool; ++i) on += g.find(variantName(i).c_str())->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, c.one ? 1 : 0) << c.type << " at level " << c.shadow;
    EXPECT_TRUE(g.find(variantName(c.pool).c_str())->activeSelf()) << "children past the pool stay";
  }
}

TEST(Enemyspawner, CoolDownOfThreeThousandSteps) {
  RoadGame g;
  // The template is called "carmodel" while the count looks for "normalcar", so a car is counted
  // only if the spawner renames it.
  g.content.templ("t/car", R"({"name": "carmodel"})");
  g.start(R"({"name": "spawner", "components": [{"type": "enemyspawner", "normalcar": "t/car", "normalcar2": "t/car"}],
              "children": [{"name": "place", "position": [5, 0, 7]}]})");
  auto* spawner = g.find("spawner")->get<enemyspawner>();
  auto count = [&] {
    int n = 0;
    g.scene().forEachObject([&](Object* o) { n += o->name() == "normalcar" ? 1 : 0; });
    return n;
  };
  spawner->spawnFor(2);
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(spawner->cooling) << "a draw of 2 starts no cool-down";
  spawner->spawnFor(0);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(g.find("normalcar")->position(), (Vec3{5, 0, 7}));
  // 2999 frames leave the cool-down just short of its end, and two more bring the total to 3001,
  // past it.
  g.game->frames(2999);
  spawner->spawnFor(1);
  EXPECT_EQ(count(), 1) << "still cooling";
  g.game->frames(2);
  EXPECT_FALSE(spawner->cooling);
  spawner->spawnFor(1);
  EXPECT_EQ(count(), 2);
}

}  // namespace
}  // namespace tg
