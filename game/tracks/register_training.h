#pragma once

namespace tg {

class TypeRegistry;

// The training ride and the tutorial pieces.
void registerTrainingTypes(TypeRegistry& reg);

}  // namespace tg
