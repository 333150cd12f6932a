/*
 * Steps a start countdown. starttii zeroes the clock, fixedUpdate advances it and asks
 * countdownCueAt what the new time calls for, and say shows the word, plays its clip and moves soi
 * on. Each word needs the soi left by the word before, so the words come in order and none
 * repeats.
 */
#include "game/bicycle/gamelogic.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"

namespace tg {

CountdownCue countdownCueAt(float t, int soi) {
  // Lower bounds in double, upper in float, as the drag tree's: the float clock passes just
  // below each whole second.
  const double d = t;
  // At 0.02 a step the clock is near 2.00 after 100 steps; the window takes it on either side of
  // 2, and soi stops a repeat one step later.
  if (t < 2.02f && d > 1.99 && soi == 0) return CountdownCue::Ready;
  if (d > 3.99 && soi == 1) return CountdownCue::Set;
  if (d > 5.99 && soi == 2) return CountdownCue::Go;
  // A span, not a moment: about 35 steps in a row return Release, and fixedUpdate calls alko1 on
  // each.
  if (d > 6.5 && t < 7.22f) return CountdownCue::Release;
  return CountdownCue::None;
}

void gamelogic::starttii() {
  playing = 1;
  mytimer = 0;
}

void gamelogic::say(const char* word, const std::string& clip, int next) {
  if (Text* t = textt.get()) t->text = word;
  if (auto* source = object().get<AudioSource>(); source && !clip.empty()) source->playOneShot(clip);
  // Moves on even with no text or sound, so the next word still comes.
  soi = next;
}

void gamelogic::fixedUpdate() {
  if (playing != 1) return;
  mytimer += kCountdownStep;
  switch (countdownCueAt(mytimer, soi)) {
    case CountdownCue::Ready: say("Ready", startsound1, 1); break;
    case CountdownCue::Set: say("Set", startsound1, 2); break;
    case CountdownCue::Go: say("Go!", startsound2, 3); break;
    case CountdownCue::Release:
      if (Object* bike = mopo.get())
        if (auto* code = bike->get<bicycle_code>()) code->alko1();
      if (Text* t = textt.get()) t->text.clear();
      break;
    case CountdownCue::None: break;
  }
}

void gamelogic::reflect(TypeBuilder<gamelogic>& t) {
  t.field("playing", &gamelogic::playing)
      .field("mytimer", &gamelogic::mytimer)
      .field("textt", &gamelogic::textt)
      .field("startsound1", &gamelogic::startsound1)
      .field("startsound2", &gamelogic::startsound2)
      .field("soi", &gamelogic::soi)
      .field("mopo", &gamelogic::mopo)
      .op("starttii", &gamelogic::starttii);
}

}  // namespace tg
