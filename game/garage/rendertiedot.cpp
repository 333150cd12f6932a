/*
 * Turns a bike card's base stats, chosen parts and tuning factors into totals, and drives the
 * garage widgets for that card. Ownership, part choices and factors are read from the store by
 * bike index, and slider values go into the store before the totals are worked out again.
 * checkstatus refreshes the panel for the bike on show, while calculatepowers3 does the arithmetic
 * through loadPartsIfNeeded and totals. Part choices stay in paidparts after the first read, but
 * factors are read afresh on each calculation.
 */
#include "game/garage/rendertiedot.h"

#include <array>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "game/garage/garage_ui.h"
#include "game/garage/paint.h"
#include "game/garage/parts.h"
#include "game/garage/purchase.h"
#include "game/garage/sliderpaintchange.h"

namespace tg {

namespace {

constexpr int kPartTypes = 19;

// What one step of a part type's choice adds to each total.
struct PartEffect {
  int speed, acc, wheelie, grip, turning, stability, braking;
};

// Indexed by the part type itself, hence the empty row 0 and the size of kPartTypes + 1. Type 7 at
// choice 3 is two steps up, so it adds 2 speed, 30 acc and 30 wheelie and takes away 30 grip.
constexpr std::array<PartEffect, kPartTypes + 1> kPartEffects = {{
    {},                          // no type 0
    {0, 3, 1, 0, 0, 0, 0},       // 1
    {0, 3, 0, 0, 0, 0, 0},       // 2
    {0, 2, 0, 0, 0, 0, 0},       // 3
    {0, 0, 0, 25, 0, 0, 0},      // 4
    {0, 0, -20, 10, 0, 0, 0},    // 5
    {0, 0, -20, -5, -5, 5, 0},   // 6
    {1, 15, 15, -15, 0, 0, 0},   // 7
    {1, 0, 0, 0, 0, 0, 0},       // 8
    {5, 5, 2, -5, 0, 0, 0},      // 9
    {},                          // 10
    {0, 3, 0, 0, 0, 0, 0},       // 11
    {5, 5, 2, -5, 0, 0, 0},      // 12
    {0, 0, 0, 0, 0, 0, 5},       // 13
    {0, 0, 0, 0, 0, 0, 5},       // 14
    {0, 3, 0, 0, 0, 0, 0},       // 15
    {5, 5, 2, -5, 0, 0, 0},      // 16
    {0, 3, 0, 0, 0, 0, 0},       // 17
    {},                          // 18
    {},                          // 19
}};

// A factor read as 0 counts as 1, because totals divides by the wheel, air and camshaft factors.
// Other values pass through unchanged, negative ones too.
float factor(const SaveStore& st, int bike, const char* word) {
  float f = st.getFloat(keys::bike(bike, word));
  return f == 0 ? 1.0f : f;
}

}  // namespace

void rendertiedot::start() {
  Scene& s = scene();
  if (s.id().index == 0) return;
  parts::showStored(object(), mopo);
  if (Object* painter = s.find("savepaintbutton"))
    if (auto* p = painter->get<sliderpaintchange>()) p->moponumero = mopo;
  paint::applyStored(s, object(), mopo, paint::librarySpecials(s), paint::libraryBlack(s));
}

void rendertiedot::checkstatus() {
  Scene& s = scene();
  SaveStore& st = ctx().store();
  setText(s, "globalname", name);
  // Bike 0 has no lookup and keeps the unlocked value its card was given.
  if (mopo > 0) unlocked = st.getInt(keys::numbered("unlocked", mopo));
  bool owned = unlocked == 1;
  for (const char* b : {"gototestdrive2", "openhelmetmenu", "openpaintmenu", "openupgradesmenu"})
    setInteractable(s, b, owned);
  // The other start buttons ride the bike on show too: a bike not owned is not ridden.
  for (const char* b : {"dailyeventbutton", "freeridebutton"}) setInteractable(s, b, owned);
  if (owned) {
    moveWorld(s, "selectglobalmopo", kHiddenWindow);
    if (Object* parts = s.find("partsmenu")) sendMessage(parts, "loadpartsnew");
  } else {
    moveLocal(s, "selectglobalmopo", kShown);
    setText(s, "selectglobalmopotext", "Unlock");
    if (Object* buy = s.find("selectglobalmopo"))
      if (auto* p = buy->get<selectglobalmopo>()) {
        // The buy button holds its own price and bike index. Both are replaced for each locked
        // bike, or it would still carry those of the bike shown before.
        p->prize = prize;
        p->mopo = mopo;
      }
    setText(s, "selectglobalprize", groupedNumber(prize));
  }
  if (Object* painter = s.find("savepaintbutton"))
    if (auto* p = painter->get<sliderpaintchange>()) {
      // Set before the load: the painter's routine reads moponumero after a short wait, and an old
      // index would bring up another bike's paint.
      p->moponumero = mopo;
      p->loadmopedcolors();
    }
  tallennastatsit();
}

void rendertiedot::tallennastatsit() {
  SaveStore& st = ctx().store();
  st.setInt("arvospeed", speed);
  st.setInt("arvoacc", acc);
  st.setInt("arvowheelie", wheelie);
  st.setInt("arvoendo", endo);
  st.setInt("arvogrip", grip);
  st.setInt("arvobraking", braking);
  Scene& s = scene();
  setSlider(s, "scalespeed", static_cast<float>(speed));
  setSlider(s, "scalewheelie", static_cast<float>(wheelie));
  setSlider(s, "scaleendo", static_cast<float>(endo));
}

// Fills paidparts from the store while loadfrompre is 1 and then clears the flag, so later store
// changes are not picked up until it is 1 again. Slot k - 1 holds type k: types 1 to 19 use slots
// 0 to 18.
void rendertiedot::loadPartsIfNeeded() {
  if (loadfrompre != 1) return;
  if (paidparts.size() < 20) paidparts.resize(20, 0);
  for (int k = 1; k <= kPartTypes; ++k) {
    int c = ctx().store().getInt(keys::bike(mopo, "parts", k));
    paidparts[static_cast<size_t>(k - 1)] = c == 0 ? 1 : c;
  }
  loadfrompre = 0;
}

// Starts from the base stats on each call, so repeated calls do not pile up. Parts are summed
// first, and the factors then scale the sums.
rendertiedot::Totals rendertiedot::totals(float wheel, float air, float camshaft) const {
  Totals t{speed, acc, wheelie, grip, turning, stability, braking};
  for (int k = 1; k <= kPartTypes; ++k) {
    size_t i = static_cast<size_t>(k - 1);
    // Choice 1 adds nothing, and a type beyond the end of paidparts counts as choice 1. A 0 still
    // in the list would count as minus one step, so loadPartsIfNeeded has to run first.
    int steps = (i < paidparts.size() ? paidparts[i] : 1) - 1;
    const PartEffect& e = kPartEffects[static_cast<size_t>(k)];
    t.speed += e.speed * steps;
    t.acc += e.acc * steps;
    t.wheelie += e.wheelie * steps;
    t.grip += e.grip * steps;
    t.turning += e.turning * steps;
    t.stability += e.stability * steps;
    t.braking += e.braking * steps;
  }
  float w = wheel, a = air, c = camshaft;
  // Factors of 1 still raise speed: 60 becomes 60 * 1.2 * 1.1 = 79.2 before rnd.
  t.speed = rnd(w * ((c * 0.2f + 1) * static_cast<float>(t.speed)) * (a * 0.1f + 1));
  // Above 1 the wheel factor weighs more, with a jump at the threshold: 1.0 leaves acc as it is,
  // while 1.2 divides it by 1.68.
  float wp = w > 1 ? w * 1.4f : w;
  t.acc = rnd(1 / wp * static_cast<float>(t.acc));
  float cp = c > 1 ? c * 1.2f : c;
  t.wheelie = rnd(cp * static_cast<float>(t.wheelie));
  t.grip = rnd(1 / c * static_cast<float>(t.grip) * (1 / a));
  t.grip = rnd(1 / a * static_cast<float>(t.grip));
  return t;
}

void rendertiedot::calculatepowers3() {
  const SaveStore& st = ctx().store();
  // Kept in its field for other readers of the card; totals does not take it.
  nitroamount = factor(st, mopo, "nitroamount");
  camshaftamount = factor(st, mopo, "camshaftamount");
  wheelamount = factor(st, mopo, "wheelamount");
  airamount = factor(st, mopo, "airamount");
  loadPartsIfNeeded();
  Scene& s = scene();
  setSlider(s, "wheelslider", wheelamount);
  setSlider(s, "airslider", airamount);
  Totals t = totals(wheelamount, airamount, camshaftamount);
  totalspeed = t.speed;
  totalacc = t.acc;
  totalwheelie = t.wheelie;
  totalgrip = t.grip;
  totalturning = t.turning;
  totalstability = t.stability;
  totalbraking = t.braking;
  const std::pair<const char*, int> bars[] = {
      {"scalespeed", totalspeed},       {"scaleacc", totalacc},         {"scalewheelie", totalwheelie},
      {"scalegrip", totalgrip},         {"scaleturning", totalturning}, {"scalestability", totalstability},
      {"scalebraking", totalbraking}};
  for (const auto& [bar, v] : bars) setSlider(s, bar, static_cast<float>(v));
  tallennastatsit();
}

// The sliders are stored first because calculatepowers3 reads the factors back from the store and
// sets the sliders from them. A slider left at 0 therefore returns to 1.
void rendertiedot::savetunes() {
  SaveStore& st = ctx().store();
  st.setFloat(keys::bike(mopo, "wheelamount"), sliderValue(scene(), "wheelslider"));
  st.setFloat(keys::bike(mopo, "airamount"), sliderValue(scene(), "airslider"));
  calculatepowers3();
}

// Puts all four factors back to 1, including the two that have no slider here, and leaves the part
// choices alone.
void rendertiedot::resettunes() {
  SaveStore& st = ctx().store();
  for (const char* w : {"nitroamount", "camshaftamount", "wheelamount", "airamount"})
    st.setFloat(keys::bike(mopo, w), 1.0f);
  setSlider(scene(), "wheelslider", 1);
  setSlider(scene(), "airslider", 1);
  calculatepowers3();
}


void rendertiedot::reflect(TypeBuilder<rendertiedot>& t) {
  t.field("name", &rendertiedot::name)
      .field("prize", &rendertiedot::prize)
      .field("unlocked", &rendertiedot::unlocked)
      .field("mopo", &rendertiedot::mopo)
      .field("speed", &rendertiedot::speed)
      .field("acc", &rendertiedot::acc)
      .field("wheelie", &rendertiedot::wheelie)
      .field("endo", &rendertiedot::endo)
      .field("grip", &rendertiedot::grip)
      .field("braking", &rendertiedot::braking)
      .field("turning", &rendertiedot::turning)
      .field("stability", &rendertiedot::stability)
      .field("totalturning", &rendertiedot::totalturning)
      .field("totalstability", &rendertiedot::totalstability)
      .field("totalspeed", &rendertiedot::totalspeed)
      .field("totalacc", &rendertiedot::totalacc)
      .field("totalwheelie", &rendertiedot::totalwheelie)
      .field("totalgrip", &rendertiedot::totalgrip)
      .field("totalbraking", &rendertiedot::totalbraking)
      .field("nitroamount", &rendertiedot::nitroamount)
      .field("camshaftamount", &rendertiedot::camshaftamount)
      .field("wheelamount", &rendertiedot::wheelamount)
      .field("airamount", &rendertiedot::airamount)
      .field("paidparts", &rendertiedot::paidparts)
      .field("loadfrompre", &rendertiedot::loadfrompre)
      .op("checkstatus", &rendertiedot::checkstatus)
      .op("tallennastatsit", &rendertiedot::tallennastatsit)
      .op("calculatepowers3", &rendertiedot::calculatepowers3)
      .op("savetunes", &rendertiedot::savetunes)
      .op("resettunes", &rendertiedot::resettunes);
}

}  // namespace tg
