/*
 * Ties the component classes of the road, traffic and race modes to the names the type registry
 * knows them by. The names are plain strings, so renaming a class does not change them, and
 * changing a string breaks whatever looks the type up by the old one.
 */
#include "game/road/register_road.h"

#include "engine/content/registry.h"
#include "game/road/bike_steer.h"
#include "game/road/demo_scenes.h"
#include "game/road/draglogic.h"
#include "game/road/floating_origin.h"
#include "game/road/ghost_race.h"
#include "game/road/navmesh.h"
#include "game/road/race_modes.h"
#include "game/road/road_destruction.h"
#include "game/road/road_generate.h"
#include "game/road/timed_modes.h"
#include "game/road/traffic.h"
#include "game/road/vehicle_script.h"

namespace tg {

// The endless road: generator, tile removal, distance record and lane traffic.
void registerRoadTypes(TypeRegistry& reg) {
  reg.add<roadGenerate>("roadGenerate");
  reg.add<roadstarter>("roadstarter");
  reg.add<roadDestruction>("roadDestruction");
  reg.add<distanceCounter>("distanceCounter");
  reg.add<vehicleScript>("vehicleScript");
  reg.add<floatingorigin>("floatingorigin");
  reg.add<BikeSteer>("BikeSteer");
  reg.add<endlessride>("endlessride");
  reg.add<endlesscar2>("endlesscar2");
  reg.add<challengecar>("challengecar");
  reg.add<randomautot>("randomautot");
  reg.add<randomjutut>("randomjutut");
  reg.add<randommotor>("randommotor");
  reg.add<enemyspawner>("enemyspawner");
  // normalcar looks for a navagent on its own object; without one it still picks waypoints but
  // does not drive.
  reg.add<navagent>("navagent");
  reg.add<normalcar>("normalcar");
  reg.add<gameTypeSelect>("gameTypeSelect");
  // The string matches the class's spelling letter for letter, and a lookup has to spell it the
  // same way.
  reg.add<onScreenConrols>("onScreenConrols");
  reg.add<timerCountDown>("timerCountDown");
  reg.add<gatesCreator>("gatesCreator");
  reg.add<gatesScript>("gatesScript");
  reg.add<fadeIn>("fadeIn");
  reg.add<FPSDisplay>("FPSDisplay");
  reg.add<vehiclePlayerScript>("vehiclePlayerScript");
  reg.add<democamera>("democamera");
  reg.add<demoexit>("demoexit");
  reg.add<draglogic>("draglogic");
  reg.add<endlessghostlaskuri>("endlessghostlaskuri");
  reg.add<racesetup>("racesetup");
  reg.add<maaliviiva>("maaliviiva");
  reg.add<dragmenu>("dragmenu");
  // Passes the same registry on, so the types that function adds need no line here.
  registerTimedModeTypes(reg);
}

}  // namespace tg
