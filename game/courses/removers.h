#pragma once
// Debris that clears itself away after a number of physics steps.
#include "engine/content/reflect_fwd.h"

namespace tg {

// Gone after 200 steps, or 20000 for a long-lived one (`onkoalaeste` 1).
class poistaja : public Component {
 public:
  int onkoalaeste = 0;
  void fixedUpdate() override;
  int steps() const { return mytime_; }
  static void reflect(TypeBuilder<poistaja>& t);

 private:
  int mytime_ = 0;
};

// Gone once `timeria` passes 400.
class poistajauusi : public Component {
 public:
  float timeria = 0;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<poistajauusi>& t);
};

// A challenge block counting out 90 s once `destroynow` is 1.
class challengecube : public Component {
 public:
  int destroynow = 0;
  float mytimer = 0;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<challengecube>& t);
};

}  // namespace tg
