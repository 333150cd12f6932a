#pragma once

namespace tg {

class TypeRegistry;

// Every game component, in one explicit list.
void registerGameTypes(TypeRegistry& reg);

}  // namespace tg
