// The window changing shape: a resize or F11 draws at the new size, and a portrait window shows
// the game at 16:9 between two bars with a hint, its buttons still under the pointer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/desktop_frontend.h"
#include "engine/render/render_components.h"
#include "engine/ui/widgets.h"
#include "xvfb_display.h"

namespace tg {
namespace {
using testing_render::XvfbDisplay;

// Portrait, and small enough to fit the test display (1280x720) as a window.
constexpr int kW = 360, kH = 640;

// Opens a window for each test, since the tests change its size and full-screen state and each has
// to begin in portrait.
class WindowShape : public testing::Test {
 protected:
  // A skip returns at once, so the scene is left empty when there is no window. Otherwise it holds
  // a camera on plain sky and one red button of 200 x 100 units in the middle of an expanding
  // canvas.
  void SetUp() override {
    XvfbDisplay& x = XvfbDisplay::shared();
    if (!x.running()) GTEST_SKIP() << "no X display for window tests: " << x.problem();
    FrontendOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    std::string error;
    front = DesktopFrontend::create(o, &error);
    if (!front) GTEST_SKIP() << "no OpenGL 3.3 window: " << error;
    ctx.input = &input;
    Object* cam = scene.create("Main Camera");
    cam->setPosition({0, 0, -5});
    auto* c = cam->add<Camera>();
    c->clearFlags = Camera::SolidColor;
    c->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    Object* canvas = scene.create("Canvas");
    canvas->add<Canvas>()->screenMatch = Canvas::Expand;
    button = scene.create("play", canvas);
    button->add<UiRect>()->size = {200, 100};
    button->add<Image>()->color = Color::red();
    play = button->add<Button>();
  }
  void TearDown() override { front.reset(); }

  RgbaImage draw() {
    ctx.time.frameCount++;
    ctx.scene = &scene;
    scene.startPending();
    ctx.time.unscaledDeltaTime = 1.0f / 60;
    front->beginFrame(ctx);
    front->render(ctx, scene);
    front->gui(ctx, scene);
    front->endFrame(ctx);
    // Closes the frame for input as well, after the interface has had its chance to read it.
    input.endFrame();
    return front->readPixels();
  }
  // A few frames, for the X server to carry out a resize.
  RgbaImage settle() {
    RgbaImage img;
    for (int i = 0; i < 5; ++i) img = draw();
    return img;
  }
  // Sends press and release together, so each call is one whole keystroke and a second call is a
  // new press.
  void pressF11() {
    front->simulate({WindowEvent::Key, "f11", true, false, 0, 0, 0});
    front->simulate({WindowEvent::Key, "f11", false, false, 0, 0, 0});
  }
  // The camera's background in bytes: 0.2, 0.4 and 0.8 times 255 give 51, 102 and 204, with 2 to
  // spare for rounding.
  static bool isSky(const RgbaImage& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return std::abs(p[0] - 51) <= 2 && std::abs(p[1] - 102) <= 2 && std::abs(p[2] - 204) <= 2;
  }
  static bool isBlack(const RgbaImage& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return p[0] < 8 && p[1] < 8 && p[2] < 8;
  }

  Context ctx;
  Input input;
  Scene scene{ctx, SceneId{0, {}}};
  std::unique_ptr<DesktopFrontend> front;
  Object* button = nullptr;
  Button* play = nullptr;
};

TEST_F(WindowShape, APortraitWindowLetterboxesTheGameWithAHintAndKeepsItsButtonsUnderThePointer) {
  RgbaImage img = draw();
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  // The picture read back is the whole window, bars included, while width() and height() give only
  // the game's part. 360 * 9 / 16 = 202.5 is rounded to 203 rows, which start at row (640 - 203) /
  // 2 = 218.
  const UiBox area = front->gameArea();
  EXPECT_EQ(front->width(), kW);
  EXPECT_EQ(front->height(), 203) << "16:9 across the width";
  const int top = static_cast<int>(area.y);
  EXPECT_EQ(top, (kH - 203) / 2);
  EXPECT_TRUE(isSky(img, 2, top + 2));
  EXPECT_TRUE(isSky(img, kW - 3, top + 200));
  EXPECT_TRUE(isBlack(img, 2, top - 3));
  EXPECT_TRUE(isBlack(img, kW / 2, kH - 3)) << "a bar below";
  int hint = 0;
  // The bar is black and the sky's red is only 51, so bright red values above the game can only be
  // the hint's letters.
  for (int y = 0; y < top; ++y)
    for (int x = 0; x < kW; ++x) hint += img.at(x, y)[0] > 200;
  EXPECT_GT(hint, 100) << "the hint is written in the bar above";
  // The button in the middle of the game is in the middle of the window.
  const uint8_t* mid = img.at(kW / 2, kH / 2);
  EXPECT_GT(mid[0], 200);
  EXPECT_LT(mid[2], 40);
  // Given in window pixels: row 320 less the bar's 218 is row 102 of the game, about the middle of
  // its 203, where the button is.
  front->simulate({WindowEvent::PointerDown, "", false, false, 0, kW / 2.0f, kH / 2.0f});
  draw();
  EXPECT_TRUE(play->pressed()) << "window pixels land on the game's own";
  front->simulate({WindowEvent::PointerUp, "", false, false, 0, kW / 2.0f, kH / 2.0f});
  draw();
  EXPECT_FALSE(play->pressed());
}

TEST_F(WindowShape, F11FillsTheDisplayAndComesBack) {
  draw();
  pressF11();
  RgbaImage img = settle();
  // Asserted because the pixel reads below use coordinates that exist only at this size.
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  EXPECT_EQ(front->width(), 1280) << "a landscape display: no letterbox";
  for (auto [x, y] : {std::pair{2, 2}, {1277, 2}, {2, 717}, {1277, 717}}) EXPECT_TRUE(isSky(img, x, y)) << x << "," << y;
  // The button scales with the canvas and stays centred.
  const uint8_t* mid = img.at(640, 360);
  EXPECT_GT(mid[0], 200);
  // Scale 1 puts the button at x 540 to 740, so column 470 is clear of it, but a button drawn much
  // too large would cover it.
  EXPECT_TRUE(isSky(img, 640 - 170, 360)) << "a 200 unit button at scale 1 is 200 pixels wide";
  // The same key leaves full screen, and the window has to get its earlier size back.
  pressF11();
  img = settle();
  EXPECT_EQ(img.width, kW);
  EXPECT_EQ(img.height, kH);
}

TEST_F(WindowShape, AResizedWindowDrawsAtItsNewSize) {
  draw();
  // As a player dragging the window's corner would.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  // 900 x 400 is wider than 16:9, yet the corner checks below expect sky and no bars at the sides.
  SDL_SetWindowSize(window, 900, 400);
  RgbaImage img = settle();
  ASSERT_EQ(img.width, 900);
  ASSERT_EQ(img.height, 400);
  EXPECT_EQ(front->height(), 400) << "landscape: the whole window";
  for (auto [x, y] : {std::pair{2, 2}, {897, 2}, {2, 397}, {897, 397}}) EXPECT_TRUE(isSky(img, x, y)) << x << "," << y;
  EXPECT_GT(img.at(450, 200)[0], 200) << "the button stays centred";
  // Going back to portrait in the same window shows that the bars are decided anew at each size.
  SDL_SetWindowSize(window, kW, kH);
  img = settle();
  EXPECT_EQ(img.height, kH);
  EXPECT_TRUE(isBlack(img, kW / 2, kH - 3)) << "portrait again: letterboxed";
}

}  // namespace
}  // namespace tg
