#pragma once
#include "engine/content/reflect_fwd.h"

namespace tg {

// Every physics component under the name content files use.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace tg
