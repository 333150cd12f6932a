#pragma once
// The once-a-day counter at garage start and the ride-count refill bought with coins.
#include <string>

#include "engine/content/reflect_fwd.h"
#include "engine/platform/services/clock.h"

namespace tg {

class SaveStore;

namespace daily {

// Counts a new calendar day into the save: true when `today` is a later (or other) date than
// the last garage start. "lastday" keeps the day of the month as before; "lastdate" holds the
// whole date, so the same day number in another month is a new day too.
bool countDay(SaveStore& st, CalendarDate today);
std::string dateText(CalendarDate d);

}  // namespace daily

class dailybonus : public Component {
 public:
  int howmanyday = 0;
  std::string dayis, lastday, internetday;
  int coins = 0;
  TemplateRef chaseobj;  // the new-day pop-up

  void start() override;
  static void reflect(TypeBuilder<dailybonus>& t);
};

// The offer panel "coinoffers": a refill of five rides for coins.
class coinoffer : public Component {
 public:
  int prize = 10000;
  int coins = 0;
  std::string refillbutton;  // greyed while the coins fall short of the price

  // Brings the panel on screen in the shop's place (the shop's offers button).
  void show();
  void close();
  void openshop();
  void buygas();
  static void reflect(TypeBuilder<coinoffer>& t);
};

}  // namespace tg
