/*
 * Declares the call that adds the shell's component types to a registry.
 */
#pragma once
#include "engine/content/registry.h"

namespace tg {
void registerShellTypes(TypeRegistry& reg);
}
