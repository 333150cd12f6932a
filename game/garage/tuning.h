#pragma once
// Developer tuning in the ride (the tyres' sideways grip curve from sliders) and a turntable.
#include "engine/content/reflect_fwd.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace tg {

// On a slider's object: each operation puts the slider's value into one parameter of the front
// tyre's sideways curve and gives that curve to both tyres.
class debugslider : public Component {
 public:
  void saadanyt() { change(&WheelFrictionCurve::extremumValue); }
  void saadanyt2() { change(&WheelFrictionCurve::asymptoteSlip); }
  void saadanyt3() { change(&WheelFrictionCurve::asymptoteValue); }
  void saadanyt4() { change(&WheelFrictionCurve::stiffness); }
  const WheelFrictionCurve& curve() const { return myWfc_; }
  static void reflect(TypeBuilder<debugslider>& t);

 private:
  void change(float WheelFrictionCurve::*parameter);
  WheelFrictionCurve myWfc_;
};

// A developer switch on a Toggle: shows the grip sliders' panel while it is on.
class devtoggle : public Component {
 public:
  Ref<Object> panel;
  void flip();
  static void reflect(TypeBuilder<devtoggle>& t);
};

// Turns its object 1 degree about its own y every physics step.
class testirotatee : public Component {
 public:
  void fixedUpdate() override;
  static void reflect(TypeBuilder<testirotatee>& t);
};

}  // namespace tg
