#pragma once

namespace tg {

class TypeRegistry;

// Every animation component, in one list.
void registerAnimTypes(TypeRegistry& reg);

}  // namespace tg
