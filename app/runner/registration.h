#pragma once

namespace tg {

class TypeRegistry;

// The one list of every component type the program knows: engine types, then game types.
void registerAllTypes(TypeRegistry& reg);

}  // namespace tg
