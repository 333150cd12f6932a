/*
 * Lets the player try swatches on the previewed bike and pay for them together. selectpaint puts
 * the chosen material on the model at once and hands the colour number to savepaint, which keeps
 * one colour and one price for each of body, rims and chassis. Nothing reaches the save store
 * until savepainttomopo has checked the balance. loadmopo should run before choices are made,
 * because it sets the bike that the purchase is stored under.
 */
#include "game/garage/paint_swatches.h"

#include <string>

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/garage/garage_ui.h"
#include "game/garage/paint.h"
#include "game/progress/coins.h"

namespace tg {

namespace {

int previewBike(Scene& s) {
  // The field is read by name, and a missing component or field gives bike 0.
  auto n = numberField(componentOn(s, "rendercamera", "rendercamera"), "mopo");
  return n ? static_cast<int>(*n) : 0;
}

savepaint* shop(Scene& s) {
  Object* o = s.find("savepaintbutton");
  return o ? o->get<savepaint>() : nullptr;
}

}  // namespace

MaterialRef paintcolors::colour(int c) const {
  // Colour numbers count from 1; a number outside the list gives null, which select takes as
  // nothing to show.
  if (c < 1 || c > static_cast<int>(rimcolor.size())) return nullptr;
  return rimcolor[static_cast<size_t>(c - 1)];
}

void paintcolors::reflect(TypeBuilder<paintcolors>& t) {
  t.field("rimcolor", &paintcolors::rimcolor).field("reff", &paintcolors::reff).field("defaultmusta",
                                                                                      &paintcolors::defaultmusta);
}

void selectpaint::select() {
  Scene& s = scene();
  Object* colours = s.find("paintcolors");
  const paintcolors* pc = colours ? colours->get<paintcolors>() : nullptr;
  Object* bike = s.find("mopo33");
  const int c = colornumber;
  const int n = previewBike(s);
  MaterialRef m = pc ? pc->colour(c) : nullptr;
  savepaint* pay = shop(s);
  if (isrim == 0) {
    // Colour 12 leaves the body as it looks, yet is still passed on below; swatchPrice then keeps
    // the slot's price. A material in m also proves that pc is set, so the loop can use it
    // unchecked.
    if (c != 12 && bike && m) {
      for (Object* piece : paint::tagged(*bike, "body1")) {
        // Bike 6 wears the swatch in its last submesh: the second on the piece named "Steer", the
        // third on the others. putList falls back to the swatch alone on pieces with fewer
        // submeshes.
        if (n == 6 && pc->reff)
          paint::putList(*piece, piece->name() == "Steer" ? std::vector<MaterialRef>{pc->reff, m}
                                                          : std::vector<MaterialRef>{pc->reff, pc->defaultmusta, m},
                         m);
        else
          paint::putList(*piece, {m}, m);
      }
    }
    if (pay) {
      pay->savedbody = c;
      pay->paint1(c);
    }
  } else if (isrim == 1) {
    // Target 1 covers both wheels, so the two rims share one colour and one price.
    if (bike && m) paint::putSwatch(*bike, 1, m);
    if (pay) {
      pay->savedrim = c;
      pay->paint2(c);
    }
  } else {
    if (c != 12 && bike && m) paint::putSwatch(*bike, 2, m);
    if (pay) {
      pay->savedchassis = c;
      pay->paint3(c);
    }
  }
}

void selectpaint::reflect(TypeBuilder<selectpaint>& t) {
  t.field("isrim", &selectpaint::isrim).field("colornumber", &selectpaint::colornumber).op("select",
                                                                                          &selectpaint::select);
}

void savepaint::showTotal() {
  if (Object* label = object().child(1)) setText(label, std::to_string(hinta + hinta2 + hinta3));
}

void savepaint::paint1(int c) {
  // The new price replaces the slot's earlier one, so trying several colours charges for the last
  // choice and not for their sum.
  hinta = paint::swatchPrice(previewBike(scene()), c, hinta);
  showTotal();
}

void savepaint::paint2(int c) {
  hinta2 = paint::swatchPrice(previewBike(scene()), c, hinta2);
  showTotal();
}

void savepaint::paint3(int c) {
  hinta3 = paint::swatchPrice(previewBike(scene()), c, hinta3);
  showTotal();
}

void savepaint::loadmopo() {
  const SaveStore& st = ctx().store();
  mopo = previewBike(scene());
  // The stored colours are loaded so that a slot the player leaves alone is written back unchanged
  // by savepainttomopo.
  savedbody = st.getInt(keys::bike(mopo, "bodycolor"));
  savedrim = st.getInt(keys::bike(mopo, "rimcolor"));
  savedchassis = st.getInt(keys::bike(mopo, "chassiscolor"));
  // Colours already on the bike cost nothing; prices appear as new ones are picked.
  hinta = hinta2 = hinta3 = 0;
  showTotal();
}

void savepaint::clear() {
  // Saving after this stores 0 for each slot, which applyStored reads as no swatch. The bike
  // number is kept.
  savedbody = savedrim = savedchassis = 0;
  hinta = hinta2 = hinta3 = 0;
  showTotal();
}

void savepaint::savepainttomopo() {
  SaveStore& st = ctx().store();
  prize = hinta + hinta2 + hinta3;
  coins = st.getInt("coins");
  // A balance equal to the total is enough; with less, the method leaves before anything is
  // stored.
  if (coins < prize) return;
  coins = addCoins(st, -prize);
  st.setInt(keys::bike(mopo, "bodycolor"), savedbody);
  st.setInt(keys::bike(mopo, "rimcolor"), savedrim);
  st.setInt(keys::bike(mopo, "chassiscolor"), savedchassis);
  // The painted bike's number is stored before scene 0 is loaded, along with its colours.
  st.setInt("mopo", mopo);
  ctx().time.timeScale = 1;
  ctx().loadScene(0);
}

void savepaint::reflect(TypeBuilder<savepaint>& t) {
  t.field("mopo", &savepaint::mopo)
      .field("savedbody", &savepaint::savedbody)
      .field("savedrim", &savepaint::savedrim)
      .field("savedchassis", &savepaint::savedchassis)
      .field("hinta", &savepaint::hinta)
      .field("hinta2", &savepaint::hinta2)
      .field("hinta3", &savepaint::hinta3)
      .field("coins", &savepaint::coins)
      .field("prize", &savepaint::prize)
      .op("paint1", &savepaint::paint1)
      .op("paint2", &savepaint::paint2)
      .op("paint3", &savepaint::paint3)
      .op("loadmopo", &savepaint::loadmopo)
      .op("clear", &savepaint::clear)
      .op("savepainttomopo", &savepaint::savepainttomopo);
}

}  // namespace tg
