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
#include "game/riding/bike_rules.h"
#include "game/riding/bikespawn.h"
#include "game/riding/sound_effects.h"

namespace tg {

namespace {

// Rotation and Position aim at values local to the bone's parent; Follow works in world space.
enum class Aim { Rotation, Position, Follow };
using BoneRef = Ref<Object> RiderBones::*;

// One bone target of a trick pose. Follow moves the bone to an anchor's world position,
// raised by `lift` in world Y.
struct PoseTarget {
  // The number that matchTrick() returns and trick.randomstunt keeps, 0 to 8 in the table below. A
  // trick's rows are applied in table order.
  int trick;
  BoneRef bone;
  Aim aim;
  // Euler angles in degrees for Rotation, a local position for Position, and not read for Follow.
  Vec3 value;
  // Needed by Follow rows only; the other two kinds leave it null and never read it.
  BoneRef anchor = nullptr;
  float lift = 0;
};

constexpr float kHandLift = 0.05f;
using B = RiderBones;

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

// The share of the remaining way covered in each step. About 35% is left after 10 steps and 12%
// after 20, so the pose is practically reached well before its 100 steps are over.
constexpr float kPoseRate = 0.1f;
// The endo is counted per frame; each frame counts as its share of a 60 fps frame, so the
// distance is the same at any frame rate.
constexpr float kReferenceFrame = 1.0f / 60.0f;
// Added to a button's x position to move it out of view while the object itself stays active.
constexpr float kHiddenOffset = 9999;

}  // namespace

// --- Shared helpers --------------------------------------------------------------------

bikespawn* BikeControl::spawner() const {
  // Null when the link is unset or the object lacks the component; callers test for it and then
  // just skip the popup.
  Object* o = links.bikespawnObject.get();
  return o ? o->get<bikespawn>() : nullptr;
}

Animator* BikeControl::riderAnimator() const {
  Object* p = links.playerr.get();
  return p ? p->get<Animator>() : nullptr;
}

void BikeControl::setRiderAnimator(bool on) {
  // While it is on, the animator drives the rider's bones, so it has to be off for a trick pose to
  // hold.
  if (Animator* a = riderAnimator()) a->setEnabled(on);
}

void BikeControl::setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

void BikeControl::showDistance(float d) { setText(links.currentwheelie, formatWhole(d) + " M"); }

void BikeControl::showCoins() { setText(links.cointext, std::to_string(score.coins)); }

// Adds to the saved balance at once and to this ride's total; returns the new balance.
int BikeControl::payIn(std::int64_t amount) {
  score.coins = addCoins(ctx().store(), amount);
  // Kept apart from the saved balance, and added with saturation so that a very long ride cannot
  // overflow it.
  score.roundcoins = saturatedCoins(score.roundcoins, amount);
  return score.coins;
}

void BikeControl::coinPopup(float amount) {
  if (bikespawn* sp = spawner()) {
    // The amount goes in first, because spawncoins() takes no argument.
    sp->coins = amount;
    sp->spawncoins();
  }
}

// --- Distances and payouts -------------------------------------------------------------

void BikeControl::wheelieMeasurement() {
  // The flag eturengasoliylhaal marks a wheelie in progress. It is set on each step above 10, and
  // the first step at or below 10 finds it still set, clears it and pays once.
  if (balance.Wheelie > 10) {
    score.eturengasoliylhaal = 1;
    // A fixed share of the speed per physics step: at speed 60 each step adds 0.3, so 100 steps
    // show 30 M.
    score.mytime += drive.speed * 0.005f;
    showDistance(score.mytime);
    recordWheelieSpeed();
    // Tricks are offered only higher up than the distance starts to count, and the buttons stay
    // hidden while a trick is being posed.
    if (trick.stunt != 1 && balance.Wheelie > 30) showTrickButtons(true);
    return;
  }
  // Gives the bones back to the animator on every step outside a wheelie, except during a trick,
  // which poses them itself, or after a crash.
  if (trick.stunt != 1 && !drive.crash) setRiderAnimator(true);
  if (score.eturengasoliylhaal == 1) {
    setText(links.combotext, "");
    // Cleared before the payout below, so the next step does not pay the same wheelie again.
    score.eturengasoliylhaal = 0;
    score.howmanytrick = 0;  // the combo ends with the wheelie
    if (Object* fx = links.sound1.get())
      if (auto* s = fx->get<tg::sound1>()) s->soitarengas();
    showTrickButtons(false);
    payWheelie();
  }
  // A trick still running once the bike is level on both wheels is lost.
  if (trick.stunt == 1 && bothWheelsDown() && balance.Endo >= 0) {
    // Dropped without a call to tekiuuenstuntin(), so it earns nothing and does not raise the
    // combo.
    trick.stunt = 0;
    showTrickButtons(false);
  }
}

// The top speed on the back wheel, kept in km/h; the speed bar counts three units per m/s.
void BikeControl::recordWheelieSpeed() {
  // Three units per m/s times 1.2 gives 3.6 per m/s, which is km/h: speed 50 is recorded as 60.
  const int kmh = rnd(drive.speed * 1.2f);
  if (kmh > ctx().store().getInt("fastest")) ctx().store().setInt("fastest", kmh);
}

bool BikeControl::bothWheelsDown() const {
  // A wheel without a collider counts as off the ground, so such a bike never loses a trick this
  // way.
  for (const WheelComponent& w : wheels)
    if (!w.collider || !w.collider->isGrounded()) return false;
  return true;
}

void BikeControl::payWheelie() {
  // Everything from here to the end reads score.mytime, which is why it is reset only on the last
  // line.
  payIn(wheeliePay(score.mytime, score.coinskerroin));
  score.roundwheelie += score.mytime;
  // Summed in thousandths of the displayed distance: a wheelie of 250 M adds 0.25.
  score.totalwheelies += score.mytime * 0.001f;
  ctx().store().setFloat("totalwheelies", score.totalwheelies);
  coinPopup(score.mytime * kWheelieCoinsPerMetre * static_cast<float>(score.coinskerroin));
  showCoins();
  // Only a longer wheelie is a record; an equal one neither writes the store nor shows the popup.
  if (score.mytime > score.myrecord) {
    ctx().store().setFloat("myrecord", score.mytime);
    score.myrecord = score.mytime;
    if (bikespawn* sp = spawner()) sp->spawnennatyswheelie();
  }
  score.mytime = 0;
}

void BikeControl::endoMeasurement() {
  // Endo angles are negative, so below -5 means a clear lean onto the front wheel.
  if (balance.Endo < -5) {
    // At 60 fps and speed 60 a frame adds 0.3. At 30 fps it lasts twice as long and adds 0.6, so a
    // second gives the same distance.
    score.mytime2 += drive.speed * 0.005f * (ctx().time.deltaTime / kReferenceFrame);
    showDistance(score.mytime2);
    showTrickButtons(true);
    score.takaengasoliylhaal = 1;
    return;
  }
  // Passes only on the first frame after an endo; the flag is cleared below, so the pay cannot
  // repeat.
  if (score.takaengasoliylhaal != 1) return;
  showTrickButtons(false);
  score.takaengasoliylhaal = 0;
  setText(links.currentwheelie, "");
  if (trick.stunt != 1) payEndo();  // during a trick the distance carries into the next endo
}

void BikeControl::payEndo() {
  // Worked out once, so the balance and the popup show the same amount.
  const std::int64_t pay = endoPay(score.mytime2, score.coinskerroin);
  payIn(pay);
  score.roundendo += score.mytime2;
  coinPopup(static_cast<float>(pay));
  showCoins();
  if (score.mytime2 > score.myrecord2) {
    ctx().store().setFloat("myrecord2", score.mytime2);
    score.myrecord2 = score.mytime2;
    if (bikespawn* sp = spawner()) sp->spawnennatysendo();
  }
  score.mytime2 = 0;
}

void BikeControl::payDrift() {
  setText(links.currentwheelie, "");
  drift.driftauskerroin = 1;
  // The pay comes from suttauslaskuri, while the ride total and the record use suttauslaskuri2,
  // the value shown on screen during the drift.
  const std::int64_t pay = driftPay(drift.suttauslaskuri, score.coinskerroin);
  payIn(pay);
  score.rounddrifting += drift.suttauslaskuri2;
  coinPopup(static_cast<float>(pay));
  showCoins();
  if (drift.suttauslaskuri2 > static_cast<float>(score.driftausmeterrecord)) {
    // The record is stored as a whole number but compared with the unrounded distance above.
    score.driftausmeterrecord = rnd(drift.suttauslaskuri2);
    ctx().store().setInt("driftmeter", score.driftausmeterrecord);
    if (bikespawn* sp = spawner()) sp->spawnennatysdrifting();
  }
  // Both counters are cleared only now, after the pay, the total and the record have read them.
  drift.suttauslaskuri = 0;
  drift.suttauslaskuri2 = 0;
}

// --- Trick entry -----------------------------------------------------------------------

void BikeControl::createstuntnew(const std::string& numbersz) {
  // Each press appends its code, so a trick is recognised from the whole string entered so far.
  trick.temppustring += numbersz;
  trick.laskeetemppua = 1;
  // Every press starts the timeout afresh; only a pause between presses can run it out.
  trick.temppukeskenlaskuri = 0;
  setRiderAnimator(false);  // the pose takes the bones
  // The second argument tells whether the bike is out of an endo, so the same presses can be
  // judged differently during one.
  if (const TrickSequence* match = matchTrick(trick.temppustring, balance.Endo > -1)) {
    trick.randomstunt = match->trick;
    // From the next physics step on, trickPose() takes over. The buttons are hidden so that no
    // further press disturbs the pose.
    trick.stunt = 1;
    showTrickButtons(false);
  } else if (trick.temppustring.find('2') != std::string::npos) {
    // A '2' closes an entry: with it and no match the string is wrong and cleared. Without a '2'
    // it is kept and waits for the next press.
    trick.temppustring.clear();
    paintTrickButtons(kTrickWrong);
  }
  // Applies after a match too, which does no harm to the trick because its number is already in
  // randomstunt.
  if (trick.temppustring.size() > 5) trick.temppustring.clear();
  // The pose must count from 0 to run its full length; a press during a running pose would start
  // the count again.
  trick.mytime4 = 0;
}

void BikeControl::createstunt() {
  showTrickButtons(true);
  trick.temppustring.clear();
}

void BikeControl::trickEntryTimeout() {
  if (trick.laskeetemppua != 1) return;
  // Counts physics steps since the last press. The 51st step without one clears the entry and
  // repaints the buttons. A matched trick goes on regardless, as trick.stunt is not touched.
  trick.temppukeskenlaskuri += 1;
  if (trick.temppukeskenlaskuri > 50) {
    paintTrickButtons(kTrickIdle);
    trick.temppustring.clear();
    trick.laskeetemppua = 0;
    trick.temppukeskenlaskuri = 0;
  }
}

void BikeControl::trickPose() {
  if (trick.stunt != 1) return;
  trick.mytime4 += 1;
  poseBones(trick.randomstunt);
  // The pose is applied for 101 steps, and the trick is paid on the last of them.
  if (trick.mytime4 > 100) {
    // Cleared before the payout, so that the trick is paid once and the next step no longer poses
    // the bones.
    trick.stunt = 0;
    trick.mytime4 = 0;
    tekiuuenstuntin();
  }
}

void BikeControl::poseBones(int which) {
  // The first two tricks blend their rotations with nlerp, all others with slerp.
  const bool linear = which == 0 || which == 1;
  for (const PoseTarget& p : kPoses) {
    if (p.trick != which) continue;
    Object* bone = (bones.*p.bone).get();
    // A bone that is not linked is skipped, and the rest of the pose still goes on.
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
        // Works on world positions, so a hand keeps hold of a handlebar that moves during the
        // trick. Without an anchor the bone is left where it is.
        if (Object* anchor = (bones.*p.anchor).get())
          bone->setPosition(slerp(bone->position(), anchor->position() + Vec3{0, p.lift, 0}, kPoseRate));
        break;
    }
  }
}

