#pragma once
// Canvas objects found by name: menus set texts, move panels and switch buttons this way, and a
// missing object skips the step.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tg {

class Scene;
class Object;

void setText(Object* o, const std::string& value);
void setText(Scene& s, std::string_view name, const std::string& value);
std::string textOf(Scene& s, std::string_view name);
void setInteractable(Scene& s, std::string_view name, bool on);
// Panels are moved, never created or destroyed, for navigation.
void moveLocal(Scene& s, std::string_view name, Vec3 local);
void moveWorld(Scene& s, std::string_view name, Vec3 world);
// Moves a panel to where an anchor sits (its local position).
void moveToAnchor(Scene& s, std::string_view name, std::string_view anchorName);
void setChildActive(Scene& s, std::string_view name, size_t index, bool on);
// Sets a slider without firing its bindings.
void setSlider(Scene& s, std::string_view name, float value);
float sliderValue(Scene& s, std::string_view name);

}  // namespace tg
