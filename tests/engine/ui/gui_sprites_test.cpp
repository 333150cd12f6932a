/*
 * Checks two parts of the UI: the immediate-mode Gui, which records calls for the current frame,
 * and the sprite library read from sprites.json. The Gui tests move time by writing to the
 * context's clock directly, since no engine loop runs. The sprite tests write a file into a
 * temporary folder and then load that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "engine/content/content_error.h"
#include "engine/core/engine.h"
#include "engine/ui/gui.h"
#include "engine/ui/sprites.h"

namespace tg {
namespace {

class FakeSliderHand : public GuiBackend {
 public:
  // Returned as it is, even outside the slider's range, so that a test can see the Gui do the
  // clamping.
  float moveTo = 0.25f;
  float verticalSlider(const GuiCall&) override { return moveTo; }
};

TEST(ImmediateGui, RecordsEachFrameAfresh) {
  Context ctx;
  Scene scene(ctx, SceneId{0, {}});
  Gui& gui = Gui::of(scene);
  EXPECT_EQ(&Gui::of(scene), &gui);
  ctx.time.frameCount = 1;
  gui.label({10, 20, 200, 30}, "Distance: 5", 22, Color::red(), 1);
  gui.setDepth(-1);
  gui.drawScreenTint({0, 0, 0, 0.5f});
  gui.setDepth(0);
  EXPECT_FLOAT_EQ(gui.verticalSlider({0, 0, 20, 200}, 7, 0, 5), 5) << "clamped into range";
  // The label, the tint and the slider are each recorded as one call.
  ASSERT_EQ(gui.calls().size(), 3u);
  const GuiCall* l = gui.findLabel("Distance");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->rect, (GuiRect{10, 20, 200, 30}));
  EXPECT_EQ(l->color, Color::red());
  EXPECT_FLOAT_EQ(l->fontSize, 22);
  // Deeper calls draw first, so the tint at depth -1 ends on top.
  std::vector<GuiCall> order = gui.drawList();
  EXPECT_EQ(order.back().kind, GuiKind::Texture);
  EXPECT_EQ(order.back().rect, gui.screenRect());
  // The new frame number alone makes the old calls disappear; nothing clears them explicitly.
  ctx.time.frameCount = 2;
  EXPECT_TRUE(gui.calls().empty());
}

TEST(ImmediateGui, SlidersTakeTheBackendsValueAndFpsReadsTheClock) {
  Context ctx;
  Scene scene(ctx, SceneId{0, {}});
  Gui& gui = Gui::of(scene);
  FakeSliderHand hand;
  gui.setBackend(&hand);
  // The ends are given as 1 and 0, the larger first, so clamping has to work for a reversed range
  // as well: 0.25 passes and 3 becomes 1.
  EXPECT_FLOAT_EQ(gui.verticalSlider({}, 0.9f, 1, 0), 0.25f);
  hand.moveTo = 3;
  EXPECT_FLOAT_EQ(gui.verticalSlider({}, 0.9f, 1, 0), 1) << "a backend cannot leave the range";
  ctx.time.unscaledDeltaTime = 1.0f / 50;
  gui.fpsText({0, 0, 100, 20});
  EXPECT_TRUE(gui.findLabel("FPS: 50"));
}

class SpriteFile : public ::testing::Test {
 protected:
  tg::testing::TempDir tmp{"tg-sprites"};
  // Initialised from tmp, so it must stay declared after it.
  const std::filesystem::path dir = tmp.path();
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a test loads it.
  void write(const std::string& text) { std::ofstream(dir / "sprites.json") << text; }
};

TEST_F(SpriteFile, NamesShapesWithColoursAndTurns) {
  write(R"({"yellow": {"shape": "rounded", "color": "#ffff00"},
            "arrowback": {"shape": "arrow", "rotation": 180}, "empty": {"shape": "none"}})");
  SpriteLibrary lib;
  lib.loadFrom(dir);
  EXPECT_EQ(lib.find("yellow").shape, SpriteShape::Rounded);
  EXPECT_EQ(lib.find("yellow").color, (Color{1, 1, 0, 1}));
  EXPECT_FLOAT_EQ(lib.find("arrowback").rotation, 180);
  EXPECT_EQ(lib.find("empty").shape, SpriteShape::None);
  EXPECT_EQ(lib.find("circle").shape, SpriteShape::Circle) << "built-in names need no entry";
  EXPECT_EQ(lib.find("nosuch").shape, SpriteShape::Solid);
}

// The bad inputs are an unknown shape, a three-digit colour without a shape, a colour word and a
// root that is an array. Each must raise a ContentError whose text contains the file name. A
// folder without the file is no error.
TEST_F(SpriteFile, RejectsBadEntriesNamingTheFile) {
  for (const char* bad : {R"({"x": {"shape": "star"}})", R"({"x": {"color": "#fff"}})",
                          R"({"x": {"shape": "solid", "color": "red"}})", R"([1, 2])"}) {
    write(bad);
    SpriteLibrary lib;
    try {
      lib.loadFrom(dir);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("sprites.json"), std::string::npos) << e.what();
    }
  }
  SpriteLibrary none;
  std::filesystem::remove(dir / "sprites.json");
  EXPECT_NO_THROW(none.loadFrom(dir));
}

}  // namespace
}  // namespace tg
