/*
 * Puts the slider's value into one parameter of the front tyre's sideways friction curve and gives
 * the whole curve to both tyres. A panel switch and a turntable share the file but no state with
 * it.
 */
#include "game/garage/tuning.h"

#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/widgets.h"

namespace tg {

namespace {
WheelCollider* wheelNamed(Scene& s, const char* name) {
  Object* o = s.find(name);
  return o ? o->get<WheelCollider>() : nullptr;
}
}  // namespace

void debugslider::change(float WheelFrictionCurve::*parameter) {
  Scene& s = scene();
  WheelCollider* front = wheelNamed(s, "WheelFrontWheelCollider");
  const auto* slider = object().get<Slider>();
  if (!front || !slider) return;
  // Starting from the front wheel's live curve keeps what other sliders set earlier. The back
  // wheel's own curve is replaced whole, and a missing back wheel is skipped.
  myWfc_ = front->sidewaysFriction;
  myWfc_.*parameter = slider->value();
  front->setSidewaysFriction(myWfc_);
  if (WheelCollider* back = wheelNamed(s, "WheelBackWheelCollider")) back->setSidewaysFriction(myWfc_);
}

void debugslider::reflect(TypeBuilder<debugslider>& t) {
  t.op("saadanyt", &debugslider::saadanyt)
      .op("saadanyt2", &debugslider::saadanyt2)
      .op("saadanyt3", &debugslider::saadanyt3)
      .op("saadanyt4", &debugslider::saadanyt4);
}

void devtoggle::flip() {
  const auto* t = object().get<Toggle>();
  // Copies the toggle's state instead of flipping the panel's, so the two cannot drift apart.
  if (panel && t) panel->setActive(t->isOn());
}

void devtoggle::reflect(TypeBuilder<devtoggle>& t) {
  t.field("panel", &devtoggle::panel).op("flip", &devtoggle::flip);
}

void testirotatee::fixedUpdate() {
  Vec3 e = object().localEulerAngles();
  object().setLocalEulerAngles({e.x, e.y + 1, e.z});
}

void testirotatee::reflect(TypeBuilder<testirotatee>&) {}

}  // namespace tg
