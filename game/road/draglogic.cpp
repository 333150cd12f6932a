/*
 * Runs a drag race on a clock that advances a fixed step per physics tick. start() loads the saved
 * bests and calls starttii(), which finds the widgets and sets playing; while that is 1,
 * fixedUpdate() works the lamps and, past "Go!", the time display and the launch. itsemaaliin()
 * ends the run, pays the reward and shows the panel, and resettii() readies the same objects for
 * another run.
 */
#include "game/road/draglogic.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/progress/coins.h"
#include "game/riding/bike_control.h"
#include "game/road/drag_rules.h"

namespace tg {

namespace {
template <class T>
void findByName(Scene& s, Ref<T>& ref, const char* name) {
  // A reference that is already set wins; the name is only a fallback.
  if (ref) return;
  if (Object* o = s.find(name))
    if (T* c = o->get<T>()) ref = refTo(c);
}
}  // namespace

// The best is compared with the raw time, while myreaction is raised to at least 0.01: a sinceGo
// of 0.004 gives a reaction of 0.01 but a best of 0.004. An equal time is no new best.
bool takeReaction(float sinceGo, float& myreaction, float& bestreaction) {
  myreaction = shownReaction(sinceGo);
  if (!(bestreaction > sinceGo)) return false;
  bestreaction = sinceGo;
  return true;
}

void draglogic::start() {
  SaveStore& st = ctx().store();
  bestreaction = st.getFloat("reaction");
  besttime1 = storedDragBest(st.getFloat("besttime1"));
  starttii();
}

void draglogic::starttii() {
  playing = 1;
  // From -2 the clock needs about 200 steps of 0.02 to reach the Ready window at 2; after
  // resettii() it starts at 0 and needs about 100.
  mytimer = -2;
  Scene& s = scene();
  findByName(s, textt, "current wheelie");
  findByName(s, valot, "startlights");
  findByName(s, valot2, "startlights2");
  findByName(s, valot3, "startlights3");
  findByName(s, laptime, "timetogold");
  startRoutine(findmopo());
  itsemaalissa = 0;
}

// The clock keeps running during this wait; while mopo is null, fixedUpdate() skips only the
// launch.
Routine draglogic::findmopo() {
  co_await wait(1.0);
  mopo = refTo(scene().find("mopo"));
}

void draglogic::fixedUpdate() {
  if (playing != 1) return;
  mytimer += kDragStep;
  const float t = mytimer;
  treeStep(t);
  if (!(t > kDragGo)) return;
  // A clock of 7.5 shows as "1.5 S.".
  if (itsemaalissa == 0)
    if (Text* lap = laptime.get()) lap->text = dragClockText(t - kDragGo);
  if (Object* m = mopo.get())
    if (auto* bike = m->get<BikeControl>()) launchStep(t, *bike);
}

void draglogic::treeStep(float t) {
  switch (dragWindowAt(t)) {
    case DragLamps::Ready:
      status("Ready");
      beep(startsound1);
      if (Image* i = valot.get()) i->color = valo0;
      break;
    case DragLamps::Set:
      status("Set");
      beep(startsound1);
      if (Image* i = valot2.get()) i->color = valo0;
      break;
    case DragLamps::Go:
      status("Go!");
      beep(startsound2);
      lamps(valo2, valo2, valo2);
      break;
    case DragLamps::Clear:
      // Wipes only the launch messages; other text in this widget stays.
      if (Text* s = textt.get()) {
        const std::string& v = s->text;
        if (v == "Release Clutch!" || v.find("Perfect") != std::string::npos || v.find("Low") != std::string::npos)
          s->text.clear();
      }
      lamps(valo1, valo1, valo1);
      break;
    case DragLamps::None: break;
  }
}

// Called only past "Go!". liikkuuko goes from 0 to 1 once accelBack is -1 or accelFwd is 0, then
// to 2 at accelBack 0 with accelFwd exactly 1, and that second change counts the reaction. An
// accelFwd held at 1 across "Go!" with accelBack 0 therefore counts nothing until it has dropped
// to 0. State 2 lasts until resettii(), so a run has one reaction.
void draglogic::launchStep(float t, BikeControl& bike) {
  const float fwd = bike.drive.accelFwd;
  const float back = bike.drive.accelBack;
  if (back == -1 || fwd == 0) {
    if (liikkuuko == 0) liikkuuko = 1;
    // Off the start line the bike may yaw and drift; only the roll stays locked.
    if (Rigidbody* body = bike.body()) body->setConstraints(RigidbodyConstraints::FreezeRotationZ);
  }
  if (liikkuuko == 1 && back == 0 && fwd == 1) {
    liikkuuko = 2;
    said = 1;
    const float c = t - kDragGo;
    if (takeReaction(c, myreaction, bestreaction)) ctx().store().setFloat("reaction", c);
  }
}

void draglogic::itsemaaliin() {
  // Every collider of the bike meets the line; the run is paid once.
  if (itsemaalissa == 1 || playing != 1) return;
  Scene& s = scene();
  Object* menu = s.find("gamemenu");
  if (menu && menu->child(0)) menu->child(0)->setActive(false);
  if (Object* m = mopo.get())
    if (auto* bike = m->get<BikeControl>()) bike->drive.accelBack = -1;
  itsemaalissa = 1;
  const float sinceGo = mytimer - kDragGo;
  mylaptime = sinceGo;
  if (menu) {
    // The result sits in the panel's level-complete part, over its crash message.
    if (Object* result = menu->child(1)) result->setActive(true);
    menu->setLocalPosition({0, 0, 0});
  }
  showResult(sinceGo);
  playing = 0;
}

void draglogic::showResult(float sinceGo) {
  SaveStore& st = ctx().store();
  coins = addCoins(st, kDragReward);
  setText(scene(), "coins", std::to_string(coins));
  // The text must be built before besttime1 changes: with a best of 50 a time of 12.5 reads as a
  // record, but against a best already set to 12.5 it would read "Good run!".
  setText(scene(), "menuinfoa", dragResultText(myreaction, mylaptime, besttime1));
  if (besttime1 > sinceGo) {
    st.setFloat("besttime1", sinceGo);
    besttime1 = sinceGo;
  }
}

void draglogic::resettii() {
  itsemaalissa = 0;
  // Left at 2, this would keep launchStep() from counting a reaction in the new run.
  liikkuuko = 0;
  said = 0;
  playing = 1;
  mytimer = 0;
  if (Object* menu = scene().findIncludingInactive("gamemenu"))
    if (Object* resume = menu->child(0)) resume->setActive(true);
  lamps(valo1, valo1, valo1);
}

void draglogic::status(const char* line) {
  if (Text* s = textt.get()) s->text = line;
}

void draglogic::lamps(const Color& c1, const Color& c2, const Color& c3) {
  if (Image* i = valot.get()) i->color = c1;
  if (Image* i = valot2.get()) i->color = c2;
  if (Image* i = valot3.get()) i->color = c3;
}

void draglogic::beep(const std::string& clip) {
  // An empty clip name means no sound.
  if (clip.empty()) return;
  if (auto* source = object().get<AudioSource>()) source->playOneShot(clip);
}

void draglogic::reflect(TypeBuilder<draglogic>& t) {
  t.field("playing", &draglogic::playing)
      .field("mytimer", &draglogic::mytimer)
      .field("textt", &draglogic::textt)
      .field("valot", &draglogic::valot)
      .field("valot2", &draglogic::valot2)
      .field("valot3", &draglogic::valot3)
      .field("startsound1", &draglogic::startsound1)
      .field("startsound2", &draglogic::startsound2)
      .field("valo0", &draglogic::valo0)
      .field("valo1", &draglogic::valo1)
      .field("valo2", &draglogic::valo2)
      .field("laptime", &draglogic::laptime)
      .field("bestreaction", &draglogic::bestreaction)
      .field("besttime1", &draglogic::besttime1)
      .field("liikkuuko", &draglogic::liikkuuko)
      .field("mopo", &draglogic::mopo)
      .field("mylaptime", &draglogic::mylaptime)
      .field("itsemaalissa", &draglogic::itsemaalissa)
      .field("coins", &draglogic::coins)
      .field("myreaction", &draglogic::myreaction)
      .field("said", &draglogic::said)
      .op("starttii", &draglogic::starttii)
      .op("itsemaaliin", &draglogic::itsemaaliin)
      .op("resettii", &draglogic::resettii);
}

}  // namespace tg