void BikeControl::tekiuuenstuntin() {
  trick.temppustring.clear();
  trick.laskeetemppua = 0;
  trick.temppukeskenlaskuri = 0;
  // After a crash the animator stays off, as wheelieMeasurement() also requires.
  if (!drive.crash) setRiderAnimator(true);
  // Taken before the combo count goes up, so the first trick of a wheelie is paid with a count of
  // 0 and the second with 1.
  const std::int64_t amount = trickPay(score.howmanytrick, score.coinskerroin, trick.randomstunt);
  payIn(amount);
  coinPopup(static_cast<float>(amount));
  score.roundtrick += 1;
  // A lifetime count kept only in the store, so it is read, raised by one and written back.
  ctx().store().setInt("stuntsrecord", ctx().store().getInt("stuntsrecord") + 1);
  // Stops the count at 99999 so it cannot grow any further.
  if (score.howmanytrick != 99999) score.howmanytrick += 1;
  if (score.howmanytrick > score.comborecord) {
    score.comborecord = score.howmanytrick;
    ctx().store().setInt("combo", score.comborecord);
    if (bikespawn* sp = spawner()) sp->spawnennatysdrifting();
  }
  // The first trick shows no combo; from the second on the text reads 2X, 3X and so on.
  setText(links.combotext, score.howmanytrick >= 2 ? std::to_string(score.howmanytrick) + "X" : "");
  paintTrickButtons(kTrickIdle);
  showCoins();
}

