// The training ride's pieces and the two tutorial hints on phone-shaped screens: they lie
// wholly on screen, clear of the riding buttons, a tap on the hint's button puts it away, and
// the end panel takes every touch while it is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runner/game_runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_pointer.h"
#include "engine/ui/widgets.h"
#include "game/riding/coinprefab.h"
#include "game/tracks/training_rules.h"

namespace tg {
namespace {

struct Screen {
  const char* name;
  float w, h;
  bool phone;
};
// Phones held sideways (a large and a small one), the reference, and a squarer window.
const Screen kScreens[] = {{"20:9 phone", 2400, 1080, true}, {"small phone", 1480, 720, true},
                           {"16:9", 1280, 720, false}, {"4:3", 1024, 768, false}};

struct TrainingScreens : ::testing::Test {
  std::unique_ptr<GameRuntime> game;
  CanvasPointer pointer;

  void start(SceneId id, const Screen& s) {
    auto store = SaveStore::inMemory();
    store->setInt("maa", training::kWorld);
    store->setInt("mopo", 3);
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow(id);
    game->frames(2);
    pointer.setScreenSize(s.w, s.h);
    for (Canvas* c : game->scene().findComponents<Canvas>()) c->setScreenSize(s.w, s.h);
  }
  Scene& scene() { return game->scene(); }
  Object* find(const char* name) { return scene().find(name); }
  UiBox px(const char* name) { return *screenRectOf(*find(name)); }
  bool wholly(const UiBox& b, const Screen& s) {
    const float e = 0.01f;
    return b.x >= -e && b.y >= -e && b.right() <= s.w + e && b.top() <= s.h + e;
  }
  // A finger down and up on the middle of a widget, in window pixels.
  void tapMiddle(const char* name) {
    const UiBox b = px(name);
    pointer.pointerDownPixels(scene(), 1, b.x + b.w / 2, b.y + b.h / 2);
    pointer.pointerUpPixels(scene(), 1, b.x + b.w / 2, b.y + b.h / 2);
    game->frames(2);
  }
  Object* handlerAtMiddle(const char* name) {
    const UiBox b = *uiBoxOf(*find(name));
    return pointer.handlerAtCanvas(scene(), b.x + b.w / 2, b.y + b.h / 2);
  }
  // Every button on screen that is not under `group`, as the ride shows it.
  std::vector<Object*> rideButtons(const Object* group) {
    std::vector<Object*> out;
    for (Button* b : scene().findComponents<Button>()) {
      bool under = false;
      for (const Object* p = &b->object(); p && !under; p = p->parent()) under = p == group;
      if (!under && isOnScreen(b->object())) out.push_back(&b->object());
    }
    return out;
  }
  // The trick row as a wheelie shows it.
  void showTrickRow() {
    Object* row = find("stuntplace3a");
    for (int i = 0; i < 5; ++i) row->child(i)->setLocalPosition({-250.0f + 125 * i, 0, 0});
  }
};

TEST_F(TrainingScreens, TheDrillsButtonsAndHintFitAndStayClearOfTheRide) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    start({1, {}}, s);
    showTrickRow();
    Object* ui = find("trainingui");
    ASSERT_NE(ui, nullptr);
    const std::vector<Object*> ride = rideButtons(ui);
    ASSERT_GE(ride.size(), 9u) << "pedals, tricks and the corner buttons";
    for (const char* name : {"trainingtricks", "trainingstop", "traininghintcard", "traininghintok"}) {
      ASSERT_NE(find(name), nullptr) << name;
      const UiBox b = px(name);
      EXPECT_TRUE(wholly(b, s)) << name << " at " << b.x << "," << b.y << " " << b.w << "x" << b.h;
      for (Object* o : ride) EXPECT_FALSE(b.overlaps(*screenRectOf(*o))) << name << " covers " << o->name();
    }
    // On a phone the hint's words are at least 24 pixels high.
    const float scale = find("Canvas")->get<Canvas>()->scaleFactor();
    if (s.phone) {
      EXPECT_GE(find("body")->get<Text>()->fontSize * scale, 24);
    }
    tapMiddle("traininghintok");
    EXPECT_EQ(scene().findIncludingInactive("traininghintcard"), nullptr) << "a tap on OK puts it away";

    tapMiddle("trainingtricks");
    EXPECT_TRUE(wholly(px("trickmenu"), s));
    EXPECT_NE(find("wheelielist")->get<Text>()->text.find("Superman:  5 4 1 2 3"), std::string::npos);
    tapMiddle("endotab");
    EXPECT_EQ(find("wheelielist"), nullptr);
    EXPECT_EQ(find("endolist")->get<Text>()->text, "Legs wide open:  2 1 4 3\nHand up:  4 3\nLegs on bar:  4 1 2 3");
    tapMiddle("trickmenuclose");
    EXPECT_FALSE(isOnScreen(*find("trickmenu")));

    tapMiddle("trainingstop");
    ASSERT_EQ(find("trainingendpanel")->localPosition(), (Vec3{0, 0, 0}));
    for (const char* name : {"trainingagain", "traininggarage"}) EXPECT_TRUE(wholly(px(name), s)) << name;
    for (Object* o : ride)
      EXPECT_NE(handlerAtMiddle(o->name().c_str()), o) << o->name() << " takes a touch under the panel";
  }
}

TEST_F(TrainingScreens, TheBicycleHintFitsBetweenItsButtonsAndATapPutsItAway) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    start({-1, "bicycle"}, s);
    Object* hint = find("tuto1hint");
    ASSERT_NE(hint, nullptr) << "first bicycle ride";
    const coinprefab* life = hint->get<coinprefab>();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->maxtime - life->mytime, 250 - 2) << "five seconds from the start, two steps gone";
    EXPECT_TRUE(wholly(px("tuto1hint"), s));
    for (Object* o : rideButtons(hint)) EXPECT_FALSE(px("tuto1hint").overlaps(*screenRectOf(*o))) << o->name();
    tapMiddle("tuto1hint");
    EXPECT_EQ(scene().findIncludingInactive("tuto1hint"), nullptr);
    EXPECT_EQ(game->store().getInt("tuto1"), 1);
  }
}

}  // namespace
}  // namespace tg
