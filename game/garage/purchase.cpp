/*
 * Buys, sells and picks bikes, with the store as the shared record of coins, ownership and the
 * current bike. The unlock button either selects an owned bike or pays for a new one. A sale takes
 * two steps: checkprize names the price of the bike on show and keeps it, then sellbike pays out
 * that amount, resets the bike's parts and drops the ownership. The list buttons store a bicycle
 * with its speed and wheelie values, and a step counter ends the coin effect that a sale starts.
 */
#include "game/garage/purchase.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_choice.h"
#include "game/garage/garage_ui.h"
#include "game/garage/rendertiedot.h"
#include "game/progress/coins.h"

namespace tg {

namespace {

constexpr int kListButtons = 7;
constexpr int kSalePartTypes = 18;    // types counted in the sale value
constexpr int kStockPartTypes = 18;   // types 0..17 reset to stock on sale
constexpr int kChoicesPerType = 5;
constexpr Color kListTint{173, 173, 173, 0.7f};  // float channels over 1 saturate to white
constexpr Color kListCurrent{0, 1, 0, 1};

// Null when no preview is on show or the object carries no card, so callers have to test it.
rendertiedot* previewCard(Scene& s) {
  Object* o = s.find("mopo33");
  return o ? o->get<rendertiedot>() : nullptr;
}

bool owned(const SaveStore& st, int bike) { return st.getInt(keys::numbered("unlocked", bike)) == 1; }

// Switches child 0 and not the holder, since "coinefektiparent" itself carries the cointimer that
// ends the effect.
void showEffectChild(Scene& s, const char* holder, bool on) {
  if (Object* o = s.find(holder))
    if (Object* c = o->child(0)) c->setActive(on);
}

}  // namespace

// Relies on unlocked, prize and mopo having been set for the bike on show. An owned bike is only
// made current, without touching the coins.
void selectglobalmopo::click() {
  Scene& s = scene();
  SaveStore& st = ctx().store();
  if (unlocked == 1) {
    st.setInt("mopo", mopo);
    for (const char* b : {"openpartsmenu", "openpaintmenu", "openupgradesmenu", "dailyeventbutton", "gototestdrive2"})
      setInteractable(s, b, true);
    object().setPosition(kHiddenWindow);
    return;
  }
  // The balance is read from the store at the press, so coins earned or spent elsewhere since the
  // last one count.
  coinsis = st.getInt("coins");
  if (coinsis < prize) {
    garage::openShop(s);
    return;
  }
  // A running count of bikes bought; a sale doesn't lower it.
  paidpart = st.getInt("paidmoped") + 1;
  st.setInt("paidmoped", paidpart);
  garage::playBuySound(s);
  coinsis -= prize;
  st.setInt("coins", coinsis);
  st.setInt("mopo", mopo);
  st.setInt(keys::numbered("unlocked", mopo), 1);
  for (const char* b : {"gototestdrive2", "openupgradesmenu", "openpaintmenu", "openhelmetmenu", "dailyeventbutton",
                        "freeridebutton"})
    setInteractable(s, b, true);
  object().setPosition(kHiddenWindow);
  garage::showCoins(s, coinsis);
}

void selectglobalmopo::reflect(TypeBuilder<selectglobalmopo>& t) {
  t.field("unlocked", &selectglobalmopo::unlocked)
      .field("prize", &selectglobalmopo::prize)
      .field("coinsis", &selectglobalmopo::coinsis)
      .field("mopo", &selectglobalmopo::mopo)
      .field("paidpart", &selectglobalmopo::paidpart)
      .op("click", &selectglobalmopo::click);
}

// Adds the card price divided by 1.7, 200 coins times the bike's index for each step above stock,
// and a flat 1000. For a price of 3400 on bike 2 with a single part at choice 3, that is about
// 2000 + 2 * 2 * 200 + 1000 = 3800. Entries that are 0 or absent count as stock and add nothing.
int sellmenu::worth(int prize, int bike, const std::vector<int>& parts) {
  int w = rnd(static_cast<float>(prize) / 1.7f);
  for (int i = 0; i < kSalePartTypes; ++i) {
    int c = static_cast<size_t>(i) < parts.size() ? parts[static_cast<size_t>(i)] : 1;
    if (c == 0) c = 1;
    w += bike * (c - 1) * 200;
  }
  return w + 1000;
}

// Must run before sellbike, which pays the mopedworth and sells the mopo set here. Bike 0 and
// bikes not owned lock the sell button and leave the worth at 0.
void sellmenu::checkprize() {
  Scene& s = scene();
  rendertiedot* card = previewCard(s);
  if (!card) return;
  mopo = card->mopo;
  mopedworth = 0;
  if (mopo == 0) {
    setText(s, "sellprizeinfo", "Cant sell\nfirst moped");
    setInteractable(s, "sellnowbutton", false);
    return;
  }
  if (!owned(ctx().store(), mopo)) {
    setText(s, "sellprizeinfo", "Cant sell\n" + card->name + "\nnot owned");
    setInteractable(s, "sellnowbutton", false);
    return;
  }
  setInteractable(s, "sellnowbutton", true);
  // The choices have to be loaded before they are copied, as the worth is worked out from them.
  card->loadPartsIfNeeded();
  paidparts = card->paidparts;
  mopedworth = worth(card->prize, mopo, paidparts);
  setText(s, "sellprizeinfo", "Sell your\n" + card->name + "\nFor " + std::to_string(mopedworth) + " ?");
}

void sellmenu::sellbike() {
  Scene& s = scene();
  SaveStore& st = ctx().store();
  // Only an owned bike sells, once: the sale itself clears the ownership it checks.
  if (mopo <= 0 || !owned(st, mopo)) return;
  coins = addCoins(st, mopedworth);
  showEffectChild(s, "iapcamera2", true);
  showEffectChild(s, "coinefektiparent", true);
  if (Object* fx = s.find("coinefektiparent"))
    if (auto* t = fx->get<cointimer>()) t->startt();
  garage::showCoins(s, coins);
  for (int type = 0; type < kStockPartTypes; ++type) {
    // Fitted choices go back to stock and the paid flags are wiped, so someone who buys the bike
    // again starts without its old parts.
    st.setInt(keys::bike(mopo, "parts", type), 1);
    for (int c = 1; c <= kChoicesPerType; ++c) st.setInt(keys::bike(mopo, "partspaid", type, c), 0);
  }
  st.setInt(keys::numbered("unlocked", mopo), 0);
  // The sold bike may have been the current one, so the selection falls back to bike 0, which
  // checkprize never offers for sale.
  st.setInt("mopo", 0);
  mopedworth = 0;
  object().setLocalPosition(kHiddenSide);
  moveLocal(s, "mopoinfomenu", kHiddenSide);  // the tuning panel opened with the sale
  // The bike stays on show, so its card turns back to "Unlock" and its ride buttons lock.
  if (rendertiedot* card = previewCard(s); card && card->mopo == mopo) card->checkstatus();
}

void sellmenu::reflect(TypeBuilder<sellmenu>& t) {
  t.field("mopedworth", &sellmenu::mopedworth)
      .field("coins", &sellmenu::coins)
      .field("mopo", &sellmenu::mopo)
      .field("paidparts", &sellmenu::paidparts)
      .op("checkprize", &sellmenu::checkprize)
      .op("sellbike", &sellmenu::sellbike);
}

void selectbikee::clearPriceLabel() {
  if (Object* parent = object().parent())
    if (Object* label = parent->child(2)) setText(label, "");
}

// Repaints the whole list before marking one button, so an earlier mark can't remain. An index
// outside the seven buttons marks none.
void selectbikee::tintList(int current) {
  Object* list = scene().find("ContentBikes");
  if (!list) return;
  for (int i = 0; i < kListButtons; ++i)
    if (Object* b = list->child(static_cast<size_t>(i)))
      if (auto* img = b->get<Image>()) img->color = kListTint;
  if (current >= 0 && current < kListButtons)
    if (Object* b = list->child(static_cast<size_t>(current)))
      if (auto* img = b->get<Image>()) img->color = kListCurrent;
}

// Every list button runs this, but the first-run defaults are written once, guarded by
// "starttia1". They include the bicycle key, so the step for older saves below doesn't apply to a
// new one.
void selectbikee::start() {
  SaveStore& st = ctx().store();
  if (!st.hasKey("starttia1")) {
    st.setInt("mopo", 0);
    st.setInt("speed", 20);
    st.setInt("wheelie", 30);
    st.setInt(kBicycleKey, 0);
    st.setInt("starttia1", 1);
  }
  // A save from before the pick had its own key still holds the picked bicycle's strengths.
  if (!st.hasKey(kBicycleKey) && st.getInt("speed") == speed && st.getInt("wheelie") == wheelie)
    st.setInt(kBicycleKey, bikenumber);
  unlocked = 1;
  clearPriceLabel();
  tintList(st.hasKey(kBicycleKey) ? st.getInt(kBicycleKey) : st.getInt("mopo"));
}

// The bicycle's number goes under its own key as well as under "mopo", because "mopo" is also
// changed by the garage's bike selection. A negative number is stored as 0.
void selectbikee::ostaa() {
  SaveStore& st = ctx().store();
  if (bikenumber <= 0) {
    st.setInt("mopo", 0);
  } else {
    st.setInt("mopo", bikenumber);
    clearPriceLabel();
  }
  st.setInt(kBicycleKey, bikenumber > 0 ? bikenumber : 0);
  st.setInt("speed", speed);
  st.setInt("wheelie", wheelie);
  tintList(bikenumber);
}

void selectbikee::reflect(TypeBuilder<selectbikee>& t) {
  t.field("bikenumber", &selectbikee::bikenumber)
      .field("unlocked", &selectbikee::unlocked)
      .field("coins", &selectbikee::coins)
      .field("wheelie", &selectbikee::wheelie)
      .field("speed", &selectbikee::speed)
      .op("ostaa", &selectbikee::ostaa);
}

// Starting again during a run sets the count back to zero, which lengthens the effect.
void cointimer::startt() {
  playing = 1;
  timer = 0;
}

void cointimer::fixedUpdate() {
  if (playing != 1) return;
  timer += 1;
  // The count has to pass 200, so the effect is hidden on step 201.
  if (timer <= 200) return;
  playing = 0;
  timer = 0;
  showEffectChild(scene(), "iapcamera2", false);
  showEffectChild(scene(), "coinefektiparent", false);
}

void cointimer::reflect(TypeBuilder<cointimer>& t) {
  t.field("playing", &cointimer::playing).field("timer", &cointimer::timer).op("startt", &cointimer::startt);
}

}  // namespace tg
