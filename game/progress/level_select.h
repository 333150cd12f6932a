#pragma once
// Choosing what to ride next: campaign level buttons, the stunt-track series button, the lava
// and drift series selectors and the lava challenge start. Each writes its choice as "maa".
#include <optional>
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

class Button;

// One level button. maanumero 66 is the stunt-track series button, which also steps the
// stunt-track level shown on the text next to it.
class selecttrack : public Component {
 public:
  int maanumero = 0;
  int haasterata = 0, maxhaasterata = 0;
  int stuntseries = 0;  // 1 on the stunt-track series button, which campaign level 66 shares 66 with

  void start() override;
  // Unlocks the button once "maxlevel" reaches its number; never locks it again.
  void check();
  void minuslevell();
  void pluslevell();
  void click();
  static void reflect(TypeBuilder<selecttrack>& t);

 private:
  void showStuntLevel();
};

// The bike choice panel a level button opens. The level button hides the series buttons
// under it; whichever way the panel goes off screen (its back button, the back key, closing
// everything), they come back.
class bikeselection : public Component {
 public:
  void lateUpdate() override;
  static void reflect(TypeBuilder<bikeselection>&) {}

 private:
  void explainChoice();
  bool wasShown_ = false;
  std::optional<std::string> contentHelp_;  // the panel's own help, for the other rides
};

// How a level series is stored and shown.
struct SeriesRules {
  const char* maxKey;     // highest selectable level
  const char* textName;   // the level text object
  int offset;             // "maa" = level + offset
  int storedFrom, storedTo;  // a stored "maa" in this range preselects its level
  int length;             // levels in the series
};

// A series selector: child 0 of its object is the "previous" arrow, child 1 the "next" one.
class SeriesSelector : public Component {
 public:
  int selectedlevel = 1;
  int maxlevel = 1;

  void start() override;
  void minuslevel();
  void pluslevel();
  void click();

 protected:
  virtual const SeriesRules& rules() const = 0;

 private:
  void showText();
  void showArrows(bool previous, bool next);
};

class selectdriftlevel : public SeriesSelector {
 public:
  static void reflect(TypeBuilder<selectdriftlevel>& t);

 protected:
  const SeriesRules& rules() const override;
};

class selectlavalevel : public SeriesSelector {
 public:
  static void reflect(TypeBuilder<selectlavalevel>& t);

 protected:
  const SeriesRules& rules() const override;
};

// The lava challenge start button.
class startchallenge : public Component {
 public:
  int challengenumber = 1;
  int islocked = 1;

  void click();
  static void reflect(TypeBuilder<startchallenge>& t);
};

}  // namespace tg