// --- Trick buttons ---------------------------------------------------------------------

void BikeControl::learnTrickButtons() {
  Object* parent = links.stuntparentnew.get();
  if (!parent) return;
  // Must run while the buttons are in their places. Read after showTrickButtons(false), the hidden
  // positions would be learnt as home.
  for (size_t i = 0; i < trickButtonHome_.size(); ++i)
    if (Object* b = parent->child(i)) trickButtonHome_[i] = b->localPosition();
  trickButtonsKnown_ = true;
}

// Each button moves on its own: the layout switcher places their parent.
void BikeControl::showTrickButtons(bool show) {
  Object* parent = links.stuntparentnew.get();
  // Until the home positions are known nothing is moved, since every button would otherwise go to
  // a default position.
  if (!parent || !trickButtonsKnown_) return;
  for (size_t i = 0; i < trickButtonHome_.size(); ++i)
    if (Object* b = parent->child(i)) {
      // Worked out from the home position, not the current one, so repeated calls do not add up: a
      // button at x 40 hides at 10039 and returns to exactly 40.
      const Vec3 at = trickButtonHome_[i] + Vec3{show ? 0.0f : kHiddenOffset, 0, 0};
      // Wheelie and endo code calls this again and again with the same value, so a button already
      // in place is left untouched.
      if (b->localPosition() != at) b->setLocalPosition(at);
    }
}

void BikeControl::paintTrickButtons(Color c) {
  Object* parent = links.stuntparentnew.get();
  // Needs only the parent, not the learnt positions, so the colour can change while the buttons
  // are hidden.
  if (!parent) return;
  for (size_t i = 0; i < trickButtonHome_.size(); ++i)
    if (Object* b = parent->child(i))
      if (auto* img = b->get<Image>()) img->color = c;
}

}  // namespace tg
