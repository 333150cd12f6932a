#pragma once

namespace tg {

class TypeRegistry;

// Every audio component, in one list.
void registerAudioTypes(TypeRegistry& reg);

}  // namespace tg
