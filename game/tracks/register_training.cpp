/*
 * Adds six types to the caller's registry, each under a string equal to its class name; renaming a
 * class does not change its string.
 */
#include "game/tracks/register_training.h"

#include "engine/content/registry.h"
#include "game/tracks/training_mode.h"
#include "game/tracks/training_panel.h"
#include "game/tracks/tutorial_hints.h"

namespace tg {

void registerTrainingTypes(TypeRegistry& reg) {
  reg.add<trainingmode>("trainingmode");
  reg.add<trainingpanel>("trainingpanel");
  reg.add<tutomenu>("tutomenu");
  reg.add<tutotimer>("tutotimer");
  reg.add<tutpicanim>("tutpicanim");
  reg.add<tutoanyt>("tutoanyt");
}

}  // namespace tg
