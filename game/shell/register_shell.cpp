/*
 * Adds the shell's component types to the registry, each under a string equal to its class name.
 * Lookups by type name depend on these strings, so changing one breaks whatever asks for the old
 * name.
 */
#include "game/shell/register_shell.h"

#include "engine/content/registry.h"
#include "game/shell/garage_back.h"
#include "game/shell/panel_switch.h"
#include "game/shell/scene_flow.h"
#include "game/shell/showmopot.h"
#include "game/shell/showoptions2.h"

namespace tg {

void registerShellTypes(TypeRegistry& reg) {
  reg.add<showmopot>("showmopot");
  reg.add<stopall>("stopall");
  reg.add<gamemenu>("gamemenu");
  reg.add<restart>("restart");
  reg.add<newplayertestdrive>("newplayertestdrive");
  reg.add<startracenoww>("startracenoww");
  reg.add<showoptions2>("showoptions2");
  reg.add<garageback>("garageback");
  reg.add<panelswitch>("panelswitch");
}

}  // namespace tg
