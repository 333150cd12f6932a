#include "game/register_game.h"

#include "engine/content/registry.h"
#include "game/riding/bikespawn.h"
#include "game/riding/coinprefab.h"
#include "game/shell/showmopot.h"

namespace tg {

void registerGameTypes(TypeRegistry& reg) {
  reg.add<showmopot>("showmopot");
  reg.add<stopall>("stopall");
  reg.add<bikespawn>("bikespawn");
  reg.add<coinprefab>("coinprefab");
  reg.add<explosion>("explosion");
}

}  // namespace tg
