#pragma once
// The course's way of setting a prop off: a trigger volume, a child of the prop, that calls
// an operation on its parent's components when the rider's bike ("mopo") enters it.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class laukaisin : public Component {
 public:
  std::string viesti;        // the operation, e.g. "kaantyy" or "hitnow"
  std::string kohde = "mopo";  // whose entry counts (the object or one of its parents)
  int laukesi = 0;           // 1 once fired: a volume fires once

  void onTriggerEnter(const TriggerHit& hit) override;
  static void reflect(TypeBuilder<laukaisin>& t);
};

}  // namespace tg
