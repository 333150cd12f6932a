/*
 * Lays out canvas widgets into vertices and checks positions, colours and order, without a window
 * or graphics context. The fixture builds a scene with one canvas; a test adds widgets, changes
 * their fields and rebuilds the batch after each change to compare results. Numbers are in pixels
 * of a 1280 by 720 screen, with a widget at 0, 0 centred on 640, 360. Small tests of PNG files,
 * frame time percentiles and UTF-8 decoding follow; they don't use the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/temp_dir.h"
#include "engine/core/engine.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/desktop_frontend.h"
#include "engine/render/frame_stats.h"
#include "engine/render/png.h"
#include "engine/ui/widgets.h"

namespace tg {
namespace {

// Canvas layout into triangles needs FreeType but no GL.
class CanvasBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so tests can use font
    // and canvas without checking them.
    if (!std::filesystem::exists(defaultFontFile())) GTEST_SKIP() << "no DejaVu Sans (fonts-dejavu-core)";
    std::string error;
    font = Font::open(defaultFontFile(), atlas, &error);
    ASSERT_TRUE(font) << error;
    canvas = scene.create("Canvas");
    canvas->add<Canvas>();
  }
  // Adds a child of the canvas whose position is the offset of its centre from the canvas centre:
  // width 300 at x = 0 covers 490 to 790.
  Object* widget(const char* name, float x, float y, float w, float h) {
    Object* o = scene.create(name, canvas);
    o->setLocalPosition({x, y, 0});
    o->add<UiRect>()->size = {w, h};
    return o;
  }
  // Uses a new batcher each time, so nothing carries over between builds, and returns the vertices
  // by value because the batcher ends with the call. The callback answers with a made-up texture
  // id, so no texture has to exist.
  std::vector<UiVertex> build() {
    CanvasBatcher b(*font, atlas, sprites);
    b.build(scene, 1280, 720, [](const std::string&) { return GLuint{7}; });
    return b.vertices();
  }

  // Declared before font, which is opened with it, so it is destroyed after font. The same holds
  // for ctx and scene below.
  AtlasImage atlas{1024, 1024, 66};
  std::unique_ptr<Font> font;
  SpriteLibrary sprites;
  Context ctx;
  Scene scene{ctx, SceneId{0, {}}};
  Object* canvas = nullptr;
};

TEST_F(CanvasBatch, TextStaysInsideItsRectangleAndWraps) {
  Object* o = widget("t", 0, 0, 300, 200);
  auto* t = o->add<Text>();
  t->text = "Hello hello hello hello";
  t->fontSize = 40;
  std::vector<UiVertex> v = build();
  ASSERT_FALSE(v.empty());
  float minY = 1e9f, maxY = -1e9f;
  for (const UiVertex& p : v) {
    EXPECT_GE(p.x, 490 - 1);
    EXPECT_LE(p.x, 790 + 1);
    minY = std::fmin(minY, p.y);
    maxY = std::fmax(maxY, p.y);
  }
  // One line at size 40 can't reach this height, so the words must have wrapped.
  EXPECT_GT(maxY - minY, 60) << "wrapped onto several lines";
  t->wrap = false;
  t->text = "Hello";
  t->alignment = 2;
  v = build();
  float right = -1e9f;
  for (const UiVertex& p : v) right = std::fmax(right, p.x);
  // Glyphs needn't end exactly on the edge of the box, hence the tolerance of 6.
  EXPECT_NEAR(right, 790, 6) << "right-aligned text ends at the box's right edge";
}

TEST_F(CanvasBatch, AShadowIsTheSameTextDrawnFirstOffsetDownRight) {
  auto* t = widget("t", 0, 0, 300, 80)->add<Text>();
  t->text = "Go";
  t->color = Color::white();
  // Built before the shadow is set, as the reference for both halves of the next build.
  const std::vector<UiVertex> plain = build();
  t->shadowColor = {0, 0, 0, 0.7f};
  t->shadowOffset = 3;
  const std::vector<UiVertex> v = build();
  // Twice the count means one shadow copy and one text copy. It must be an ASSERT, since the loop
  // below indexes up to 2n - 1.
  ASSERT_EQ(v.size(), 2 * plain.size());
  const size_t n = plain.size();
  for (size_t i = 0; i < n; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, plain[i].x + 3);
    EXPECT_FLOAT_EQ(v[i].y, plain[i].y + 3);
    EXPECT_FLOAT_EQ(v[i].a, 0.7f);
    EXPECT_FLOAT_EQ(v[n + i].x, plain[i].x) << "the text itself stays put, on top";
    EXPECT_FLOAT_EQ(v[n + i].r, 1.0f);
  }
}

TEST_F(CanvasBatch, HiddenPanelsAndInactiveWidgetsAddNothing) {
  Object* panel = widget("panel", 0, 0, 400, 300);
  panel->add<Image>();
  Object* label = scene.create("label", panel);
  label->add<Text>()->text = "Buy";
  // Proves that the panel does draw, so the empty results below have a meaning.
  EXPECT_FALSE(build().empty());
  // Far outside the 1280 pixel width. The label is a child and moves along, so it must vanish too.
  panel->setLocalPosition({9990, 150, 0});
  EXPECT_TRUE(build().empty());
  panel->setLocalPosition({0, 0, 0});
  panel->setActive(false);
  EXPECT_TRUE(build().empty());
}

TEST_F(CanvasBatch, ButtonsTintTheirImageAndFillsCrop) {
  Object* o = widget("b", 0, 0, 200, 100);
  o->add<Image>()->color = Color::white();
  auto* b = o->add<Button>();
  b->interactable = false;
  std::vector<UiVertex> v = build();
  ASSERT_FALSE(v.empty());
  // The image is white, so multiplying by the button's tint leaves exactly the disabled colour.
  EXPECT_NEAR(v[0].a, b->disabledColor.a, 1e-5f);
  b->interactable = true;
  auto* img = o->get<Image>();
  img->fillAmount = 0.25f;
  v = build();
  float right = -1e9f;
  for (const UiVertex& p : v) right = std::fmax(right, p.x);
  // The box is 200 wide and centred on 640, so it starts at 540; a quarter of 200 adds 50.
  EXPECT_NEAR(right, 540 + 50, 1e-3f) << "a quarter of the width from the left";
  img->sprite = "none";
  EXPECT_TRUE(build().empty());
}

TEST(Png, RoundTripsPixelsAndReportsBadFiles) {
  RgbaImage img;
  img.width = 3;
  img.height = 2;
  // 3 x 2 pixels of 4 bytes are 24 values. The low alpha values would show a loss if colours were
  // multiplied by alpha on the way.
  img.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Inside namespace tg this names tg::testing, not gtest's own testing namespace; that is why the
  // fixture above writes ::testing::Test.
  const testing::TempDir tmp{"tg-png"};
  const auto file = tmp / "round.png";
  std::string error;
  ASSERT_TRUE(writePng(file, img, &error)) << error;
  RgbaImage back;
  ASSERT_TRUE(readPng(file, back, &error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, img.pixels);
  {
    // The enclosing block closes the stream, so the text has reached the file before readPng opens
    // it.
    std::ofstream f(file, std::ios::binary);
    f << "not a png";
  }
  EXPECT_FALSE(readPng(file, back, &error));
  EXPECT_NE(error.find(file.string()), std::string::npos);
  std::filesystem::remove(file);
  // An image of no pixels must be refused, not written as an empty file.
  EXPECT_FALSE(writePng(file, RgbaImage{}, &error));
}

TEST(FrameStatistics, NearestRankPercentiles) {
  std::vector<double> ms;
  // Filled from 100 down to 1, so the function has to sort. Nearest rank picks an existing value:
  // the median of 1 to 100 is the 50th, 50, where averaging the middle two would give 50.5.
  for (int i = 100; i >= 1; --i) ms.push_back(i);
  Percentiles p = percentiles(ms);
  EXPECT_EQ(p.median, 50);
  EXPECT_EQ(p.p95, 95);
  EXPECT_EQ(p.p99, 99);
  EXPECT_EQ(percentiles({7}).p99, 7);
  // An empty list gives 0 instead of reading past its end.
  EXPECT_EQ(percentiles({}).median, 0);
}

TEST(Utf8, DecodesAndMarksBrokenSequences) {
  EXPECT_EQ(decodeUtf8("Mä€"), (std::vector<uint32_t>{'M', 0xE4, 0x20AC}));
  // 0xC3 announces a second byte that doesn't come, so it decodes to the replacement character
  // U+FFFD.
  EXPECT_EQ(decodeUtf8("a\xC3"), (std::vector<uint32_t>{'a', 0xFFFD}));
}

}  // namespace
}  // namespace tg
