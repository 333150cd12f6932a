#include "game/register_game.h"

#include "engine/content/registry.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/savehelmet.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bikespawn.h"
#include "game/riding/coinprefab.h"
#include "game/riding/controls.h"
#include "game/riding/sound_effects.h"
#include "game/shell/showmopot.h"

namespace tg {

void registerGameTypes(TypeRegistry& reg) {
  reg.add<showmopot>("showmopot");
  reg.add<stopall>("stopall");
  reg.add<bikespawn>("bikespawn");
  reg.add<coinprefab>("coinprefab");
  reg.add<explosion>("explosion");
  reg.add<BikeControl>("BikeControl");
  reg.add<BikeAnimation>("BikeAnimation");
  reg.add<kyytilainen>("kyytilainen");
  reg.add<sound1>("sound1");
  reg.add<turbosound>("turbosound");
  reg.add<flarekoodi>("flarekoodi");
  reg.add<sound5>("sound5");
  reg.add<gyro>("gyro");
  reg.add<BikeCamera>("BikeCamera");
  reg.add<savehelmet>("savehelmet");
  reg.add<rendertiedot>("rendertiedot");
}

}  // namespace tg
