#pragma once
// The bicycle scene's on-screen controls: the pedal "Stick" sets the pedalling level, held
// steering buttons ramp the steering, the brake, and a jump charged while its button is held.
#include <optional>

#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"

namespace tg {

class controlHub;
class bicycle_code;

class keyboardControls : public Component {
 public:
  Ref<Object> pyora;  // the bicycle
  Ref<Object> kaasupoljin;  // the on-screen pedal
  int suunta = 0;  // steering held: 1 left, 2 right
  int jarruttaa = 0;  // 2 while braking
  int lataahyppya = 0;  // 1 while charging a jump
  float hyppyvoimaa = 0;  // jump charge 0..50
  Ref<Object> voimaparent;  // the charge display; child 0 shows while charging
  Ref<Object> voimaslider;
  // While a pedal button is held it turns the Stick at this speed (keys and buttons pedal as
  // a finger turning the Stick would).
  float polkunopeus = 0;

  void start() override;
  void update() override;
  void fixedUpdate() override;

  void nojaataakse();
  void einojaa();
  void jarruu();
  void eikaasua();
  void leftii();
  void rightii();
  void eikaannyy();
  void eikaanny();
  void valmistautuuhyppyyn();
  void hyppyvalmis();
  void resettii();
  void kaasua() {}
  void nojaaeteen() {}
  void valmistautuu2() {}
  void poljetaan(float pedalSpeed);
  // A pedal button let go: its speed ends, unless another pedal button took over meanwhile.
  void eipoljeta(float pedalSpeed);
  static void reflect(TypeBuilder<keyboardControls>& t);

 private:
  bicycle_code* bike() const;
  void turnStick(Object& stick);
  Ref<controlHub> hub_;
  std::optional<Vec3> stickHome_;
  float stickAngle_ = 0;
};

}  // namespace tg
