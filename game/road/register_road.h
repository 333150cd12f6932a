/*
 * Declares registerRoadTypes, which takes the registry to fill by reference.
 */
#pragma once
#include "engine/content/registry.h"

namespace tg {
void registerRoadTypes(TypeRegistry& reg);
}
