/*
 * Enters the garage's component types in the type registry, each under a string name, so that
 * content and code can refer to them by that name.
 */
#include "game/garage/register_garage.h"

#include "engine/content/registry.h"
#include "game/garage/buyupgrade.h"
#include "game/garage/paint_swatches.h"
#include "game/garage/parts.h"
#include "game/garage/purchase.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/savehelmet.h"
#include "game/garage/settings.h"
#include "game/garage/sliderpaintchange.h"
#include "game/garage/tuning.h"

namespace tg {

// The strings matter beyond this function: lookups such as componentOn(s, "savepartsbutton",
// "saveparts") use the same spelling, and a name changed here but not there would no longer match.
// A new garage component needs its own line and its header included above.
void registerGarageTypes(TypeRegistry& reg) {
  reg.add<savehelmet>("savehelmet");
  reg.add<rendertiedot>("rendertiedot");
  reg.add<rendercamera>("rendercamera");
  reg.add<garagee>("garagee");
  reg.add<RTtest>("RTtest");
  reg.add<selectglobalmopo>("selectglobalmopo");
  reg.add<sellmenu>("sellmenu");
  reg.add<selectbikee>("selectbikee");
  reg.add<cointimer>("cointimer");
  reg.add<buyupgrade>("buyupgrade");
  reg.add<minuslevel>("minuslevel");
  reg.add<tuneslider>("tuneslider");
  reg.add<sliderpaintchange>("sliderpaintchange");
  reg.add<paintcolors>("paintcolors");
  reg.add<selectpaint>("selectpaint");
  reg.add<savepaint>("savepaint");
  reg.add<showpartsselect>("showpartsselect");
  reg.add<selectparts>("selectparts");
  reg.add<saveparts>("saveparts");
  reg.add<renderpyoritys>("renderpyoritys");
  reg.add<debugslider>("debugslider");
  reg.add<testirotatee>("testirotatee");
  reg.add<devtoggle>("devtoggle");
  reg.add<shadowsettings>("shadowsettings");
  reg.add<mutesound>("mutesound");
  reg.add<musat>("musat");
  reg.add<leveltoggle>("leveltoggle");
}

}  // namespace tg
