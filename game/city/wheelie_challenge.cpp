/*
 * Runs a challenge as a small state machine held in `isgoal` and `iscounting`. The marker's
 * trigger leads to hitnow, which starts the run on the first hit and, on later ones, pays for a
 * target and moves the marker on. fixedUpdate counts the leg down and calls crash on a fall or
 * once the time is up. crash then shows the result and puts the marker back where start found it,
 * ready for another run.
 */
#include "game/city/wheelie_challenge.h"

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/city/city_traffic.h"
#include "game/progress/coins.h"
#include "game/riding/bike_control.h"
#include "game/riding/bikespawn.h"

namespace tg {

namespace wheelierules {

// A repeated draw moves on to the neighbour and wraps at the end: previous 4 and draw 4 give 5 % 5
// = 0. The neighbour therefore comes up twice as often as the other targets.
int nextPoint(int previous, int draw) { return draw == previous ? (draw + 1) % kPoints : draw; }

std::string timerText(int isgoal, float mytime) {
  if (isgoal == 1 && mytime > kLegSeconds - 3) return "Wheelie to the next point.";
  return "Time left: " + formatWhole(mytime) + " S.";
}

int recordAfter(int record, int isgoal) { return record < isgoal ? isgoal : record; }

}  // namespace wheelierules

namespace {
constexpr Vec3 kShown{0, 0, 0};
constexpr Vec3 kHidden{9990, 0, 0};
constexpr double kIntroSeconds = 5;
constexpr double kCityIntroSeconds = 12;
}  // namespace

void wheeliechallenge::start() {
  Scene& s = scene();
  timerobject = refTo(s.find("timeattacktext"));
  mopo = refTo(s.find("mopo"));
  challengerecord = ctx().store().getInt("challengerecord");
  startposition = object().position();
  startRotation_ = object().rotation();
  firstRotation_ = startRotation_;
  // Without this point, randompoint1 keeps whatever its field held and the first target uses the
  // marker's own rotation.
  if (Object* first = s.find("challengepoint1")) {
    randompoint1 = first->position();
    firstRotation_ = first->rotation();
  }
  if (!arrow)
    if (Object* cam = s.find("Main Camera")) arrow = refTo(cam->child(0));
  if (Object* a = arrow.get()) a->setActive(false);
  invoke([this] { showPanel("cityintro", false); }, kCityIntroSeconds);
}

void wheeliechallenge::setTimerText(const std::string& s) {
  if (!timerobject) timerobject = refTo(scene().find("timeattacktext"));
  setText(timerobject.get(), s);
}

void wheeliechallenge::moveTo(Vec3 at, Quat turned) {
  object().setPosition(at);
  object().setRotation(turned);
}

void wheeliechallenge::showPanel(const char* name, bool on) { moveLocal(scene(), name, on ? kShown : kHidden); }

bool wheeliechallenge::riderOnBackWheel() {
  // Looked up again as long as the reference is empty, so a bike that appears after start is still
  // found; with no bike the answer is false.
  if (!mopo) mopo = refTo(scene().find("mopo"));
  auto* bike = mopo ? mopo->get<BikeControl>() : nullptr;
  return bike && bike->balance.Wheelie > 0;
}

bool wheeliechallenge::riderFell() {
  if (!mopo) mopo = refTo(scene().find("mopo"));
  auto* bike = mopo ? mopo->get<BikeControl>() : nullptr;
  return bike && bike->drive.crash;
}

void wheeliechallenge::onTriggerEnter(const TriggerHit& hit) {
  // The step is stored only for a hit that counts. Once hitnow has moved the marker, the bike's
  // other colliders entering in the same step would otherwise pay for a second target.
  if (!partOfRider(hit.other.get()) || hitStep_ == ctx().time.fixedStepCount) return;
  // The starting gate, `isgoal` 0, may be ridden through on both wheels.
  if (isgoal == 0 || !needsWheelie || riderOnBackWheel()) {
    hitStep_ = ctx().time.fixedStepCount;
    hitnow();
  }
}

void wheeliechallenge::hitnow() {
  Context& c = ctx();
  if (isgoal == 0) {
    if (Object* a = arrow.get()) a->setActive(true);
    isgoal = 1;
    iscounting = 1;
    moveTo(randompoint1, firstRotation_);
    showPanel("cityintro", false);
    showPanel("wheelieintro", true);
    showPanel("wheelieend", false);
    // Each start takes a new token. If a run ends and another begins within 5 seconds, the old
    // callback holds token 1 against a clearToken_ of 2 and leaves the new intro up.
    const int token = ++clearToken_;
    invoke(
        [this, token] {
          if (token == clearToken_) showPanel("wheelieintro", false);
        },
        kIntroSeconds);
    return;
  }
  coins = addCoins(c.store(), wheelierules::kReward);
  setText(scene(), "coins", formatWhole(static_cast<float>(coins)));
  if (Object* spawner = scene().find("bikespawn"))
    if (auto* b = spawner->get<bikespawn>()) {
      b->coins = wheelierules::kReward;
      b->spawncoins();
    }
  mytime = wheelierules::kLegSeconds;
  isgoal += 1;
  uuspoint = c.random.range(0, wheelierules::kPoints);
  // The old vanhapoint goes in as the previous target before it is overwritten. An empty entry in
  // `points` leaves the marker where it is.
  vanhapoint = wheelierules::nextPoint(vanhapoint, uuspoint);
  if (Object* p = points[static_cast<size_t>(vanhapoint)].get()) moveTo(p->position(), p->rotation());
  if (challengerecord < isgoal) {
    challengerecord = wheelierules::recordAfter(challengerecord, isgoal);
    c.store().setInt("challengerecord", challengerecord);
  }
}

void wheeliechallenge::fixedUpdate() {
  if (!fallSeen_ && riderFell()) {
    fallSeen_ = true;
    if (iscounting == 1) crash();
  }
  if (iscounting != 1) return;
  // A leg lasts about 3000 steps, 60 / 0.02, and each target reached fills the clock up again in
  // hitnow.
  mytime -= 0.02f;
  setTimerText(wheelierules::timerText(isgoal, mytime));
  if (mytime < 0) {
    crash();
    return;
  }
  if (Object* a = arrow.get()) a->lookAt(object().position());
}

void wheeliechallenge::crash() {
  iscounting = 0;
  // Worked out before `isgoal` is reset below. It is 1 after the gate and grows by one per target,
  // so 4 means 3 targets and a line of +600 coins, which hitnow has already paid.
  lastTargets = isgoal > 0 ? isgoal - 1 : 0;
  showPanel("wheelieintro", false);
  if (isgoal == 1) {
    setTimerText("Wheelie starting point");
    startRoutine(cleartext());
  } else {
    setTimerText("");
  }
  // After a fall the ride's own end panel takes over; otherwise this one offers to ride on (back
  // to the gate) or to try again from the ride's start.
  std::string result = "Targets reached: " + std::to_string(lastTargets) + "\nRecord: " + std::to_string(challengerecord);
  if (lastTargets > 0) result += "\n+" + std::to_string(lastTargets * wheelierules::kReward) + " coins";
  setText(scene(), "wheelieendtext", result);
  if (!riderFell()) showPanel("wheelieend", true);
  isgoal = 0;
  mytime = wheelierules::kLegSeconds;
  moveTo(startposition, startRotation_);
  if (Object* a = arrow.get()) a->setActive(false);
}

void wheeliechallenge::closepanel() { showPanel("wheelieend", false); }

Routine wheeliechallenge::cleartext() {
  co_await wait(1.0);
  // A new run may have started during the wait, and its clock text must stay.
  if (iscounting == 0) setTimerText("");
}

void wheeliechallenge::reflect(TypeBuilder<wheeliechallenge>& t) {
  t.field("isgoal", &wheeliechallenge::isgoal)
      .field("iscounting", &wheeliechallenge::iscounting)
      .field("mytime", &wheeliechallenge::mytime)
      .field("timerobject", &wheeliechallenge::timerobject)
      .field("mopo", &wheeliechallenge::mopo)
      .field("challengerecord", &wheeliechallenge::challengerecord)
      .field("startposition", &wheeliechallenge::startposition)
      .field("randompoint1", &wheeliechallenge::randompoint1)
      .field("arrow", &wheeliechallenge::arrow)
      .field("vanhapoint", &wheeliechallenge::vanhapoint)
      .field("uuspoint", &wheeliechallenge::uuspoint)
      .field("coins", &wheeliechallenge::coins)
      .field("points", &wheeliechallenge::points)
      .field("needsWheelie", &wheeliechallenge::needsWheelie)
      .field("lastTargets", &wheeliechallenge::lastTargets)
      .op("hitnow", &wheeliechallenge::hitnow)
      .op("crash", &wheeliechallenge::crash)
      .op("cleartext", &wheeliechallenge::cleartext)
      .op("closepanel", &wheeliechallenge::closepanel);
}

}  // namespace tg
