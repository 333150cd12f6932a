/*
 * Presses, moves and releases pointers at chosen canvas points and checks what the widgets there
 * do. Widgets are placed by their offset from the centre of a 1280 x 720 canvas with y pointing
 * up, so one at (x, y) is centred on (640 + x, 360 + y). Buttons made by the fixture report to one
 * shared Counter, so clicks, downs and ups are sums over a test's buttons and keep adding up from
 * tap to tap.
 */
#include "engine/ui/canvas_pointer.h"

#include "ui_fixture.h"

namespace tg {
namespace {
using testing_ui::UiScene;

class Pointer : public UiScene {
 protected:
  void tap(float x, float y, int id = 0) {
    ptr.pointerDown(scene, id, x, y);
    ptr.pointerUp(scene, id, x, y);
  }
  CanvasPointer ptr;
};

TEST_F(Pointer, ClickInsideAButtonFiresItsBindingsOnce) {
  button("play", 100, 0);  // covers x 640..840, y 320..400
  tap(700, 360);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);
  tap(500, 360);  // beside it
  tap(700, 500);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->downs, 1);
}

// The button covers x 540..740, y 320..400. Its up binding fires wherever the finger lifts,
// because the press began on it; a click also needs the release to be inside.
TEST_F(Pointer, ReleasingOutsideLiftsWithoutClicking) {
  Button* b = button("play", 0, 0);
  ptr.pointerDown(scene, 1, 640, 360);
  EXPECT_TRUE(b->pressed());
  ptr.pointerMove(scene, 1, 100, 100);
  ptr.pointerUp(scene, 1, 100, 100);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(counter->ups, 1);
  EXPECT_EQ(counter->clicks, 0);
}

// Both buttons cover the same rectangle and the later one lies on top. The zero sum shows that a
// locked button neither reacts nor lets the touch fall through; the count of 1 after unlocking
// shows that one button, not both, gets the tap.
TEST_F(Pointer, NonInteractableButtonsFireNothingAndBlockWhatIsBelow) {
  button("below", 0, 0);
  Button* locked = button("locked", 0, 0);
  locked->interactable = false;
  tap(640, 360);
  EXPECT_EQ(counter->clicks + counter->downs + counter->ups, 0);
  EXPECT_FALSE(locked->pressed());
  locked->interactable = true;
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 1);
}

// Presses are kept per pointer id, so each lift must name the id that made the press.
TEST_F(Pointer, SeveralFingersHoldSeveralButtons) {
  Button* accel = button("Accel", -400, -200);
  Button* brake = button("Brake", 400, -200);
  ptr.pointerDown(scene, 10, 240, 160);
  ptr.pointerDown(scene, 11, 1040, 160);
  EXPECT_TRUE(accel->pressed());
  EXPECT_TRUE(brake->pressed());
  EXPECT_EQ(accel->tint(), accel->pressedColor);
  ptr.pointerUp(scene, 10, 240, 160);
  EXPECT_FALSE(accel->pressed());
  EXPECT_TRUE(brake->pressed()) << "lifting one finger leaves the other button held";
  ptr.pointerUp(scene, 11, 1040, 160);
  EXPECT_FALSE(brake->pressed());
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Pointer, TopmostTargetWinsAndLabelsLetTouchesThrough) {
  Object* panelObj = widget("panel", 0, 0, 600, 400);
  panelObj->add<Image>();
  Button* onPanel = button("onPanel", 0, 0, 200, 80, panelObj);
  Object* label = widget("label", 0, 0, 180, 60, &onPanel->object());
  label->add<Text>()->text = "Play";
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 1) << "a label passes the touch to its button";
  EXPECT_EQ(ptr.handlerAtCanvas(scene, 640, 360), &onPanel->object());
  // A full-screen image laid over everything swallows touches.
  Object* cover = widget("cover", 0, 0, 1280, 720);
  cover->add<Image>();
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 1);
  // The cover is the target although nothing on it reacts: targetAtCanvas names what the touch
  // lands on, handlerAtCanvas the object that acts on it.
  EXPECT_EQ(ptr.targetAtCanvas(scene, 640, 360), cover);
  cover->get<Image>()->raycastTarget = false;
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Pointer, HiddenAndInactivePanelsTakeNoTouches) {
  Object* menu = widget("menu", 0, 0, 600, 400);
  button("inMenu", 0, 0, 200, 80, menu);
  // The panel stays active here; moving it to x 9990 carries its child button off the canvas too.
  menu->setLocalPosition({9990, 150, 0});
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 0);
  menu->setLocalPosition({0, 0, 0});
  menu->setActive(false);
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 0);
  menu->setActive(true);
  tap(640, 360);
  EXPECT_EQ(counter->clicks, 1);
}

struct SliderCase {
  const char* name;
  bool vertical;
  float x, y;  // where the drag ends, canvas units
  // The range is -5..15, so the value is -5 + 20 * t, with t the clamped share of the track.
  // Ending at y 260 on y 160..560 gives t = 100 / 400 = 0.25 and a value of 0; y 900 lies past the
  // top and gives 15.
  float expected;
};

class SliderDrag : public Pointer, public testing::WithParamInterface<SliderCase> {};

