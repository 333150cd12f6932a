#pragma once
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

// One upgrade row: a level 1..10 per bike and kind, bought level by level, lowered and raised
// again for free up to the highest level paid.
class buyupgrade : public Component {
 public:
  int isrpm = 1;  // 0 motor, 2 suspension, 3 turbo, anything else rpm
  int prize = 2000;
  int originalprize = 2000;
  int level = 1;
  int paidlevel = 1;
  int bikenumber = 0;
  int coins = 0;
  int paidpart = 0;

  static constexpr int kMaxLevel = 10;

  void start() override;
  void check();
  void click();
  void minuspower();

  std::string kindWord() const;
  // Price of the level after `level` from a base price.
  static int levelPrice(int base, int level);
  // Base price of a bike's class.
  static int classPrice(int bike);
  static void reflect(TypeBuilder<buyupgrade>& t);

 private:
  void readLevels();
  void display();
  void showMinus();
  void writeLevel();
  void turboPreview();
};

// The minus button of an upgrade row (a child of the row).
class minuslevel : public Component {
 public:
  void click();
  static void reflect(TypeBuilder<minuslevel>& t);
};

// The tuning sliders' change handler: stores both sliders for the bike on show.
class tuneslider : public Component {
 public:
  void valuechangee();
  static void reflect(TypeBuilder<tuneslider>& t);
};

}  // namespace tg
