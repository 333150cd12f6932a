/*
 * Paints a bike part by part and keeps the result in the store under the bike index moponumero.
 * select picks a part and loads its colour into the sliders; updatecolor, ispaint0 or ispaint1
 * then changes that part's material and stores the choice. Colours and special paints have
 * separate keys: a special number above 0 lies over the part's colour, and mixing a colour sets it
 * back to 0. loadmopedcolors puts stored paint back on the bike, and savecolor writes the mixed
 * colours again and closes the panel. moponumero has to be set before any of this runs.
 */
#include "game/garage/sliderpaintchange.h"

#include <string>

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/garage/garage_ui.h"
#include "game/garage/paint.h"

namespace tg {

namespace {
constexpr int kLastBike = 19;
constexpr const char* kPaintParts[] = {"chassiscolor", "rim1color", "rim2color", "bodycolor"};
constexpr const char* kTuning[] = {"nitroamount", "camshaftamount", "wheelamount", "airamount"};
constexpr const char* kPieces[] = {"rim", "exhaust", "brake", "suspension", "turbo", "nitro",
                                   "rimpaid", "exhaustpaid", "brakepaid", "suspensionpaid",
                                   "turbopaid", "nitropaid"};
constexpr int kNameRange = 99999;  // default names end in 0..99998
// Indexed by part number up to paint::kParts, so the order and length must match the part numbers
// there.
constexpr const char* kSelectors[] = {"selectchassispaint", "selectvanne1paint", "selectvanne2paint",
                                      "selectbodypaint",    "selectseatpaint",   "selectcagepaint"};
const Color kSelectorOn = Color::white();
const Color kSelectorOff{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void sliderpaintchange::start() { alustavarit(); }

// Fills a new save once: with "varit" present it returns, so stored choices are not overwritten.
// Bikes 1 to 19 start at 0.1 in each colour channel, with tuning factors and pieces at 1.
void sliderpaintchange::alustavarit() {
  SaveStore& st = ctx().store();
  if (st.hasKey("varit")) return;
  // The first bike is orange: red 1, green 0.3683, blue 0 in the stored channel order.
  for (const char* part : {"chassiscolor", "rim1color", "rim2color"}) {
    st.setFloat(keys::bike(0, part, 1), 1.0f);
    st.setFloat(keys::bike(0, part, 2), 0.0f);
    // Channel 2 is blue and channel 3 is green, so the stored order is red, blue, green.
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

// The preview copy comes first, so garage paint lands on the bike on show; without one, "mopo" is
// used. The result can be null, and the callers check for that.
Object* sliderpaintchange::bikeRoot() const {
  if (Object* preview = scene().find("mopo33")) return preview;
  return scene().find("mopo");
}

void sliderpaintchange::select(int part) {
  partnumber = part;
  Scene& s = scene();
  for (int i = 0; i < paint::kParts; ++i)
    if (Object* b = s.find(kSelectors[i]))
      if (auto* img = b->get<Image>()) img->color = i == part ? kSelectorOn : kSelectorOff;
  // The body's note replaces the parts' one.
  if (part == paint::Body) {
    setChildActive(s, "paintmenu", 0, false);
    setChildActive(s, "paintmenu", 1, true);
  } else if (part >= paint::RearRim) {
    setChildActive(s, "paintmenu", 1, false);
    setChildActive(s, "paintmenu", 0, true);
  }
  // The sliders start from the part's colour, so a small change stays a small change.
  if (part >= 0 && part < paint::kParts) {
    const SaveStore& st = ctx().store();
    const char* word = paint::info(part).colourWord;
    const char* names[] = {"Slider1c", "Slider2c", "Slider3c"};
    for (int c = 0; c < 3; ++c) {
      // Channels are numbered from 1 in the keys. A missing key leaves its slider where it stood.
      const std::string key = keys::bike(moponumero, word, c + 1);
      if (st.hasKey(key)) setSlider(s, names[c], st.getFloat(key));
    }
  }
  garage::playButtonSound(s);
}

void sliderpaintchange::updatecolor() {
  Scene& s = scene();
  SaveStore& st = ctx().store();
  color1 = sliderValue(s, "Slider1c");
  color2 = sliderValue(s, "Slider2c");
  color3 = sliderValue(s, "Slider3c");
  const auto part = static_cast<size_t>(partnumber);
  // A negative number turns into a huge index in the cast above, so this check must come before
  // held_ and painted_ are indexed.
  if (partnumber < 0 || partnumber >= paint::kParts) return;
  // Mixing a colour takes a special paint off the part, or the mix would not show.
  const std::string special = keys::numbered(paint::info(partnumber).specialWord, moponumero);
  if (st.getInt(special) > 0) {
    // The part's own material goes back on before the colour is set, and the stored special drops
    // to 0 so that the next load does not bring it back.
    if (Object* root = bikeRoot()) paint::putOwn(s, *root, moponumero, partnumber);
    st.setInt(special, 0);
  }
  if (MaterialRef m = paint::partMaterial(s, moponumero, partnumber)) m->color = paint::colourOf(color1, color2, color3);
  held_[part] = {color1, color2, color3};
  // Marks the part for savecolor, which skips unmarked ones.
  painted_[part] = true;
  const char* word = paint::info(partnumber).colourWord;
  for (int c = 0; c < 3; ++c) st.setFloat(keys::bike(moponumero, word, c + 1), held_[part][static_cast<size_t>(c)]);
  paint::markPainted(st, moponumero, partnumber);
}

void sliderpaintchange::ispaint0() {
  Scene& s = scene();
  garage::playSpraySound(s);
  // Reset even when no part is selected, as savecolor stores this field for the bike as a whole.
  specialpaint = 0;
  if (partnumber < 0 || partnumber >= paint::kParts) return;
  if (Object* root = bikeRoot()) {
    // A body with a stockcolor gets that material on each piece tagged "body". Other parts, and a
    // body without one, go back to their own material.
    if (partnumber == paint::Body && stockcolor) {
      for (Object* piece : paint::tagged(*root, "body")) paint::putList(*piece, {stockcolor}, stockcolor);
    } else {
      paint::putOwn(s, *root, moponumero, partnumber);
    }
  }
  ctx().store().setInt(keys::numbered(paint::info(partnumber).specialWord, moponumero), 0);
  if (partnumber != paint::Body) setChildActive(s, "Main Camera", 0, true);
}

// Numbers start at 1, since a stored 0 means no special paint: 3 takes specialpaints[2] and is
// stored as 3. With three paints in the list, 0 and 4 are ignored.
void sliderpaintchange::ispaint1(int painttii) {
  if (painttii < 1 || static_cast<size_t>(painttii) > specialpaints.size()) return;
  if (partnumber < 0 || partnumber >= paint::kParts) return;
  specialpaint = painttii;
  garage::playSpraySound(scene());
  if (Object* root = bikeRoot())
    paint::putSpecial(*root, moponumero, partnumber, specialpaints[static_cast<size_t>(painttii - 1)], mustamaterial);
  ctx().store().setInt(keys::numbered(paint::info(partnumber).specialWord, moponumero), painttii);
}

void sliderpaintchange::loadmopedcolors() { startRoutine(lataavarit()); }

Routine sliderpaintchange::lataavarit() {
  // The bike index and root are read after the wait, so a bike switched in that tenth of a second
  // is the one painted.
  co_await wait(0.1);
  ctx().log.debug("paint: loading the stored paint of bike " + std::to_string(moponumero));
  if (Object* root = bikeRoot()) paint::applyStored(scene(), *root, moponumero, specialpaints, mustamaterial);
}

void sliderpaintchange::savecolor() {
  Scene& s = scene();
  SaveStore& st = ctx().store();
  garage::playSpraySound(s);
  // A part left alone since the garage opened keeps the colour it has stored.
  for (int p = 0; p <= paint::Body; ++p) {
    if (!painted_[static_cast<size_t>(p)]) continue;
    const char* word = paint::info(p).colourWord;
    for (int c = 0; c < 3; ++c)
      st.setFloat(keys::bike(moponumero, word, c + 1), held_[static_cast<size_t>(p)][static_cast<size_t>(c)]);
  }
  st.setInt("mopo", moponumero);
  // One number for the bike, the special picked last, kept apart from the numbers each part has
  // under its specialWord.
  st.setInt(keys::numbered("paintmopo", moponumero), specialpaint);
  moveLocal(s, "paintmenu", kHiddenSide);
  setChildActive(s, "Main Camera", 0, false);
  // Reached by name, so "working" and "rendercamera" have to match the registered strings.
  setNumberField(componentOn(s, "renderplace", "rendercamera"), "working", 1);
}

void sliderpaintchange::reflect(TypeBuilder<sliderpaintchange>& t) {
  t.field("moponumero", &sliderpaintchange::moponumero)
      .field("partnumber", &sliderpaintchange::partnumber)
      .field("color1", &sliderpaintchange::color1)
      .field("color2", &sliderpaintchange::color2)
      .field("color3", &sliderpaintchange::color3)
      .field("specialpaints", &sliderpaintchange::specialpaints)
      .field("specialpaint", &sliderpaintchange::specialpaint)
      .field("mustamaterial", &sliderpaintchange::mustamaterial)
      .field("stockcolor", &sliderpaintchange::stockcolor)
      .op("alustavarit", &sliderpaintchange::alustavarit)
      .op("ischassis", &sliderpaintchange::ischassis)
      .op("isrim1", &sliderpaintchange::isrim1)
      .op("isrim2", &sliderpaintchange::isrim2)
      .op("isbody", &sliderpaintchange::isbody)
      .op("isseat", &sliderpaintchange::isseat)
      .op("iscage", &sliderpaintchange::iscage)
      .op("updatecolor", &sliderpaintchange::updatecolor)
      .op("ispaint0", &sliderpaintchange::ispaint0)
      .op("ispaint1", &sliderpaintchange::ispaint1)
      .op("loadmopedcolors", &sliderpaintchange::loadmopedcolors)
      .op("savecolor", &sliderpaintchange::savecolor);
}

}  // namespace tg
