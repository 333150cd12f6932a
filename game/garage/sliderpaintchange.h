#pragma once
#include "engine/content/registry.h"

namespace tg {

// The paint panel's save button. Its start writes the first-run defaults of a fresh install.
class sliderpaintchange : public Component {
 public:
  int moponumero = 0;

  void start() override;
  // The first-run block: all of it or, once "varit" exists, nothing.
  void alustavarit();
  static void reflect(TypeBuilder<sliderpaintchange>& t);
};

}  // namespace tg
