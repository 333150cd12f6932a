/*
 * Adds the timed-mode, survival and minimap components to a type registry. Each string key is
 * written out separately from its class, so renaming a class does not change its key.
 */
#include "engine/content/registry.h"
#include "game/road/minimap.h"
#include "game/road/survival.h"
#include "game/road/timed_modes.h"

namespace tg {

void registerTimedModeTypes(TypeRegistry& reg) {
  reg.add<timedmodes>("timedmodes");
  reg.add<timechallengetimer>("timechallengetimer");
  reg.add<dailyevent>("dailyevent");
  reg.add<finishgate>("finishgate");
  reg.add<survivalstart>("survivalstart");
  reg.add<survival>("survival");
  reg.add<followmopo>("followmopo");
  reg.add<tyhmaauto>("tyhmaauto");
  reg.add<minimap>("minimap");
  reg.add<minimaplayout>("minimaplayout");
  reg.add<SC_CursorTrail>("SC_CursorTrail");
}

}  // namespace tg
