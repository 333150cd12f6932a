// The controller's engine sound and exhaust flame.
#include "engine/render/effects.h"
#include "game/riding/bike_catalogue.h"
#include "game/riding/bike_control.h"
#include "game/riding/sound_effects.h"

namespace tg {

namespace {
constexpr float kPopMinSpeed = 20;   // speed units of the speed bar
constexpr float kPopMinRpm = 3000;   // the exhaust pops only above this engine speed, rpm
}  // namespace

float BikeControl::enginePitchFactor() const {
  return inCatalogue(mopo) ? kBikeCatalogue[static_cast<size_t>(mopo)].pitchFactor : 1.0f;
}

void BikeControl::engineSound() {
  const BikeSetting& s = bikeSetting;
  Pitch = clampf((motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1, 10) * enginePitchFactor();
  shiftTime = moveTowards(shiftTime, 0, 0.1f);
  if (AudioSource* idle = bikeSounds.IdleEngine.get())
    idle->setVolume(lerpf(idle->volume(), 1.8f - Pitch, 0.1f));
  bool revving = (Pitch > PitchDelay || accel > 0) && shiftTime == 0;
  float highTarget = revving ? 0.5f : 0.0f, lowTarget = revving ? 0.0f : 0.5f;
  if (AudioSource* high = bikeSounds.HighEngine.get()) {
    high->setVolume(lerpf(high->volume(), highTarget, 0.2f));
    high->setPitch(Pitch);
  }
  if (AudioSource* low = bikeSounds.LowEngine.get()) {
    low->setVolume(lerpf(low->volume(), lowTarget, 0.2f));
    low->setPitch(Pitch);
  }
  PitchDelay = Pitch;
}

void BikeControl::showFlame() {
  Object* holder = tuli.get();
  Object* flame = holder ? holder->child(0) : nullptr;
  if (!flame) return;
  flame->setActive(true);
  if (auto* e = flame->getInChildren<ParticleEmitter>(); e && !e->isPlaying()) e->play();
}

void BikeControl::paukkuu() {
  if (!(speed > kPopMinSpeed && motorRPM > kPopMinRpm && paukkui == 0)) return;
  paukkui = 1;
  showFlame();
  if (Object* fx = sound1.get())
    if (auto* s = fx->get<tg::sound1>()) s->soitapauke();
}

void BikeControl::paukkuuturbo() {
  paukkui = 1;
  showFlame();
}

void BikeControl::flameTimer() {
  if (paukkui != 1) return;
  paukkuitimer += 1;
  if (paukkuitimer > 300) {
    paukkui = 0;
    paukkuitimer = 0;
  }
}

}  // namespace tg
