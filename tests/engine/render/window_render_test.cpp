/*
 * Draws small scenes in a real OpenGL window and judges them by the colours of single pixels. The
 * fixture opens the window once for the suite, while the scene and context are new for each test;
 * helpers fill the scene with cameras, lights, boxes and canvas widgets, and draw() runs one frame
 * and hands back the picture. Input tests push made-up window events in and then draw, since the
 * effects are looked for after a frame. Without a display or a GL window the tests are skipped
 * with the reason kept from set-up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../../support/temp_dir.h"
#include "engine/content/registry.h"
#include "engine/core/engine.h"
#include "engine/geometry/mesh_shape.h"
#include "engine/content/resources.h"
#include "engine/input/input.h"
#include "engine/render/register_render.h"
#include "engine/render/desktop_frontend.h"
#include "engine/render/effects.h"
#include "engine/render/mat4.h"
#include "engine/render/render_components.h"
#include "engine/ui/gui.h"
#include "engine/ui/widgets.h"
#include "xvfb_display.h"

namespace tg {
namespace {
using testing_render::XvfbDisplay;

// At 16:9 and half of 1280 x 720, so one canvas unit is half a pixel in the sums below.
constexpr int kW = 640, kH = 360;

struct Rgb {
  int r, g, b;
};

// One window for the whole suite: opening a GL context costs more than the tests.
class WindowRender : public ::testing::Test {
 protected:
  // The X server has to come first, since starting it sets the DISPLAY that the window then opens
  // on. A failure here leaves front() null and its cause in skipReason(), which SetUp turns into a
  // skip for each test.
  static void SetUpTestSuite() {
    XvfbDisplay& x = XvfbDisplay::shared();
    if (!x.running()) {
      skipReason() = "no X display for window tests: " + x.problem();
      return;
    }
    FrontendOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    std::string error;
    front() = DesktopFrontend::create(o, &error);
    if (!front()) skipReason() = "no OpenGL 3.3 window: " + error;
  }
  // Closes the window while the X server still runs; the server is a static object and ends only
  // when the program does.
  static void TearDownTestSuite() { front().reset(); }
  // A static inside a function lets the suite's static set-up and the tests share one window
  // without a definition outside the class.
  static std::unique_ptr<DesktopFrontend>& front() {
    static std::unique_ptr<DesktopFrontend> f;
    return f;
  }
  static std::string& skipReason() {
    static std::string s;
    return s;
  }
  void SetUp() override {
    if (!front()) GTEST_SKIP() << skipReason();
  }

  // Draws one frame of the scene and returns what is on screen.
  RgbaImage draw() {
    // The order matters: components are started before the frame is drawn, scene.onGui() lets them
    // issue their immediate GUI calls before front()->gui() draws, and the pixels are read after
    // that, so the picture holds the world and the interface together.
    ctx.time.frameCount++;
    ctx.scene = &scene;
    scene.startPending();
    // A fixed step keeps the result independent of how fast the machine draws.
    ctx.time.unscaledDeltaTime = 1.0f / 60;
    front()->beginFrame(ctx);
    front()->render(ctx, scene);
    scene.onGui();
    front()->gui(ctx, scene);
    RgbaImage img = front()->readPixels();
    front()->endFrame(ctx);
    return img;
  }
  // y counts down from the top row, the opposite way to canvas positions: a panel at canvas y -150
  // is looked for at kH / 2 + 75. Alpha is dropped.
  static Rgb at(const RgbaImage& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2]};
  }

  // With no rotation the camera looks along +z, so the default position puts the origin 5 units
  // ahead in the middle of the picture. The background colour comes out as 51, 102, 204 in bytes,
  // which is what the tests compare the sky with.
  Camera* camera(Vec3 pos = {0, 0, -5}) {
    Object* o = scene.create("Main Camera");
    o->setPosition(pos);
    auto* c = o->add<Camera>();
    c->clearFlags = Camera::SolidColor;
    c->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    return c;
  }
  // The angles set where it shines: zero is along +z, and 90 about x is straight down.
  Light* light(Vec3 euler) {
    Object* o = scene.create("Directional Light");
    o->setEulerAngles(euler);
    return o->add<Light>();
  }
  // Returns the renderer so that a test can change its material or shadow flags later; the name
  // matters only to tests that look the box up again.
  MeshRenderer* box(Vec3 pos, Vec3 size, MaterialRef m, const char* name = "box") {
    Object* o = scene.create(name);
    o->setPosition(pos);
    o->add<MeshShape>()->size = size;
    auto* r = o->add<MeshRenderer>();
    r->materials = {std::move(m)};
    return r;
  }
  // Makes a new material on each call, so changing one box's colour leaves the others alone. Tests
  // of sharing go through MaterialLibrary instead.
  static MaterialRef colour(Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
  }
  // Made on first use, so scenes without widgets have no canvas, and several widgets in one test
  // share the same one.
  Object* canvasObject() {
    if (!canvas_) {
      canvas_ = scene.create("Canvas");
      canvas_->add<Canvas>();
    }
    return canvas_;
  }
  // x and y are canvas units from the centre, y upwards, and place the widget's middle. For
  // example -400, 200 with size 200 x 100 has its centre at pixel 320 - 200 = 120, 180 - 100 = 80
  // and covers 100 x 50 pixels.
  Object* widget(const char* name, float x, float y, float w, float h) {
    Object* o = scene.create(name, canvasObject());
    o->setLocalPosition({x, y, 0});
    o->add<UiRect>()->size = {w, h};
    return o;
  }

  // Declared before scene, which is built from it and is destroyed first.
  Context ctx;
  Scene scene{ctx, SceneId{0, {}}};
  Object* canvas_ = nullptr;
};

TEST_F(WindowRender, RedBoxInFrontOfTheCameraAndSkyAtTheCorners) {
  camera();
  light({0, 0, 0});  // shining along +z, straight onto the box's near face
  box({0, 0, 0}, {2, 2, 2}, colour(Color::red()));
  RgbaImage img = draw();
  Rgb centre = at(img, kW / 2, kH / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  // Two pixels in from each corner, where the box does not reach. The allowance of 2 covers
  // rounding of the colour to bytes.
  for (auto [x, y] : {std::pair{2, 2}, {kW - 3, 2}, {2, kH - 3}, {kW - 3, kH - 3}}) {
    Rgb c = at(img, x, y);
    EXPECT_NEAR(c.r, 51, 2);
    EXPECT_NEAR(c.g, 102, 2);
    EXPECT_NEAR(c.b, 204, 2);
  }
  FrameStats s = front()->lastStats();
  EXPECT_GE(s.drawCalls, 1);
  // A box has six faces of two triangles each.
  EXPECT_GE(s.triangles, 12);
}

TEST_F(WindowRender, SharedMaterialRecoloursEveryRendererThatUsesIt) {
  camera({0, 0, -8});
  light({0, 0, 0});
  MaterialRef paint = MaterialLibrary::of(scene).add("chassis", Material{"", Color::green(), "", 1, true, {}});
  box({-2, 0, 0}, {1.5f, 1.5f, 1.5f}, paint, "left");
  // Found by name rather than passed on, so the test also shows that the library hands out the
  // same material and not a copy.
  box({2, 0, 0}, {1.5f, 1.5f, 1.5f}, MaterialLibrary::of(scene).find("chassis"), "right");
  RgbaImage before = draw();
  int lx = kW / 2 - 92, rx = kW / 2 + 92;  // the two boxes' centres on screen
  EXPECT_GT(at(before, lx, kH / 2).g, 200);
  EXPECT_GT(at(before, rx, kH / 2).g, 200);
  // Nothing is told about the change; the next frame has to pick the colour up from the material
  // itself.
  paint->color = Color::blue();
  RgbaImage after = draw();
  for (int x : {lx, rx}) {
    EXPECT_GT(at(after, x, kH / 2).b, 200);
    EXPECT_LT(at(after, x, kH / 2).g, 40);
  }
  // A disabled renderer draws nothing.
  scene.find("left")->get<MeshRenderer>()->setEnabled(false);
  Rgb gone = at(draw(), lx, kH / 2);
  EXPECT_NEAR(gone.b, 204, 2);
}

TEST_F(WindowRender, ShadowsDarkenTheGroundUnderABoxAndCanBeSwitchedOff) {
  Camera* c = camera({0, 6, -10});
  c->object().lookAt({0, 0, 0});
  Light* sun = light({90, 0, 0});  // straight down
  sun->shadows = Light::Soft;
  sun->shadowStrength = 1;
  MeshRenderer* ground = box({0, -0.5f, 0}, {30, 1, 30}, colour(Color::white()), "ground");
  box({0, 3, 0}, {2, 0.5f, 2}, colour(Color::white()), "roof");
  // The ground just in front of the roof's shadow centre, seen past the roof's near edge.
  Vec3 spot{0, 0, -0.6f};
  Mat4 view = Mat4::view(c->object().position(), c->object().rotation());
  Vec3 ndc = (Mat4::perspective(c->fieldOfView, float(kW) / kH, c->nearClip, c->farClip) * view).transformPoint(spot);
  // Turns the -1..1 range into pixels, with y flipped because image rows run downwards: 0, -0.5
  // becomes column 320, row 270.
  int sx = static_cast<int>((ndc.x * 0.5f + 0.5f) * kW), sy = static_cast<int>((0.5f - ndc.y * 0.5f) * kH);
  Rgb shaded = at(draw(), sx, sy);
  // The same row a quarter of the window to the right is the same lit ground, clear of the roof's
  // shadow, and serves as the reference for the checks that follow.
  Rgb open = at(draw(), sx + kW / 4, sy);
  EXPECT_LT(shaded.r + 60, open.r) << "shadow under the roof";
  sun->setShadows(Light::None);
  Rgb lit = at(draw(), sx, sy);
  EXPECT_NEAR(lit.r, open.r, 8) << "no shadow once shadows are off";
  sun->setShadows(Light::Hard);
  sun->setShadowResolution(0);
  EXPECT_LT(at(draw(), sx, sy).r + 60, open.r) << "hard shadows at low resolution still fall";
  // Hard shadows are still on at this point, so only the ground's own flag can explain the light
  // coming back.
  ground->receiveShadows = false;
  EXPECT_NEAR(at(draw(), sx, sy).r, open.r, 8) << "a renderer that receives no shadows shows none";
}

TEST_F(WindowRender, OnlyWhatTheViewOrTheShadowBoxHoldsIsDrawnAndOffScreenCastersStillShade) {
  Camera* c = camera({0, 6, -10});
  c->object().lookAt({0, 0, 0});
  Light* sun = light({90, 0, 0});  // straight down
  sun->shadows = Light::Hard;
  sun->shadowStrength = 1;
  box({0, -0.5f, 0}, {30, 1, 30}, colour(Color::white()), "ground");
  draw();
  // The baseline is counted with shadows on, so it includes the shadow pass, and an extra box
  // drawn in either pass would raise it.
  const int ground = front()->lastStats().drawCalls;
  // Boxes behind the camera and far outside the light's box: neither pass draws them.
  for (int i = 0; i < 5; ++i) box({static_cast<float>(i) * 3, 2, -40}, {1, 1, 1}, colour(Color{1, 0, 0, 1}), "behind");
  draw();
  EXPECT_EQ(front()->lastStats().drawCalls, ground) << "nothing behind the view costs a draw";
  // A roof above the top of the view still throws its shadow onto the ground in view.
  Vec3 spot{0, 0, 2};
  Mat4 view = Mat4::view(c->object().position(), c->object().rotation());
  Vec3 ndc = (Mat4::perspective(c->fieldOfView, float(kW) / kH, c->nearClip, c->farClip) * view).transformPoint(spot);
  int sx = static_cast<int>((ndc.x * 0.5f + 0.5f) * kW), sy = static_cast<int>((0.5f - ndc.y * 0.5f) * kH);
  // Has to be read before the roof exists, as the lit value of the same pixel.
  Rgb open = at(draw(), sx, sy);
  box({0, 14, 2}, {3, 0.3f, 3}, colour(Color::white()), "roof");
  Vec3 roofNdc = (Mat4::perspective(c->fieldOfView, float(kW) / kH, c->nearClip, c->farClip) * view).transformPoint({0, 14, 2});
  // Asserted because the last check says nothing about off-screen casters if the roof is in the
  // picture. Seen from the camera it stands about 65 degrees above the line of sight.
  ASSERT_GT(roofNdc.y, 1.0f) << "the roof is above the picture";
  EXPECT_LT(at(draw(), sx, sy).r + 60, open.r) << "its shadow falls in view";
}

TEST_F(WindowRender, CanvasTextAndHiddenPanels) {
  camera();
  Object* label = widget("hello", 0, 100, 400, 100);
  auto* t = label->add<Text>();
  t->text = "Hello";
  t->fontSize = 60;
  t->alignment = 1;
  Object* panel = widget("panel", 0, -150, 300, 200);
  panel->add<Image>()->color = Color::red();
  RgbaImage img = draw();
  // Text box on screen: canvas scale 0.5 at 640 x 360.
  auto rect = screenRectOf(*label);
  ASSERT_TRUE(rect);
  int dark = 0, darkOutside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgb c = at(img, x, y);
      // The sky sums to 51 + 102 + 204 = 357 and the red panel to about 255, so neither counts as
      // dark and only the letters do.
      bool isDark = c.r + c.g + c.b < 150;
      bool inside = x >= rect->x && x < rect->x + rect->w && y >= rect->y && y < rect->y + rect->h;
      (inside ? dark : darkOutside) += isDark;
    }
  EXPECT_GT(dark, 200) << "the letters are drawn in their rectangle";
  EXPECT_EQ(darkOutside, 0);
  Rgb red = at(img, kW / 2, kH / 2 + 75);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.b, 40);
  // The panel stays enabled and is just moved far outside the canvas, so position alone has to
  // hide it.
  panel->setLocalPosition({9990, 150, 0});
  Rgb hidden = at(draw(), kW / 2, kH / 2 + 75);
  EXPECT_NEAR(hidden.b, 204, 2) << "a panel at x 9990 leaves the sky";
  EXPECT_FALSE(isOnScreen(*panel));
}

TEST_F(WindowRender, RawImageShowsWhatARenderTextureCameraSees) {
  camera();
  // 100 units to the side, so that the main camera does not see the green box and the widget is
  // the only way for it to reach the window.
  Camera* preview = camera({100, 0, -5});
  // The name is the whole link between the camera and the RawImage below; the two strings have to
  // match.
  preview->targetTexture = "garagepreview";
  preview->targetWidth = 128;
  preview->targetHeight = 128;
  preview->backgroundColor = Color::black();
  auto* lamp = box({100, 0, 0}, {2, 2, 2}, colour(Color::green()));
  // The scene has no light, so the box must show its colour without one.
  lamp->materials[0]->unlit = true;
  Object* shown = widget("renderimage", -300, 0, 400, 400);
  shown->add<RawImage>()->texture = "garagepreview";
  RgbaImage img = draw();
  auto r = screenRectOf(*shown);
  Rgb mid = at(img, static_cast<int>(r->x + r->w / 2), static_cast<int>(r->y + r->h / 2));
  EXPECT_GT(mid.g, 200);
  EXPECT_LT(mid.r, 40);
  // Three pixels inside the widget's corner: still the preview picture, but outside the box in it.
  Rgb edge = at(img, static_cast<int>(r->x + 3), static_cast<int>(r->y + 3));
  EXPECT_LT(edge.r + edge.g + edge.b, 20) << "the preview camera's black background";
}

TEST_F(WindowRender, ImmediateGuiDrawsLabelsAndTintsAfterTheCanvas) {
  camera();
  // 1280 x 720 units at scale 0.5 cover the whole window, so bright pixels can only come from what
  // is drawn over the panel.
  Object* panel = widget("panel", 0, 0, 1280, 720);
  panel->add<Image>()->color = Color::black();
  struct Hud : Component {
    void onGui() override {
      Gui& g = Gui::of(scene());
      // Immediate GUI rectangles are window pixels from the top left, unlike the canvas units of
      // widget(). The counting loop below spans this same rectangle.
      g.label({20, 20, 300, 60}, "Speed 88", 40, Color::white());
      g.setDepth(-1);
      g.drawTexture({kW - 100.0f, kH - 100.0f, 100, 100}, "white", Color::red());
      // Depth is set on the Gui rather than passed with a call, so it is put back for whatever
      // draws next.
      g.setDepth(0);
    }
  };
  scene.create("hud")->add<Hud>();
  RgbaImage img = draw();
  int bright = 0;
  for (int y = 20; y < 80; ++y)
    for (int x = 20; x < 320; ++x) bright += at(img, x, y).g > 150;
  EXPECT_GT(bright, 100) << "label text over the black canvas panel";
  Rgb tint = at(img, kW - 50, kH - 50);
  EXPECT_GT(tint.r, 200);
  EXPECT_LT(tint.g, 40);
  EXPECT_TRUE(Gui::of(scene).findLabel("Speed 88"));
}

TEST_F(WindowRender, ParticlesAndTrailsShowUp) {
  camera();
  Object* fx = scene.create("dust");
  fx->setEulerAngles({-90, 0, 0});
  auto* e = fx->add<ParticleEmitter>();
  // Equal start and end values make the look independent of the particle's age, and zero speed
  // keeps it at the origin in mid-picture.
  e->startColor = e->endColor = Color::white();
  e->startSpeed = 0;
  e->startSize = e->endSize = 1.5f;
  e->emit(1);
  RgbaImage img = draw();
  Rgb c = at(img, kW / 2, kH / 2);
  EXPECT_GT(c.r, 200) << "a white particle in the middle";
  e->clear();
  Rgb cleared = at(draw(), kW / 2, kH / 2);
  EXPECT_LT(cleared.r, 80);
}

TEST_F(WindowRender, WindowInputReachesButtonsKeysAndGuiSliders) {
  camera();
  Input input;
  // ctx is a fixture member and outlives this local, so the pointer is cleared at the end of the
  // test. An assertion that returned early would skip that.
  ctx.input = &input;
  struct Clicks : Component {
    int n = 0;
    void click() { ++n; }
    // Publishes click under a name, which is how the button's binding below can reach it.
    static void reflect(TypeBuilder<Clicks>& t) { t.op("click", &Clicks::click); }
  };
  TypeRegistry reg;
  reg.add<Clicks>("Clicks");
  ctx.attach(reg);
  Object* target = scene.create("target");
  target->addComponent(std::make_unique<Clicks>(), "Clicks");
  Object* b = widget("play", -400, 200, 200, 100);  // pixels x 70..170, y 55..105 at half scale
  b->add<Image>();
  // The binding is resolved by text: the object called target, its component registered as Clicks,
  // and that component's click operation.
  b->add<Button>()->onClick.push_back(Binding{"@target", "Clicks", "click", {}, {}});
  // A finger and the mouse at once, in window pixels.
  WindowEvent down{WindowEvent::PointerDown, "", false, false, 3, 120, 80};
  front()->simulate(down);
  draw();
  EXPECT_TRUE(b->get<Button>()->pressed());
  WindowEvent up = down;
  // Only the kind changes, so the same pointer lets go at the same place, 120, 80, the middle of
  // the button. That makes it a click.
  up.kind = WindowEvent::PointerUp;
  front()->simulate(up);
  draw();
  EXPECT_EQ(target->get<Clicks>()->n, 1);
  front()->simulate({WindowEvent::Key, "w", true, false, 0, 0, 0});
  draw();
  EXPECT_TRUE(input.key("w"));
  // No key-up for w is sent, so losing focus alone has to release it.
  front()->simulate({WindowEvent::FocusLost, "", false, false, 0, 0, 0});
  draw();
  EXPECT_FALSE(input.key("w")) << "keys are let go when the window loses focus";

  // Controller events reach the handler the program installs, buttons and axes alike.
  std::vector<std::string> pads;
  front()->setPadHandler([&pads](const WindowEvent& e) {
    // to_string(0.75f) gives 0.750000, and its first four characters are 0.75. Buttons are written
    // as name and direction, such as start down.
    pads.push_back(e.text + (e.kind == WindowEvent::PadButton ? (e.down ? " down" : " up")
                                                              : " " + std::to_string(e.value).substr(0, 4)));
  });
  WindowEvent pad{WindowEvent::PadButton, "start", true, false, 0, 0, 0};
  front()->simulate(pad);
  pad.down = false;
  front()->simulate(pad);
  front()->simulate({WindowEvent::PadAxis, "lefttrigger", false, false, 0, 0, 0, 0.75f});
  draw();
  EXPECT_EQ(pads, (std::vector<std::string>{"start down", "start up", "lefttrigger 0.75"}));

  // The immediate GUI's vertical slider follows the mouse dragged to its top.
  struct Tuner : Component {
    float value = 0.5f;
    // The result is fed back as the next frame's input, so the value lasts between frames. The
    // slider spans y 100 to 300, with 10 at the top and 0 at the bottom.
    void onGui() override { value = Gui::of(scene()).verticalSlider({500, 100, 30, 200}, value, 10, 0); }
  };
  auto* tuner = scene.create("tuner")->add<Tuner>();
  draw();
  front()->simulate({WindowEvent::PointerMove, "", false, false, 0, 515, 200});
  draw();
  front()->simulate({WindowEvent::PointerDown, "", false, false, 0, 515, 200});
  draw();
  // y 50 is 50 pixels above the slider's top, so the value has to stop at 10 instead of running
  // on.
  front()->simulate({WindowEvent::PointerMove, "", false, false, 0, 515, 50});
  draw();
  draw();
  front()->simulate({WindowEvent::PointerUp, "", false, false, 0, 515, 50});
  draw();
  EXPECT_FLOAT_EQ(tuner->value, 10) << "dragged past the top reads the top value";
  ctx.input = nullptr;
}

TEST_F(WindowRender, DemoScenesFromContentFiles) {
  TypeRegistry reg;
  // The content names component types as text, so they have to be registered before a scene is
  // loaded.
  registerRenderTypes(reg);
  registerUiTypes(reg);
  reg.add<MeshShape>("MeshShape");
  Resources res(std::filesystem::path(TG_SOURCE_DIR) / "tests/engine/render/content", reg);
  ctx.attach(res);
  ctx.attach(reg);
  Scene demo(ctx, SceneId{-1, "render_demo"});
  res.loadScene(demo, demo.id());
  auto* box = demo.find("box")->get<MeshRenderer>();
  auto* wheel = demo.find("wheel")->get<MeshRenderer>();
  // Compares the material objects themselves, so two equal copies would not pass.
  EXPECT_EQ(box->material(), wheel->materials[1]) << "both wear the shared paint";
  EXPECT_TRUE(demo.findPath("road/end"));
  EXPECT_TRUE(demo.findPath("road/lane1"));
  ctx.scene = &demo;
  // The frame is written out here because draw() is tied to the fixture's own scene.
  ctx.time.frameCount++;
  demo.startPending();
  front()->beginFrame(ctx);
  front()->render(ctx, demo);
  front()->gui(ctx, demo);
  RgbaImage img = front()->readPixels();
  front()->endFrame(ctx);
  // The sky shows above the horizon, and the frame drew every shape in few calls.
  Rgb top = at(img, kW / 2, 3);
  EXPECT_GT(top.b, top.r);
  EXPECT_LE(front()->lastStats().drawCalls, 30);

  Scene panel(ctx, SceneId{-1, "canvas_demo"});
  res.loadScene(panel, panel.id());
  EXPECT_TRUE(isOnScreen(*panel.find("play")));
  EXPECT_FALSE(isOnScreen(*panel.findPath("Canvas/shopmenu/label")));
  CanvasPointer p;
  // This pointer works without the window, so it has to be told the screen size before it is given
  // pixels.
  p.setScreenSize(kW, kH);
  auto r = screenRectOf(*panel.find("locked"));
  ASSERT_TRUE(r);
  // The press lands in the middle of the locked button, so a miss cannot be why it stays
  // unpressed.
  p.pointerDownPixels(panel, 0, r->x + r->w / 2, r->y + r->h / 2);
  EXPECT_FALSE(panel.find("locked")->get<Button>()->pressed());
  // demo, res and reg end with this test while ctx lives on in the fixture, so it has to let go of
  // them here.
  ctx.scene = &scene;
  ctx.detachResources();
  ctx.detachRegistry();
}

TEST_F(WindowRender, ScreenshotWritesTheFrameAsPng) {
  camera();
  light({0, 0, 0});
  box({0, 0, 0}, {2, 2, 2}, colour(Color::red()));
  // The capture is asked for before the frame is drawn; writeScreenshot then saves that frame.
  front()->captureNextFrame();
  draw();
  const testing::TempDir tmp{"tg-shot"};
  const auto file = tmp / "shot.png";
  std::string error;
  ASSERT_TRUE(front()->writeScreenshot(file, &error)) << error;
  RgbaImage back;
  ASSERT_TRUE(readPng(file, back, &error)) << error;
  std::filesystem::remove(file);
  EXPECT_EQ(back.width, kW);
  EXPECT_EQ(back.height, kH);
  EXPECT_GT(back.at(kW / 2, kH / 2)[0], 200);
  EXPECT_LT(back.at(kW / 2, kH / 2)[1], 40);
  EXPECT_FALSE(front()->writeScreenshot("/nonexistent-dir/x.png", &error));
  // The message has to name the path that could not be written.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace tg
