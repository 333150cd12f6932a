#pragma once
#include "engine/content/reflect_fwd.h"

namespace tg {

// Random showcase: shows one of its object's first two children at random when it starts.
class showmopot : public Component {
 public:
  void start() override;
  static void reflect(TypeBuilder<showmopot>&) {}
};

// Freezes the ride while its window is open; whoever closes the window sets time scale 1.
class stopall : public Component {
 public:
  void start() override;
  static void reflect(TypeBuilder<stopall>&) {}
};

}  // namespace tg
