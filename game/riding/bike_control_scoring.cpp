// What the rider is paid for: wheelie, endo and drift distance, records, and the nine trick
// sequences entered on the five trick buttons with their poses and combo.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/physics/wheel_collider.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/progress/coins.h"
#include "game/riding/bike_control.h"
#include "game/riding/bikespawn.h"
#include "game/riding/sound_effects.h"

namespace tg {

namespace {

struct TrickSequence {
  std::string_view digits;
  int trick;
  bool needsLevel;  // only while not in an endo
  int coins;
};

constexpr TrickSequence kTricks[] = {
    {"1032", 0, false, 70}, {"32", 1, false, 40},  {"43012", 2, true, 90},
    {"3012", 3, false, 70}, {"412", 4, true, 70},  {"342", 5, true, 50},
    {"02", 6, true, 60},    {"12", 7, true, 60},   {"132", 8, true, 60},
};

int trickCoins(int trick) {
  for (const TrickSequence& t : kTricks)
    if (t.trick == trick) return t.coins;
  return 0;
}

enum class Aim { Rotation, Position, Follow };
using BoneRef = Ref<Object> BikeControl::*;

// One bone target of a trick pose. Follow moves the bone to an anchor's world position,
// raised by `lift` in world Y.
struct PoseTarget {
  int trick;
  BoneRef bone;
  Aim aim;
  Vec3 value;
  BoneRef anchor = nullptr;
  float lift = 0;
};

constexpr float kHandLift = 0.05f;
using B = BikeControl;

// Rotations and local positions first, anchors last, so a parent bone turned this step does
// not drag a hand or foot off its anchor.
const PoseTarget kPoses[] = {
    {0, &B::stuntosa1, Aim::Rotation, {0, 100, -144}},
    {0, &B::stuntosa2, Aim::Rotation, {-65, 0, 0}},
    {0, &B::stuntosa3, Aim::Rotation, {0, -100, -130}},
    {0, &B::stuntosa4, Aim::Rotation, {90, 0, 0}},

    {1, &B::stuntosa5, Aim::Rotation, {88, -18, -90}},
    {1, &B::stuntosa6, Aim::Rotation, {0, 0, 0}},
    {1, &B::stuntosa7, Aim::Rotation, {100, 0, 0}},

    {2, &B::stuntosa1, Aim::Rotation, {0, 180, 60}},
    {2, &B::stuntosa2, Aim::Rotation, {0, 0, 22}},
    {2, &B::stuntosa3, Aim::Rotation, {0, -189, 60}},
    {2, &B::stuntosa4, Aim::Rotation, {0, 0, 45}},

    {3, &B::stuntosa1, Aim::Rotation, {-220, 10, 34}},
    {3, &B::stuntosa2, Aim::Rotation, {50, 0, 30}},
    {3, &B::stuntosa3, Aim::Rotation, {0, 200, -155}},
    {3, &B::stuntosa4, Aim::Rotation, {0, 0, 30}},

    {4, &B::stuntosa8, Aim::Rotation, {-86, 0, 70}},
    {4, &B::stuntosa8, Aim::Position, {0.293f, 0.037f, 0.189f}},
    {4, &B::stuntosa3, Aim::Rotation, {-19, 172, 12}},
    {4, &B::stuntosa7, Aim::Follow, {}, &B::lefthandle, 0},
    {4, &B::stuntosa7b, Aim::Follow, {}, &B::righthandle, 0},

    {5, &B::stuntosa8, Aim::Rotation, {-86, 0, 51}},
    {5, &B::stuntosa8, Aim::Position, {0.284f, 0.036f, 0.36f}},
    {5, &B::stuntosa3, Aim::Rotation, {14, 172, -94}},
    {5, &B::stuntosa4, Aim::Rotation, {0.475f, 7.722f, 131}},
    {5, &B::stuntosa1, Aim::Rotation, {179, 5.42f, 79}},
    {5, &B::stuntosa2, Aim::Rotation, {5.04f, -8.37f, 133.5f}},
    {5, &B::stuntosa5b, Aim::Rotation, {60.7f, 32.8f, 67.67f}},
    {5, &B::stuntosa5, Aim::Rotation, {-62.3f, -24.03f, 52.67f}},
    {5, &B::stuntosa7, Aim::Follow, {}, &B::lefthandle, kHandLift},
    {5, &B::stuntosa7b, Aim::Follow, {}, &B::righthandle, kHandLift},

    {6, &B::stuntosa8, Aim::Position, {0.071f, 0.024f, 0.399f}},
    {6, &B::stuntosa8, Aim::Rotation, {-93.09f, -10.8f, 88.9f}},
    {6, &B::stuntosa1, Aim::Rotation, {26, -170.2f, -39.6f}},
    {6, &B::stuntosa3, Aim::Rotation, {-161.9f, -30, 130.6f}},
    {6, &B::stuntosa4, Aim::Rotation, {-7.4f, 11.1f, 80.1f}},
    {6, &B::stuntosa2, Aim::Rotation, {5.04f, -8.37f, 64.5f}},
    {6, &B::stuntosa5b, Aim::Rotation, {8.7f, 32.8f, 67.67f}},
    {6, &B::stuntosa5, Aim::Rotation, {-15.3f, -24.03f, 52.67f}},
    {6, &B::stuntosa11, Aim::Follow, {}, &B::takajalkatappi2, 0},
    {6, &B::stuntosa12, Aim::Follow, {}, &B::takajalkatappi1, 0},
    {6, &B::stuntosa7, Aim::Follow, {}, &B::lefthandle, kHandLift},
    {6, &B::stuntosa7b, Aim::Follow, {}, &B::righthandle, kHandLift},

    {7, &B::stuntosa8, Aim::Position, {0.088f, 0.039f, 0.7f}},
    {7, &B::stuntosa8, Aim::Rotation, {-93.09f, -10.8f, 70.4f}},
    {7, &B::stuntosa1, Aim::Rotation, {23.9f, -189.2f, -48.2f}},
    {7, &B::stuntosa3, Aim::Rotation, {-23.6f, 167.5f, -48.4f}},
    {7, &B::stuntosa4, Aim::Rotation, {-7.4f, 11.1f, 80.1f}},
    {7, &B::stuntosa2, Aim::Rotation, {5.04f, -8.37f, 81}},
    {7, &B::stuntosa5b, Aim::Rotation, {8.7f, 32.8f, 67.67f}},
    {7, &B::stuntosa5, Aim::Rotation, {5, -8.33f, 82.5f}},
    {7, &B::stuntosa11, Aim::Follow, {}, &B::takapenkkipaikka, 0},
    {7, &B::stuntosa12, Aim::Follow, {}, &B::takapenkkipaikka, 0},
    {7, &B::stuntosa7, Aim::Follow, {}, &B::lefthandle, kHandLift},
    {7, &B::stuntosa7b, Aim::Follow, {}, &B::righthandle, kHandLift},

    {8, &B::stuntosa8, Aim::Position, {0.088f, 0.039f, 0.7f}},
    {8, &B::stuntosa8, Aim::Rotation, {-93.09f, -10.8f, 70.4f}},
    {8, &B::stuntosa1, Aim::Rotation, {23.9f, -189.2f, -48.2f}},
    {8, &B::stuntosa3, Aim::Rotation, {-23.6f, 167.5f, 51.7f}},
    {8, &B::stuntosa4, Aim::Rotation, {-7.4f, 11.1f, 80.1f}},
    {8, &B::stuntosa5b, Aim::Rotation, {10, 32.8f, 45}},
    {8, &B::stuntosa5, Aim::Rotation, {-14, -24.03f, 45}},
    {8, &B::stuntosa11, Aim::Follow, {}, &B::takapenkkipaikka, 0},
    {8, &B::stuntosa7, Aim::Follow, {}, &B::lefthandle, kHandLift},
    {8, &B::stuntosa7b, Aim::Follow, {}, &B::righthandle, kHandLift},
};

constexpr float kPoseRate = 0.1f;
// The endo is counted per frame; each frame counts as its share of a 60 fps frame, so the
// distance is the same at any frame rate.
constexpr float kReferenceFrame = 1.0f / 60.0f;
constexpr float kHiddenOffset = 9999;

}  // namespace

// --- Shared helpers --------------------------------------------------------------------

bikespawn* BikeControl::spawner() const {
  Object* o = bikespawnObject.get();
  return o ? o->get<bikespawn>() : nullptr;
}

Animator* BikeControl::riderAnimator() const {
  Object* p = playerr.get();
  return p ? p->get<Animator>() : nullptr;
}

void BikeControl::setRiderAnimator(bool on) {
  if (Animator* a = riderAnimator()) a->setEnabled(on);
}

void BikeControl::setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

void BikeControl::showDistance(float d) { setText(currentwheelie, formatWhole(d) + " M"); }

void BikeControl::showCoins() { setText(cointext, std::to_string(coins)); }

// Adds to the saved balance at once and to this ride's total; returns the new balance.
int BikeControl::payIn(std::int64_t amount) {
  coins = addCoins(*ctx().store, amount);
  roundcoins = saturatedCoins(roundcoins, amount);
  return coins;
}

void BikeControl::coinPopup(float amount) {
  if (bikespawn* sp = spawner()) {
    sp->coins = amount;
    sp->spawncoins();
  }
}

// --- Distances and payouts -------------------------------------------------------------

void BikeControl::driftCounters() {
  if (suttaa != 1) return;
  suttauslaskuri2 += drive.speed * 0.005f;
  suttauslaskuri += static_cast<float>(driftauskerroin) * 0.1f;
}

void BikeControl::wheelieMeasurement() {
  if (Wheelie > 10) {
    eturengasoliylhaal = 1;
    mytime += drive.speed * 0.005f;
    showDistance(mytime);
    if (stunt != 1 && Wheelie > 30) showTrickButtons(true);
    return;
  }
  if (stunt != 1 && !drive.crash) setRiderAnimator(true);
  if (eturengasoliylhaal == 1) {
    setText(combotext, "");
    eturengasoliylhaal = 0;
    howmanytrick = 0;  // the combo ends with the wheelie
    if (Object* fx = sound1.get())
      if (auto* s = fx->get<tg::sound1>()) s->soitarengas();
    showTrickButtons(false);
    payWheelie();
  }
  // A trick still running once the bike is level on both wheels is lost.
  if (stunt == 1 && bothWheelsDown() && Endo >= 0) {
    stunt = 0;
    showTrickButtons(false);
  }
}

bool BikeControl::bothWheelsDown() const {
  for (const WheelComponent& w : wheels)
    if (!w.collider || !w.collider->isGrounded()) return false;
  return true;
}

void BikeControl::payWheelie() {
  payIn(std::int64_t{rnd(mytime * 3.9f)} * coinskerroin);
  roundwheelie += mytime;
  totalwheelies += mytime * 0.001f;
  ctx().store->setFloat("totalwheelies", totalwheelies);
  coinPopup(mytime * 3.9f * static_cast<float>(coinskerroin));
  showCoins();
  if (mytime > myrecord) {
    ctx().store->setFloat("myrecord", mytime);
    myrecord = mytime;
    if (bikespawn* sp = spawner()) sp->spawnennatyswheelie();
  }
  mytime = 0;
}

void BikeControl::endoMeasurement() {
  if (Endo < -5) {
    mytime2 += drive.speed * 0.005f * (ctx().time.deltaTime / kReferenceFrame);
    showDistance(mytime2);
    showTrickButtons(true);
    takaengasoliylhaal = 1;
    return;
  }
  if (takaengasoliylhaal != 1) return;
  showTrickButtons(false);
  takaengasoliylhaal = 0;
  setText(currentwheelie, "");
  if (stunt != 1) payEndo();  // during a trick the distance carries into the next endo
}

void BikeControl::payEndo() {
  const std::int64_t pay = std::int64_t{rnd(mytime2 * 4.9f)} * coinskerroin;
  payIn(pay);
  roundendo += mytime2;
  coinPopup(static_cast<float>(pay));
  showCoins();
  if (mytime2 > myrecord2) {
    ctx().store->setFloat("myrecord2", mytime2);
    myrecord2 = mytime2;
    if (bikespawn* sp = spawner()) sp->spawnennatysendo();
  }
  mytime2 = 0;
}

void BikeControl::payDrift() {
  setText(currentwheelie, "");
  driftauskerroin = 1;
  const std::int64_t pay = std::int64_t{rnd(suttauslaskuri)} * coinskerroin;
  payIn(pay);
  rounddrifting += suttauslaskuri2;
  coinPopup(static_cast<float>(pay));
  showCoins();
  if (suttauslaskuri2 > static_cast<float>(driftausmeterrecord)) {
    driftausmeterrecord = rnd(suttauslaskuri2);
    ctx().store->setInt("driftmeter", driftausmeterrecord);
    if (bikespawn* sp = spawner()) sp->spawnennatysdrifting();
  }
  suttauslaskuri = 0;
  suttauslaskuri2 = 0;
}

// --- Trick entry -----------------------------------------------------------------------

void BikeControl::createstuntnew(const std::string& numbersz) {
  temppustring += numbersz;
  laskeetemppua = 1;
  temppukeskenlaskuri = 0;
  setRiderAnimator(false);  // the pose takes the bones
  const TrickSequence* match = nullptr;
  for (const TrickSequence& t : kTricks)
    if (t.digits == temppustring && (!t.needsLevel || Endo > -1)) match = &t;
  if (match) {
    randomstunt = match->trick;
    stunt = 1;
    showTrickButtons(false);
  } else if (temppustring.find('2') != std::string::npos) {
    temppustring.clear();
    paintTrickButtons(kTrickWrong);
  }
  if (temppustring.size() > 5) temppustring.clear();
  mytime4 = 0;
}

void BikeControl::createstunt() {
  showTrickButtons(true);
  temppustring.clear();
}

void BikeControl::trickEntryTimeout() {
  if (laskeetemppua != 1) return;
  temppukeskenlaskuri += 1;
  if (temppukeskenlaskuri > 50) {
    paintTrickButtons(kTrickIdle);
    temppustring.clear();
    laskeetemppua = 0;
    temppukeskenlaskuri = 0;
  }
}

void BikeControl::trickPose() {
  if (stunt != 1) return;
  mytime4 += 1;
  poseBones(randomstunt);
  if (mytime4 > 100) {
    stunt = 0;
    mytime4 = 0;
    tekiuuenstuntin();
  }
}

void BikeControl::poseBones(int which) {
  const bool linear = which == 0 || which == 1;
  for (const PoseTarget& p : kPoses) {
    if (p.trick != which) continue;
    Object* bone = (this->*p.bone).get();
    if (!bone) continue;
    switch (p.aim) {
      case Aim::Rotation: {
        Quat to = Quat::euler(p.value);
        Quat from = bone->localRotation();
        bone->setLocalRotation(linear ? nlerp(from, to, kPoseRate) : slerp(from, to, kPoseRate));
        break;
      }
      case Aim::Position:
        bone->setLocalPosition(slerp(bone->localPosition(), p.value, kPoseRate));
        break;
      case Aim::Follow:
        if (Object* anchor = (this->*p.anchor).get())
          bone->setPosition(slerp(bone->position(), anchor->position() + Vec3{0, p.lift, 0}, kPoseRate));
        break;
    }
  }
}

void BikeControl::tekiuuenstuntin() {
  temppustring.clear();
  laskeetemppua = 0;
  temppukeskenlaskuri = 0;
  if (!drive.crash) setRiderAnimator(true);
  const std::int64_t amount = std::int64_t{howmanytrick} * coinskerroin * 5 + trickCoins(randomstunt);
  payIn(amount);
  coinPopup(static_cast<float>(amount));
  roundtrick += 1;
  if (howmanytrick != 99999) howmanytrick += 1;
  if (howmanytrick > comborecord) {
    comborecord = howmanytrick;
    ctx().store->setInt("combo", comborecord);
    if (bikespawn* sp = spawner()) sp->spawnennatysdrifting();
  }
  setText(combotext, howmanytrick >= 2 ? std::to_string(howmanytrick) + "X" : "");
  paintTrickButtons(kTrickIdle);
  showCoins();
}

// --- Trick buttons ---------------------------------------------------------------------

void BikeControl::learnTrickButtons() {
  Object* parent = stuntparentnew.get();
  if (!parent) return;
  for (size_t i = 0; i < trickButtonHome_.size(); ++i)
    if (Object* b = parent->child(i)) trickButtonHome_[i] = b->localPosition();
  trickButtonsKnown_ = true;
}

// Each button moves on its own: the layout switcher places their parent.
void BikeControl::showTrickButtons(bool show) {
  Object* parent = stuntparentnew.get();
  if (!parent || !trickButtonsKnown_) return;
  for (size_t i = 0; i < trickButtonHome_.size(); ++i)
    if (Object* b = parent->child(i)) {
      const Vec3 at = trickButtonHome_[i] + Vec3{show ? 0.0f : kHiddenOffset, 0, 0};
      if (b->localPosition() != at) b->setLocalPosition(at);
    }
}

void BikeControl::paintTrickButtons(Color c) {
  Object* parent = stuntparentnew.get();
  if (!parent) return;
  for (size_t i = 0; i < trickButtonHome_.size(); ++i)
    if (Object* b = parent->child(i))
      if (auto* img = b->get<Image>()) img->color = c;
}

}  // namespace tg
