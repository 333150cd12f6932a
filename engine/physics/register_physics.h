#pragma once
#include "engine/content/registry.h"

namespace tg {

// Every physics component under the name content files use.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace tg
