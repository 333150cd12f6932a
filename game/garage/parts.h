#pragma once
// Cosmetic parts: per bike and part type one of five choices, each a child of the type's holder
// object on the bike. Choices are bought per bike, type and choice; buying one opens the next.
#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

class Object;
class Scene;

namespace parts {

inline constexpr int kChoices = 5;
inline constexpr int kHolderTypes = 9;  // holders "parts1".."parts9" on the bike models

// Shows choice c (0 reads as 1) on every holder of that name below root.
void showChoice(Object& root, std::string_view holder, int c);
// The stored choices of bike n on its holders: the numbered ones and the named ones.
void showStored(Object& root, int bike);
// Coins for choice c of any type on bike n; choice 1 is the stock piece and free.
int price(int bike, int choice);
// The preview's bike index (the rendercamera on "renderplace").
int previewBike(Scene& s);

}  // namespace parts

// A part type button.
class showpartsselect : public Component {
 public:
  int parttypeis = 0;  // 0-based
  int mopo = 0;

  void selectpartss();
  void openpartss();
  static void reflect(TypeBuilder<showpartsselect>& t);
};

// One of the five choice buttons "buyparts1".."buyparts5".
class selectparts : public Component {
 public:
  int number = 1;
  int mopo = 0;
  int selectedpartis = 0;  // 0-based type open

  // Shows the choice on the preview (not stored) and offers it on the purchase button.
  void showparts2();
  void offer();
  void select2();
  void showparts();
  static void reflect(TypeBuilder<selectparts>& t);
};

// The purchase button "savepartsbutton" (child 1 its price), and the loader on "partsmenu".
class saveparts : public Component {
 public:
  int prize = 0;
  int mopo = 0;
  int coins = 0;
  int selectedpartstype = 0;    // 0-based
  int selectedpartsnumber = 0;  // 1..5

  void saveparts2();
  void avaalukot2();
  void loadpartss();
  void loadpartsnew();
  void osatmyohazza();
  void loadparts();
  void clear();
  void clearprizes() { prize = 0; }
  void check();
  static void reflect(TypeBuilder<saveparts>& t);

 private:
  Routine showStoredLater();
  Routine namedLater();
  void showNamed();
};

// The preview's turntable piece display and spin.
class renderpyoritys : public Component {
 public:
  int mopo = 0;
  int pyorii = 1;
  int parts1 = 1, parts2 = 1, parts3 = 1;
  int colornumber = 0;

  void start() override;
  void update() override;
  void stop();
  void ok() { pyorii = 1; }
  static void reflect(TypeBuilder<renderpyoritys>& t);

 private:
  int shownColour_ = 0;
};

// Tints the five choice buttons and applies the rule that opens choices 3..5.
void showAvailability(Scene& s, int bike, int type1, int chosen);

}  // namespace tg
