#include "game/garage/register_garage.h"

#include "game/garage/rendertiedot.h"
#include "game/garage/savehelmet.h"

namespace tg {

void registerGarageTypes(TypeRegistry& reg) {
  reg.add<savehelmet>("savehelmet");
  reg.add<rendertiedot>("rendertiedot");
}

}  // namespace tg
