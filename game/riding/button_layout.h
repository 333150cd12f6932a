#pragma once
// The four places of the pedals and the trick row, chosen by the player and remembered.
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"

namespace tg {

class buttonlayout : public Component {
 public:
  int layoutis = 0;  // 0..3, stored under "layout"

  void start() override;
  // Moves "Accel", "Brake" and "stuntplace3a" onto the markers of the current layout.
  void changebuttons();
  void nextlayout();
  static void reflect(TypeBuilder<buttonlayout>& t);
};

// Where one layout puts the buttons: marker names, and an offset for the trick row.
struct ButtonPlaces {
  const char* accel;
  const char* brake;
  const char* tricks;
  Vec3 tricksOffset;
};
ButtonPlaces buttonPlaces(int layout);

}  // namespace tg
