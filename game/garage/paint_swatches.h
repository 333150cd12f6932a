#pragma once
// The simpler paint shop: eleven colour swatches for body, rims and chassis, priced by bike
// class and paid for together.
#include <array>

#include "engine/content/reflect_fwd.h"
#include "engine/render/material.h"

namespace tg {

// The colour materials of the swatches, on "paintcolors": colour c is rimcolor[c - 1].
class paintcolors : public Component {
 public:
  std::array<MaterialRef, 11> rimcolor{};
  MaterialRef reff, defaultmusta;

  MaterialRef colour(int c) const;
  static void reflect(TypeBuilder<paintcolors>& t);
};

// One swatch.
class selectpaint : public Component {
 public:
  int isrim = 0;        // 0 body, 1 rims, 2 chassis
  int colornumber = 1;  // 1..11; 12 keeps the colour

  void select();
  static void reflect(TypeBuilder<selectpaint>& t);
};

// The swatch shop's pay button: held choices and prices until paid or cleared.
class savepaint : public Component {
 public:
  int mopo = 0;
  int savedbody = 0, savedrim = 0, savedchassis = 0;
  int hinta = 0, hinta2 = 0, hinta3 = 0;
  int coins = 0;
  int prize = 99999;

  void paint1(int c);
  void paint2(int c);
  void paint3(int c);
  void loadmopo();
  void clear();
  void savepainttomopo();
  static void reflect(TypeBuilder<savepaint>& t);

 private:
  void showTotal();
};

}  // namespace tg
