/*
 * Pins down what Input reports for keys, touches, the mouse and sticks, with no engine around it.
 * Held keys and touches survive endFrame(), while the pressed and released flags are cleared by
 * it. A tapped key also lets go there and a lifted pointer disappears, so the tests call
 * endFrame() themselves wherever a frame has to end.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace tg {
namespace {

TEST(InputKeys, PressedAndReleasedLastOneFrame) {
  Input in;
  in.setKey("space", true);
  EXPECT_TRUE(in.key("space") && in.keyPressed("space"));
  in.endFrame();
  EXPECT_TRUE(in.key("space"));
  EXPECT_FALSE(in.keyPressed("space"));
  in.setKey("space", false);
  EXPECT_TRUE(in.keyReleased("space"));
  in.endFrame();
  EXPECT_FALSE(in.keyReleased("space"));

  in.tapKey("escape");
  EXPECT_TRUE(in.backPressed());
  in.endFrame();
  EXPECT_FALSE(in.key("escape"));
  EXPECT_TRUE(in.keyReleased("escape")) << "a tap lets go at the end of its frame";
}

TEST(InputKeys, TapOnAHeldKeyKeepsTheHold) {
  Input in;
  in.setKey("left", true);
  in.endFrame();
  // The tap would normally let go at the next endFrame; since the key was already down, the hold
  // wins and no release is reported.
  in.tapKey("left");
  in.endFrame();
  in.endFrame();
  EXPECT_TRUE(in.key("left"));
  EXPECT_FALSE(in.keyReleased("left"));
}

TEST(InputKeys, NamesIgnoreCase) {
  Input in;
  in.setKey("P", true);
  EXPECT_TRUE(in.key("p") && in.keyPressed("p"));
  // Pressing with the other case must find the key already down, so that the single release below
  // ends both.
  in.setKey("p", true);
  in.endFrame();
  in.setKey("p", false);
  EXPECT_FALSE(in.key("P")) << "one key, not two";
  EXPECT_TRUE(in.keyReleased("P"));
  in.tapKey("Escape");
  EXPECT_TRUE(in.backPressed());
}

TEST(KeyNames, EveryKeyInAnyCaseAndNothingElse) {
  // Near misses are refused too: f0, f13 and f01 are not function keys here, and esc does not
  // stand in for escape.
  const std::pair<const char*, const char*> cases[] = {
      {"p", "p"},     {"P", "p"},           {"7", "7"},       {"Up", "up"},  {"ESCAPE", "escape"},
      {"F11", "f11"}, {"f1", "f1"},         {"f9", "f9"},     {"Space", "space"},
      {"pp", ""},     {"f13", ""},          {"f0", ""},       {"f01", ""},   {"Accel", ""},
      {"", ""},       {"esc", ""},          {"enter", ""},    {"ü", ""},
  };
  for (auto [name, key] : cases) EXPECT_EQ(keyNamed(name), key) << name;
}

TEST(InputPointers, MultiTouchDownMoveUpOverFrames) {
  Input in;
  in.pointerDown(7, 10, 20);
  in.pointerDown(9, 300, 40);
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointersDown(), 2);
  EXPECT_TRUE(in.pointer(7)->pressed);
  in.endFrame();
  EXPECT_FALSE(in.pointer(7)->pressed);
  in.pointerMove(7, 15, 25);
  // The lift brings its own position, so x becomes 310 without a move. The pointer stays listed
  // with down false until endFrame, which gives readers one frame to see the release.
  in.pointerUp(9, 310, 45);
  EXPECT_FLOAT_EQ(in.pointer(7)->x, 15);
  EXPECT_TRUE(in.pointer(9)->released);
  EXPECT_FALSE(in.pointer(9)->down);
  EXPECT_FLOAT_EQ(in.pointer(9)->x, 310);
  EXPECT_EQ(in.pointersDown(), 1);
  in.endFrame();
  EXPECT_EQ(in.pointer(9), nullptr) << "a lifted finger is gone after its frame";
  EXPECT_NE(in.pointer(7), nullptr);
}

TEST(InputPointers, QuickTapWithinOneFrameAndReuseOfAnId) {
  Input in;
  in.pointerDown(1, 5, 5);
  in.pointerUp(1, 5, 5);
  in.pointerDown(1, 50, 50);  // the same finger id comes straight back
  // The finished touch stays for the rest of its frame, so id 1 is listed twice: first the tap,
  // both pressed and released, then the new touch. A lookup by id must prefer the second.
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_TRUE(in.pointers()[0].pressed && in.pointers()[0].released);
  EXPECT_TRUE(in.pointers()[1].down);
  EXPECT_FLOAT_EQ(in.pointer(1)->x, 50) << "the id names its latest touch";
  in.pointerMove(2, 1, 1);
  in.pointerUp(2, 1, 1);
  EXPECT_EQ(in.pointers().size(), 2u) << "moves and lifts of unknown ids change nothing";
}

TEST(InputMouse, LeftButtonIsThePointerAndOthersAreButtons) {
  Input in;
  in.setMousePosition(100, 200);
  in.setMouseButton(MouseButton::Left, true);
  ASSERT_NE(in.pointer(Input::kMousePointer), nullptr);
  in.setMousePosition(120, 210);
  EXPECT_FLOAT_EQ(in.pointer(Input::kMousePointer)->y, 210);
  // Only the left button makes a pointer; the right one must leave the count at 1.
  in.setMouseButton(MouseButton::Right, true);
  EXPECT_TRUE(in.mouseButton(MouseButton::Right));
  EXPECT_EQ(in.pointers().size(), 1u);
  in.setMouseButton(MouseButton::Left, false);
  EXPECT_TRUE(in.pointer(Input::kMousePointer)->released);
}

TEST(InputSticks, ClampedAndAbsentReadZero) {
  Input in;
  // Values beyond the range are cut to 1, and a stick that was never set reads 0 instead of
  // failing.
  in.setStick("leftx", 3);
  EXPECT_FLOAT_EQ(in.stick("leftx"), 1);
  EXPECT_FLOAT_EQ(in.stick("righty"), 0);
}

}  // namespace
}  // namespace tg
