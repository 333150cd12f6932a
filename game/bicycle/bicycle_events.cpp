// What a bicycle run shows and rewards while it lasts, and how it ends.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/binding.h"
#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/control_hub.h"
#include "game/bicycle/cyclesound.h"
#include "game/progress/coins.h"

namespace tg {

namespace {

const Vec3 kShown{0, 0, 0};

cyclesound* soundOn(Scene& s, const char* name) {
  Object* o = s.find(name);
  // Null when the object or its sound component is missing, so callers test the result before
  // playing.
  return o ? o->get<cyclesound>() : nullptr;
}

std::string metres(float m) { return formatWhole(m); }

}  // namespace

void bicycle_code::findHud() {
  SaveStore& st = ctx().store();
  // Records are kept per "maa" value, so storeRecord() builds its key the same way.
  run.myrecord = st.getFloat(recordKey(st.getInt("maa")));
  run.coins = st.getInt("coins");
  setText(scene(), "coins", groupedNumber(run.coins));
  setText(scene(), "record", "Record: " + metres(run.myrecord) + "m");
  if (Object* p = scene().find("wheeliepoint")) {
    // meterAndSound() places the pointer relative to this point; adding to its current position
    // instead would make it drift further every frame.
    meterHome_ = p->localPosition();
    meterFound_ = true;
  }
}

void bicycle_code::popup(const std::string& text, Vec3 local, int fontSize) {
  Object* canvas = scene().find("Canvas");
  // Without a template or a canvas there is nothing to show, and the game event goes on without
  // its message.
  if (popupTemplate.empty() || !canvas) return;
  Object* p = ctx().resources().instantiate(scene(), popupTemplate.path, {std::nullopt, std::nullopt, canvas, false});
  p->setLocalPosition(local);
  if (Text* t = p->getInChildren<Text>(true)) {
    t->text = text;
    // A size of 0 keeps the template's own.
    if (fontSize > 0) t->fontSize = static_cast<float>(fontSize);
  }
}

void bicycle_code::showPowerFill(const char* icon, float fill) {
  // A countdown may pass below zero, so the fill is held at 0 or more.
  if (Object* o = scene().find(icon))
    if (Image* img = o->get<Image>()) img->fillAmount = fill < 0 ? 0 : fill;
}

void bicycle_code::groundProbe() {
  PhysicsWorld* world = PhysicsWorld::find(scene());
  if (!world || !body_) return;
  RaycastHit hit;
  RaycastOptions opt;
  opt.ignoreTriggers = true;
  // The ray starts at the bicycle itself and could otherwise hit its own body before the ground.
  opt.ignoreBody = body_;
  // Looks 0.8 units along the bicycle's own down direction, so it tilts with the frame.
  // lavaStop(true) clears ready, so this triggers once per run.
  if (world->raycast(object().position(), object().up() * -1.0f, 0.8f, hit, opt) && hit.tag == "lava" &&
      drive.Wheelie < 2 && run.ready == 1)
    lavaStop(true);
}

void bicycle_code::wheelieMetres() {
  const WheelieGain g = addWheelieDistance(run, drive.bikeSpeed);
  // Goal texts, sound and boosts change only when the distance gained in this step reaches a
  // milestone; the running metres below are refreshed on every call.
  if (g.milestone) {
    setText(scene(), "coins2", std::to_string(run.wheelietavoite) + "m");
    setText(scene(), "coins2a", milestoneCountText(run.extracoins));
    if (cyclesound* s = soundOn(scene(), "sound2")) s->soitacrashaa();
    throwBoosts(g.boosts);
  }
  setText(scene(), "currentwheelie", metres(run.mytime) + " M");
}

void bicycle_code::throwBoosts(int count) {
  if (boostTemplate.empty() || count <= 0) return;
  Random& rng = ctx().random;
  const Vec3 forward = object().forward();
  const float heading = object().eulerAngles().y;
  for (int i = 0; i < count; ++i) {
    const float side = rng.range(-0.2f, 0.2f);
    const float height = static_cast<float>(rng.range(1, 3));
    const float ahead = static_cast<float>(rng.range(4, 7));
    const float push = rng.range(0.1f, 0.2f);
    const Vec3 at = object().position() + Vec3{side, height, 0} + forward * ahead;
    Object* b = ctx().resources().instantiate(scene(), boostTemplate.path,
                                             {at, Quat::euler(0, heading, 0), nullptr, false});
    // The impulse is in the boost's own axes and scales with speed: at 30 it is 3 upwards and 3 to
    // 6 forwards, so the boost flies on ahead of the rider.
    if (Rigidbody* rb = b->get<Rigidbody>())
      rb->addRelativeForce({0, drive.bikeSpeed * 0.1f, push * drive.bikeSpeed}, ForceMode::Impulse);
  }
}

void bicycle_code::storeRecord() {
  ctx().store().setFloat(recordKey(ctx().store().getInt("maa")), run.myrecord);
  setText(scene(), "record", "Record: " + metres(run.myrecord) + "m");
}

void bicycle_code::wheelieEnded() {
  const WheelieEnd e = endWheelie(run, power.godmode == 1);
  // The usual way out, as this is called on each physics step with the front wheel down.
  if (!e.ended) return;
  if (e.record) storeRecord();
  // Puts the milestone display back to its first goal, 25m with no milestones reached.
  if (e.closed) {
    if (cyclesound* s = soundOn(scene(), "sound2")) s->soitacrashaa();
    setText(scene(), "coins2", "25m");
    setText(scene(), "coins2a", milestoneCountText(0));
  }
}

void bicycle_code::loopOver() {
  ctx().store().setInt("looprecord", ctx().store().getInt("looprecord") + 1);
  // Zeroed at once, because update() would otherwise see more than 120 degrees again on the next
  // frame and count a second loop.
  drive.Wheelie = 0;
  run.eturengasoliylhaal = 0;
  setText(scene(), "coins", groupedNumber(run.coins));
  setText(scene(), "currentwheelie", "");
  if (run.mytime > run.myrecord) {
    run.myrecord = run.mytime;
    storeRecord();
  }
  // In multiplayer a loop only stops the bicycle and turns the meter green; the run goes on
  // without a crash.
  if (run.ismultiplayer == 1) {
    if (body_) {
      body_->setVelocity({});
      body_->setAngularVelocity({});
    }
    if (Object* m = scene().find("wheeliemeter"))
      if (Image* img = m->get<Image>()) img->color = {0, 1, 0, 1};
    return;
  }
  // God mode lets the rider survive the loop.
  if (power.godmode != 1) kuoleetassa();
}

void bicycle_code::meterAndSound() {
  // Red above 100 degrees, yellow above 80 and green otherwise, so the colour warns before the
  // loop at 120: 90 shows yellow.
  if (Object* m = scene().find("wheeliemeter"))
    if (Image* img = m->get<Image>())
      img->color = drive.Wheelie > 100 ? Color{1, 0, 0, 1} : drive.Wheelie > 80 ? Color{1, 0.92f, 0.016f, 1}
                                                                               : Color{0, 1, 0, 1};
  if (Object* p = scene().find("wheeliepoint"); p && meterFound_) {
    p->setLocalEulerAngles({0, 0, drive.Wheelie});
    // The pointer moves 0.2 units per degree from its remembered place, so 50 degrees puts it 10
    // to the right.
    p->setLocalPosition({meterHome_.x + drive.Wheelie * 0.2f, p->localPosition().y, 0});
  }
  cyclesound* s = soundOn(scene(), "sound1");
  if (!s) return;
  const controlHub* hub = hub_.get();
  const float V = hub ? hub->Vertical : 0;
  if (drive.bikeSpeed > 1) {
    AudioSource* a = s->source();
    if (V > 0) {
      s->soitapoljenta();
      if (a) {
        // Pedalling sounds louder than freewheeling: at speed 20 the volume is 0.8 here and 0.3 in
        // the branch below.
        a->setVolume(drive.bikeSpeed * 0.01f + 0.6f);
        a->setPitch(drive.bikeSpeed * 0.01f + 0.6f);
      }
    } else {
      s->soitavapaa();
      if (a) {
        a->setVolume(drive.bikeSpeed * 0.01f + 0.1f);
        a->setPitch(drive.bikeSpeed * 0.02f + 0.01f);
      }
    }
  } else {
    s->stopall();
  }
}

void bicycle_code::update() {
  // Both the distance and the old record must exceed 10, so early short runs announce nothing. The
  // stored record changes only when a wheelie ends, so sanoirecord keeps the message from
  // repeating every frame.
  if (run.mytime > 10 && run.mytime > run.myrecord && run.myrecord > 10 && run.sanoirecord == 0) {
    run.sanoirecord = 1;
    popup("New record!", {0, 100, 0}, 32);
  }
  // Comes before the meter, which then already draws the angle reset to zero.
  if (drive.Wheelie > 120) loopOver();
  if (!rival_) meterAndSound();
}

void bicycle_code::lavaStop(bool changeReady) {
  // Callers that test ready pass true, so they do not stop the run again while the bicycle still
  // rests on the lava.
  if (changeReady) run.ready = 0;
  setInteractable(scene(), "close", false);
  setText(scene(), "menutext", "Wheelie over lava!");
  moveLocal(scene(), "menu", kShown);
  ctx().time.timeScale = 0;
}

Routine bicycle_code::crashMenu() {
  // Must come before the time scale is set to 0, so the crash plays out for two seconds first.
  co_await wait(2.0);
  moveLocal(scene(), "menu", kShown);
  // The failure panel holds the world still until the rider chooses; both its buttons resume.
  ctx().time.timeScale = 0;
  // Removes only this component, and last of all; the crashed bicycle itself stays in view.
  scene().destroy(this);
}

void bicycle_code::kuoleetassa() {
  // Obstacles and a loop can both report a crash, and one run must end only once.
  if (drive.crashed) return;
  object().setName("rigid_bike");
  drive.crashed = true;
  setText(scene(), "menutext", "Crashed!\n\nTry again!?");
  for (const char* name : {"gameScenario", "mobileControls", "left", "right"})
    if (Object* o = scene().find(name)) scene().destroy(o);
  if (Component* cam = componentOn(scene(), "camSwitcher", "camSwitcher")) scene().destroy(cam);
  // The rider's hub sat on the gameScenario object just destroyed. With no hub, fixedUpdate()
  // takes both inputs as 0.
  hub_ = {};
  startRoutine(crashMenu());
  if (Object* close = scene().find("close")) scene().destroy(close);
  // Keeps the finish and the lava checks from ending the run a second time.
  run.ready = 0;
}

void bicycle_code::stuntTrackFinish() {
  run.ready = 0;
  if (body_) {
    body_->setVelocity({});
    body_->setAngularVelocity({});
  }
  setText(scene(), "menutext", "Level Complete!");
  setText(scene(), "menurestarttext", "Next level");
  moveLocal(scene(), "menu", kShown);
  SaveStore& st = ctx().store();
  int h = st.getInt("haasterata");
  // Only finishing the highest open track opens another: track 4 with a maximum of 4 raises it to
  // 5, while replaying track 2 leaves it.
  if (h >= st.getInt("maxhaasterata")) st.setInt("maxhaasterata", st.getInt("maxhaasterata") + 1);
  // The track number stops at 99: 98 moves on to 99, and 99 stays.
  if (h <= 98) h += 1;
  st.setInt("haasterata", h);
}

void bicycle_code::plainFinish() {
  run.ready = 0;
  moveLocal(scene(), "menu", kShown);
  for (const char* name : {"close", "gameScenarioo", "gameScenario"})
    if (Object* o = scene().find(name)) scene().destroy(o);
  hub_ = {};
  // Unlike a crash, this removes the whole bicycle, so it comes last.
  scene().destroy(&object());
}

void bicycle_code::touchItem(Object& item) {
  sendMessage(&item, "touchnow");
  const TypeRegistry& reg = ctx().registry();
  Component* c = componentByTypeName(item, "item", reg);
  // An item with no readable type counts as 0 and gives coins.
  const int type = static_cast<int>(numberField(c, "type").value_or(0));
  SaveStore& st = ctx().store();
  if (type == 0) {
    popup("100 coins!");
    run.coins = addCoins(st, 100);
    setText(scene(), "coins", groupedNumber(run.coins));
  } else if (type == 1) {
    popup("Nitro!");
    power.nitrolaskuri = 1;
    power.nitroison = 1;
    // A single forward kick, on top of the tenfold torque driveStep() gives while nitro lasts.
    if (body_) body_->addRelativeForce({0, 0, 400}, ForceMode::Impulse);
  } else if (type == 2) {
    popup("GOD mode!");
    power.godlaskuri = 1;
    power.godmode = 1;
    setChildActive(scene(), "godparent", 0, true);
    // The street under the rider was touched before god mode began, so its timer is set here;
    // later ones get theirs in touchStreet().
    if (Object* last = lastobject_.get())
      if (Component* box = componentByTypeName(*last, "boxkatoaa", reg))
        setNumberField(box, "timeria", 3);
  }
}

void bicycle_code::touchStreet(Object& street) {
  lastobject_ = refTo(&street);
  Component* box = componentByTypeName(street, "boxkatoaa", ctx().registry());
  if (!box) return;
  if (power.godmode == 1) setNumberField(box, "timeria", 3);
  // The longer the wheelie, the higher the variant: 100 m still calls "koskee", 101 "koskee2" and
  // 301 "koskee3".
  callOp(box, run.mytime > 300 ? "koskee3" : run.mytime > 100 ? "koskee2" : "koskee");
}

void bicycle_code::onTriggerEnter(const TriggerHit& hit) {
  Object* other = hit.other.get();
  if (!other) return;
  // The first match wins, so an object's tag is considered before the name "haastemaali".
  if (hit.otherTag == "hiddenitem") {
    sendMessage(other, "koskee");
  } else if (hit.otherTag == "item") {
    touchItem(*other);
  } else if (hit.otherTag == "este") {
    kuoleetassa();
  } else if (hit.otherTag == "Street") {
    touchStreet(*other);
  } else if (other->name() == "haastemaali") {
    // stuntTrackFinish() clears ready, so touching the goal twice cannot advance the saved track
    // twice.
    if (run.ready == 1) stuntTrackFinish();
  } else if (hit.otherTag == "maali" && run.ready == 1) {
    plainFinish();
  }
}

void bicycle_code::onCollisionStay(const Collision& c) {
  // Catches a rider who reached the lava in a wheelie and let the front wheel down while still on
  // it.
  if (c.otherTag == "lava" && drive.Wheelie < 2 && run.ready == 1) lavaStop(true);
}

void bicycle_code::onCollisionEnter(const Collision& c) {
  if (c.otherTag == "este") {
    kuoleetassa();
  } else if (c.otherTag == "nollaus") {
    // Only the position is reset; speed and heading carry over.
    if (Object* spawn = scene().find("spawnplace")) object().setPosition(spawn->position());
  } else if (c.otherTag == "lava" && drive.Wheelie < 2) {
    // Leaves ready as it is, since this runs on first contact only.
    lavaStop(false);
  }
}

Routine bicycle_code::startracee2() {
  // The messages come after one and two seconds, and the body is released after three.
  co_await wait(1.0);
  popup("Race starts in 2");
  co_await wait(1.0);
  popup("Race starts in 1");
  co_await wait(1.0);
  alko1();
}

}  // namespace tg
