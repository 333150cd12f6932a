#pragma once
#include <array>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"

namespace tg {

// The paint panel's slider mixing and special paints, on "savepaintbutton". Its start writes the
// first-run defaults of a fresh install.
class sliderpaintchange : public Component {
 public:
  int moponumero = 0;
  int partnumber = 0;  // 0 chassis, 1 front rim, 2 rear rim, 3 body, 4 seat, 5 cage
  float color1 = 1, color2 = 1, color3 = 1;
  std::vector<MaterialRef> specialpaints;
  int specialpaint = 0;
  MaterialRef mustamaterial;
  MaterialRef stockcolor;  // the body's stock paint; none: the bike's own body material

  void start() override;
  // The first-run block: all of it or, once "varit" exists, nothing.
  void alustavarit();

  void ischassis() { select(0); }
  void isrim1() { select(1); }
  void isrim2() { select(2); }
  void isbody() { select(3); }
  void isseat() { select(4); }
  void iscage() { select(5); }
  void updatecolor();
  void ispaint0();
  void ispaint1(int painttii);
  void loadmopedcolors();
  void savecolor();

  // The bike being painted: the garage preview, or the riding bike.
  Object* bikeRoot() const;
  static void reflect(TypeBuilder<sliderpaintchange>& t);

 private:
  void select(int part);
  Routine lataavarit();
  // Held triples: unset until the sliders paint the part in this scene.
  std::array<std::array<float, 3>, 6> held_{};
  std::array<bool, 6> painted_{};
};

}  // namespace tg
