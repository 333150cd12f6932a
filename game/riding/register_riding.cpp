/*
 * Enters the riding components in the type registry, pairing each class with a name.
 */
#include "game/riding/register_riding.h"

#include "engine/content/registry.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/riding/bikespawn.h"
#include "game/riding/button_feedback.h"
#include "game/riding/button_layout.h"
#include "game/riding/cam_switcher.h"
#include "game/riding/coinprefab.h"
#include "game/riding/controls.h"
#include "game/riding/device_tip.h"
#include "game/riding/expert_mode.h"
#include "game/riding/pedal_indicator.h"
#include "game/riding/sound_effects.h"

namespace tg {

// Every string here repeats its class name, but as a literal it does not follow when a class is
// renamed, so change the two with care. The name "sound1" is also that of the scene object other
// riding code looks up; the registry entry concerns the component type, not that object.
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
  reg.add<buttonlayout>("buttonlayout");
  reg.add<gearchange>("gearchange");
  reg.add<nappivari>("nappivari");
  reg.add<expertmodee>("expertmodee");
  reg.add<pedalgas>("pedalgas");
  reg.add<camSwitcher>("camSwitcher");
  reg.add<DeviceTip>("DeviceTip");
}

}  // namespace tg
