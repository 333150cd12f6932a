#pragma once
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/render/material.h"

namespace tg {

// Helmet choice: the rider panel's buttons in the garage, the rider's helmet in a ride.
class savehelmet : public Component {
 public:
  int helmet = 0;
  std::vector<MaterialRef> helmets, visors;  // shell and visor of each helmet
  MaterialRef selectedhelmet, selectedvisor;

  void selecthelmet(int helmis);
  void loadmenuhelmet();
  void loadracehelmet();
  // Shape child of " Head" a helmet wears (0 is the bare head).
  static int shapeFor(int helmet);
  static void reflect(TypeBuilder<savehelmet>& t);

 private:
  void tintButtons();
};

}  // namespace tg
