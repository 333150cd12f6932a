/*
 * Turns the stored world number into a timed ride and closes that ride with one result panel. The
 * time challenge and the daily event each keep their own clock and poll riderEnd, so crashes and
 * finish lines reach them through the state of the rider's BikeAnimation instead of direct calls.
 * Each sets a flag, finished or over_, before showing its result, so the first ending wins. The
 * garage component at the end hands the survival and time challenge worlds to rideFromGarage.
 */
#include "game/road/timed_modes.h"

#include <algorithm>

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/progress/level_progress.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bikespawn.h"
#include "game/road/survival_rules.h"
#include "game/shell/scene_flow.h"

namespace tg {

namespace {

constexpr int kRidingScene = 1;

BikeAnimation* riderOf(Scene& s) {
  Object* player = s.find("Player");
  return player ? player->get<BikeAnimation>() : nullptr;
}

BikeControl* bikeOf(Scene& s) {
  Object* bike = s.find("mopo");
  return bike ? bike->get<BikeControl>() : nullptr;
}

// Hidden parts are switched on too, so the lookup sees inactive objects.
void setActiveNamed(Scene& s, const char* name, bool on) {
  if (Object* o = s.findIncludingInactive(name)) o->setActive(on);
}

// The reference is empty when the scene has no such text; the clocks then run without a display.
void setTextRef(const Ref<Text>& t, const std::string& value) {
  if (Text* text = t.get()) text->text = value;
}

Ref<Text> textNamed(Scene& s, const char* name) {
  Object* o = s.find(name);
  return refTo(o ? o->get<Text>() : nullptr);
}

// Where the ride started along the course: the finish lines count from here.
float courseStartX(Scene& s) {
  Object* place = s.find("spawnplace");
  return place ? place->position().x : 0.0f;
}

// Looks only under the owner, so a "maali" elsewhere in the scene stays put. Just x changes,
// because the course is measured along x; height and z stay as placed.
void placeFinish(Object& owner, float x) {
  if (Object* gate = owner.findDescendant("maali")) {
    Vec3 p = gate->position();
    gate->setPosition({x, p.y, p.z});
  }
}

float riderX(Scene& s) {
  Object* bike = s.find("mopo");
  return bike ? bike->position().x : 0.0f;
}

void showTask(Scene& s, const std::string& title, const std::string& line) {
  setActiveNamed(s, "survivaltaskpanel", true);
  setText(s, "survivaltasktitle", title);
  setText(s, "survivaltasktext", line);
}

}  // namespace

void showTimedModeResult(Scene& s, const std::string& title, const std::string& body) {
  // Without this menu nothing is touched, so the task panel and minimap stay as they were.
  Object* menu = s.find("gamemenu");
  if (!menu) return;
  // The ride is over: no resume, and the level's result part gives way to the mode's.
  if (Object* pause = menu->child(0)) pause->setActive(false);
  if (Object* complete = menu->child(1)) complete->setActive(false);
  setActiveNamed(s, "survivalresultpart", true);
  setText(s, "survivalresulttitle", title);
  setText(s, "survivalresulttext", body);
  menu->setLocalPosition({0, 0, 0});
  setActiveNamed(s, "survivaltaskpanel", false);
  setActiveNamed(s, "minimapparent", false);
}

void riderFalls(Scene& s) {
  if (BikeAnimation* rider = riderOf(s)) rider->kaatuunytt();
}

// The finish flag is read only once kaatui is 1, so a finish counts as an ending at the same
// moment a crash would.
int riderEnd(Scene& s) {
  BikeAnimation* rider = riderOf(s);
  if (!rider || rider->kaatui != 1) return 0;
  return rider->isgoal != 0 ? 2 : 1;
}

// ---- the mode switch

std::string timedmodes::modeFor(int world) {
  if (world == kDailyEventWorld) return "dailyevent";
  if (world == kSurvivalWorld) return "survival";
  if (isTimeChallengeWorld(world)) return "timechallenge";
  return "";
}

void timedmodes::start() {
  maa = ctx().store().getInt("maa");
  const std::string mode = modeFor(maa);
  // Children are matched by exact name, and the empty mode is ruled out first so that it switches
  // every child off.
  for (size_t i = 0; i < object().childCount(); ++i) {
    Object* c = object().child(i);
    c->setActive(!mode.empty() && c->name() == mode);
  }
}

void timedmodes::reflect(TypeBuilder<timedmodes>& t) { t.field("maa", &timedmodes::maa); }

// ---- time challenge

void timechallengetimer::start() {
  Scene& s = scene();
  timetext = textNamed(s, "timeattacktext");
  maa = ctx().store().getInt("maa");
  // The field goes in as the base time and comes back as this level's seconds, so maa has to be
  // read before it.
  timer = timeChallengeSeconds(maa, timer);
  // Kept for the whole ride: the gate is placed from it here, and a crash measures the missing
  // metres from it later.
  startX_ = courseStartX(s);
  placeFinish(object(), startX_ + timeChallengeDistance(maa));
  // This clock replaces the level clock's line.
  setActiveNamed(s, "tracktarget2", false);
  setActiveNamed(s, "minimapparent", true);
  setTextRef(timetext, timeChallengeClockText(timer));
  // Worlds turn back into level numbers here: world 403 is 403 - 401 + 1, level 3.
  showTask(s, "Time challenge " + std::to_string(maa - kTimeChallengeFirst + 1),
           "Reach the finish line, " + formatWhole(timeChallengeDistance(maa)) + " m ahead, in " +
               std::to_string(timer) + " s");
  // The first tick comes after one second, so the full time stays on show for that second.
  invokeRepeating([this] { clock(); }, 1, 1);
}

// Running out only makes the rider fall; update then sees the fall and shows the result. The timer
// <= 0 test keeps later ticks from going below zero or causing a second fall.
void timechallengetimer::clock() {
  if (finished || timer <= 0) return;
  timer -= 1;
  setTextRef(timetext, timeChallengeClockText(timer));
  if (timer == 0) riderFalls(scene());
}

void timechallengetimer::update() {
  if (finished) return;
  Scene& s = scene();
  const int end = riderEnd(s);
  if (end == 0) return;
  finished = 1;
  // Stops the ticks so that the seconds quoted in the result stay those of the ending.
  cancelInvoke();
  const std::string level = "Level " + std::to_string(maa - kTimeChallengeFirst + 1);
  if (end == 2) {
    showTimedModeResult(s, "Finish!", level + " done with " + std::to_string(timer) + " s left");
    return;
  }
  // With the start at 10, a 500 m course and the rider at x 470, this gives 40 m. The text shows
  // at least 1 m, even for a fall right at the line.
  const float shortBy = startX_ + timeChallengeDistance(maa) - riderX(s);
  // A clock at zero means the fall came from clock(); with seconds left it was a crash.
  showTimedModeResult(s, timer == 0 ? "Time is up!" : "Crashed!",
                      level + ": " + formatWhole(std::max(1.0f, shortBy)) + " m short of the finish");
}

void timechallengetimer::reflect(TypeBuilder<timechallengetimer>& t) {
  t.field("timer", &timechallengetimer::timer)
      .field("timetext", &timechallengetimer::timetext)
      .field("maa", &timechallengetimer::maa)
      .field("finished", &timechallengetimer::finished)
      .op("clock", &timechallengetimer::clock);
}

// ---- daily event

void dailyevent::start() {
  Scene& s = scene();
  timetext = textNamed(s, "timeattacktext");
  // One draw indexes both the children and dailySetups(), so the two must stay in the same order.
  random = ctx().random.range(0, kDailySetups);
  for (size_t i = 0; i < 4 && i < object().childCount(); ++i) object().child(i)->setActive(false);
  if (Object* chosen = object().child(static_cast<size_t>(random))) chosen->setActive(true);
  startX_ = courseStartX(s);
  const DailySetup& setup = dailySetups()[static_cast<size_t>(random)];
  if (setup.finishLine) {
    placeFinish(object(), startX_ + setup.finishMetres);
    setActiveNamed(s, "minimapparent", true);
  }
  setTextRef(timetext, dailyEventClockText(mytime));
  refreshTask();
}

// Without a bike the task line shows a fresh RunProgress. For target set-ups finishMetres is 0 and
// the metres passed on carry no meaning.
void dailyevent::refreshTask() {
  Scene& s = scene();
  const DailySetup& setup = dailySetups()[static_cast<size_t>(random)];
  BikeControl* bike = bikeOf(s);
  const RunProgress run = bike ? runProgressOf(*bike) : RunProgress{};
  showTask(s, "Daily event: " + setup.title, dailyTaskText(setup, run, startX_ + setup.finishMetres - riderX(s)));
}

void dailyevent::fixedUpdate() {
  if (over_) return;
  // Counts 0.02 per fixed step, whatever the real step length. From 30 the value drops below 1,
  // where the event ends, after about 1450 steps.
  mytime -= 0.02f;
  setTextRef(timetext, dailyEventClockText(mytime));
  if (mytime < 1) {
    // Set before the fall is triggered; otherwise update would read that fall as a crash and
    // replace the "Time is up!" result.
    over_ = true;
    riderFalls(scene());
    showTimedModeResult(scene(), "Time is up!",
                        "The daily event asked:\n" + dailySetups()[static_cast<size_t>(random)].title);
    scene().destroy(&object());
  }
}

void dailyevent::update() {
  if (over_) return;
  Scene& s = scene();
  const DailySetup& setup = dailySetups()[static_cast<size_t>(random)];
  const int end = riderEnd(s);
  // Crossing a gate ends the event as done. kill() does nothing once over_ is set, so the flag is
  // left to it.
  if (end == 2) {
    kill();
    return;
  }
  if (end == 1) {
    // Unlike the other two endings, a crash leaves the object in place; over_ alone stops both
    // updates.
    over_ = true;
    showTimedModeResult(s, "Crashed!", "The daily event asked:\n" + setup.title);
    return;
  }
  refreshTask();
  // A target can be met in mid-ride, without any fall, so progress is checked on every update.
  // Finish-line set-ups wait for riderEnd instead.
  if (BikeControl* bike = bikeOf(s); bike && !setup.finishLine && targetMet(setup.target, runProgressOf(*bike)))
    kill();
}

void dailyevent::kill() {
  if (over_) return;
  over_ = true;
  Scene& s = scene();
  const DailySetup& setup = dailySetups()[static_cast<size_t>(random)];
  // The rider may still be upright when a target is met, so the ride is marked as over on the bike
  // itself.
  if (BikeControl* bike = bikeOf(s)) {
    bike->ride.ready = 0;
    bike->ride.levelOver = true;
  }
  showTimedModeResult(s, "Daily event done!", setup.title + "\nwith " + formatPattern(mytime, "0.0") + " s to spare");
  s.destroy(&object());
}

void dailyevent::reflect(TypeBuilder<dailyevent>& t) {
  t.field("mytime", &dailyevent::mytime)
      .field("timetext", &dailyevent::timetext)
      .field("random", &dailyevent::random)
      .op("kill", &dailyevent::kill);
}

// ---- finish line

void finishgate::onTriggerEnter(const TriggerHit& hit) {
  // The collider that hit may belong to a part of the bike, so the climb goes to the topmost
  // parent and compares that name.
  Object* o = hit.other.get();
  while (o && o->parent()) o = o->parent();
  if (!o || o->name() != "mopo") return;
  BikeAnimation* rider = riderOf(scene());
  // A rider who is already down and slides over the line gets no finish.
  if (rider && rider->kaatui == 0) rider->maaliin1();
}

void finishgate::reflect(TypeBuilder<finishgate>&) {}

// ---- garage starts

void survivalstart::start() { showLevel(); }

// The bike on show must be owned to be ridden, as for the garage's other start buttons.
bool survivalstart::owned() {
  // A missing part or field counts as owned; only a value other than 1 locks the bike.
  const std::optional<float> unlocked = numberField(componentOn(scene(), "mopo33", "rendertiedot"), "unlocked");
  return !unlocked || *unlocked == 1;
}

// Checks ownership again at the press, so the rule holds even if a button was left enabled.
void survivalstart::ride(int world) {
  if (owned()) rideFromGarage(scene(), world, kRidingScene);
}

void survivalstart::ridesurvival() { ride(kSurvivalWorld); }

// Level 1 is world 401 and level 31 is world 431, the last one isTimeChallengeWorld accepts.
void survivalstart::ridetimechallenge() { ride(kTimeChallengeFirst + selectedlevel - 1); }

// Stops at level 1, as pluslevel stops at the last level; neither wraps around.
void survivalstart::minuslevel() {
  selectedlevel = std::max(1, selectedlevel - 1);
  showLevel();
}

void survivalstart::pluslevel() {
  selectedlevel = std::min(kTimeChallengeLevels, selectedlevel + 1);
  showLevel();
}

void survivalstart::showLevel() {
  const int world = kTimeChallengeFirst + selectedlevel - 1;
  setText(scene(), "survivaltimeleveltext",
          "Level " + std::to_string(selectedlevel) + " /" + std::to_string(kTimeChallengeLevels) + "\n" +
              formatWhole(timeChallengeDistance(world)) + " m in " + std::to_string(timeChallengeSeconds(world)) +
              " s");
  // The record is read on each refresh, so reopening the panel shows a new best. Zero or less is
  // shown as a dash.
  const float best = ctx().store().getFloat("survival");
  setText(scene(), "survivalbesttext", best > 0 ? "Best: " + survivalClockText(best) : std::string("Best: -"));
}

void survivalstart::open() {
  showLevel();
  // Ownership is asked at each opening, since another bike may be on show by then.
  const bool ok = owned();
  for (const char* b : {"survivalridebutton", "survivaltimebutton", "survivaldailybutton"}) setInteractable(scene(), b, ok);
  setText(scene(), "survivalownedtext", ok ? std::string() : std::string("Unlock the bike on show to ride these modes."));
  object().setLocalPosition({0, 0, 0});
}

// The panel is parked far to the side instead of being switched off, and open() brings it back to
// the origin.
void survivalstart::close() { object().setLocalPosition({9990, 0, 0}); }

void survivalstart::reflect(TypeBuilder<survivalstart>& t) {
  t.field("selectedlevel", &survivalstart::selectedlevel)
      .op("ridesurvival", &survivalstart::ridesurvival)
      .op("ridetimechallenge", &survivalstart::ridetimechallenge)
      .op("minuslevel", &survivalstart::minuslevel)
      .op("pluslevel", &survivalstart::pluslevel)
      .op("open", &survivalstart::open)
      .op("close", &survivalstart::close);
}

}  // namespace tg
