/*
 * Puts a copy of the current bike on the garage's turntable and lets the player browse to others.
 * At start the bike's index is read from the store, the model is instantiated, everything that
 * belongs to riding is stripped from it, and its card is refreshed. Browsing stores the new index
 * and reloads the scene, so the next start shows that bike. Small helpers beside it fill the coin
 * label and mirror the preview texture.
 */
#include "game/garage/rendercamera.h"

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/courses/spinners.h"
#include "game/garage/garage_ui.h"
#include "game/garage/rendertiedot.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"

namespace tg {

namespace {

// Switched off first, so nothing of the ride starts in the frame before removal.
void removeComponent(Scene& s, Component* c) {
  if (!c) return;
  c->setEnabled(false);
  s.destroy(c);
}

void removeObject(Scene& s, Object* o) {
  if (!o) return;
  o->setActive(false);
  s.destroy(o);
}

// Gathers the matches into a list first, so callers can remove components while looping over them.
template <class T>
std::vector<T*> allBelow(const Object& o) {
  std::vector<T*> out;
  o.collectInChildren<T>(out, true);
  return out;
}

}  // namespace

// The index must be read before activate() at the end, which picks the model by it.
void rendercamera::start() {
  Context& c = ctx();
  SaveStore& st = c.store();
  if (st.getInt("ismuted") == 1 && c.audio) c.audio->setListenerVolume(0);
  mopo = st.getInt("mopo");
  startRoutine(findparts());
  if (!st.hasKey("newplayergarages")) {
    st.setInt("newplayergarages", 1);
    st.setInt("shadow", 1);
  }
  activate();
}

Routine rendercamera::findparts() {
  co_await wait(1.0);
  coins = ctx().store().getInt("coins");
  setText(coinobject.get(), groupedNumber(coins));
}

// Turns a rideable bike into a display model. The control script goes first, ahead of the wheels
// and bodies it would otherwise still be driving.
void rendercamera::stripRiding(Object& copy) {
  Scene& s = scene();
  removeComponent(s, copy.get<BikeControl>());
  for (WheelCollider* w : allBelow<WheelCollider>(copy)) removeComponent(s, w);
  for (Rigidbody* rb : copy.getAll<Rigidbody>()) removeComponent(s, rb);
  // The engine sounds and the rider, with its ragdoll bodies, belong to the ride.
  for (AudioSource* a : allBelow<AudioSource>(copy)) {
    // Stopped explicitly, so a sound already playing on the copy ends before its source is
    // removed.
    a->stop();
    removeComponent(s, a);
  }
  for (BikeAnimation* rider : allBelow<BikeAnimation>(copy)) removeObject(s, &rider->object());
  removeObject(s, copy.findDescendant("char_anim"));
  removeObject(s, copy.findDescendant("bicycle_pedals"));
}

// Old previews are cleared before the index is checked, so a negative index, one past the end or
// an empty slot leaves the turntable bare.
void rendercamera::activate() {
  Scene& s = scene();
  for (Object* old : s.findAllWithTag("rendermopo")) removeObject(s, old);
  if (mopo < 0 || static_cast<size_t>(mopo) >= mopos.size() || mopos[static_cast<size_t>(mopo)].empty()) return;
  Spawn at;
  if (Object* canvas = s.find("Canvas")) {
    at.position = canvas->position();
    at.rotation = canvas->rotation();
  }
  Object* copy = ctx().resources().instantiate(s, mopos[static_cast<size_t>(mopo)].path, at);
  if (Object* place = s.find("renderplace")) copy->setLocalPosition(place->position());
  copy->setLocalEulerAngles({0, -90, 0});
  // The name is how the parts and sale code find the bike; the tag is how the next activate() or
  // disable() finds it for removal.
  copy->setName("mopo33");
  copy->setTag("rendermopo");
  stripRiding(*copy);
  copy->add<pyorii>()->suunta = 111;
  // Showing a bike shows its card: status, price and the stat bars.
  if (auto* card = copy->get<rendertiedot>()) {
    card->checkstatus();
    card->calculatepowers3();
  }
}

void rendercamera::disable() {
  for (Object* old : scene().findAllWithTag("rendermopo")) removeObject(scene(), old);
}

void rendercamera::deletee() { ctx().store().deleteAll(); }

void rendercamera::browse(int step) {
  int count = static_cast<int>(mopos.size());
  if (count == 0) return;
  // Adding count before the second remainder keeps the index positive, as % in C++ takes the sign
  // of its left side. With 7 bikes, stepping back from 0 gives (-1 + 7) % 7 = 6.
  int next = ((mopo + step) % count + count) % count;
  // Stored before the scene loads, because the new scene's start() takes the bike from there.
  ctx().store().setInt("mopo", next);
  ctx().loadScene(0);
}

void rendercamera::previousbike() { browse(-1); }
void rendercamera::nextbike() { browse(1); }

void rendercamera::reflect(TypeBuilder<rendercamera>& t) {
  t.field("mopo", &rendercamera::mopo)
      .field("mopos", &rendercamera::mopos)
      .field("respawns", &rendercamera::respawns)
      .field("coins", &rendercamera::coins)
      .field("coinobject", &rendercamera::coinobject)
      .field("working", &rendercamera::working)
      .op("activate", &rendercamera::activate)
      .op("disable", &rendercamera::disable)
      .op("deletee", &rendercamera::deletee)
      .op("previousbike", &rendercamera::previousbike)
      .op("nextbike", &rendercamera::nextbike);
}

void garagee::start() { setText(scene(), "coins", std::to_string(ctx().store().getInt("coins"))); }

void garagee::deletee() { ctx().store().deleteAll(); }

void garagee::reflect(TypeBuilder<garagee>& t) { t.op("deletee", &garagee::deletee); }

// Does nothing unless both images exist, so a missing source leaves the last texture in place.
void RTtest::copy() {
  Object* source = scene().find("renderimage");
  auto* from = source ? source->get<RawImage>() : nullptr;
  auto* to = object().get<RawImage>();
  if (from && to) to->texture = from->texture;
}

// Copies once at once, then every refresh seconds, so a texture replaced later on the source is
// picked up too.
void RTtest::start() {
  copy();
  invokeRepeating([this] { copy(); }, refresh, refresh);
}

void RTtest::reflect(TypeBuilder<RTtest>& t) { t.field("refresh", &RTtest::refresh); }

}  // namespace tg
