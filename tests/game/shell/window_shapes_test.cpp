// The shipped garage and riding HUD on other window shapes than 16:9: every button that is on
// screen at 1280x720 stays wholly on screen, and no two of them overlap that were apart.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_pointer.h"
#include "engine/ui/widgets.h"

namespace tg {
namespace {

struct Shape {
  const char* name;
  float w, h;
};
const Shape kReference{"16:9", 1280, 720};
// A phone held sideways, an old monitor, and a small 4:3 window.
const Shape kShapes[] = {{"20:9", 2400, 1080}, {"4:3", 1024, 768}, {"4:3 small", 800, 600}, {"16:9 large", 1920, 1080}};

struct Placed {
  Object* object;
  UiBox box;
};

class WindowShapes : public ::testing::Test {
 protected:
  std::unique_ptr<GameRuntime> game;

  void start(int sceneNumber, int layout = 0) {
    auto store = SaveStore::inMemory();
    store->setInt("mopo", 3);
    store->setInt("maa", 999);
    store->setInt("expertmode", 1);  // the gear buttons stay
    store->setInt("layout", layout);
    store->setInt("firstpress", 1);
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({sceneNumber, {}});
    game->frames(1, 0.0);
  }

  void showWholeHud() {
    // A scene with the chase camera shows the view button; a wheelie brings the trick row in.
    game->scene().findIncludingInactive("viewbutton")->setActive(true);
    Object* row = game->scene().find("stuntplace3a");
    for (int i = 0; i < 5; ++i) row->child(i)->setLocalPosition({-250.0f + 125 * i, 0, 0});
  }

  void setScreen(const Shape& s) {
    for (Canvas* c : game->scene().findComponents<Canvas>()) c->setScreenSize(s.w, s.h);
  }

  // Every button at least partly on screen (under `within`, when given), with its box in
  // screen pixels.
  std::vector<Placed> buttonsOnScreen(const Object* within = nullptr) {
    std::vector<Placed> out;
    for (Button* b : game->scene().findComponents<Button>()) {
      Object& o = b->object();
      bool under = !within;
      for (const Object* p = &o; p && !under; p = p->parent()) under = p == within;
      if (under && isOnScreen(o)) out.push_back({&o, *screenRectOf(o)});
    }
    return out;
  }

  static std::set<std::pair<Object*, Object*>> overlapping(const std::vector<Placed>& all) {
    std::set<std::pair<Object*, Object*>> out;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j)
        if (all[i].box.overlaps(all[j].box)) out.insert({all[i].object, all[j].object});
    return out;
  }

  // Returns how many buttons were checked.
  size_t expectEveryShapeFits(const Object* within = nullptr) {
    setScreen(kReference);
    const std::vector<Placed> reference = buttonsOnScreen(within);
    const auto apart = overlapping(reference);
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(s.name);
      setScreen(s);
      std::vector<Placed> now;
      for (const Placed& p : reference) now.push_back({p.object, *screenRectOf(*p.object)});
      for (const Placed& p : now) {
        const UiBox& b = p.box;
        const float e = 0.01f;
        EXPECT_TRUE(b.x >= -e && b.y >= -e && b.right() <= s.w + e && b.top() <= s.h + e)
            << p.object->name() << " at " << b.x << "," << b.y << " " << b.w << "x" << b.h;
      }
      for (const auto& [a, b] : overlapping(now))
        EXPECT_TRUE(apart.count({a, b})) << a->name() << " now overlaps " << b->name();
    }
    return reference.size();
  }
};

TEST_F(WindowShapes, TheGarageFitsEveryShape) {
  start(0);
  EXPECT_GE(expectEveryShapeFits(), 12u) << "the garage's menu buttons are on screen";
}

TEST_F(WindowShapes, FullScreenWindowsFitAndCoverTheGarageOnEveryShape) {
  start(0);
  setScreen(kReference);
  std::vector<Placed> behind = buttonsOnScreen();
  ASSERT_FALSE(behind.empty());
  const std::pair<const char*, size_t> windows[] = {{"levelwindow", 6}, {"levelwindow2", 101}, {"levelmenu", 0}};
  for (const auto& [name, buttons] : windows) {
    SCOPED_TRACE(name);
    Object* window = game->scene().find(name);
    ASSERT_NE(window, nullptr);
    window->setLocalPosition({0, 0, 0});  // as the menu shows it
    EXPECT_GE(expectEveryShapeFits(window), buttons);
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(s.name);
      setScreen(s);
      CanvasPointer pointer;
      pointer.setScreenSize(s.w, s.h);
      for (const Placed& b : behind) {
        const UiBox box = *uiBoxOf(*b.object);
        EXPECT_NE(pointer.handlerAtCanvas(game->scene(), box.x + box.w / 2, box.y + box.h / 2), b.object)
            << b.object->name() << " shows through beside the window";
      }
    }
    window->setLocalPosition({9990, 0, 0});
  }
}

TEST_F(WindowShapes, TheRidingHudFitsEveryShapeInEveryButtonLayout) {
  for (int layout = 0; layout < 4; ++layout) {
    SCOPED_TRACE(::testing::Message() << "layout " << layout);
    start(1, layout);
    showWholeHud();
    EXPECT_GE(expectEveryShapeFits(), 12u) << "pedals, tricks, gears and the corner buttons";
  }
}

TEST_F(WindowShapes, ButtonsKeepToTheEdgesTheyBelongTo) {
  start(1);
  setScreen({"20:9", 2400, 1080});
  const float k = 1080.0f / 720;  // the height decides on a wide screen
  auto px = [&](const char* name) { return *screenRectOf(*game->scene().find(name)); };
  // GAS stays as far from the bottom right corner as at 16:9, the brake from the bottom left.
  EXPECT_NEAR(2400 - px("Accel").right(), (1280 - (640 + 505 + 115)) * k, 0.5f);
  EXPECT_NEAR(px("Brake").x, (640 - 505 - 115) * k, 0.5f);
  EXPECT_NEAR(1080 - px("Accel").top(), (360 - 215 - 115) * k, 0.5f) << "and from the bottom";
  EXPECT_NEAR(px("pausebutton").x, 16 * k, 0.5f);
  start(0);
  setScreen({"4:3", 1024, 768});
  const float g = 1024.0f / 1280;  // the width decides on a squarer one
  // The menu row lies along the bottom, the coins at the top right.
  EXPECT_NEAR(768 - (px("openstatsbutton").y + px("openstatsbutton").h), (360 - 320 - 26) * g, 0.5f);
  EXPECT_NEAR(px("coinsplate").y, 20 * g, 0.5f);
  EXPECT_NEAR(1024 - px("coinsplate").right(), 20 * g, 0.5f);
}

}  // namespace
}  // namespace tg
