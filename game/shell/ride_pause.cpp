#include "game/shell/ride_pause.h"

#include "engine/audio/audio_source.h"
#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/named_widgets.h"
#include "game/riding/bike_control.h"
#include "game/riding/sound_effects.h"

namespace tg {

namespace {

void setVolumeOf(Scene& s, const char* name, float v) {
  if (Object* o = s.find(name))
    if (auto* src = o->get<AudioSource>()) src->setVolume(v);
}

// The turbo bike's whistle; a ride without it skips this step.
void setTurbo(Scene& s, float volume, int ready) {
  Object* o = s.find("sound4");
  if (!o) return;
  if (auto* src = o->get<AudioSource>()) src->setVolume(volume);
  if (auto* t = o->get<turbosound>()) t->ready = ready;
}

// A paused bike's controller is disabled; it is still found.
BikeControl* bikeOf(Object* mopo) { return mopo ? mopo->get<BikeControl>() : nullptr; }

Rigidbody* bodyOf(Object* mopo, BikeControl* b) {
  if (b && b->body()) return b->body();
  return mopo ? mopo->get<Rigidbody>() : nullptr;
}

// A kinematic body forgets its motion; the bike keeps it here while paused, so a resumed
// ride goes on at the speed it was paused at instead of starting from a near standstill.
class PausedMotion : public Component {
 public:
  Vec3 velocity, spin;
};

void keepMotion(Object& mopo, const Rigidbody& rb) {
  auto* m = mopo.get<PausedMotion>();
  if (!m) m = mopo.add<PausedMotion>();
  m->velocity = rb.velocity();
  m->spin = rb.angularVelocity();
}

void giveMotionBack(Object& mopo, Rigidbody& rb) {
  auto* m = mopo.get<PausedMotion>();
  if (!m) return;
  rb.setVelocity(m->velocity);
  rb.setAngularVelocity(m->spin);
  mopo.scene().destroy(m);
}

}  // namespace

void pauseRide(Scene& s) {
  if (Object* menu = s.find("gamemenu")) menu->setLocalPosition({0, 0, 0});
  // A paused ride measures nothing; the running metres come back with the next step.
  setText(s, "current wheelie", "");
  setTurbo(s, 0, 0);
  Object* mopo = s.find("mopo");
  // Only a live ride is frozen: a crashed or finished ride (ready 0 for good) must not come
  // back to life on resume, nor a bike still setting itself up be declared ready.
  if (BikeControl* b = bikeOf(mopo); b && b->ride.ready == 1 && b->enabled()) {
    b->balance.wheelieoli = b->balance.Wheelie;
    b->ride.ready = 0;
    b->balance.olipaussil = 1;
    b->drive.accelFwd = 0;
    if (Object* first = mopo->child(0)) first->setActive(false);
    b->setEnabled(false);
    if (Rigidbody* rb = bodyOf(mopo, b)) {
      keepMotion(*mopo, *rb);
      rb->setKinematic(true);
    }
  }
  setVolumeOf(s, "sound1", 0);
  s.ctx().time.timeScale = 0;
}

void resumeRide(Scene& s) {
  if (Object* menu = s.find("gamemenu")) menu->setLocalPosition({9990, 0, 0});
  setTurbo(s, 0.2f, 1);
  Object* mopo = s.find("mopo");
  // A disabled controller is one a pause froze.
  if (BikeControl* b = bikeOf(mopo); b && !b->enabled()) {
    b->setEnabled(true);
    if (Rigidbody* rb = bodyOf(mopo, b)) {
      rb->setKinematic(false);
      giveMotionBack(*mopo, *rb);
    }
    if (Object* first = mopo->child(0)) first->setActive(true);
    b->ride.ready = 1;
    b->balance.Wheelie = b->balance.wheelieoli;
  }
  setVolumeOf(s, "sound1", 1);
  s.ctx().time.timeScale = 1;
}

}  // namespace tg
