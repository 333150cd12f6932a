/*
 * Counts physics steps and destroys the object once the limit is passed. Both tests are strict, so
 * a default coinprefab goes on step 51 and an explosion on step 201.
 */
#include "game/riding/coinprefab.h"

#include "engine/content/registry.h"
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
  mytimer += 1;
  if (mytimer > 200) scene().destroy(&object());
}

void explosion::reflect(TypeBuilder<explosion>& t) { t.field("mytimer", &explosion::mytimer); }

}  // namespace tg
