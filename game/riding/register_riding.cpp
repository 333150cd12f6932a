#include "game/riding/register_riding.h"

#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bikespawn.h"
#include "game/riding/coinprefab.h"
#include "game/riding/controls.h"
#include "game/riding/sound_effects.h"

namespace tg {

void registerRidingTypes(TypeRegistry& reg) {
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
}

}  // namespace tg
