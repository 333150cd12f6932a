#include "game/register_game.h"

#include "engine/content/registry.h"
#include "game/bicycle/register_bicycle.h"
#include "game/courses/register_courses.h"
#include "game/city/register_city.h"
#include "game/garage/register_garage.h"
#include "game/progress/register_progress.h"
#include "game/riding/register_riding.h"
#include "game/road/register_road.h"
#include "game/shell/register_shell.h"

namespace tg {

// Each game folder registers its own components, so parallel work never meets in one file.
void registerGameTypes(TypeRegistry& reg) {
  registerShellTypes(reg);
  registerRidingTypes(reg);
  registerGarageTypes(reg);
  registerProgressTypes(reg);
  registerBicycleTypes(reg);
  registerRoadTypes(reg);
  registerCoursesTypes(reg);
  registerCityTypes(reg);
}

}  // namespace tg
