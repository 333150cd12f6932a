/*
 * Lets the player try cosmetic parts on the preview bike, buy them, and see the stored ones again.
 * A type button hands its type to the five choice buttons and the purchase button; a choice button
 * changes the preview and, through a separate op, puts its price on the purchase button; the
 * purchase then takes the coins and writes the choice to the store. The buttons reach one another
 * by object, component and field name, and the bike is looked up as "mopo33" at each use. The same
 * code also turns the preview and keeps its older three-way pieces and rim colour in step.
 */
#include "game/garage/parts.h"

#include <array>
#include <string>

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/render/render_components.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/garage/garage_ui.h"
#include "game/garage/paint.h"
#include "game/garage/rendertiedot.h"
#include "game/progress/coins.h"

namespace tg {

namespace parts {

namespace {

// Goes on below a match, so same-named holders nested in one another are found too, and the root
// itself counts when its name fits.
void collectNamed(Object& o, std::string_view name, std::vector<Object*>& out) {
  if (o.name() == name) out.push_back(&o);
  for (Object* c : o.children()) collectNamed(*c, name, out);
}

// The named holders of the seven display types 0..6 (type 4 has two).
constexpr std::array<std::array<const char*, 2>, 7> kNamedHolders = {{{"tangot", nullptr},
                                                                      {"suojarauta", nullptr},
                                                                      {"takarauta", nullptr},
                                                                      {"putkenpaikka", nullptr},
                                                                      {"takajarru", "etujarru"},
                                                                      {"takasylinteri", nullptr},
                                                                      {"rattaanpaikka", nullptr}}};

}  // namespace

// Turns the 1-based choice into a child index and switches every child of each matching holder, so
// exactly one stays lit: choice 3 lights child 2. A choice beyond the last child leaves the holder
// with nothing showing.
void showChoice(Object& root, std::string_view holder, int c) {
  const size_t on = static_cast<size_t>(c <= 0 ? 0 : c - 1);
  std::vector<Object*> holders;
  collectNamed(root, holder, holders);
  for (Object* h : holders)
    for (size_t i = 0; i < h->children().size(); ++i) h->children()[i]->setActive(i == on);
}

// Numbered holders are set even when nothing is stored, and then show their first child; named
// holders are left alone in that case.
void showStored(Object& root, int bike) {
  const SaveStore& st = root.scene().ctx().store();
  for (int t = 1; t <= kHolderTypes; ++t)
    showChoice(root, "parts" + std::to_string(t), st.getInt(keys::bike(bike, "parts", t)));
  // The same stored numbers are read again, now counted from type 0, so types 1 to 6 drive both a
  // numbered and a named holder.
  for (size_t t = 0; t < kNamedHolders.size(); ++t) {
    int c = st.getInt(keys::bike(bike, "parts", static_cast<int>(t)));
    if (c <= 0) continue;  // left as the template has it
    for (const char* name : kNamedHolders[t])
      if (name) showChoice(root, name, c);
  }
}

// Multiplies a base set by the bike's index with a step set by the choice: bike 6, choice 4 is
// 1000 * 4 = 4000 coins, while bike 2, choice 2 is 400 * 1 = 400. A choice outside 1..5 costs 0,
// so callers must not take 0 as proof of a valid choice.
int price(int bike, int choice) {
  static constexpr std::array<int, kChoices> kSteps = {0, 1, 2, 4, 7};
  if (choice < 1 || choice > kChoices) return 0;
  const int base = bike <= 4 ? 400 : bike <= 9 ? 1000 : 2500;
  return base * kSteps[static_cast<size_t>(choice - 1)];
}

// Falls back to bike 0 when the camera or its field can't be found, which callers can't tell from
// the real bike 0.
int previewBike(Scene& s) {
  auto n = numberField(componentOn(s, "renderplace", "rendercamera"), "mopo");
  return n ? static_cast<int>(*n) : 0;
}

}  // namespace parts

namespace {

const Color kChoiceYellow{1.0f, 0.86f, 0.12f, 1};
const Color kChoiceGreen{0.18f, 0.75f, 0.3f, 1};

Object* choiceButton(Scene& s, int i) {
  Object* panel = s.find("partsmenu2");
  return panel ? panel->child(static_cast<size_t>(i)) : nullptr;
}

// Accepts null, so callers can pass the result of choiceButton straight in.
void setButton(Object* b, bool interactable) {
  if (auto* btn = b ? b->get<Button>() : nullptr) btn->interactable = interactable;
}

rendertiedot* previewCard(Scene& s) {
  Object* o = s.find("mopo33");
  return o ? o->get<rendertiedot>() : nullptr;
}

// The stat bars again from the stored choices.
void restats(Scene& s) {
  // With loadfrompre at 1 the card works from the stored choices; showparts2 sets it to 0 for a
  // choice on trial. It must be set before the calculation.
  if (rendertiedot* card = previewCard(s)) {
    card->loadfrompre = 1;
    card->calculatepowers3();
  }
}

}  // namespace

// Button i stands for choice i + 1. The highlight and the locks are independent: the first comes
// from the chosen number, the second from what has been paid for on this bike and type.
void showAvailability(Scene& s, int bike, int type1, int chosen) {
  const SaveStore& st = s.ctx().store();
  for (int i = 0; i < parts::kChoices; ++i)
    if (Object* b = choiceButton(s, i))
      if (auto* img = b->get<Image>()) img->color = kChoiceYellow;
  if (Object* b = choiceButton(s, chosen <= 0 ? 0 : chosen - 1))
    if (auto* img = b->get<Image>()) img->color = kChoiceGreen;
  // Choices 3 to 5 are locked first and reopened below, so locks left from another type or bike
  // don't linger.
  for (int i = 2; i < parts::kChoices; ++i) setButton(choiceButton(s, i), false);
  int highest = 0;
  // Searches from choice 5 downwards and stops at the first one paid for. With choice 3 as the
  // highest, choices 2, 3 and 4 open and choice 5 stays locked.
  for (int c = 5; c >= 2 && highest == 0; --c)
    if (st.getInt(keys::bike(bike, "partspaid", type1, c)) == 1) highest = c;
  if (highest == 0) return;
  setButton(choiceButton(s, 1), true);
  setButton(choiceButton(s, 2), true);
  if (highest >= 3) setButton(choiceButton(s, 3), true);
  if (highest >= 4) setButton(choiceButton(s, 4), true);
}

// Passes the 0-based type on before openpartss runs. The five choice buttons and the purchase
// button each keep their own copy, so all six must be written or a purchase could land under
// another type.
void showpartsselect::selectpartss() {
  Scene& s = scene();
  moveToAnchor(s, "partsmenu2", "menuparent2");
  for (int i = 1; i <= parts::kChoices; ++i)
    setNumberField(componentOn(s, "buyparts" + std::to_string(i), "selectparts"), "selectedpartis",
                   static_cast<float>(parttypeis));
  setNumberField(componentOn(s, "savepartsbutton", "saveparts"), "selectedpartstype", static_cast<float>(parttypeis));
  setText(s, "partinfotext", "");
  openpartss();
}

// Adds one to the type because the store keys used here count from 1: type button 2 reads the
// choices kept under type 3.
void showpartsselect::openpartss() {
  Scene& s = scene();
  mopo = parts::previewBike(s);
  const int type1 = parttypeis + 1;
  showAvailability(s, mopo, type1, ctx().store().getInt(keys::bike(mopo, "parts", type1)));
}

void showpartsselect::reflect(TypeBuilder<showpartsselect>& t) {
  t.field("parttypeis", &showpartsselect::parttypeis)
      .field("mopo", &showpartsselect::mopo)
      .op("selectpartss", &showpartsselect::selectpartss)
      .op("openpartss", &showpartsselect::openpartss);
}

// Changes the model and the card's working list only; nothing goes to the store, so a later
// showStored brings the bought choice back.
void selectparts::showparts2() {
  Scene& s = scene();
  if (Object* bike = s.find("mopo33")) parts::showChoice(*bike, "parts" + std::to_string(selectedpartis + 1), number);
  // Lines these holders up with the rear wheel's place along x and keeps their own y and z. A
  // missing holder or place skips just that one.
  for (const char* h : {"parts2", "parts4", "parts15", "parts14"}) {
    Object* holder = s.find(h);
    Object* place = s.find("takarenkaanpaikka");
    if (!holder || !place) continue;
    Vec3 p = holder->position();
    holder->setPosition({place->position().x, p.y, p.z});
  }
  // The bars show the choice on trial.
  if (rendertiedot* card = previewCard(s)) {
    // The list is loaded before the entry is replaced, since a load afterwards could overwrite the
    // trial choice. Element i holds type i + 1, so the 0-based type indexes it directly.
    card->loadPartsIfNeeded();
    card->loadfrompre = 0;
    const auto i = static_cast<size_t>(selectedpartis);
    if (i < card->paidparts.size()) card->paidparts[i] = number;
    card->calculatepowers3();
  }
}

// The choice's price on the purchase button: a choice bought before costs nothing again.
void selectparts::offer() {
  // Only fills in the purchase button; coins move later, in saveparts2. The bike is read afresh so
  // the price fits the one on show.
  Scene& s = scene();
  mopo = parts::previewBike(s);
  const int type1 = selectedpartis + 1;
  const bool paid = number == 1 || ctx().store().getInt(keys::bike(mopo, "partspaid", type1, number)) == 1;
  const int cost = paid ? 0 : parts::price(mopo, number);
  Component* buy = componentOn(s, "savepartsbutton", "saveparts");
  // Price and number must be in place before "check" is called, because that op draws the label
  // from prize.
  setNumberField(buy, "prize", static_cast<float>(cost));
  setNumberField(buy, "selectedpartsnumber", static_cast<float>(number));
  callOp(buy, "check");
  setText(s, "partinfotext", "Choice " + std::to_string(number) + (paid ? ": yours" : ": " + std::to_string(cost) + " coins"));
}

void selectparts::select2() {
  Scene& s = scene();
  garage::playLowerSound(s);
  mopo = parts::previewBike(s);
  ctx().store().setInt(keys::bike(mopo, "parts", selectedpartis), number);
  if (Object* bike = s.find("mopo33")) parts::showChoice(*bike, "parts" + std::to_string(selectedpartis), number);
}

// Works on another set of holders, picked by type, with the wheels as the default case.
void selectparts::showparts() {
  Scene& s = scene();
  Object* bike = s.find("mopo33");
  if (!bike) return;
  switch (selectedpartis) {
    case 1: parts::showChoice(*bike, "putkenpaikka1", number); break;
    case 2: parts::showChoice(*bike, "chassisparent", number); break;
    case 3: parts::showChoice(*bike, "iskarinpaikka", number); break;
    case 5: parts::showChoice(*bike, "nitronpaikka", number); break;
    // This holder has two looks for five choices: choice 1 shows the first child, choices 2 to 5
    // the second.
    case 4: parts::showChoice(*bike, "turbonpaikka", number <= 1 ? 1 : 2); break;
    default:
      parts::showChoice(*bike, "WheelFront1", number);
      // The rear wheel's choices start at its child 1.
      if (Object* rear = bike->findDescendant("WheelBack1"))
        for (size_t i = 1; i < rear->children().size() && i <= 5; ++i)
          rear->children()[i]->setActive(static_cast<int>(i) == number);
  }
}

// The names are part of the contract: selectpartss writes "selectedpartis" by its string, so a
// renamed entry needs the same change there.
void selectparts::reflect(TypeBuilder<selectparts>& t) {
  t.field("number", &selectparts::number)
      .field("mopo", &selectparts::mopo)
      .field("selectedpartis", &selectparts::selectedpartis)
      .op("showparts2", &selectparts::showparts2)
      .op("offer", &selectparts::offer)
      .op("select2", &selectparts::select2)
      .op("showparts", &selectparts::showparts);
}

// Relies on prize, selectedpartstype and selectedpartsnumber, which the type and choice buttons
// have written beforehand. Too few coins opens the shop and leaves the store alone; a number of 0,
// with no choice made yet, buys nothing.
void saveparts::saveparts2() {
  Scene& s = scene();
  SaveStore& st = ctx().store();
  coins = st.getInt("coins");
  if (coins < prize) {
    garage::openShop(s);
    setChildActive(s, "iapcamera", 0, true);
  } else if (selectedpartsnumber >= 1) {
    coins = addCoins(st, -prize);
    // The bike is read again at the moment of purchase, so the part goes to the one on show now
    // and not to one remembered earlier.
    mopo = parts::previewBike(s);
    const int type1 = selectedpartstype + 1;
    st.setInt(keys::bike(mopo, "parts", type1), selectedpartsnumber);
    // "parts" holds the one choice fitted, "partspaid" a flag for each choice ever bought; the
    // flag makes a return to an older choice free and opens further ones.
    st.setInt(keys::bike(mopo, "partspaid", type1, selectedpartsnumber), 1);
    st.setInt("mopo", mopo);
    garage::playBuySound(s);
    garage::showCoins(s, coins);
    // Cleared so that a second press on the same choice takes no more coins.
    prize = 0;
    restats(s);
  }
  // Runs on every path, so a purchase opens the next choice at once.
  avaalukot2();
}

void saveparts::avaalukot2() {
  Scene& s = scene();
  if (Object* label = object().child(1)) setText(label, "");
  showAvailability(s, parts::previewBike(s), selectedpartstype + 1, selectedpartsnumber);
}

void saveparts::loadpartss() { startRoutine(showStoredLater()); }

// The bike is looked up after the wait, not before, because the preview may have been replaced in
// between.
Routine saveparts::showStoredLater() {
  co_await wait(0.15);
  if (Object* bike = scene().find("mopo33")) parts::showStored(*bike, parts::previewBike(scene()));
  restats(scene());
}

// Silent: it runs whenever the garage shows an owned bike, where only the music plays.
void saveparts::loadpartsnew() {
  // The index is kept in mopo because showNamed uses it now and again in the delayed pass, which
  // applies the same choices a second time.
  mopo = parts::previewBike(scene());
  showNamed();
  osatmyohazza();
}

void saveparts::osatmyohazza() { startRoutine(namedLater()); }

Routine saveparts::namedLater() {
  co_await wait(0.15);
  showNamed();
}

void saveparts::showNamed() {
  if (Object* bike = scene().find("mopo33")) parts::showStored(*bike, mopo);
}

void saveparts::loadparts() {
  Scene& s = scene();
  selectedpartstype = ctx().store().getInt(keys::bike(parts::previewBike(s), "parts", 0));
  if (selectedpartstype <= 1)
    if (Object* bike = s.find("mopo33")) parts::showChoice(*bike, "putkenpaikka1", 1);
}

void saveparts::clear() {
  prize = 0;
  if (Object* label = object().child(1)) setText(label, "0");
}

// A price of 0 gives an empty label here, whereas clear() writes "0".
void saveparts::check() {
  if (Object* label = object().child(1)) setText(label, prize > 0 ? std::to_string(prize) : "");
}

// "prize", "selectedpartstype", "selectedpartsnumber" and the op "check" are reached by these
// strings from the type and choice buttons.
void saveparts::reflect(TypeBuilder<saveparts>& t) {
  t.field("prize", &saveparts::prize)
      .field("mopo", &saveparts::mopo)
      .field("coins", &saveparts::coins)
      .field("selectedpartstype", &saveparts::selectedpartstype)
      .field("selectedpartsnumber", &saveparts::selectedpartsnumber)
      .op("saveparts2", &saveparts::saveparts2)
      .op("avaalukot2", &saveparts::avaalukot2)
      .op("loadpartss", &saveparts::loadpartss)
      .op("loadpartsnew", &saveparts::loadpartsnew)
      .op("osatmyohazza", &saveparts::osatmyohazza)
      .op("loadparts", &saveparts::loadparts)
      .op("clear", &saveparts::clear)
      .op("clearprizes", &saveparts::clearprizes)
      .op("check", &saveparts::check);
}

void renderpyoritys::start() {
  const SaveStore& st = ctx().store();
  // The preview's index is the stored one it reads at its own start, which may come after this.
  mopo = st.getInt("mopo");
  parts1 = st.getInt(keys::bike(mopo, "exhaust"));
  parts2 = st.getInt(keys::bike(mopo, "rim"));
  parts3 = st.getInt(keys::bike(mopo, "brake"));
}

namespace {

// Value 1..3 lights child value - 1 + offset of the holder (and puts out the other two).
void showOneOfThree(Scene& s, const char* holder, int value, size_t offset) {
  // Values outside 1..3, such as the 0 of an unset key, leave the holder as it is. With offset 1,
  // value 2 lights child 2 and puts out children 1 and 3.
  if (value < 1 || value > 3) return;
  Object* h = s.find(holder);
  if (!h) return;
  for (size_t i = 0; i < 3; ++i)
    if (Object* c = h->child(i + offset)) c->setActive(static_cast<int>(i) + 1 == value);
}

}  // namespace

// The piece numbers come from start(), while the rim colour is read from the store on each turning
// update, so a newly stored colour appears without a reload.
void renderpyoritys::update() {
  Scene& s = scene();
  const SaveStore& st = ctx().store();
  if (pyorii == 1) {
    Vec3 e = object().localEulerAngles();
    object().setLocalEulerAngles({e.x, e.y + 0.2f, e.z});
    showOneOfThree(s, "putkenpaikka1", parts1, 0);
    showOneOfThree(s, "WheelBack1", parts2, 1);
    showOneOfThree(s, "WheelFront1", parts2, 0);
    showOneOfThree(s, "Steer1", parts3, 0);
    colornumber = st.getInt(keys::bike(mopo, "rimcolor"));
    // Only a new stored number repaints, so a swatch on trial or a special paint stays on show.
    if (colornumber != shownColour_ && colornumber >= 1 && colornumber <= 8)
      if (Object* bike = s.find("mopo33"))
        if (MaterialRef m = paint::swatchMaterial(s, colornumber)) {
          for (Object* piece : paint::tagged(*bike, "rim"))
            if (auto* r = piece->get<MeshRenderer>()) r->setMaterials({m});
          // Noted only once a material was found, so a failed lookup is tried again on the next
          // update.
          shownColour_ = colornumber;
        }
  }
  if (mopo == 15 || mopo == 16)
    if (Object* turbo = s.find("turbo2")) {
      // The turbo grows across its face with the stored level and keeps its depth: level 10 gives
      // 0.6 + 0.21 = 0.81. This runs even while the turntable is stopped.
      float sc = 0.6f + 0.021f * static_cast<float>(st.getInt(keys::mopo(mopo, "turbo")));
      turbo->setLocalScale({sc, sc, 0.6f});
    }
}

// Besides the spin, this halts the piece and colour refresh in update() until ok() is called.
void renderpyoritys::stop() {
  pyorii = 0;
  object().setLocalEulerAngles({0, 90, 0});
}

void renderpyoritys::reflect(TypeBuilder<renderpyoritys>& t) {
  t.field("mopo", &renderpyoritys::mopo)
      .field("pyorii", &renderpyoritys::pyorii)
      .field("parts1", &renderpyoritys::parts1)
      .field("parts2", &renderpyoritys::parts2)
      .field("parts3", &renderpyoritys::parts3)
      .field("colornumber", &renderpyoritys::colornumber)
      .op("stop", &renderpyoritys::stop)
      .op("ok", &renderpyoritys::ok);
}

}  // namespace tg
