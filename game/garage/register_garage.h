/*
 * Declares the call that registers the garage's component types.
 */
#pragma once
#include "engine/content/registry.h"

namespace tg {
void registerGarageTypes(TypeRegistry& reg);
}
