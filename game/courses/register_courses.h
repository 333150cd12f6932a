#pragma once

namespace tg {

class TypeRegistry;

// Pickups, fading boxes, hazards and moving props of the courses.
void registerCoursesTypes(TypeRegistry& reg);

}  // namespace tg
