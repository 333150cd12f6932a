/*
 * Counts a new calendar day in the save when the garage's component starts, resets the daily
 * values, and then reports the day and places its offers. The coin offer works apart from that: it
 * trades places with the shop panel and sells a refill of the ride count. Both take the balance
 * from the store, and their coins fields are only copies of it.
 */
#include "game/progress/daily_bonus.h"

#include <cstdio>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/services/services.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/garage/garage_ui.h"
#include "game/progress/eventtracker.h"

namespace tg {

namespace daily {

std::string dateText(CalendarDate d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

bool countDay(SaveStore& st, CalendarDate today) {
  const std::string dayis = std::to_string(today.day), date = dateText(today);
  // The very first start only records the date and returns false, so howmanyday does not move and
  // no daily value is reset.
  if (!st.hasKey("lastday")) {
    st.setString("lastday", dayis);
    st.setString("lastdate", date);
    return false;
  }
  // A save from before "lastdate" was kept still compares by the day number once.
  const bool same = st.hasKey("lastdate") ? st.getString("lastdate") == date : st.getString("lastday") == dayis;
  // Dates are compared only for equality, so several days away still add one.
  if (same) return false;
  st.setInt("howmanyday", st.getInt("howmanyday") + 1);
  st.setFloat("dailyrecord", 0.0f);
  st.setInt("doublecoinswatched", 0);
  st.setInt("testdrivedone", 0);
  st.setString("lastday", dayis);
  st.setString("lastdate", date);
  return true;
}

}  // namespace daily

void dailybonus::start() {
  SaveStore& st = ctx().store();
  // Without a clock no day can be told, and the fields and the coin display are left as they are.
  if (!ctx().services || !ctx().services->clock) return;
  const CalendarDate today = ctx().services->clock->today();
  dayis = std::to_string(today.day);
  // countDay has already stored the raised howmanyday when playday reads it from the save for its
  // event.
  if (daily::countDay(st, today)) {
    if (Object* tracker = scene().find("eventtracker"))
      if (eventtracker* e = tracker->get<eventtracker>()) e->playday();
    if (Object* ads = scene().find("testdriveads"))
      if (Object* place = scene().find("garageadsplace2")) ads->setPosition(place->position());
    Object* canvas = scene().find("Canvas");
    // The pop-up appears only while the save has no "chasee5", and it needs the canvas as its
    // parent.
    if (!st.hasKey("chasee5") && canvas && !chaseobj.empty())
      if (Object* p = ctx().resources().instantiate(scene(), chaseobj.path, {std::nullopt, std::nullopt, canvas, false}))
        p->setLocalPosition({0, 0, 0});
  }
  // Read after countDay, so the fields hold today's count and day.
  howmanyday = st.getInt("howmanyday");
  lastday = st.getString("lastday");
  coins = st.getInt("coins");
  garage::showCoins(scene(), coins);
}

void dailybonus::reflect(TypeBuilder<dailybonus>& t) {
  t.field("howmanyday", &dailybonus::howmanyday)
      .field("dayis", &dailybonus::dayis)
      .field("lastday", &dailybonus::lastday)
      .field("internetday", &dailybonus::internetday)
      .field("coins", &dailybonus::coins)
      .field("chaseobj", &dailybonus::chaseobj);
}

void coinoffer::show() {
  coins = ctx().store().getInt("coins");
  // The same limit as in buygas: a balance equal to the price is enough.
  if (!refillbutton.empty()) setInteractable(scene(), refillbutton, coins >= prize);
  // In the shop's place: its "Back to shop" brings the shop back.
  moveLocal(scene(), "shopmenu", kHiddenWindow);
  moveLocal(scene(), "coinoffers", kShown);
}

void coinoffer::close() { moveLocal(scene(), "coinoffers", {9990, 9990, 0}); }

void coinoffer::openshop() {
  close();
  moveLocal(scene(), "shopmenu", {0, -20, 0});
}

void coinoffer::buygas() {
  SaveStore& st = ctx().store();
  // Read again, since the balance may have changed after show; the test below keeps the purchase
  // from overdrawing it.
  coins = st.getInt("coins");
  if (coins < prize) return;
  st.setInt("coins", coins - prize);
  // Sets the count to 5 rather than adding 5. Both values are stored before the scene is loaded.
  st.setInt("howmany", 5);
  ctx().loadScene(0);
}

void coinoffer::reflect(TypeBuilder<coinoffer>& t) {
  t.field("prize", &coinoffer::prize)
      .field("coins", &coinoffer::coins)
      .field("refillbutton", &coinoffer::refillbutton)
      .op("show", &coinoffer::show)
      .op("close", &coinoffer::close)
      .op("openshop", &coinoffer::openshop)
      .op("buygas", &coinoffer::buygas);
}

}  // namespace tg
