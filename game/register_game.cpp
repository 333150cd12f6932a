#include "game/register_game.h"

#include "engine/content/registry.h"
#include "game/shell/showmopot.h"

namespace tg {

void registerGameTypes(TypeRegistry& reg) {
  reg.add<showmopot>("showmopot");
  reg.add<stopall>("stopall");
}

}  // namespace tg
