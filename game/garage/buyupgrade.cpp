/*
 * Sells and adjusts one upgrade of one bike, keeping the level in use and the highest level paid
 * under separate store keys. The levels are read first, then display works out prize from them,
 * and click charges that same prize. When the two levels are equal click buys the next one; when
 * the level in use is lower it is raised without payment. minuspower lowers only the level in use,
 * so what was paid for is kept.
 */
#include "game/garage/buyupgrade.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "game/garage/garage_ui.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"

namespace tg {

namespace {

constexpr int kTurboKind = 3;

// A stored 0 counts as level 1, the lowest level a row can have.
int levelOrOne(int v) { return v == 0 ? 1 : v; }

// The bike on show, when the row sits in a garage with a preview.
const rendercamera* preview(Scene& s) {
  Object* place = s.find("renderplace");
  return place ? place->get<rendercamera>() : nullptr;
}

}  // namespace

// These words are part of the store keys, so changing one would cut a bike off from its saved
// levels.
std::string buyupgrade::kindWord() const {
  switch (isrpm) {
    case 0: return "motor";
    case 2: return "suspension";
    case 3: return "turbo";
    default: return "rpm";
  }
}

int buyupgrade::levelPrice(int base, int lvl) {
  // With base 2000 at level 1 the extra is 2000 * 2 * 0.3 = 1200, giving 3200; at level 9 it is
  // 6000, giving 8000.
  return base + rnd(static_cast<float>(base) * static_cast<float>(lvl + 1) * 0.3f);
}

int buyupgrade::classPrice(int bike) {
  if (bike <= 4) return 3000;
  if (bike <= 9) return 6000;
  if (bike <= 19) return 10000;
  return 30000;
}

void buyupgrade::readLevels() {
  const SaveStore& st = ctx().store();
  level = levelOrOne(st.getInt(keys::mopo(bikenumber, kindWord())));
  paidlevel = levelOrOne(st.getInt(keys::mopo(bikenumber, kindWord() + "paid")));
}

void buyupgrade::display() {
  Object* priceText = object().child(0);
  Object* levelText = object().child(2);
  // At the top level prize keeps its old value, which does no harm because click tests for this
  // level before it looks at prize.
  if (level > kMaxLevel - 1) {
    setText(priceText, "MAX");
    setText(levelText, "10 / 10");
    return;
  }
  // Equal levels mean the next one has to be bought; below paidlevel the next step up costs
  // nothing.
  if (level == paidlevel) prize = levelPrice(originalprize, level);
  else prize = 0;
  setText(priceText, groupedNumber(prize));
  setText(levelText, std::to_string(level) + " / 10");
}

void buyupgrade::showMinus() {
  if (Object* minus = object().child(3)) minus->setActive(level > 1);
}

void buyupgrade::writeLevel() { ctx().store().setInt(keys::mopo(bikenumber, kindWord()), level); }

void buyupgrade::turboPreview() {
  if (isrpm != kTurboKind || (bikenumber != 15 && bikenumber != 16)) return;
  if (Object* turbo = scene().find("turbo2")) {
    // The turbo grows in x and y from 0.621 at level 1 to 0.81 at level 10, while z stays at 0.6.
    float s = 0.6f + 0.021f * static_cast<float>(level);
    turbo->setLocalScale({s, s, 0.6f});
  }
}

void buyupgrade::start() {
  // The base price must be saved before display runs, since display overwrites prize with the
  // price of the next level.
  originalprize = prize;
  readLevels();
  display();
  showMinus();
}

void buyupgrade::check() {
  // One upgrades panel serves every bike: its rows follow the bike on show.
  if (const rendercamera* p = preview(scene())) bikenumber = p->mopo;
  // The class price depends on the bike number, so the number is taken from the preview first.
  originalprize = prize = classPrice(bikenumber);
  readLevels();
  display();
  showMinus();
}

void buyupgrade::click() {
  SaveStore& st = ctx().store();
  Scene& s = scene();
  coins = st.getInt("coins");
  if (level > kMaxLevel - 1) {
    garage::openShop(s);
    return;
  }
  if (coins >= prize && level == paidlevel) {
    level = paidlevel = level + 1;
    paidpart = st.getInt("paidpart") + 1;
    st.setInt("paidpart", paidpart);
    garage::playBuySound(s);
    writeLevel();
    st.setInt(keys::mopo(bikenumber, kindWord() + "paid"), paidlevel);
    // The charge has to come before display, which replaces prize with the cost of the following
    // level.
    coins -= prize;
    st.setInt("coins", coins);
    garage::showCoins(s, coins);
    display();
    turboPreview();
  } else if (level < paidlevel) {
    level += 1;
    garage::playLowerSound(s);
    writeLevel();
    display();
    turboPreview();
  } else {
    // Reached when the next level must be bought and the balance is below prize.
    garage::openShop(s);
  }
  if (level > 1) showMinus();
}

void buyupgrade::minuspower() {
  if (level > 1) {
    level -= 1;
    // The row is now below paidlevel, so the way back up is free: paid 5 and lowered to 4, the
    // next click returns to 5 without touching the coins.
    prize = 0;
    setText(object().child(0), "0");
    setText(object().child(2), std::to_string(level) + " / 10");
    writeLevel();
    garage::playLowerSound(scene());
    turboPreview();
  }
  if (level <= 1) showMinus();
}

void buyupgrade::reflect(TypeBuilder<buyupgrade>& t) {
  t.field("isrpm", &buyupgrade::isrpm)
      .field("prize", &buyupgrade::prize)
      .field("originalprize", &buyupgrade::originalprize)
      .field("level", &buyupgrade::level)
      .field("paidlevel", &buyupgrade::paidlevel)
      .field("bikenumber", &buyupgrade::bikenumber)
      .field("coins", &buyupgrade::coins)
      .field("paidpart", &buyupgrade::paidpart)
      .op("check", &buyupgrade::check)
      .op("click", &buyupgrade::click)
      .op("minuspower", &buyupgrade::minuspower);
}

void minuslevel::click() {
  // The button acts on the row above it in the hierarchy and does nothing if that parent has no
  // buyupgrade.
  if (Object* row = object().parent())
    if (auto* up = row->get<buyupgrade>()) up->minuspower();
}

void minuslevel::reflect(TypeBuilder<minuslevel>& t) { t.op("click", &minuslevel::click); }

void tuneslider::valuechangee() {
  if (Object* bike = scene().find("mopo33"))
    if (auto* card = bike->get<rendertiedot>()) card->savetunes();
}

void tuneslider::reflect(TypeBuilder<tuneslider>& t) { t.op("valuechangee", &tuneslider::valuechangee); }

}  // namespace tg
