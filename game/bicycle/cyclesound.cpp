/*
 * Plays the bicycle's clips through the one AudioSource on its own object. The two riding sounds
 * wait for a different clip to end, while the crash sound cuts in at once.
 */
#include "game/bicycle/cyclesound.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"

namespace tg {

// Looked up once; without an AudioSource the play and stop calls do nothing.
void cyclesound::start() { myaudio_ = object().get<AudioSource>(); }

// Can be called on every step: a clip that is playing is not restarted, and one that has ended
// starts again.
void cyclesound::playIfQuiet(const ClipRef& clip) {
  if (!myaudio_) return;
  if (!(myaudio_->clip() == clip)) {
    // A new clip takes over only once the old one has stopped.
    if (myaudio_->isPlaying()) return;
    myaudio_->setClip(clip);
  }
  if (!myaudio_->isPlaying()) myaudio_->play();
}

void cyclesound::soitapoljenta() { playIfQuiet(polkee); }
void cyclesound::soitavapaa() { playIfQuiet(vapaapoljenta); }

void cyclesound::soitacrashaa() {
  if (!myaudio_) return;
  // Replaces the current clip without waiting, so the crash is heard immediately.
  myaudio_->setClip(crashaa);
  myaudio_->play();
}

void cyclesound::stopall() {
  if (myaudio_) myaudio_->stop();
}

void cyclesound::reflect(TypeBuilder<cyclesound>& t) {
  t.field("polkee", &cyclesound::polkee)
      .field("vapaapoljenta", &cyclesound::vapaapoljenta)
      .field("crashaa", &cyclesound::crashaa)
      .op("soitapoljenta", &cyclesound::soitapoljenta)
      .op("soitavapaa", &cyclesound::soitavapaa)
      .op("soitacrashaa", &cyclesound::soitacrashaa)
      .op("stopall", &cyclesound::stopall);
}

}  // namespace tg
