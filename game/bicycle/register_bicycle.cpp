/*
 * Enters the bicycle's component types in the registry, each under a text name equal to its class
 * name. The compiler does not check the text against the type, so renaming a class leaves the old
 * name in place here.
 */
#include "game/bicycle/register_bicycle.h"

#include "engine/content/registry.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/bicycle_race.h"
#include "game/bicycle/control_hub.h"
#include "game/bicycle/cyclesound.h"
#include "game/bicycle/gamelogic.h"
#include "game/bicycle/keyboard_controls.h"
#include "game/bicycle/pedal_controls.h"
#include "game/bicycle/pedal_rider.h"
#include "game/bicycle/pyorakamera.h"
#include "game/bicycle/spawnaaja.h"

namespace tg {

// A new component needs its own line here to be registered with the rest; writing its reflect
// alone does not add it.
void registerBicycleTypes(TypeRegistry& reg) {
  reg.add<controlHub>("controlHub");
  reg.add<bicycle_code>("bicycle_code");
  reg.add<pedalControls>("pedalControls");
  reg.add<stuntbuttonnew>("stuntbuttonnew");
  reg.add<stuntbuttonnewclosee>("stuntbuttonnewclosee");
  reg.add<keyboardControls>("keyboardControls");
  reg.add<cyclesound>("cyclesound");
  reg.add<spawnaaja>("spawnaaja");
  reg.add<pyoranaloitus>("pyoranaloitus");
  reg.add<pedalrider>("pedalrider");
  reg.add<pyorakamera>("pyorakamera");
  reg.add<gamelogic>("gamelogic");
  reg.add<bicycleracestart>("bicycleracestart");
  reg.add<racerider>("racerider");
  reg.add<bicyclerace>("bicyclerace");
  reg.add<raceresult>("raceresult");
}

}  // namespace tg
