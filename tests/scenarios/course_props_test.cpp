// The course props on the shipped worlds: the bicycle rides over the box bridge, its boxes
// fade and vanish, a parent box scatters pickups and a coin pays; the box notice goes for
// good; and every prop is met in a world ridden today.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/runner/game_runtime.h"
#include "engine/core/format.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/courses/fading_boxes.h"
#include "game/courses/pickups.h"
#include "tests/support/quiet_game.h"

namespace tg {
namespace {

// Each test gets its own fixture and begins with start(), since the accessors below dereference
// game, which is null until then.
struct CourseRide : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  // With no store given, the ride gets a first bicycle and tuto1 set to 1. A store passed in is
  // used as it is, so the caller must write whatever the ride needs. A second call replaces the
  // game, so object pointers taken from the earlier one must not be used afterwards.
  void start(SceneId id, std::unique_ptr<SaveStore> store = nullptr) {
    if (!store) {
      store = SaveStore::inMemory();
      testing::firstBicycle(*store);
      store->setInt("tuto1", 1);
    }
    game = testing::quietGame(std::move(store), id);
    game->frames(30);
  }
  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->ctx().store(); }
  // Looked up afresh on each call and null when the scene has no mopo, which is how the tests
  // notice that a ride has ended.
  bicycle_code* bike() {
    Object* o = scene().find("mopo");
    return o ? o->get<bicycle_code>() : nullptr;
  }
  Button* button(const char* name) {
    Object* o = scene().find(name);
    return o ? o->get<Button>() : nullptr;
  }
  // A missing label gives a marker text rather than an empty string, so it can't pass for a label
  // that is blank.
  std::string text(const char* name) {
    Object* o = scene().findIncludingInactive(name);
    return o && o->get<Text>() ? o->get<Text>()->text : "<no text>";
  }
  // Matches the whole name, so "box" does not count "box2", and leaves out objects already due for
  // destruction.
  int count(const char* name) {
    int n = 0;
    scene().forEachObject([&](Object* o) { n += o->name() == name && !o->destroyPending() ? 1 : 0; });
    return n;
  }
  int pickups() { return static_cast<int>(scene().findComponents<item>().size()); }
  // Pedals easy until the bike is past z (or the time runs out).
  void rideTo(float z, double most) {
    // A failed assertion here leaves only this helper, not the calling test, so callers check the
    // outcome of the ride themselves.
    Button* easy = button("pedaleasy");
    ASSERT_NE(easy, nullptr);
    easy->pointerDown();
    // Time is counted at 50 frames a second: 8 seconds allow at most 400 frames. The bike is
    // looked up every frame because it can vanish midway.
    for (int i = 0; i < most * 50 && bike() && bike()->object().position().z < z; ++i) game->frames(1);
    easy->pointerUp(false);
  }
};

TEST_F(CourseRide, OnTheBoxBridgeTheBoxesFadeFromTheTouchAndACoinPays) {
  start({-1, "bicycle"});
  ASSERT_NE(bike(), nullptr);
  store().setInt("coins", 250);
  bike()->object().setPosition({0, 0.3f, 163});
  Object* first = scene().find("boxbridge_box0");
  ASSERT_NE(first, nullptr);
  boxkatoaa* parent = first->get<boxkatoaa>();
  ASSERT_EQ(parent->isparent, 1);
  // Counted before riding, as the scattered pickups can only be told from the placed ones by the
  // growth of this number.
  const int placed = pickups();
  EXPECT_EQ(placed, 5) << "four on the bridge and one after it";

  rideTo(177, 8);
  ASSERT_NE(bike(), nullptr) << "no lava stop on the way up";
  ASSERT_EQ(parent->koski, 1) << "touched";
  EXPECT_EQ(parent->isparent, 0) << "a gentle first touch";
  const float opacity = parent->timeria;
  EXPECT_LT(opacity, 1);
  // Any of the three kinds will do, so their counts are summed.
  EXPECT_GT(count("boost0") + count("boost1") + count("boost2"), 0) << "the parent scattered pickups ahead";
  EXPECT_GT(pickups(), placed);
  EXPECT_GE(count("box") + count("box2") + count("box3"), 1) << "and dropped a crate on itself";

  Object* coin = scene().find("bridgecoin0");
  ASSERT_NE(coin, nullptr);
  rideTo(190, 4);
  ASSERT_NE(bike(), nullptr);
  // Read straight after the ride, while the touched coin still exists; the wait below outlasts it.
  EXPECT_TRUE(coin->get<item>()->touched()) << "the coin at 186 m was run into";
  EXPECT_GE(store().getInt("coins"), 350);
  // Scattered coins may be hit as well, so the total is not fixed: 350 and 450 both pass, 400 does
  // not.
  EXPECT_EQ((store().getInt("coins") - 250) % 100, 0) << "100 for each coin";
  EXPECT_EQ(text("coins"), groupedNumber(store().getInt("coins")));
  EXPECT_EQ(bike()->run.coins, store().getInt("coins"));

  // From opacity 1 at 0.01 a step the first box lasts 100 steps after its touch.
  game->seconds(2.1);
  // The wait of 2.1 s is just over 100 steps at 50 a second. Objects are looked up by name from
  // here on, because first, parent and coin may point at destroyed ones.
  EXPECT_EQ(scene().find("boxbridge_box0"), nullptr) << "faded out";
  EXPECT_GE(count("savu"), 1) << "in a puff of smoke";
  EXPECT_EQ(scene().find("bridgecoin0"), nullptr) << "the touched coin is gone";
}

