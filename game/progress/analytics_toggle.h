#pragma once
// The settings panel's switch for the analytics events: the stored choice holds across starts,
// and while it is off the tracker sends nothing.
#include "engine/content/reflect_fwd.h"

namespace tg {

// On its button; the button's first child is its label.
class analyticstoggle : public Component {
 public:
  int isoff = 0;

  void start() override;
  void change();
  static void reflect(TypeBuilder<analyticstoggle>& t);

 private:
  void label();
};

}  // namespace tg
