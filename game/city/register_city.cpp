#include "game/city/register_city.h"

#include "engine/content/registry.h"
#include "game/city/city_ride.h"
#include "game/city/city_traffic.h"
#include "game/city/wheelie_challenge.h"

namespace tg {

// The city world: its traffic, block switches, the wheelie challenge and the way in.
void registerCityTypes(TypeRegistry& reg) {
  reg.add<car>("car");
  reg.add<car2>("car2");
  reg.add<car2b>("car2b");
  reg.add<challengecar2>("challengecar2");
  reg.add<animcar>("animcar");
  reg.add<cityparent>("cityparent");
  reg.add<townmaster>("townmaster");
  reg.add<citytrigger>("citytrigger");
  reg.add<wheeliechallenge>("wheeliechallenge");
  reg.add<cityride>("cityride");
}

}  // namespace tg
