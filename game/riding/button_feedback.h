#pragma once
// Small button helpers of the riding HUD: pressed colour feedback and the manual gear buttons.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"

namespace tg {

// Greys the button while a finger is on it.
class nappivari : public Component {
 public:
  int childtoo = 0;  // 1: the first child's image changes colour too
  int pressed = 0;
  Color mycolor = Color::white();

  static constexpr Color kPressed{0.5f, 0.5f, 0.5f, 1};
  // Over-bright on purpose: channels above 1 draw at full strength.
  static constexpr Color kChildReleased{6, 161, 255, 0.5f};

  void start() override;
  void clicknow();
  void clicknow2();
  static void reflect(TypeBuilder<nappivari>& t);

 private:
  void colourChild(Color c);
};

class gearchange : public Component {
 public:
  int isup = 0;  // non-zero: shifts up, else down
  void changegear();
  static void reflect(TypeBuilder<gearchange>& t);
};

}  // namespace tg
