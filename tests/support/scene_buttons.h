#pragma once
// The shipped UI as a finger uses it: buttons and texts found by name in the running scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"

namespace tg::testing {

inline Button* buttonIn(Scene& s, const char* name) {
  Object* o = s.find(name);
  return o ? o->get<Button>() : nullptr;
}

// Fails the test where there is no such button; the caller lets the frames run after it.
inline void clickIn(Scene& s, const char* name) {
  Button* b = buttonIn(s, name);
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

// Puts a finger on the button or lifts it, once each way.
inline void holdIn(Scene& s, const char* name, bool down) {
  Button* b = buttonIn(s, name);
  ASSERT_NE(b, nullptr) << name;
  if (down && !b->pressed()) b->pointerDown();
  if (!down && b->pressed()) b->pointerUp(false);
}

// A hidden text too: panels are moved away or switched off, and their texts still say things.
inline std::string textIn(Scene& s, const char* name) {
  Object* o = s.findIncludingInactive(name);
  return o && o->get<Text>() ? o->get<Text>()->text : "<no text " + std::string(name) + ">";
}

}  // namespace tg::testing
