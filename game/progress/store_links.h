#pragma once
// Garage buttons that open the configured outside addresses: the rating prompt, more games and
// the social page (which pays a bonus each time its scene is loaded).
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class rate : public Component {
 public:
  int israted = 0;
  std::string myaddress;

  // Wheelie career length (km) above which the prompt shows, once.
  static constexpr float kCareer = 50000;

  void start() override;
  void openmylink();
  void killme();
  static void reflect(TypeBuilder<rate>& t);
};

class moregames : public Component {
 public:
  void showmore();
  static void reflect(TypeBuilder<moregames>& t);
};

class facebutton : public Component {
 public:
  int coins = 0;
  static constexpr int kReward = 50000;

  void buyy();
  static void reflect(TypeBuilder<facebutton>& t);
};

}  // namespace tg
