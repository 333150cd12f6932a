/*
 * Declares the one call that registers the bicycle's component types.
 */
#pragma once
#include "engine/content/reflect_fwd.h"

namespace tg {
void registerBicycleTypes(TypeRegistry& reg);
}
