#pragma once
// Expert mode: whether the manual gear buttons exist. The garage settings toggle (ready 1)
// stores the choice; the riding scene's copy (ready 0) only removes the gear buttons.
#include "engine/content/reflect_fwd.h"

namespace tg {

class expertmodee : public Component {
 public:
  int paalla = 0;  // the stored setting
  int ready = 0;  // 1: click() stores the toggle and returns to the garage

  void start() override;
  void click();
  static void reflect(TypeBuilder<expertmodee>& t);

  // Bikes whose gearbox is never shifted by hand.
  static bool automaticOnly(int mopo) { return mopo == 0 || mopo == 23 || mopo == 25; }
};

}  // namespace tg
