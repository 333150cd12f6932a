/*
 * Offers two ways into the city: ride goes through the garage's launch with the city's world
 * number, while again reloads the scene directly after setting time to normal speed.
 */
#include "game/city/city_ride.h"

#include <optional>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "game/riding/bikespawn.h"
#include "game/shell/scene_flow.h"

namespace tg {

void cityride::ride() { rideFromGarage(scene(), kCityWorld, cityScene); }

void cityride::again() {
  ctx().time.timeScale = 1;
  ctx().loadScene(cityScene);
}

void cityride::reflect(TypeBuilder<cityride>& t) {
  t.field("cityScene", &cityride::cityScene).op("ride", &cityride::ride).op("again", &cityride::again);
}

}  // namespace tg
