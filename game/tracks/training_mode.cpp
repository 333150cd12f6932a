/*
 * Runs the training drill: name a trick, time it, judge it, pause, name another. start() keeps the
 * object only in the training world and links the bike after a delay. From then on nextTarget()
 * opens a round by setting ready to 1, and hit(), vaaratemppu() or timeUp() closes it by setting
 * ready to 0 and scheduling the next one. update() judges the bike's trick while fixedUpdate()
 * runs the clock, and both do nothing unless a round is open. lopeta() ends the drill by setting
 * over.
 */
#include "game/tracks/training_mode.h"

#include <cmath>

#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/tracks/training_rules.h"

namespace tg {

namespace {
// A missing object leads to a reference without a text, which write() skips, so the drill also
// runs in scenes that lack these lines.
Ref<Text> textNamed(Scene& s, const char* name) {
  Object* o = s.find(name);
  return refTo(o ? o->get<Text>() : nullptr);
}

void write(const Ref<Text>& t, std::string_view value) {
  // Assigns only on a difference, so repeated calls with the same words leave the widget
  // untouched.
  if (Text* text = t.get(); text && text->text != value) text->text = std::string(value);
}

// Put in shownSecond_ when the time line is blanked, so the next round's first second counts as a
// change and is written.
constexpr int kNoSecond = -1;
}  // namespace

void trainingmode::start() {
  Scene& s = scene();
  tracktargettext1 = textNamed(s, "tracktarget2");
  tracktargettext2 = textNamed(s, "tracktarget");
  maa = ctx().store().getInt("maa");
  // The drill belongs to the training ride; the other worlds that keep this object (the daily
  // event, the side-on strip, the first test drive) have their own texts on these lines.
  if (maa != training::kWorld) {
    s.destroy(&object());
    return;
  }
  if (Object* canvas = s.find("Canvas"); canvas && !trainingui.empty())
    ctx().resources().instantiate(s, trainingui.path, {std::nullopt, std::nullopt, canvas, false});
  // The bike is fetched later by name, after the delay, so it need not exist yet when this object
  // starts.
  startRoutine(linkBike());
}

Routine trainingmode::linkBike() {
  co_await wait(training::kLinkDelay);
  if (Object* bike = scene().find("mopo")) bikescriptt = refTo(bike->get<BikeControl>());
  if (BikeControl* b = bikescriptt.get()) moponrandomstunt = b->trick.randomstunt;
  // The first round opens through the same delayed path as the later ones.
  nextTargetAfter(training::kWaitAfterMiss);
}

Routine trainingmode::nextTarget(double seconds) {
  co_await wait(seconds);
  // lopeta() can run during linkBike()'s delay, when there is no pending target to cancel. This
  // test then stops the drill from opening a round.
  if (over) co_return;
  arpootempun();
  timeria = training::kTargetSeconds;
  // Set last, so a target and a full clock are in place before update() or fixedUpdate() acts on
  // the round.
  ready = 1;
}

void trainingmode::nextTargetAfter(double seconds) {
  // Keeps at most one target waiting. Two would let the later one replace a trick the rider is
  // already trying.
  if (pending_) stopRoutine(pending_);
  pending_ = startRoutine(nextTarget(seconds));
}

// The current streak sets both the range of the draw and how the number maps to a trick, so
// howmanytrick must be up to date before the call. The clock is refilled as well.
void trainingmode::arpootempun() {
  timeria = training::kTargetSeconds;
  const int draw = ctx().random.range(0, training::drawRange(howmanytrick));
  targettricknumber = training::targetForDraw(howmanytrick, draw);
  write(tracktargettext2, training::targetText(targettricknumber));
}

void trainingmode::update() {
  if (ready != 1 || over) return;
  showTime();
  BikeControl* b = bikescriptt.get();
  // Without a bike the time line still updates, but no trick is judged.
  if (!b) return;
  moponrandomstunt = b->trick.randomstunt;
  moponmytime4 = static_cast<float>(b->trick.mytime4);
  switch (training::judgeTrick(targettricknumber, moponrandomstunt, b->trick.mytime4, b->trick.stunt == 1)) {
    case training::Verdict::Hit: hit(); break;
    case training::Verdict::Wrong: vaaratemppu(); break;
    case training::Verdict::None: break;
  }
}

void trainingmode::showTime() {
  // Compares rounded seconds, so the line changes about once a second instead of on each frame:
  // 9.6 and 10.4 both count as 10.
  const int second = static_cast<int>(std::lround(timeria));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  write(tracktargettext1, training::timeLeftText(timeria));
}

void trainingmode::clearTime() {
  shownSecond_ = kNoSecond;
  write(tracktargettext1, "");
}

void trainingmode::fixedUpdate() {
  if (ready != 1 || over) return;
  // The clock advances on physics steps, independent of the frame rate, and stands still between
  // rounds.
  if (training::clockStep(timeria)) timeUp();
}

void trainingmode::oikeatemppu() {
  // Drawn before the streak grows, so this target still uses the old one. When hit() is the
  // caller, praise covers its text and nextTarget() draws again with the new streak.
  arpootempun();
  howmanytrick += 1;
  tally.hits += 1;
  if (howmanytrick > tally.beststreak) tally.beststreak = howmanytrick;
}

void trainingmode::hit() {
  oikeatemppu();
  timeria = training::kTargetSeconds;
  // Closes the round at once, otherwise the same trick could be judged again on the next frame.
  ready = 0;
  write(tracktargettext2, training::praiseText(ctx().random.range(0, training::kPraises)));
  clearTime();
  nextTargetAfter(training::kWaitAfterHit);
}

void trainingmode::resetCombo() {
  ready = 0;
  howmanytrick = 0;
  // The bike counts its own combo under the same field name, so both are cleared together to stay
  // in step.
  if (BikeControl* b = bikescriptt.get()) b->score.howmanytrick = 0;
}

void trainingmode::vaaratemppu() {
  resetCombo();
  tally.wrong += 1;
  write(tracktargettext2, "Fail!");
  clearTime();
  nextTargetAfter(training::kWaitAfterMiss);
}

void trainingmode::timeUp() {
  resetCombo();
  tally.timeouts += 1;
  write(tracktargettext2, "");
  // Must come before the message, because clearTime() blanks the very line the message is written
  // to.
  clearTime();
  write(tracktargettext1, "Time is up!");
  nextTargetAfter(training::kWaitAfterMiss);
}

// Sets over, which the shown methods never clear, so a target scheduled later ends without opening
// a round. Any text on screen stays as it is.
void trainingmode::lopeta() {
  over = 1;
  ready = 0;
  if (pending_) stopRoutine(pending_);
  pending_ = 0;
}

void trainingmode::reflect(TypeBuilder<trainingmode>& t) {
  t.field("targettricknumber", &trainingmode::targettricknumber)
      .field("bikescriptt", &trainingmode::bikescriptt)
      .field("timeria", &trainingmode::timeria)
      .field("tracktargettext1", &trainingmode::tracktargettext1)
      .field("tracktargettext2", &trainingmode::tracktargettext2)
      .field("moponmytime4", &trainingmode::moponmytime4)
      .field("moponrandomstunt", &trainingmode::moponrandomstunt)
      .field("ready", &trainingmode::ready)
      .field("howmanytrick", &trainingmode::howmanytrick)
      .field("maa", &trainingmode::maa)
      .field("trainingui", &trainingmode::trainingui)
      .field("hits", &trainingmode::tally, &TrainingTally::hits)
      .field("beststreak", &trainingmode::tally, &TrainingTally::beststreak)
      .field("wrong", &trainingmode::tally, &TrainingTally::wrong)
      .field("timeouts", &trainingmode::tally, &TrainingTally::timeouts)
      .field("over", &trainingmode::over)
      .op("arpootempun", &trainingmode::arpootempun)
      .op("vaaratemppu", &trainingmode::vaaratemppu)
      .op("oikeatemppu", &trainingmode::oikeatemppu)
      .op("lopeta", &trainingmode::lopeta);
}

}  // namespace tg
