#include "game/bicycle/register_bicycle.h"

#include "game/bicycle/control_hub.h"

namespace tg {

void registerBicycleTypes(TypeRegistry& reg) { reg.add<controlHub>("controlHub"); }

}  // namespace tg
