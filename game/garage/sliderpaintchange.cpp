#include "game/garage/sliderpaintchange.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "game/garage/garage_ui.h"

namespace tg {

namespace {
constexpr int kLastBike = 19;
constexpr const char* kPaintParts[] = {"chassiscolor", "rim1color", "rim2color", "bodycolor"};
constexpr const char* kTuning[] = {"nitroamount", "camshaftamount", "wheelamount", "airamount"};
constexpr const char* kPieces[] = {"rim", "exhaust", "brake", "suspension", "turbo", "nitro",
                                   "rimpaid", "exhaustpaid", "brakepaid", "suspensionpaid",
                                   "turbopaid", "nitropaid"};
constexpr int kNameRange = 99999;  // default names end in 0..99998
}  // namespace

void sliderpaintchange::start() { alustavarit(); }

void sliderpaintchange::alustavarit() {
  SaveStore& st = *ctx().store;
  if (st.hasKey("varit")) return;
  // The first bike is orange: red 1, green 0.3683, blue 0 in the stored channel order.
  for (const char* part : {"chassiscolor", "rim1color", "rim2color"}) {
    st.setFloat(keys::bike(0, part, 1), 1.0f);
    st.setFloat(keys::bike(0, part, 2), 0.0f);
    st.setFloat(keys::bike(0, part, 3), 0.3683f);
  }
  for (int c = 1; c <= 3; ++c) st.setFloat(keys::bike(0, "bodycolor", c), 0.1f);
  st.setInt("varit", 1);
  for (int n = 1; n <= kLastBike; ++n) {
    for (const char* part : kPaintParts)
      for (int c = 1; c <= 3; ++c) st.setFloat(keys::bike(n, part, c), 0.1f);
    for (const char* t : kTuning) st.setFloat(keys::bike(n, t), 1.0f);
    for (const char* p : kPieces) st.setInt(keys::bike(n, p), 1);
  }
  st.setFloat("reaction", 1.0f);
  for (const char* k : {"besttime4", "besttime4manual", "besttime8", "besttime1"}) st.setFloat(k, 666.0f);
  std::string name = "Rollbarion" + std::to_string(ctx().random.range(0, kNameRange));
  st.setString("myname", name);
  setText(scene(), "nametext", name);
  st.setInt("helmet", 0);
  st.setInt("coinskerroin", 1);
  st.setInt("expkerroin", 1);
}

void sliderpaintchange::reflect(TypeBuilder<sliderpaintchange>& t) {
  t.field("moponumero", &sliderpaintchange::moponumero)
      .op("alustavarit", &sliderpaintchange::alustavarit);
}

}  // namespace tg
