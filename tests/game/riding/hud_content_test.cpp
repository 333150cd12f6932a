// The shipped riding HUD in every button layout: the buttons fit the screen and no two of
// them (or their key labels) overlap, so every thumb lands on the button it means.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/game_runtime.h"
#include "engine/input/controller_map.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_hints.h"
#include "engine/ui/widgets.h"

namespace tg {
namespace {

const char* const kControls[] = {"Accel",          "Brake",        "trick0",      "trick1",       "trick2",
                                 "trick3",         "trick4",       "gearupbutton", "geardownbutton",
                                 "resetbutton",    "layoutbutton", "viewbutton"};
// HUD pieces a button must not cover.
const char* const kDisplays[] = {"coinpanel", "speedslider", "angleslider1", "speedtext", "speedlabel", "anglelabel",
                                 "tracktarget", "tracktarget2", "current wheelie"};

struct HudContentTest : ::testing::Test {
  std::unique_ptr<GameRuntime> game;

  void startLayout(int layout) {
    auto store = SaveStore::inMemory();
    store->setInt("mopo", 3);
    store->setInt("maa", 999);
    store->setInt("expertmode", 1);  // the gear buttons stay
    store->setInt("layout", layout);
    game = std::make_unique<GameRuntime>(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({1, {}});
    game->frames(1, 0.0);
    // A scene with the chase camera shows the view button.
    game->scene().findIncludingInactive("viewbutton")->setActive(true);
    // The bike parks the trick buttons off to the right outside a wheelie; put them back in
    // their row as a wheelie does.
    Object* row = game->scene().find("stuntplace3a");
    for (int i = 0; i < 5; ++i) row->child(i)->setLocalPosition({-250.0f + 125 * i, 0, 0});
  }
  UiBox rect(const char* name) {
    Object* o = game->scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    auto r = o ? screenRectOf(*o) : std::nullopt;
    return r ? *r : UiBox{};
  }
  static bool inside(const UiBox& b) { return b.x >= 0 && b.y >= 0 && b.right() <= 1280 && b.top() <= 720; }
};

TEST_F(HudContentTest, EveryLayoutKeepsTheButtonsOnScreenAndApart) {
  for (int layout = 0; layout < 4; ++layout) {
    SCOPED_TRACE(::testing::Message() << "layout " << layout);
    startLayout(layout);
    for (const char* a : kControls) {
      const UiBox ra = rect(a);
      EXPECT_TRUE(inside(ra)) << a << " at " << ra.x << "," << ra.y << " " << ra.w << "x" << ra.h;
      EXPECT_GE(ra.w, 100.0f) << a << " is big enough for a thumb";
      for (const char* b : kControls) {
        if (std::string(a) < b) {
          EXPECT_FALSE(ra.overlaps(rect(b))) << a << " / " << b;
        }
      }
      for (const char* d : kDisplays) EXPECT_FALSE(ra.overlaps(rect(d))) << a << " covers " << d;
    }
    EXPECT_GE(rect("Accel").w, 200.0f) << "the pedals are the big ones";
    // The menus put their pause button on the same canvas.
    if (Object* pause = game->scene().find("pausebutton")) {
      for (const char* a : kControls) EXPECT_FALSE(screenRectOf(*pause)->overlaps(rect(a))) << "pausebutton / " << a;
    }
  }
}

TEST_F(HudContentTest, KeyLabelsSitOnTheirButtonsAndCoverNoOther) {
  const ControllerMap map =
      ControllerMap::load(std::filesystem::path(TG_SOURCE_DIR) / "content" / "config" / "controller.json");
  for (int layout : {0, 3}) {
    SCOPED_TRACE(::testing::Message() << "layout " << layout);
    startLayout(layout);
    EXPECT_GE(KeyHints::addHints(game->scene(), map), 12);
    for (const char* name : kControls) {
      SCOPED_TRACE(name);
      Object* button = game->scene().find(name);
      ASSERT_NE(button, nullptr);
      Object* hint = button->findChild(KeyHints::kLabelName);
      ASSERT_NE(hint, nullptr);
      ASSERT_NE(hint->get<Text>(), nullptr);
      EXPECT_FALSE(hint->get<Text>()->text.empty());
      EXPECT_FALSE(hint->get<Image>()->raycastTarget) << "touches go through to the button";
      const UiBox h = *screenRectOf(*hint);
      EXPECT_TRUE(inside(h));
      EXPECT_TRUE(h.overlaps(rect(name)));
      for (const char* other : kControls) {
        if (std::string(other) != name) {
          EXPECT_FALSE(h.overlaps(rect(other))) << "covers " << other;
        }
      }
    }
    EXPECT_EQ(game->scene().find("Accel")->findChild(KeyHints::kLabelName)->get<Text>()->text, "W/Up");
  }
}

}  // namespace
}  // namespace tg
