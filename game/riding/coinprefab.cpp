#include "game/riding/coinprefab.h"

#include "engine/core/scene.h"

namespace tg {

void coinprefab::fixedUpdate() {
  mytime += 1;
  if (mytime > maxtime) scene().destroy(&object());
}

void coinprefab::reflect(TypeBuilder<coinprefab>& t) {
  t.field("mytime", &coinprefab::mytime).field("maxtime", &coinprefab::maxtime);
}

void explosion::fixedUpdate() {
  if (++steps > 200) scene().destroy(&object());
}

void explosion::reflect(TypeBuilder<explosion>& t) { t.field("steps", &explosion::steps); }

}  // namespace tg
