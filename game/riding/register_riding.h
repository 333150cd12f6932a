/*
 * Declares the call that enters the riding components in a registry.
 */
#pragma once
#include "engine/content/registry.h"

namespace tg {
void registerRidingTypes(TypeRegistry& reg);
}
