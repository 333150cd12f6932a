/*
 * Gives UI tests a scene with a canvas, helpers that build widgets on it and a Counter that
 * records what their bindings fire. A binding finds its receiver by object name, component type
 * name and operation name, so the names in bind() must match those registered and created in the
 * constructor.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/content/registry.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace tg::testing_ui {

// Counts the operations bindings fire at it.
struct Counter : Component {
  int clicks = 0, downs = 0, ups = 0;
  float last = 0;
  void click() { ++clicks; }
  void down() { ++downs; }
  void up() { ++ups; }
  void take(float v) { last = v; }
  static void reflect(TypeBuilder<Counter>& t) {
    t.op("click", &Counter::click).op("down", &Counter::down).op("up", &Counter::up).op("take", &Counter::take);
  }
};

class UiScene : public ::testing::Test {
 protected:
  UiScene() {
    registerUiTypes(registry);
    registry.add<Counter>("Counter");
    ctx.attach(registry);
    canvas = scene.create("Canvas");
    canvas->add<Canvas>();
    counter = scene.create("counter")->add<Counter>();
  }

  // A widget at local (x, y) from its parent's centre, w x h canvas units.
  Object* widget(const std::string& name, float x, float y, float w, float h, Object* parent = nullptr) {
    Object* o = scene.create(name, parent ? parent : canvas);
    o->setLocalPosition({x, y, 0});
    auto* r = o->add<UiRect>();
    r->size = {w, h};
    return o;
  }
  Binding bind(const std::string& op) {
    Binding b;
    // Refers to the object created as "counter" in the constructor; renaming one without the other
    // breaks the link.
    b.target = "@counter";
    b.component = "Counter";
    b.op = op;
    return b;
  }
  Button* button(const std::string& name, float x, float y, float w = 200, float h = 80, Object* parent = nullptr) {
    Object* o = widget(name, x, y, w, h, parent);
    o->add<Image>();
    auto* b = o->add<Button>();
    b->onClick.push_back(bind("click"));
    b->onPointerDown.push_back(bind("down"));
    b->onPointerUp.push_back(bind("up"));
    return b;
  }

  // The order of these members matters: scene is built from ctx, so ctx comes first, and
  // destruction in reverse order takes the scene down before the context and the registry it uses.
  TypeRegistry registry;
  Context ctx;
  Scene scene{ctx, SceneId{0, {}}};
  Object* canvas = nullptr;
  Counter* counter = nullptr;
};

}  // namespace tg::testing_ui
