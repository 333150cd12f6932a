// The controller's exhaust pops and flame; the engine layers are BikeEngineSound's.
#include "engine/core/context.h"
#include "engine/render/effects.h"
#include "game/riding/bike_catalogue.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_rules.h"
#include "game/riding/sound_effects.h"

namespace tg {


// A bike that is not in the catalogue gets 1, which leaves enginePitch unscaled.
float BikeControl::enginePitchFactor() const {
  const BikeCatalogue& catalogue = bikeCatalogue(ctx().resources());
  return catalogue.contains(ride.mopo) ? catalogue.at(ride.mopo).pitchFactor : 1.0f;
}

void BikeControl::showFlame() {
  Object* holder = links.tuli.get();
  Object* flame = holder ? holder->child(0) : nullptr;
  if (!flame) return;
  flame->setActive(true);
  // An emitter that is already playing is left to run on.
  if (auto* e = flame->getInChildren<ParticleEmitter>(); e && !e->isPlaying()) e->play();
}

void BikeControl::paukkuu() {
  if (!exhaustMayPop(drive)) return;
  // Taken before the effects; exhaustMayPop then refuses until coolExhaust clears it.
  drive.paukkui = 1;
  showFlame();
  if (Object* fx = links.sound1.get())
    if (auto* s = fx->get<tg::sound1>()) s->soitapauke();
}

// Skips the speed and rpm test and plays no sound, yet still starts the cooldown that holds back
// paukkuu.
void BikeControl::paukkuuturbo() {
  drive.paukkui = 1;
  showFlame();
}

}  // namespace tg
