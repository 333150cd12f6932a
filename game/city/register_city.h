#pragma once
namespace tg {
class TypeRegistry;
void registerCityTypes(TypeRegistry& reg);
}  // namespace tg
