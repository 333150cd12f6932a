/*
 * Declares the one call that registers the progress component types.
 */
#pragma once
#include "engine/content/registry.h"

namespace tg {
void registerProgressTypes(TypeRegistry& reg);
}
