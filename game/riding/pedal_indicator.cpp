/*
 * Samples the pedal's position on a repeating 0.1 s call set up by start(), and uses the distance
 * between two samples both to spin the wheel image and to silence the sound.
 */
#include "game/riding/pedal_indicator.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/scene.h"

namespace tg {

void pedalgas::start() {
  sound1 = refTo(scene().find("sound1"));
  invokeRepeating([this] { polkeenyt(); }, 0.1, 0.1);
}

void pedalgas::polkeenyt() {
  const Vec3 now = object().position();
  speed = (now - lastPosition).length();
  lastPosition = now;
  // The turn adds to the wheel's present rotation: a distance of 10 turns it 5 degrees further.
  if (Object* wheel = rotateympyraa.get())
    wheel->setLocalRotation(wheel->localRotation() * Quat::euler(0, 0, speed * 0.5f));
  // Standing pedals: the cycling sounds go quiet.
  if (speed == 0)
    if (Object* s = sound1.get())
      if (AudioSource* a = s->get<AudioSource>()) a->stop();
}

void pedalgas::reflect(TypeBuilder<pedalgas>& t) {
  t.field("speed", &pedalgas::speed)
      .field("lastPosition", &pedalgas::lastPosition)
      .field("rotateympyraa", &pedalgas::rotateympyraa)
      .field("sound1", &pedalgas::sound1)
      .op("polkeenyt", &pedalgas::polkeenyt);
}

}  // namespace tg
