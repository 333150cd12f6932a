/*
 * Updates the garage's coin display, sounds and shop panel by looking up named scene objects on
 * each call, so no pointer is held between calls.
 */
#include "game/garage/garage_ui.h"

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/riding/sound_effects.h"

namespace tg::garage {

void showCoins(Scene& s, int coins) { setText(s, "coins", groupedNumber(coins)); }

namespace {
// Null when the object or its component is absent; the play functions then stay silent.
sound1* sounds(Scene& s) {
  Object* o = s.find("sound1");
  return o ? o->get<sound1>() : nullptr;
}
}  // namespace

void playBuySound(Scene& s) {
  if (auto* snd = sounds(s)) snd->soitaosto();
}

void playLowerSound(Scene& s) {
  if (auto* snd = sounds(s)) snd->soitaalennus();
}

void playSpraySound(Scene& s) {
  if (auto* snd = sounds(s)) snd->soitaspray();
}

void playButtonSound(Scene& s) {
  if (auto* snd = sounds(s)) snd->soitabuttonpush();
}

void openShop(Scene& s) {
  setText(s, "shopnotice", "Not enough coins for that yet.");
  // The notice text is set first, then the existing panel is moved into view.
  moveLocal(s, "shopmenu", kShown);
}

}  // namespace tg::garage
