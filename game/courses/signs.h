#pragma once
// Canvas pieces of the courses: a flip-book picture and a notice shown until dismissed once.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

// Swaps its Image's sprite through kuva2, kuva4, kuva3, a long kuva2 and a short kuva1, each
// step `laskurr` physics steps long.
class imagechange : public Component {
 public:
  std::string kuva1, kuva2, kuva3, kuva4;  // sprite names
  float mytime = 0;
  int laskurr = 10;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<imagechange>& t);
};

// A notice that stays off screen in every later run once `clickme` dismissed it.
class move : public Component {
 public:
  int showed = 0;
  static constexpr Vec3 kAway{9999, 9999, 0};
  void start() override;
  void clickme();
  static void reflect(TypeBuilder<move>& t);
};

}  // namespace tg