TEST_P(SliderDrag, FollowsThePointerAlongItsAxis) {
  const SliderCase& c = GetParam();
  // Vertical: x 620..660, y 160..560. Horizontal: x 440..840, y 340..380.
  Object* o = c.vertical ? widget("s", 0, 0, 40, 400) : widget("s", 0, 0, 400, 40);
  auto* s = o->add<Slider>();
  s->vertical = c.vertical;
  s->minValue = -5;
  s->maxValue = 15;
  s->setValueWithoutNotify(0);
  Binding report = bind("take");
  s->onValueChanged.push_back(report);
  ptr.pointerDown(scene, 3, 640, 360);
  EXPECT_NEAR(s->value(), 5, 1e-3f) << "touching the middle jumps there";
  ptr.pointerMove(scene, 3, c.x, c.y);
  ptr.pointerUp(scene, 3, c.x, c.y);
  EXPECT_NEAR(s->value(), c.expected, 1e-3f);
  EXPECT_NEAR(counter->last, c.expected, 1e-3f) << "value-changed binding gets the value";
}

INSTANTIATE_TEST_SUITE_P(
    Slider, SliderDrag,
    testing::Values(SliderCase{"vertical_to_top", true, 640, 560, 15},
                    SliderCase{"vertical_past_top", true, 700, 900, 15},
                    SliderCase{"vertical_to_bottom", true, 640, 100, -5},
                    SliderCase{"vertical_quarter", true, 0, 260, 0},
                    SliderCase{"horizontal_right", false, 840, 360, 15},
                    SliderCase{"horizontal_quarter", false, 540, 0, 0}),
    [](const testing::TestParamInfo<SliderCase>& i) { return std::string(i.param.name); });

TEST_F(Pointer, WholeNumberSlidersRoundWhileDragging) {
  Object* o = widget("s", 0, 0, 400, 40);
  auto* s = o->add<Slider>();
  s->maxValue = 4;
  s->wholeNumbers = true;
  // x 680 is 0.6 of the way along 440..840, which on a scale of 0 to 4 is 2.4 and rounds to 2.
  ptr.pointerDown(scene, 0, 440 + 400 * 0.6f, 360);
  EXPECT_EQ(s->value(), 2);
  s->interactable = false;
  ptr.pointerMove(scene, 0, 840, 360);
  EXPECT_EQ(s->value(), 2) << "a slider made non-interactable stops following";
}

TEST_F(Pointer, TogglesFlipOnReleaseInside) {
  Object* o = widget("t", 0, 0, 100, 100);
  auto* t = o->add<Toggle>();
  tap(640, 360);
  EXPECT_TRUE(t->isOn());
  ptr.pointerDown(scene, 0, 640, 360);
  ptr.pointerUp(scene, 0, 0, 0);
  EXPECT_TRUE(t->isOn());
}

TEST_F(Pointer, InputFieldsTakeFocusAndKeyboardText) {
  Object* o = widget("InputFieldname", 0, 0, 300, 50);
  auto* f = o->add<InputField>();
  f->characterLimit = 4;
  // The end of an edit is bound to the click operation, so counter->clicks counts finished edits
  // in this test.
  f->onEndEdit.push_back(bind("click"));
  ptr.textInput("lost");
  EXPECT_EQ(f->text, "");
  tap(640, 360);
  EXPECT_TRUE(f->focused());
  ptr.textInput("Mä");
  // Two characters are already in, so the limit of 4 leaves room for "ki" and the rest is dropped.
  ptr.textInput("kiXYZ");
  EXPECT_EQ(f->text, "Mäki") << "the limit counts characters, not bytes";
  ptr.backspace();
  EXPECT_EQ(f->text, "Mäk");
  ptr.backspace();
  // This removes the "ä", which is two bytes in UTF-8; cutting a single byte would leave a broken
  // character behind the "M".
  ptr.backspace();
  EXPECT_EQ(f->text, "M");
  tap(10, 10);  // touching elsewhere ends the edit
  EXPECT_FALSE(f->focused());
  EXPECT_EQ(counter->clicks, 1);
  ptr.textInput("x");
  EXPECT_EQ(f->text, "M");
}

TEST_F(Pointer, WindowPixelsAreScaledAndFlipped) {
  ptr.setScreenSize(2560, 1440);
  button("b", -400, 200);  // canvas x 140..340, y 520..600
  // The window has two pixels per canvas unit and counts y from the top. Canvas point (240, 560)
  // is therefore pixel (480, 320); without the flip, 320 would mean canvas y 160 and miss the
  // button.
  ptr.pointerDownPixels(scene, 0, 480, 2 * (720 - 560));
  ptr.pointerUpPixels(scene, 0, 480, 2 * (720 - 560));
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Pointer, ButtonsRemovedWhilePressedAreForgotten) {
  Button* b = button("b", 0, 0);
  ptr.pointerDown(scene, 0, 640, 360);
  scene.destroy(&b->object());
  // Destruction takes effect at the flush, so the release below comes when the pressed button no
  // longer exists. The pointer must drop the press rather than call into it.
  scene.flushDestroyed();
  ptr.pointerUp(scene, 0, 640, 360);
  EXPECT_EQ(counter->ups, 0);
  EXPECT_FALSE(ptr.held(0));
}

}  // namespace
}  // namespace tg