TEST_F(CourseRide, TheBoxNoticeOnceDismissedStaysAwayInTheNextRide) {
  start({-1, "bicycle"});
  Object* notice = scene().find("boxnotice");
  ASSERT_NE(notice, nullptr);
  const Vec3 shown = notice->localPosition();
  EXPECT_LT(shown.x, 2000) << "on screen in the first ride";
  Button* ok = button("boxnoticeok");
  ASSERT_NE(ok, nullptr);
  ok->click();
  game->frames(2);
  // Dismissing moves the notice far off screen instead of removing it, so it can still be found.
  EXPECT_EQ(notice->localPosition(), (Vec3{9999, 9999, 0}));
  EXPECT_EQ(store().getInt("showed"), 1);

  auto next = SaveStore::inMemory();
  // Only this flag is carried over, so nothing else from the first ride can keep the notice away.
  // It has to be read before start() replaces the game.
  next->setInt("showed", store().getInt("showed"));
  start({-1, "bicycle"}, std::move(next));
  EXPECT_EQ(scene().find("boxnotice")->localPosition(), (Vec3{9999, 9999, 0}));
}

// Registered component names on a scene's objects, the world piece's included.
std::set<std::string> componentsIn(Scene& s) {
  std::set<std::string> out;
  s.forEachObject([&](Object* o) {
    for (const auto& c : o->components()) out.insert(c->typeName());
  });
  return out;
}

TEST_F(CourseRide, EveryPropIsMetInAWorldRiddenToday) {
  start({-1, "bicycle"});
  // A set of names, not pointers, so it remains valid when the second start() below drops this
  // world.
  const std::set<std::string> bicycle = componentsIn(scene());
  for (const char* prop : {"boxkatoaa", "item", "hiddenitem", "hajoavateline", "nosturi", "ridiglaatta", "sikalaan",
                           "tunneliin", "pyorii", "pyoriirengas", "poistajauusi", "challengecube", "poistaja",
                           "imagechange", "move", "laukaisin"})
    EXPECT_TRUE(bicycle.count(prop)) << prop << " in the bicycle world";
  // These are checked only for being loadable by name; none is spawned here.
  for (const char* templ : {"boost0", "boost1", "boost2", "boost0liikkuva", "courses/elaimet", "courses/autot",
                            "courses/savu", "courses/brokenwood", "box", "box2", "box3", "kivia1", "nurmikko",
                            "nurmikko2", "nurmikko3"})
    EXPECT_TRUE(game->resources().templateExists(templ)) << templ;

  auto level1 = SaveStore::inMemory();
  level1->setInt("maa", 1);
  start({1, {}}, std::move(level1));
  const std::set<std::string> countryside = componentsIn(scene());
  for (const char* prop : {"hajoavateline", "nosturi", "sikalaan", "laukaisin", "pyorii"})
    EXPECT_TRUE(countryside.count(prop)) << prop << " in campaign level 1";
}

}  // namespace
}  // namespace tg
