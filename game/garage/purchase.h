#pragma once
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

// The "Unlock" button of the bike card: buys the bike its card last set.
class selectglobalmopo : public Component {
 public:
  int unlocked = 0;
  int prize = 5000;
  int coinsis = 0;
  int mopo = 0;
  int paidpart = 0;

  void click();
  static void reflect(TypeBuilder<selectglobalmopo>& t);
};

// Sale of the bike on show.
class sellmenu : public Component {
 public:
  int mopedworth = 0;
  int coins = 0;
  int mopo = 0;
  std::vector<int> paidparts;

  void checkprize();
  void sellbike();
  // What a card sells for with these part choices (element i is part type i + 1).
  static int worth(int prize, int bike, const std::vector<int>& parts);
  static void reflect(TypeBuilder<sellmenu>& t);
};

// One button of the bike list "ContentBikes".
class selectbikee : public Component {
 public:
  int bikenumber = 0;
  int unlocked = 0;
  int coins = 0;
  int wheelie = 30;
  int speed = 30;

  void start() override;
  void ostaa();
  static void reflect(TypeBuilder<selectbikee>& t);

 private:
  void tintList(int current);
  void clearPriceLabel();
};

// The coin shower after a sale: runs about 200 physics steps, then hides the effect again.
class cointimer : public Component {
 public:
  int playing = 0;
  float timer = 0;

  void startt();
  void fixedUpdate() override;
  static void reflect(TypeBuilder<cointimer>& t);
};

}  // namespace tg
