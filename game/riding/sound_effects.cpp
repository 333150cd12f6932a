/*
 * Plays the ride's effects through the audio source on each component's own object, and does
 * nothing where that source is missing. The sound1 operations share one source, so its loop flag,
 * pitch and volume carry over from one call to the next unless a call sets them. The turbo
 * component counts throttle time in physics steps, turns the count into pitch and volume, and asks
 * sound1 for the blow-off on release. The remaining two blink a renderer and play a single clip.
 */
#include "game/riding/sound_effects.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/render/render_components.h"
#include "engine/store/save_store.h"
#include "game/riding/bike_catalogue.h"
#include "game/riding/bike_control.h"

namespace tg {

// Ends a loop and undoes a changed pitch before the next clip. Volume is left alone, so a caller
// that needs a certain volume must set it.
void sound1::reset() {
  if (AudioSource* s = source()) {
    s->setLoop(false);
    s->stop();
    s->setPitch(1);
  }
}

void sound1::playClip(const ClipRef& c) {
  if (AudioSource* s = source(); s && !c.empty()) s->playOneShot(c.name);
}

// A draw of 0 or 4 lands in the default case, so record4 has more chances than the other three
// clips.
void sound1::soitaennatys() {
  reset();
  switch (ctx().random.range(0, 5)) {
    case 1: playClip(record2); break;
    case 2: playClip(record); break;
    case 3: playClip(record3); break;
    default: playClip(record4); break;
  }
}

void sound1::soitapauke() {
  reset();
  playClip(explosion);
}
// Plays the same clip as soitapauke() but without reset(), so a sound already running on the
// source is not stopped.
void sound1::soitapaukku() { playClip(explosion); }
void sound1::soitarengas() {
  reset();
  playClip(rengasalas);
}

// Can be called repeatedly: while the source is playing, no second clip is started, though looping
// is still switched off and the pitch put back to 1.
void sound1::soitatail() {
  AudioSource* s = source();
  if (!s) return;
  s->setLoop(false);
  s->setPitch(1);
  if (!s->isPlaying()) playClip(tail);
}

void sound1::lopetatail() {
  if (AudioSource* s = source()) {
    s->setLoop(false);
    s->stop();
  }
}

// The playing check must come before reset(), which would otherwise cut off the sound that is
// meant to finish.
void sound1::soitalicence() {
  if (AudioSource* s = source(); !s || s->isPlaying()) return;
  reset();
  playClip(licenceplate);
}

void sound1::soitalicence2() {
  if (AudioSource* s = source(); !s || s->isPlaying()) return;
  reset();
  playClip(licenceplate2);
}

// Volume is raised to full here because reset() does not touch it.
void sound1::soitablowoff() {
  if (AudioSource* s = source()) s->setVolume(1);
  reset();
  playClip(blowoff);
}

void sound1::soitaalennus() {
  reset();
  playClip(moottoriminus);
}
void sound1::soitaosto() {
  reset();
  playClip(cash);
}
void sound1::soitapuu() {
  reset();
  playClip(puu);
}
void sound1::soitaspray() {
  reset();
  playClip(spray);
}
void sound1::soitabuttonpush() {
  reset();
  playClip(buttonpush);
}

void sound1::soitakissa() {
  if (AudioSource* s = source()) s->setPitch(1);
  playClip(ctx().random.range(0, 2) == 1 ? kissa1 : kissa2);
}

void sound1::soitapossu() {
  if (AudioSource* s = source()) s->setPitch(1);
  playClip(ctx().random.range(0, 2) == 1 ? possu1 : possu2);
}

// Loops the source's own clip rather than one of the ClipRef fields, and goes on until something
// stops the source, normally lopetakumenpoltto().
void sound1::soitakumenpoltto() {
  if (AudioSource* s = source()) {
    s->setLoop(true);
    s->play();
    s->setPitch(1);
  }
}

void sound1::lopetakumenpoltto() { lopetatail(); }

// After a second's wait, starts the source's own clip as a loop; the source is looked up after the
// wait, not before it.
Routine sound1::idlesounds() {
  co_await wait(1.0);
  if (AudioSource* s = source()) {
    s->setLoop(true);
    s->play();
  }
}

void sound1::reflect(TypeBuilder<sound1>& t) {
  t.field("record", &sound1::record).field("record2", &sound1::record2)
      .field("record3", &sound1::record3).field("record4", &sound1::record4)
      .field("blowoff", &sound1::blowoff).field("rengasalas", &sound1::rengasalas)
      .field("moottoriminus", &sound1::moottoriminus).field("cash", &sound1::cash)
      .field("licenceplate", &sound1::licenceplate).field("licenceplate2", &sound1::licenceplate2)
      .field("explosion", &sound1::explosion).field("tail", &sound1::tail)
      .field("puu", &sound1::puu).field("spray", &sound1::spray)
      .field("buttonpush", &sound1::buttonpush).field("kissa1", &sound1::kissa1)
      .field("kissa2", &sound1::kissa2).field("possu1", &sound1::possu1)
      .field("possu2", &sound1::possu2)
      .op("soitaennatys", &sound1::soitaennatys).op("soitapauke", &sound1::soitapauke)
      .op("soitapaukku", &sound1::soitapaukku).op("soitarengas", &sound1::soitarengas)
      .op("soitatail", &sound1::soitatail).op("lopetatail", &sound1::lopetatail)
      .op("soitalicence", &sound1::soitalicence).op("soitalicence2", &sound1::soitalicence2)
      .op("soitablowoff", &sound1::soitablowoff).op("soitaalennus", &sound1::soitaalennus)
      .op("soitaosto", &sound1::soitaosto).op("soitapuu", &sound1::soitapuu)
      .op("soitaspray", &sound1::soitaspray).op("soitabuttonpush", &sound1::soitabuttonpush)
      .op("soitakissa", &sound1::soitakissa).op("soitapossu", &sound1::soitapossu)
      .op("soitakumenpoltto", &sound1::soitakumenpoltto)
      .op("lopetakumenpoltto", &sound1::lopetakumenpoltto)
      .op("idlesounds", &sound1::idlesounds);
}

// On any other bike the whole object is removed, and the return keeps the search from being
// started for it.
void turbosound::start() {
  if (ctx().store().getInt("mopo") != kTurboBike) {
    scene().destroy(&object());
    return;
  }
  if (auto* s = object().get<AudioSource>()) s->play();
  toimii = 1;
  sound3 = refTo(scene().find("sound1"));
  startRoutine(findBike());
}

// The wait gives the bike time to appear in the scene; until `ready` is 1, fixedUpdate() leaves
// the sound as it is.
Routine turbosound::findBike() {
  co_await wait(1.0);
  kaasupolin = refTo(scene().find("mopo"));
  ready = 1;
}

void turbosound::fixedUpdate() {
  if (toimii != 1 || ready != 1) return;
  if (BikeControl* bike = kaasupolin ? kaasupolin->get<BikeControl>() : nullptr) {
    if (bike->drive.accelFwd > 0 && bike->drive.motorRPM > 10) {
      // One count per physics step under throttle, held at 100. Letting go with a count of 2 or
      // more blows off and starts again from 0.
      if (laskuri < 100) ++laskuri;
    } else if (laskuri > 1) {
      if (auto* fx = sound3 ? sound3->get<sound1>() : nullptr) fx->soitablowoff();
      bike->paukkuuturbo();
      laskuri = 0;
    }
  }
  // A count of 50 gives pitch 0.75 and volume 0.5; the full 100 gives pitch 1.0 and volume 0.8.
  pitch = 0.5f + static_cast<float>(laskuri) * 0.005f;
  volume = 0.2f + static_cast<float>(laskuri) * 0.006f;
  if (auto* s = object().get<AudioSource>()) {
    s->setPitch(pitch);
    s->setVolume(volume);
  }
}

void turbosound::toimiinyt2() { scene().destroy(&object()); }

// Clearing `ready` pauses the whistle while the bike is looked up afresh; the count is kept.
void turbosound::resettt() {
  ready = 0;
  startRoutine(findBike());
}

void turbosound::reflect(TypeBuilder<turbosound>& t) {
  t.field("toimii", &turbosound::toimii).field("pitch", &turbosound::pitch)
      .field("volume", &turbosound::volume).field("kaasupolin", &turbosound::kaasupolin)
      .field("sound3", &turbosound::sound3).field("laskuri", &turbosound::laskuri)
      .field("ready", &turbosound::ready)
      .op("toimiinyt2", &turbosound::toimiinyt2).op("resettt", &turbosound::resettt);
}

// The renderer is set from the old `paalla` before the flag flips, so afterwards 1 means visible
// and 0 hidden.
void flarekoodi::fixedUpdate() {
  mytime += 1;
  if (mytime <= 20) return;
  if (auto* r = object().get<MeshRenderer>()) r->setEnabled(paalla == 0);
  paalla = paalla == 0 ? 1.0f : 0.0f;
  mytime = 0;
}

void flarekoodi::reflect(TypeBuilder<flarekoodi>& t) {
  t.field("mytime", &flarekoodi::mytime).field("paalla", &flarekoodi::paalla);
}

void sound5::soitafire() {
  if (auto* s = object().get<AudioSource>(); s && !fire.empty()) s->playOneShot(fire.name);
}

void sound5::reflect(TypeBuilder<sound5>& t) {
  t.field("fire", &sound5::fire).op("soitafire", &sound5::soitafire);
}

}  // namespace tg
