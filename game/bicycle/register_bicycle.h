#pragma once
#include "engine/content/registry.h"

namespace tg {
void registerBicycleTypes(TypeRegistry& reg);
}
