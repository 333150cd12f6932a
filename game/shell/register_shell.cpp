#include "game/shell/register_shell.h"

#include "game/shell/showmopot.h"

namespace tg {

void registerShellTypes(TypeRegistry& reg) {
  reg.add<showmopot>("showmopot");
  reg.add<stopall>("stopall");
}

}  // namespace tg
